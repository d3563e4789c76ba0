/*
 * Collects the journals that builders compose for a group of documents, then numbers and writes
 * them with few statements. begin() empties the group and makes it active, keep() stores each
 * composed journal, and drop() empties it and makes it inactive. end() draws the first id, counts
 * the later ones up from it, and hands everything to write(). write() inserts the lines in
 * batches, marks the documents with one statement per table and list, then posts each id.
 * forEachList() and the list padding keep each statement's text to one of a few fixed shapes.
 */
#include "journals/JournalGroup.h"

#include "core/LockOrder.h"
#include "ledger/Akuntansi.h"

#include <QHash>
#include <algorithm>

namespace lumerak {

namespace {

// The lengths a list of numbers is padded to, so each query has at most five distinct statement
// texts.
constexpr int kListSizes[] = {1, 4, 16, 64, JournalGroup::maxList};

// Returns the smallest fixed length that holds n, e.g. 5 gives 16 and 65 gives 256; callers split
// lists into runs of at most maxList, so the final return is reached only for n above maxList.
int paddedSize(int n)
{
    for (int size : kListSizes)
        if (n <= size)
            return size;
    return JournalGroup::maxList;
}

// Joins n copies of one with ", ", e.g. n = 3 and "?" gives "?, ?, ?"; n = 0 gives an empty
// string.
QString marks(int n, const QString &one)
{
    QString text;
    text.reserve(n * (one.size() + 2));
    for (int i = 0; i < n; ++i) {
        if (i)
            text += QStringLiteral(", ");
        text += one;
    }
    return text;
}

// The id after `id`: the ten-digit counter in front counted up, the user's
// suffix kept, as Akuntansi::GetNoJurnal draws it.
QString nextJournalId(const QString &id, const QString &noUser)
{
    // The first ten characters are the counter, e.g. "0000000041" followed by the user suffix
    // gives "0000000042" followed by the same suffix, zero-padded back to ten digits.
    const qint64 counter = id.left(10).toLongLong();
    // Refuses before the counter reaches Akuntansi::MaxCounter, so an id never carries that value.
    if (counter + 1 >= Akuntansi::MaxCounter)
        throw DbError(QStringLiteral("6"), QStringLiteral("Journal numbers of user %1 are used up.").arg(noUser));
    return QStringLiteral("%1").arg(counter + 1, 10, 10, QLatin1Char('0')) + noUser;
}

// Journal lines per INSERT: 15 bound values each, well inside both engines' limits.
constexpr int kLinesPerStatement = 100;

} // namespace

void JournalGroup::forEachList(const QStringList &numbers, int copies,
                               const std::function<void(const QString &, const QVariantList &)> &read)
{
    // Numbers go in runs of maxList; e.g. 300 numbers make a run of 256, then a run of 44 padded
    // to 64.
    for (qsizetype from = 0; from < numbers.size(); from += maxList) {
        const int count = int(std::min<qsizetype>(numbers.size() - from, maxList));
        const int size = paddedSize(count);
        QVariantList list;
        list.reserve(size);
        for (int i = 0; i < size; ++i)
            list << numbers.at(from + std::min(i, count - 1));
        QVariantList values;
        values.reserve(size * copies);
        // The padded list is repeated once per IN list the caller's statement contains.
        for (int c = 0; c < copies; ++c)
            values += list;
        read(marks(size, QStringLiteral("?")), values);
    }
}

void JournalGroup::hold(UnitOfWork &unit, const DocumentHold::Table &table, const QStringList &numbers)
{
    // In number order (one statement over a list would lock them in the
    // order the server reads them).
    LockOrder::holdDocumentSet(unit, table, numbers);
}

void JournalGroup::begin()
{
    m_kept.clear();
    m_active = true;
}

void JournalGroup::keep(DocumentJournal journal) { m_kept.push_back(std::move(journal)); }

void JournalGroup::drop()
{
    m_kept.clear();
    m_active = false;
}

void JournalGroup::end(UnitOfWork &unit, const JournalRunContext &context)
{
    // Each entry pairs an id with a pointer into m_kept, so m_kept must not change until write()
    // returns.
    Numbered journals;
    journals.reserve(qsizetype(m_kept.size()));
    // As each document alone would draw it: a journal without lines stores
    // nothing under its id, so the next document draws the same one.
    QString next;
    for (const DocumentJournal &j : m_kept) {
        // The first id is drawn only when a journal is kept, so an empty group draws nothing.
        if (next.isEmpty())
            next = Akuntansi::GetNoJurnal(unit, context.ledger.noUser);
        journals << qMakePair(next, &j);
        // A journal without lines passes its id on: with kept journals A (lines), B (none), C
        // (lines), A gets N, and B and C both get N+1.
        if (!j.lines.empty())
            next = nextJournalId(next, context.ledger.noUser);
    }
    write(unit, context, journals);
    // drop() comes after write() because the Numbered pointers point into m_kept.
    drop();
}

void JournalGroup::insertLines(UnitOfWork &unit, const LedgerContext &ledger, const Numbered &journals)
{
    static const QString head = QStringLiteral(
        "INSERT INTO Jurnal (JurnalID, TglJurnal, NoRef, NoBukti, TipeNoBukti, KodeAcc, NamaAcc, Jumlah, DK, Posting, "
        "NoUser, Bulan, Tahun, Periode, Memo) VALUES ");
    static const QString row = QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?, FALSE, ?, ?, ?, ?, ?)");
    QVariantList values;
    int rows = 0;
    // Sends the gathered rows as one INSERT with one row pattern per line; with no rows it does
    // nothing.
    auto flush = [&] {
        if (rows == 0)
            return;
        unit.exec(head + marks(rows, row), values);
        values.clear();
        rows = 0;
    };
    for (const auto &[id, j] : journals) {
        for (const DocumentJournal::Line &l : j->lines) {
            // The values follow the column list's order, except Posting, which is written as FALSE
            // in the statement text.
            values << id << j->tglJurnal << j->noRef << l.noBukti << j->tipe << l.kodeAcc << l.namaAcc << l.jumlah
                   << l.dk << ledger.noUser << ledger.bulanAktif << ledger.tahunAktif << ledger.periodeAktif << l.memo;
            // E.g. 250 lines make statements of 100 and 100, and the final flush() writes the last
            // 50.
            if (++rows == kLinesPerStatement)
                flush();
        }
    }
    flush();
}

void JournalGroup::write(UnitOfWork &unit, const JournalRunContext &context, const Numbered &journals)
{
    insertLines(unit, context.ledger, journals);

    // The marks: per table one statement for up to maxList documents.
    QList<QPair<QString, QString>> tables; // table, key; in the order first met
    // byTable groups (document number, journal id) pairs by (table, key), and tables keeps the
    // first-met order, so the statements run in the order the journals list them.
    QHash<QPair<QString, QString>, QList<QPair<QString, QString>>> byTable; // -> (number, id)
    for (const auto &[id, j] : journals) {
        for (const DocumentJournal::Mark &m : j->marks) {
            const auto key = qMakePair(m.table, m.key);
            if (!byTable.contains(key))
                tables << key;
            byTable[key] << qMakePair(j->item, id);
        }
    }
    for (const auto &t : tables) {
        const QList<QPair<QString, QString>> &docs = byTable.value(t);
        for (qsizetype from = 0; from < docs.size(); from += maxList) {
            const int count = int(std::min<qsizetype>(docs.size() - from, maxList));
            const int size = paddedSize(count);
            QVariantList v;
            v.reserve(size * 2);
            // Padding repeats the last pair, which sets the same row to the same values again.
            for (int i = 0; i < size; ++i) {
                const auto &d = docs.at(from + std::min(i, count - 1));
                v << d.first << d.second;
            }
            // Table and key go into the statement text, not as bound values, so each is passed
            // through DocumentHold::checkedName first.
            DocumentHold::checkedName(t.first);
            DocumentHold::checkedName(t.second);
            // The list's columns are column1 and column2 on both engines.
            unit.exec(QStringLiteral("UPDATE %1 SET DiJurnal = TRUE, JurnalID = v.column2 FROM (VALUES %3) AS v "
                                     "WHERE %1.%2 = v.column1")
                          .arg(t.first, t.second, marks(size, QStringLiteral("(?, ?)"))),
                      v);
        }
    }

    // Posting runs per id, after all lines and marks are written.
    for (const auto &[id, j] : journals)
        Akuntansi::PostingJurnal(unit, context.ledger, id);
}

} // namespace lumerak
