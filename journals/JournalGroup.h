// What the per-document builders of the batch run (sales invoices, receipts,
// sales returns) share to journalise a group of documents with a few
// statements instead of a dozen per document. The run offers a builder the
// items of a unit at once (JournalBuilder::beginGroup): the builder holds them
// all in number order with a few statements, reads their headers and lines
// with one query each (lists of numbers bound in IN lists of a few fixed
// lengths) and then, per item, composes the journal in memory and keeps it here. At the group's end
// the kept journals get their ids in the order kept (the first drawn under
// the journal ids' number lock, each next one counted up from it: the unit
// holds the lock, so no other draw comes between), their lines go in many to
// a statement, their documents are marked with one statement per table and
// their posting is noted on the run's PostingSet. A document run alone writes
// the same journal at once under the id the run drew for it.
//   DocumentJournal j{no, context.today, no, SumberJurnal::name(SumberJurnal::Sales)};
//   j.lines.push_back({"1120", "Receivable", "D", 110.0, memo, no});
//   j.marks << DocumentJournal::Mark{"Invoice", "NoInvoice"};
//   if (group.active()) group.keep(std::move(j)); else JournalGroup::write(unit, context, {{jurnalId, &j}});
#pragma once

#include "core/DocumentHold.h"
#include "ledger/JournalBuilder.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <functional>
#include <vector>

namespace lumerak {

// One document's journal as its builder composed it, before it has an id.
struct DocumentJournal {
    struct Line {
        QString kodeAcc, namaAcc, dk;
        double jumlah = 0;
        QString memo;
        QString noBukti;
    };
    // A table whose rows of the document get DiJurnal and the journal id.
    struct Mark {
        QString table;
        QString key;
    };
    QString item; // the document's number, as its marks find it
    QDate tglJurnal;
    QString noRef, tipe;
    std::vector<Line> lines;
    QList<Mark> marks;
};

class JournalGroup {
public:
    // Calls read() for each run of up to maxList numbers, padded to one of a
    // few fixed lengths by repeating the last number, so the statements come
    // from a small family: inList is "?, ?, ..." of that length and values
    // holds the list `copies` times over (one IN list per subquery).
    static void forEachList(const QStringList &numbers, int copies,
                            const std::function<void(const QString &inList, const QVariantList &values)> &read);
    // Holds the documents' rows for the rest of the unit, in number order
    // (LockOrder::holdDocumentSet).
    static void hold(UnitOfWork &unit, const DocumentHold::Table &table, const QStringList &numbers);

    bool active() const { return m_active; }
    void begin();
    void keep(DocumentJournal journal);
    void drop();
    qsizetype size() const { return qsizetype(m_kept.size()); }
    // The kept journals' ids drawn, their lines written, their documents
    // marked and their posting noted (Akuntansi::PostingJurnal); then the
    // group is dropped.
    void end(UnitOfWork &unit, const JournalRunContext &context);

    // Writes journals under the ids given: lines, marks, posting.
    using Numbered = QList<QPair<QString, const DocumentJournal *>>;
    static void write(UnitOfWork &unit, const JournalRunContext &context, const Numbered &journals);
    // Only the lines (not posted), many to a statement, in the order given.
    static void insertLines(UnitOfWork &unit, const LedgerContext &ledger, const Numbered &journals);

    // Lists of at most this many numbers go in one statement.
    static constexpr int maxList = 256;

private:
    bool m_active = false;
    std::vector<DocumentJournal> m_kept;
};

// A per-document builder that takes the run's groups: the group's documents
// read at once by read(), each item's journal kept for the group's end. Alone
// (outside a group) an item is read and its journal written at once. An item
// whose journal is put() is taken (JournalBuilder::tookItem); one read() did
// not find (journalised meanwhile, gone, no longer the builder's) is not.
template <typename Document>
class GroupedJournalBuilder : public JournalBuilder {
public:
    bool beginGroup(UnitOfWork &unit, const QStringList &items, const JournalRunContext &) override
    {
        dropGroup();
        QStringList numbers;
        for (const QString &item : items)
            numbers << number(item);
        m_group = read(unit, numbers);
        m_journals.begin();
        return true;
    }
    void endGroup(UnitOfWork &unit, const JournalRunContext &context) override
    {
        m_journals.end(unit, context);
        m_group.clear();
    }
    void dropGroup() override
    {
        m_journals.drop();
        m_group.clear();
    }

protected:
    // Holds the documents, then reads those still to be journalised, by number.
    virtual QHash<QString, Document> read(UnitOfWork &unit, const QStringList &numbers) = 0;
    // The document's number of an item (as the marks and reads find it).
    virtual QString number(const QString &item) const { return item.trimmed(); }

    // The item's document: the group's, or alone read now; nullptr when it
    // is gone or no longer to be journalised.
    const Document *document(UnitOfWork &unit, const QString &no)
    {
        if (!m_journals.active())
            m_alone = read(unit, {no});
        const QHash<QString, Document> &docs = m_journals.active() ? m_group : m_alone;
        const auto it = docs.constFind(no);
        return it == docs.constEnd() ? nullptr : &*it;
    }
    // The journal kept for the group's end, or alone written at once under
    // the id the run drew: the item is this unit's (document() found it,
    // held, still without a journal), so the run counts and lists it.
    void put(UnitOfWork &unit, const JournalRunContext &context, DocumentJournal journal, const QString &jurnalId)
    {
        if (m_journals.active())
            m_journals.keep(std::move(journal));
        else
            JournalGroup::write(unit, context, {{jurnalId, &journal}});
        took();
    }

private:
    QHash<QString, Document> m_group; // the group's documents, by number
    QHash<QString, Document> m_alone;
    JournalGroup m_journals;
};

} // namespace lumerak
