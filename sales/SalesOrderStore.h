// SalesOrderStore: the sales order's writes, each one unit of work (a
// DocumentStore). A save inserts a new order — header, a customer the books do
// not know yet, one line row per line priced again from what the line holds
// (the header the sums of the rows), the items' missing sales defaults and the
// line keys — under the number on screen, or under the next free number of the
// branch (under the SalesOrder number lock) when another workstation took it
// meanwhile. A cancel only flags the order (nothing else moved when it was
// saved); an un-cancel flags it active again; a delete removes header and
// lines together; an order with down payments is neither cancelled nor
// deleted. Un Paid (BatalBayar) takes back the order's own down payments, a
// voucher shared with another document lowered, not deleted. A refusal writes
// nothing and says why in the system's words. Its prints (the order, the
// cancellation notice, the approval letter) are SalesOrderPrints.
//   SalesOrderStore store(db);
//   SalesOrderHeader h = ...;            // from the screen
//   auto r = store.save(h, lines);        // h.noSO: the number it was stored under
//   store.remove(h.noSO, rights);
#pragma once

#include "core/Db.h"
#include "core/Rights.h"
#include "documents/DocumentStore.h"
#include "documents/LinePricing.h"
#include "sales/SalesOrderData.h"

#include <QDate>
#include <QList>
#include <QString>
#include <functional>

namespace lumerak {

class UnitOfWork;

class SalesOrderStore : public DocumentStore {
public:
    // What the order's writes need of the signed-in state and the parameters.
    struct Settings : Session {
        double persenExpress = 0;   // express surcharge, percent of the unit price
        bool mayChangePrice = false; // SesiUbahHarga: a custom option takes the typed price
        static Settings fromAppState();
    };

    // What the cancel frame is opened for.
    using CancelStep = SalesOrderStorage::CancelStep;

    // One line row as the save writes it.
    struct StoredLine {
        DocumentLine line;
        double pricingQty = 0;   // QtyOrder
        double harga = 0;        // unit price after the special price
        double hargaExpress = 0; // express per pricing unit
        double nExpress = 0;
        double bruto = 0;        // gross, express included
        double disc = 0;
        double nDis = 0;
        double netto = 0;
        double ppn = 0;
        double total = 0;
        int noUrut = 0;
        int itemKe = 0;
        int itemTotal = 0;
    };
    // The order's amounts: the sums of its stored lines.
    struct Amounts {
        double bruto = 0, disc = 0, netto = 0, ppn = 0, total = 0, expres = 0;
    };

    explicit SalesOrderStore(Db &db, Settings settings = Settings::fromAppState());

    // The clock's date; tests set their own.
    void setToday(const QDate &today) { m_today = today; }
    QDate today() const { return m_today.isValid() ? m_today : QDate::currentDate(); }

    // New: the number proposed (nothing reserved).
    QString proposeNumber() const;
    // The order's number series: the "SalesOrder" table, numbered per branch.
    static Numbering::BranchScope series(const Settings &s)
    {
        return {QStringLiteral("SalesOrder"), QStringLiteral("NoSO"), s.company, s.branch};
    }

    // The line rows a save writes for these lines (keys and amounts), with
    // the header's amounts as their sums.
    static QList<StoredLine> priceLines(const QList<DocumentLine> &lines, const LineUnits &units,
                                        const QList<PriceOption> &options, const Settings &settings,
                                        const SalesOrderHeader &header, Amounts *amounts);

    // Save: the four checks, then one unit. numberCaption and customerCaption
    // are the captions the messages name. header.noSO becomes the number stored.
    Result save(SalesOrderHeader &header, const QList<DocumentLine> &lines,
                const QString &numberCaption = QStringLiteral("S.O. No."),
                const QString &customerCaption = QStringLiteral("Customer"));

    // Cancel button: may the cancel frame open for this order, and for what.
    // Tells why not (no right, invoiced, down payments taken); asks before an un-cancel.
    CancelStep openCancel(const QString &number, const Rights &rights);
    // The frame's Process: the question, then one unit that cancels an active
    // order or makes a cancelled one active again. caption: "Process" or "Un-Cancel".
    Result process(const QString &number, const QString &caption, const QDate &date, const QString &note,
                   const Rights &rights);
    // Delete (the question is the screen's): header and lines in one unit.
    Result remove(const QString &number, const Rights &rights);

    // Un Paid: the rights, the question, then one unit that takes back the
    // order's own down payments. The caller shows the order and unpaidMessage().
    Result unpay(const QString &number, const Rights &rights);
    static QString unpaidMessage() { return QStringLiteral("Un Paid has been process "); }
    // BatalBayar inside the caller's unit; false (nothing written) when a
    // down payment or its voucher is journalled.
    static bool BatalBayar(UnitOfWork &unit, const QString &number);

private:
    Settings m_settings;
    QDate m_today;
};

} // namespace lumerak
