// Inventory write-off requests: stock items issued to an expense account and
// a department (the window cash/MaterialDistribution, T11). A request is
// numbered per user (QryIDMaterialRequest, drawn again in the saving unit)
// and saved once, never changed; it can be shown, found, printed and deleted.
// The save is one unit of work: while the ledger is in use the account must be
// a detail account; per line the product's OnHand and QGudang go down by
// quantity x factor (services move nothing; a stock item may not go below 0
// over all the request's lines); stock items (Tipe 1) are costed at the
// average cost or from the purchase layers oldest first through
// StockEffects::takeOut, the trail rows carrying the request's number (NoReq,
// Internal true); HPP (the cost) and HPPRATA (the value at the average cost)
// are stored at cents and the header's Total is the sum of the HPP. The delete
// holds the request first and is the exact inverse (StockEffects::giveBack
// replays the trail), refused once the batch run has journalled the request.
// A refusal writes nothing and says why in the system's words.
//   MaterialRequestStore store(db, MaterialRequestStore::Settings::fromAppState());
//   MaterialRequest r{store.proposal(), date, "6110 | SUPPLIES", "01 | STORE", "", lines};
//   auto saved = store.save(r, rights);   // saved.number: the number it was stored under
//   store.remove(saved.number, rights);
#pragma once

#include "core/Db.h"
#include "documents/DocumentStore.h"
#include "core/PagedQuery.h"
#include "core/Rights.h"
#include "report/ReportRequest.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace lumerak {

// One line of a request: the quantity in the line's unit and that unit's
// factor (stock units per one of it).
struct MaterialRequestLine {
    QString kodeBrg;
    QString diskripsi;
    double qty = 0;
    QString satuan;
    double factor = 1;
    // A stored line: what the save stored.
    double hpp = 0;
    double hppRata = 0;

    double stockQuantity() const { return qty * factor; }
};

// A request as the screen gathers it.
struct MaterialRequest {
    QString noReq;          // the number shown; the next free one when taken meanwhile
    QDate tglReq;
    QString account;        // the expense account's box text: "KodeAcc | NamaAcc" or as typed
    QString department;     // the department's box text: "KodeDept | NamaDept" or as typed
    QString ket;            // notes, stored as typed
    QList<MaterialRequestLine> lines;
};

// An item of the look-up list, with its units and their factors.
struct MaterialItem {
    bool found = false;
    QString kodeBrg;
    QString namaBrg;
    bool jasa = false;
    int tipe = 0;
    double onHand = 0;
    QString satuan;        // stock unit
    QString satuanJual;    // the unit a line takes
    double factor = 1;     // stock units per one selling unit
    QStringList units;     // selling, stock and purchase units as the unit box lists them
};

class MaterialRequestStore {
public:
    struct Settings {
        QString noUser;           // SesiNoUser
        int metodeHPP = 1;        // 1 average cost, else purchase layers
        bool ledgerInUse = false; // AkuntansiAktif 1: the account must be a detail account

        static Settings fromAppState();
    };

    // What a save, cancel or delete came to, as every document store tells it.
    using Outcome = DocumentStore::Outcome;
    using Result = DocumentStore::Result;

    // A stored request as the screen shows it.
    struct Shown {
        bool found = false;
        QString noReq;
        QDate tglReq;
        QString kodeOutput;
        QString account;    // "KodeAcc | NamaAcc", the bare code when the chart lacks it
        QString kodeDept;
        QString department; // "KodeDept | NamaDept", the bare code when none is stored under it
        QString ket;
        double total = 0;
        bool diJurnal = false;
        QList<MaterialRequestLine> lines;
    };

    // A row of the search.
    struct Found {
        QString kodeOutput;
        QString kodeDept;
        QString noReq;
        QDate tglReq;
        double total = 0;
    };
    // The criteria, in the order the search box lists them (the same in both languages).
    enum Criterion { RequestNumber = 0, RequestDate = 1, Account = 2, Department = 3 };
    static QStringList criteria();
    // The criterion of a typed text: trimmed, compared without regard to case; -1 for none.
    static int criterionOf(const QString &text);

    MaterialRequestStore(Db &db, Settings settings);

    static QString outOfStock() { return QStringLiteral("out of stock, the transaction can not proceed ...."); }
    static QString invalidDate(); // "Invalid Date Formats" LF "Example : " + today
    static QString notFound(const QString &noReq); // "Request No. <n> not found ... "

    // The lists of the screen: detail accounts (only while the ledger is in
    // use), departments, and items of types 0, 1, 2 and 4 by name, a page at a
    // time: those whose code or name begins with the prefix (any case; every
    // item for an empty one).
    QStringList accounts();
    QStringList departments();
    QList<MaterialItem> itemPage(const QString &prefix, int offset, int limit);
    // One item of the look-up: found only for a listed type.
    MaterialItem item(const QString &kodeBrg);

    // The number a new request would get now (nothing reserved).
    QString proposal();
    bool exists(const QString &noReq);

    // The stock test of a line: enough on hand for quantity (stock units)
    // of the item, with what the other lines already take (CekStok).
    bool enoughStock(const QString &kodeBrg, double stockQuantity);

    Shown load(const QString &noReq);
    // The search, values bound; a date that cannot be read is told and lists nothing.
    QList<Found> search(int criterion, const QString &value, const QString &formatTanggal, bool *ok = nullptr);
    // The same rows in the same order, read a page at a time (by account and number).
    using FoundPages = RowPages<Found>;
    FoundPages searchPages(int criterion, const QString &value, const QString &formatTanggal, bool *ok = nullptr);

    // Save: the add right, the header and line checks, then one unit.
    Result save(const MaterialRequest &request, const Rights &rights);
    // Delete: the delete right (without it nothing happens), PesanHapus
    // (unless ask is false), then one unit that takes back exactly what the
    // save did; refused once journalled. The stock card's memo names the
    // account as the window shows it (accountText; null: the stored code).
    Result remove(const QString &noReq, const Rights &rights, bool ask = true, const QString &accountText = QString());

    // The print: "MaterialRequest" over QryMaterialRequest for one request.
    static ReportRequest printRequest(const QString &noReq, bool printRight);

    // The captions the save's messages name.
    static QString numberCaption();  // "Request No." / "No. Reques"
    static QString accountCaption(); // "Depreciation Acc" / "Akun Penyusutan"

private:
    Result refuse(const QString &number, const QString &message);
    Db &m_db;
    Settings m_settings;
};

} // namespace lumerak
