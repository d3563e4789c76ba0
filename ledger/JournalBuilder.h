// A journal builder turns one document (an invoice, a return, a stock issue)
// or one voucher of a day into its posted journal: it writes the journal's
// lines dated the run's day in the active period, marks the document and its
// lines DiJurnal with the journal id, and posts the journal. Builders live in
// journals/ and register for their kind of the batch run
// (LUMERAK_REGISTER_JOURNAL_BUILDER). The batch run asks a builder which items
// of the transaction date still need it (a range over the day:
// JournalRunContext::onTheDay(column) bound with dayValues(), so a date with a
// time of day counts), then runs each item in its own unit, so a journal, its
// marks and its posting are kept together or not at all. A builder that takes
// a whole group (beginGroup) composes its journals in memory and writes them
// at the group's end.
//   Per-document builders (sales invoice, purchase invoice, ...) get a journal
//   id drawn by the run; per-date builders (receipt and payment vouchers) draw
//   the ids they need themselves and get an empty one.
// A document that cannot make a balanced journal of detail accounts is refused
// with JournalRefusal(cause): its unit is rolled back, the run lists
// refusalLine ("<document> not journalled: <cause>") and goes on without
// asking.
//   LUMERAK_REGISTER_JOURNAL_BUILDER(JournalKind::SalesReturn, 10, [] { return std::make_unique<JurnalReturJual>(); })
#pragma once

#include "core/UnitOfWork.h"
#include "ledger/LedgerContext.h"

#include <QDate>
#include <QStringList>
#include <QVariantList>
#include <stdexcept>
#include <utility>

namespace lumerak {

// Thrown by build() when the item cannot be journalised whole as it stands (an
// account missing, debits and credits apart): the run rolls its unit back,
// lists refusalLine() and goes on with the next item without asking.
class JournalRefusal : public std::runtime_error {
public:
    explicit JournalRefusal(const QString &cause) : std::runtime_error(cause.toStdString()), m_cause(cause) {}
    QString cause() const { return m_cause; }

private:
    QString m_cause;
};

// What a builder needs to know of the run: the day chosen, the day the journals
// are dated, who writes them and the active period they are booked into.
struct JournalRunContext {
    QDate transactionDate; // chooses the documents (or, general journals, TglJurnal)
    QDate today;           // TglJurnal of every journal written by the run
    LedgerContext ledger;  // active period, writing user and current-year profit account
    QString mode = QStringLiteral("N"); // "N": every line on its account's normal side

    // How every builder picks the items of the run's day: the day as a range
    // ("column >= ? AND column < ?", bound with dayValues()), so a document or
    // voucher whose date carries a time of day still belongs to its day.
    static QString onTheDay(const QString &column)
    {
        return column + QStringLiteral(" >= ? AND ") + column + QStringLiteral(" < ?");
    }
    QVariantList dayValues() const { return {transactionDate, transactionDate.addDays(1)}; }
};

class JournalBuilder {
public:
    virtual ~JournalBuilder() = default;

    // The documents or vouchers of the transaction date that have no journal
    // yet (DiJurnal False), in the order they are to be journalised.
    virtual QStringList pending(Db &db, const JournalRunContext &context) = 0;

    // Whether the run draws a journal id for each item before calling build()
    // (per-document builders); per-date builders draw their own.
    virtual bool takesJournalId() const { return true; }

    // The line the run lists before an item ("Sales Invoice No. 01.24.00007");
    // empty when the run lists no line for this builder's items.
    virtual QString progressLine(const QString &item) const { return QString(); }

    // The line the run lists for an item the builder refused (JournalRefusal).
    virtual QString refusalLine(const QString &item, const QString &cause) const
    {
        return item + QStringLiteral(" not journalled: ") + cause;
    }

    // Journalises one item inside the unit: lines, marks and posting
    // (Akuntansi::PostingJurnal). It holds the item and checks inside the
    // unit that the item still needs it (another workstation may have
    // journalised it meanwhile, or deleted it) and then does nothing. A
    // failure is thrown (DbError or std::exception) and the whole unit is
    // rolled back; an item that cannot be journalised as it stands throws
    // JournalRefusal.
    virtual void build(UnitOfWork &unit, const QString &item, const QString &jurnalId,
                       const JournalRunContext &context) = 0;

    // A group of items in one unit. The run offers the builder a unit's items
    // before their build()s. A builder that takes them (returns true) holds
    // and reads all of them at once; build() then only composes each item's
    // journal in memory and writes nothing, so a refusal or a failure there
    // leaves nothing to undo, and the run gives it no journal id (it sets no
    // savepoint either). endGroup, after the group's last build(), draws the
    // ids of the journals kept, writes their lines and marks and notes their
    // posting. dropGroup forgets the group: the unit was rolled back, or the
    // next items run alone (build() as above, reading and writing at once).
    virtual bool beginGroup(UnitOfWork &unit, const QStringList &items, const JournalRunContext &context)
    {
        return false;
    }
    virtual void endGroup(UnitOfWork &unit, const JournalRunContext &context) {}
    virtual void dropGroup() {}

    // Whether the last build() journalised its item in its unit: the item,
    // held, was found still without a journal and this unit's statements
    // journalise it (its journal written, or kept for the group's end, and
    // its marks set). An item another workstation's run journalised
    // meanwhile, or one gone, was not taken: the run neither counts nor lists
    // it as its own. Reading it clears it.
    bool tookItem() { return std::exchange(m_took, false); }

protected:
    // Said by build() once its unit journalises the item.
    void took() { m_took = true; }

private:
    bool m_took = false;
};

} // namespace lumerak
