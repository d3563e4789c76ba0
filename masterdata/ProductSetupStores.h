// The small lists products and sales lines name, each a store on CodeTable
// with its window on SetupRecordScreen (ProductSetupScreens):
//  - JenisProdukStore: product categories (JenisProduk, F02 fAccJenisProduk),
//    codes of up to five characters kept in capitals;
//  - SatuanStore: units of measure (TbSatuan, S06 frmSatuan): name, the symbol
//    products and document lines carry, the number of size inputs (Dimensi
//    0..3) and their captions;
//  - SpecialPriceStore: the special sales-price options (SpecialPrice, S07
//    frmSpecialPrice) the sales line editors offer: kind 1 increment, 2
//    decrement (by Nilai percent), 3 free, 4 custom; applied per item (Range 1)
//    or to all items of the order (2).
// Each save and delete is one unit of work; a delete is refused while
// products or document lines still name the record.
//   SatuanStore(db).RekamData({"Meter", "M", 1, " Length ", "", ""});   // Label1 stored as "Length"
#pragma once

#include "masterdata/CodeNameStore.h"

namespace lumerak {

struct ProductCategoryRecord {
    QString kode;
    QString nama;
};

class JenisProdukStore : public CodeNameStoreOf<ProductCategoryRecord> {
public:
    using Category = ProductCategoryRecord;
    explicit JenisProdukStore(Db &db);
    // The categories with the number of products in each.
    static ReportRequest printRequest();
};

class SatuanStore {
public:
    struct Unit {
        QString satuan;
        QString simbol;
        int dimensi = 0;
        QString label1, label2, label3;
    };
    explicit SatuanStore(Db &db);
    std::optional<Unit> find(const QString &satuan);
    QList<Unit> list();
    // A new unit: the first two captions without outer blanks, the third as typed.
    SetupSave RekamData(const Unit &u);
    // A change: everything as typed.
    SetupSave RekamData2(const Unit &u);
    // Refused while a product or a document line carries the unit's symbol.
    SetupDelete deletable(const QString &satuan);
    SetupDelete remove(const QString &satuan);
    static ReportRequest printRequest();

    // The database's text of the last delete it refused (SetupDelete::Failed).
    const QString &failure() const { return m_failure; }

private:
    Db &m_db;
    CodeTable m_rows;
    QString m_failure;
};

class SpecialPriceStore {
public:
    struct Option {
        QString kode;
        QString description;
        int type = 0;   // 1..4, 0 none chosen
        int range = 0;  // 1 per item, 2 all items of the order, 0 none chosen
        double nilai = 0; // percent of the base price, a whole number; 0 for kinds 3 and 4
    };
    explicit SpecialPriceStore(Db &db);
    std::optional<Option> find(const QString &kode);
    QList<Option> list();
    // Nilai is stored as a whole number, halves away from zero.
    SetupSave RekamData(const Option &o, const QString &kodePerusahaan, const QString &kodeCabang);
    SetupSave RekamData2(const Option &o);
    // Refused while an order or invoice line names the option.
    SetupDelete deletable(const QString &kode);
    SetupDelete remove(const QString &kode);
    // The options with the caption of their kind (NamaOpsiHarga, 0..5).
    static ReportRequest printRequest(const QStringList &namaOpsiHarga);

    // The database's text of the last delete it refused (SetupDelete::Failed).
    const QString &failure() const { return m_failure; }

private:
    Db &m_db;
    CodeTable m_rows;
    QString m_failure;
};

} // namespace lumerak
