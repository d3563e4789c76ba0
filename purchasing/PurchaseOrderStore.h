// PurchaseOrderStore: the purchase order's writes, each one unit of work (a
// DocumentStore). A save inserts a new order — header, one line row per line
// priced again from what the line holds at cents, the items' purchase data —
// under the number on screen, or under the next free number of the branch when
// that number is taken on any company or branch (drawn under the "PO" number
// lock); an edit changes the stored order in place (its lines replaced; what
// was paid, printed and received kept). A cancel or un-cancel only flags the
// order; a delete removes header and lines together; each holds the order's
// row first. An order paid down, billed or journalled is neither cancelled,
// un-cancelled nor deleted. A refusal writes nothing and says why in the
// system's words. Its prints (the order, the notice) are PurchaseOrderPrints.
//   PurchaseOrderStore store(db);
//   PurchaseOrderHeader h = ...;                 // from the screen
//   auto r = store.save(h, lines, false);        // h.noPO: the number it was stored under
//   store.remove(h.noPO, rights);
#pragma once

#include "core/Db.h"
#include "core/Rights.h"
#include "documents/DocumentStore.h"
#include "documents/LinePricing.h"
#include "purchasing/PurchaseOrderData.h"

#include <QDate>
#include <QList>
#include <QString>
#include <functional>

namespace lumerak {

class UnitOfWork;

class PurchaseOrderStore : public DocumentStore {
public:
    // What the order's writes need of the signed-in state.
    struct Settings : Session {
        QString headerAlamat1, headerAlamat2; // the branch's address: the shipping address when none is typed
        static Settings fromAppState();
    };

    using CancelStep = PurchaseOrderStorage::CancelStep;

    // One line row as the save writes it.
    struct StoredLine {
        DocumentLine line;
        double pricingQty = 0; // QtyOrder
        double pieces = 0;     // stock units: pricing quantity x the unit's factor
        double bruto = 0, disc = 0, nDis = 0, netto = 0, ppn = 0, total = 0;
        int noUrut = 0;
    };
    // The order's amounts: the sums of its stored lines.
    struct Amounts {
        double bruto = 0, disc = 0, netto = 0, ppn = 0, total = 0;
    };

    explicit PurchaseOrderStore(Db &db, Settings settings = Settings::fromAppState());

    // The clock's date; tests set their own.
    void setToday(const QDate &today) { m_today = today; }
    QDate today() const { return m_today.isValid() ? m_today : QDate::currentDate(); }

    // The order's number series: the "PO" table, numbered per branch.
    static Numbering::BranchScope series(const Settings &s)
    {
        return {QStringLiteral("PO"), QStringLiteral("NoPO"), s.company, s.branch};
    }
    // The line rows a save writes (amounts by the purchase rules, each to the
    // line tax split of the order's mode and rate), with their sums.
    static QList<StoredLine> priceLines(const QList<DocumentLine> &lines, const LineUnits &units,
                                        const PurchaseOrderHeader &header, Amounts *amounts);

    // Save: a new order after the three header checks (their messages name the
    // captions), or, editing, the stored order changed in place after PesanEdit.
    // header.noPO becomes the number stored.
    Result save(PurchaseOrderHeader &header, const QList<DocumentLine> &lines, bool editing,
                const QString &numberCaption = QStringLiteral("P.O. Number"),
                const QString &vendorCaption = QStringLiteral("Vendor"));

    // Cancel command: may the cancel frame open for this order, and for what.
    // Asks before an un-cancel.
    CancelStep openCancel(const QString &number, const Rights &rights);
    // The frame's Process: one unit that cancels an active order or makes a
    // cancelled one active again.
    Result process(const QString &number, const QDate &date, const QString &note, const Rights &rights);
    // Delete (the question is the screen's): header and lines in one unit.
    Result remove(const QString &number, const Rights &rights);

private:
    void writeLines(UnitOfWork &u, const QString &number, const PurchaseOrderHeader &h,
                    const QList<StoredLine> &stored);
    Settings m_settings;
    QDate m_today;
};

} // namespace lumerak
