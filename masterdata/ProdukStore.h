// ProdukStore: the products and services (table Produk, the window fProduk,
// F03) with their stock, sales and purchase units, prices, average cost,
// vendor, posting accounts and up to three photos (table Images).
// A save is one unit of work: the Produk row, the Images row and, for goods,
// the stock card (the opening row of a new item, a row for the difference
// when the quantity on hand is changed, a decrease lowering the open rows
// oldest first); while the general ledger is in use also the balance journal
// (the opening line of a new item, the reversing pair of a changed quantity,
// average cost or inventory account) and the item's month row in ProdukSaldo.
// A change writes only the figures the user typed (Figures); the others stay
// as the books stored them, and with nothing changed no stock-card row,
// journal or month row is written.
// Journal lines of products stay unposted until the batch run posts them.
// New codes: the largest ten-digit numeric code + 1. A delete is refused while
// goods are on hand or anything names the product. Goods become a service only
// without stock: while OnHand is not 0 or a purchase layer has QtySisa left,
// the edit is refused (HoldsStock, heldStockText names the quantity).
//   ProdukStore s(db);
//   ProdukStore::Product p; p.kodeBrg = "0000000042"; p.onHand = 10; p.hppRata = 2.5; ...
//   s.RekamData(p, photos, ProdukStore::Settings::now());  // Produk, Images, opening stock-card row,
//                                                          // opening line 25 D on KodeAcc1, ProdukSaldo 25/25
#pragma once

#include "core/Db.h"
#include "masterdata/BalanceJournal.h"
#include "report/ReportRequest.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <array>
#include <optional>

namespace lumerak {

class ProdukStore {
public:
    struct Product {
        QString kodeBrg;
        QString namaBrg;
        QString spesifikasi;
        bool jasa = false;       // a service: no stock card
        QString jenisBrg;        // category code
        int tipe = 0;            // 1 merchandise .. 5 finished goods, 0 none chosen
        QString satuan;          // the stock unit
        double pecahanBeli = 1;  // stock units in one purchase unit
        QString satuanBeli;
        double hargaBeli = 0;
        double pecahanJual = 1;  // stock units in one sales unit
        QString satuanJual;
        double hargaJual = 0;
        double minimumOrder = 0;
        double qAwal = 0;        // beginning balance
        double onHand = 0;       // current balance, stock units
        double hppRata = 0;      // average cost per stock unit
        QString kodeSup;
        QString kodeRef;
        QString ket;
        std::array<QString, 5> kodeAcc; // inventory, income, cost of product, sales return, purchases return

        // Kept by the books; read back, never written from the screen.
        double qJual = 0, qBeli = 0, hppAwal = 0, hppAkhir = 0, pecahan = 1, qGudang = 0;
        double onOrder = 0, onPacking = 0, onDelivery = 0;
    };

    // The three photo slots: the bytes of each picture as its file held them,
    // empty for no picture.
    using Photos = std::array<QByteArray, 3>;

    struct Settings {
        bool ledgerInUse = false;
        BalanceJournal::Context journal; // autoPosting is not used: product lines wait for the batch run
        static Settings now();
    };

    enum class SaveResult {
        Saved,
        NoCode,          // an empty code
        Duplicate,       // a new product whose code is taken
        NotFound,        // a changed product that is not there (any more)
        AccountRefused,  // ledger in use: an account list names no detail account (refusedList says which)
        Aborted,         // the user cancelled a failing statement: nothing was written
        HoldsStock,      // a stocked product made a service while it holds stock (heldStock() says how much)
    };
    enum class DeleteResult { Deleted, NotFound, InUse, Aborted };

    explicit ProdukStore(Db &db) : m_db(db) {}

    bool exists(const QString &kodeBrg);
    std::optional<Product> find(const QString &kodeBrg);
    // The stored photos; three empty slots when the product has none.
    Photos photos(const QString &kodeBrg);

    // The next product code: the largest ten-digit numeric code + 1, ten digits
    // ("0000000001" on an empty table). Codes of another length or with other
    // characters do not count.
    QString NomorKode();

    // The pack-size rule of the saves: a factor of 0 stores 1; the unit of a
    // factor of 1 or less is the stock unit.
    static double storedFactor(double factor) { return factor == 0.0 ? 1.0 : factor; }
    static QString storedUnit(double factor, const QString &unit, const QString &stockUnit)
    {
        return factor <= 1.0 ? stockUnit : unit;
    }
    // The stock value a balance journal carries: on hand x average cost, to the cent.
    static double stockValue(double onHand, double hppRata);

    // A stocked product becomes a service only without stock: nothing on hand
    // and no purchase layer with goods left. Otherwise RekamData2 refuses
    // (HoldsStock) and writes nothing; the user issues the stock first.
    struct HeldStock {
        double onHand = 0;
        QString satuan;
    };
    HeldStock heldStock() const { return m_held; }
    static QString heldStockText(const HeldStock &held, bool indonesian);

    // Which of a changed product's figures the user typed since the window
    // showed the record. A figure not typed is the one stored when the save
    // runs, read in its unit with the row held: on hand keeps OnHand and
    // QGudang, average cost HPPRata and HPPAkhir, opening quantity QAwal, as
    // sales, purchases and closings left them meanwhile.
    struct Figures {
        bool onHand = true;
        bool hppRata = true;
        bool qAwal = true;
    };
    // refusedList (0..4) names the account list that was refused. A change
    // writes a figure only when `typed` says so. The stock-card row, the
    // reversing pair and the month row are written only when the quantity,
    // the average cost or the inventory account differs from the stored
    // one: a change of account alone moves the stored value to it.
    SaveResult RekamData(const Product &p, const Photos &photos, const Settings &settings, int *refusedList = nullptr);
    SaveResult RekamData2(const Product &p, const Photos &photos, const Settings &settings, int *refusedList,
                          Figures typed);
    // Every figure as typed.
    SaveResult RekamData2(const Product &p, const Photos &photos, const Settings &settings, int *refusedList = nullptr)
    {
        return RekamData2(p, photos, settings, refusedList, Figures{});
    }
    DeleteResult deletable(const QString &kodeBrg);
    DeleteResult remove(const QString &kodeBrg);

    // The search panel's criteria, in their order.
    enum Criterion { ByCode, ByName, ByVendor, OutOfStock, QtyLess, QtyOver, QtyEqual, AtMinimumOrder };
    struct Found {
        QString kodeBrg, namaBrg;
        int tipe = 0;
        double onHand = 0, pecahanJual = 0, hargaJual = 0;
        QString satuanJual;
        QString ket; // the vendor's name for the vendor criterion
        // The stock in sales units: OnHand / PecahanJual while both are above 0.
        double qtyInSalesUnits() const { return onHand > 0 && pecahanJual > 0 ? onHand / pecahanJual : onHand; }
    };
    // Products matching a criterion (code, name and vendor name hold the typed
    // text literally, whatever its case; the quantity criteria compare OnHand
    // with the value as a whole number), by name.
    QList<Found> search(int criterion, const QString &value);

    // The product and service list as Print launches it.
    static ReportRequest printRequest();

    static QString memoOpening(const QString &code, const QString &name);
    static QString memoReversing(const QString &code, const QString &name);

private:
    SaveResult checkAccounts(const Product &p, const Settings &s, int *refusedList);
    void writePhotos(UnitOfWork &u, const QString &code, const Photos &photos);
    static Product read(const QSqlQuery &q);

    Db &m_db;
    HeldStock m_held;
};

} // namespace lumerak
