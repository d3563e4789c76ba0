/*
 * In debug builds, catches INSERT and UPDATE statements that set a balance column to a value
 * instead of moving it by an amount, and checks each against the declared shapes of table(). note
 * is the entry point. It keeps only writing statements and reads each text once into a table and
 * columns, after blanking literals and comments. It normalises the text to a shape and caches the
 * result. The sighting then goes to the watch callback, or is appended to the list file named by
 * LUMERAK_BALANCE_WRITES_LIST, or stops the program when undeclared. The cache, the watch and the
 * listed shapes share one mutex.
 */
#include "BalanceWrites.h"

#include <QAtomicInt>
#include <QFile>
#include <QHash>
#include <QMutex>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>

#include <cstdlib>
#include <memory>
#include <optional>

namespace lumerak {

namespace {

// The balance columns of each table that holds balances.
const QHash<QString, QStringList> &balanceColumns()
{
    // Built once on the first call; the keys are lower case, so the parsed table name is lowered
    // before each lookup.
    static const QHash<QString, QStringList> columns = [] {
        QHash<QString, QStringList> c;
        const QStringList master = {QStringLiteral("SaldoAkhir"), QStringLiteral("SaldoAwal"), QStringLiteral("OnHand"),
                                    QStringLiteral("QGudang"),    QStringLiteral("QAwal"),     QStringLiteral("HPPRata"),
                                    QStringLiteral("HPPAkhir")};
        for (const char *t : {"bank", "customer", "supplier", "produk"})
            c.insert(QString::fromLatin1(t), master);
        const QStringList month = {QStringLiteral("SaldoAwal"), QStringLiteral("SaldoAkhir")};
        for (const char *t : {"banksaldo", "customersaldo", "suppliersaldo", "produksaldo"})
            c.insert(QString::fromLatin1(t), month);
        c.insert(QStringLiteral("bb"), {QStringLiteral("SaldoAwal"), QStringLiteral("SaldoAkhir"), QStringLiteral("Anggaran")});
        return c;
    }();
    return columns;
}

// The statement's text with every string literal, quoted name and comment
// blanked to spaces (same length), so commas, parentheses and keywords in
// them are not read.
QString blanked(const QString &sql)
{
    QString s = sql;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        // A quote opens a literal or a quoted name; a doubled quote inside it is an escaped quote,
        // not the end.
        if (c == u'\'' || c == u'"') {
            qsizetype j = i + 1;
            while (j < s.size()) {
                if (s.at(j) == c) {
                    if (j + 1 < s.size() && s.at(j + 1) == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            // Only the inside is blanked and the quotes stay, so the length never changes and
            // positions found in the blanked text index the original too.
            for (qsizetype k = i + 1; k < j && k < s.size(); ++k)
                s[k] = u' ';
            // An unclosed literal leaves j at the end, so the rest of the text is blanked and the
            // loop finishes.
            i = j;
        } else if (c == u'-' && i + 1 < s.size() && s.at(i + 1) == u'-') {
            while (i < s.size() && s.at(i) != u'\n')
                s[i++] = u' ';
        } else if (c == u'/' && i + 1 < s.size() && s.at(i + 1) == u'*') {
            while (i < s.size() && !(s.at(i) == u'*' && i + 1 < s.size() && s.at(i + 1) == u'/'))
                s[i++] = u' ';
            if (i + 1 < s.size()) {
                s[i] = u' ';
                s[i + 1] = u' ';
                ++i;
            }
        }
    }
    return s;
}

// The parts of `text` parted by commas outside parentheses.
QStringList topLevelParts(const QString &text)
{
    QStringList parts;
    int depth = 0;
    qsizetype from = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // Depth counts parentheses, so "COALESCE(a, 0)" stays one part; the text is already
        // blanked, so parentheses inside literals do not count.
        if (c == u'(')
            ++depth;
        else if (c == u')')
            --depth;
        else if (c == u',' && depth == 0) {
            parts << text.mid(from, i - from).trimmed();
            from = i + 1;
        }
    }
    parts << text.mid(from).trimmed();
    return parts;
}

// Where the SET list of an UPDATE ends: its WHERE, FROM or RETURNING outside parentheses.
qsizetype setListEnd(const QString &upper, qsizetype from)
{
    static const QRegularExpression end(QStringLiteral("\\b(WHERE|FROM|RETURNING)\\b"));
    int depth = 0;
    for (qsizetype i = from; i < upper.size(); ++i) {
        const QChar c = upper.at(i);
        if (c == u'(')
            ++depth;
        else if (c == u')')
            --depth;
        else if (depth == 0 && (i == 0 || !upper.at(i - 1).isLetterOrNumber())) {
            const auto m = end.match(upper, i, QRegularExpression::NormalMatch,
                                     QRegularExpression::AnchorAtOffsetMatchOption);
            if (m.hasMatch())
                return i;
        }
    }
    // Without any of the three keywords, the list runs to the end of the statement.
    return upper.size();
}

QString bare(QString column)
{
    column = column.trimmed();
    // Only the part after the last dot is the column, so "a.SaldoAkhir" and "SaldoAkhir" compare
    // alike.
    const qsizetype dot = column.lastIndexOf(u'.');
    return dot >= 0 ? column.mid(dot + 1).trimmed() : column;
}

std::optional<QString> balanceColumn(const QStringList &columns, const QString &name)
{
    // Compared case-insensitively but returned in the table's own spelling, so "saldoakhir" is
    // reported as SaldoAkhir.
    for (const QString &c : columns)
        if (c.compare(name, Qt::CaseInsensitive) == 0)
            return c;
    return std::nullopt;
}

BalanceWrites::Found readBlanked(const QString &text)
{
    BalanceWrites::Found f;
    // The optional "OR <word>" accepts SQLite's INSERT OR REPLACE. An alias is refused when the
    // word is VALUES, SELECT or DEFAULT, so those are not mistaken for one. Group 3 holds the
    // column list.
    static const QRegularExpression insert(
        QStringLiteral("^\\s*INSERT\\s+(?:OR\\s+\\w+\\s+)?INTO\\s+(\\w+)(?:\\s+(?:AS\\s+)?(?!VALUES\\b|SELECT\\b|DEFAULT\\b)\\w+)?\\s*(\\(([^)]*)\\))?"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression update(
        QStringLiteral("^\\s*UPDATE\\s+(?:ONLY\\s+)?(\\w+)(?:\\s+(?:AS\\s+)?(?!SET\\b)\\w+)?\\s+SET\\s+"),
        QRegularExpression::CaseInsensitiveOption);
    if (const auto m = insert.match(text); m.hasMatch()) {
        const auto it = balanceColumns().constFind(m.captured(1).toLower());
        if (it == balanceColumns().cend())
            return f;
        f.table = m.captured(1);
        if (!m.hasCaptured(2)) { // every column of the row
            f.columns = *it;
            return f;
        }
        // The list is split on plain commas; it holds no parentheses, since the pattern stops at
        // the first ")".
        for (const QString &c : m.captured(3).split(u','))
            if (const auto b = balanceColumn(*it, bare(c)))
                f.columns << *b;
        return f;
    }
    const auto m = update.match(text);
    if (!m.hasMatch())
        return f;
    const auto it = balanceColumns().constFind(m.captured(1).toLower());
    if (it == balanceColumns().cend())
        return f;
    f.table = m.captured(1);
    const qsizetype from = m.capturedEnd(0);
    // setListEnd searches an upper-cased copy because its keyword pattern is upper case.
    const QString list = text.mid(from, setListEnd(text.toUpper(), from) - from);
    for (const QString &item : topLevelParts(list)) {
        const qsizetype eq = item.indexOf(u'=');
        if (eq < 0)
            continue;
        const QString left = item.left(eq).trimmed();
        const QString right = item.mid(eq + 1).trimmed();
        if (left.startsWith(u'(')) { // (a, b) = (...): each set to a value
            // The left side's outer parentheses are stripped, so "(SaldoAwal, SaldoAkhir) = (?,
            // ?)" counts both columns as set.
            for (const QString &c : left.mid(1, left.size() - 2).split(u','))
                if (const auto b = balanceColumn(*it, bare(c)))
                    f.columns << *b;
            continue;
        }
        const auto b = balanceColumn(*it, bare(left));
        if (!b)
            continue;
        // `col = col + ...` or `col = col - ...` moves the stored figure.
        static const QRegularExpression moved(
            QStringLiteral("^(?:COALESCE\\(\\s*)?(?:\\w+\\.)?(\\w+)(?:\\s*,\\s*0(?:\\.0*)?\\s*\\))?\\s*[-+]"),
            QRegularExpression::CaseInsensitiveOption);
        // "SaldoAkhir = SaldoAkhir + ?" and "SaldoAkhir = COALESCE(b.SaldoAkhir, 0) - ?" move the
        // figure and are not reported. "SaldoAkhir = OnHand + ?" is reported, because the column
        // on the right differs.
        const auto mv = moved.match(right);
        if (mv.hasMatch() && mv.captured(1).compare(*b, Qt::CaseInsensitive) == 0)
            continue;
        f.columns << *b;
    }
    return f;
}

// Whether the statement may write: its first word is INSERT or UPDATE.
bool writes(const QString &sql)
{
    qsizetype i = 0;
    while (i < sql.size() && sql.at(i).isSpace())
        ++i;
    // Only the six characters after the leading blanks are compared, so "INSERT" and "update" pass
    // while SELECT or WITH do not.
    const QStringView word = QStringView(sql).mid(i, 6);
    return word.compare(QLatin1String("INSERT"), Qt::CaseInsensitive) == 0 ||
           word.compare(QLatin1String("UPDATE"), Qt::CaseInsensitive) == 0;
}

QMutex &lock()
{
    static QMutex m;
    return m;
}

BalanceWrites::Watch &watch()
{
    static BalanceWrites::Watch w;
    return w;
}

// Counts live TestCodeCounts guards; while it is above zero, writes from test code are checked as
// if they were the program's.
QAtomicInt testCodeCounts;

// What was read of each statement text seen (statements repeat).
struct Read {
    BalanceWrites::Found found;
    QString shape;
    const BalanceWrites::Declared *declared = nullptr;
};

[[maybe_unused]] Read readOf(const QString &sql)
{
    // Keyed by the exact statement text. The lock is released while parsing, so two threads may
    // read the same text and both insert it; the result is the same.
    static QHash<QString, Read> cache;
    {
        QMutexLocker l(&lock());
        const auto it = cache.constFind(sql);
        if (it != cache.cend())
            return *it;
    }
    Read r;
    r.found = BalanceWrites::read(sql);
    // Shape and declaration are worked out only for statements that set a balance column.
    if (r.found.any()) {
        r.shape = BalanceWrites::shape(sql);
        r.declared = BalanceWrites::declared(r.shape);
    }
    QMutexLocker l(&lock());
    // Past 4000 texts the cache is emptied whole rather than trimmed, which bounds its memory.
    if (cache.size() > 4000)
        cache.clear();
    cache.insert(sql, r);
    return r;
}

QString demangled(const char *name)
{
    if (!name)
        return QString();
    int status = 0;
    // __cxa_demangle allocates with malloc, so the unique_ptr frees with std::free; on a non-zero
    // status the mangled name is returned unchanged.
    std::unique_ptr<char, decltype(&std::free)> d(abi::__cxa_demangle(name, nullptr, nullptr, &status), &std::free);
    return QString::fromLatin1(status == 0 && d ? d.get() : name);
}

// The writer of the statement a unit's method is handing on, on this thread.
thread_local const void *unitCaller = nullptr;

// Whether the code at `pc` is the program's (this library's), not a test's.
[[maybe_unused]] bool programCode(const void *pc)
{
    // The program's library is the object file that holds BalanceWrites::note; it is found once
    // and compared by file name.
    static const QString library = [] {
        Dl_info info{};
        dladdr(reinterpret_cast<const void *>(&BalanceWrites::note), &info);
        return QString::fromLocal8Bit(info.dli_fname ? info.dli_fname : "");
    }();
    Dl_info info{};
    // An address dladdr cannot place, or one in another object file, is not the program's.
    return dladdr(pc, &info) && info.dli_fname && QString::fromLocal8Bit(info.dli_fname) == library;
}

// A source path from the source tree's top down.
QString fromTop(const QString &path)
{
    // The earliest of these folder names in the path cuts it: "/build/src/ledger/Post.cpp" gives
    // "ledger/Post.cpp".
    static const char *const tops[] = {"/tests/",      "/bench/",    "/core/",  "/ledger/", "/masterdata/",
                                       "/documents/",  "/journals/", "/sales/", "/purchasing/", "/cash/",
                                       "/report/",     "/shell/",    "/tools/", "/plugins/"};
    qsizetype at = -1;
    for (const char *t : tops) {
        const qsizetype i = path.indexOf(QLatin1String(t));
        if (i >= 0 && (at < 0 || i < at))
            at = i;
    }
    return at >= 0 ? path.mid(at + 1) : path;
}

[[maybe_unused]] QString listFile()
{
    static const QString file = qEnvironmentVariable("LUMERAK_BALANCE_WRITES_LIST");
    return file;
}

} // namespace

BalanceWrites::Found BalanceWrites::read(const QString &sql)
{
    if (!writes(sql))
        return {};
    return readBlanked(blanked(sql));
}

QString BalanceWrites::shape(const QString &sql)
{
    // simplified collapses whitespace runs to single spaces, so the patterns below can match on
    // one space.
    QString s = sql.simplified();
    // "IN (?, ?, ?)" becomes "IN (?)", so one shape covers every list length.
    static const QRegularExpression marks(QStringLiteral("\\bIN \\(\\?(?:\\s*,\\s*\\?)*\\)"),
                                          QRegularExpression::CaseInsensitiveOption);
    s.replace(marks, QStringLiteral("IN (?)"));
    static const QRegularExpression whens(
        QStringLiteral("(\\s*WHEN \\? THEN (?:CAST\\(\\? AS DOUBLE PRECISION\\)|\\?))(?:\\s*WHEN \\? THEN "
                       "(?:CAST\\(\\? AS DOUBLE PRECISION\\)|\\?))+"),
        QRegularExpression::CaseInsensitiveOption);
    // A run of two or more "WHEN ? THEN ?" pairs, plain or cast, keeps only its first pair, so
    // CASE lists of any length share a shape.
    s.replace(whens, QStringLiteral("\\1"));
    // An INSERT's rows: the first one.
    static const QRegularExpression values(QStringLiteral("\\bVALUES\\s*\\("), QRegularExpression::CaseInsensitiveOption);
    const auto m = values.match(s);
    if (m.hasMatch() && s.trimmed().startsWith(QLatin1String("INSERT"), Qt::CaseInsensitive)) {
        const QString text = blanked(s);
        // Returns the index just past the ")" that closes the "(" at open, or the text's end when
        // there is none.
        const auto tupleEnd = [&text](qsizetype open) {
            int depth = 0;
            for (qsizetype i = open; i < text.size(); ++i) {
                if (text.at(i) == u'(')
                    ++depth;
                else if (text.at(i) == u')' && --depth == 0)
                    return i + 1;
            }
            return text.size();
        };
        const qsizetype first = tupleEnd(m.capturedEnd(0) - 1);
        qsizetype end = first;
        // Further tuples are taken in while a comma and "(" follow: "VALUES (?, ?), (?, ?)" loses
        // ", (?, ?)".
        for (;;) {
            qsizetype i = end;
            while (i < text.size() && text.at(i) == u' ')
                ++i;
            if (i >= text.size() || text.at(i) != u',')
                break;
            ++i;
            while (i < text.size() && text.at(i) == u' ')
                ++i;
            if (i >= text.size() || text.at(i) != u'(')
                break;
            end = tupleEnd(i);
        }
        // The positions come from the blanked copy and the removal is done on s, which holds
        // because blanking keeps the length.
        s.remove(first, end - first);
    }
    return s;
}

const BalanceWrites::Declared *BalanceWrites::declared(const QString &shape)
{
    // Declared shapes go through the same shape() as the statements, so a declaration may be
    // written with any spacing or list length.
    static const QHash<QString, const Declared *> byShape = [] {
        QHash<QString, const Declared *> h;
        for (const Declared &d : table())
            h.insert(BalanceWrites::shape(QString::fromLatin1(d.shape)), &d);
        return h;
    }();
    return byShape.value(shape);
}

QString BalanceWrites::verdictText(Verdict v)
{
    switch (v) {
    case Verdict::TypedBox: return QStringLiteral("a box checked by the edit flag");
    case Verdict::Computed: return QStringLiteral("a figure computed in the unit");
    case Verdict::FromColumn: return QStringLiteral("one column set from another");
    case Verdict::NewRow: return QStringLiteral("a new row's zero or opening");
    }
    return QString();
}

QString BalanceWrites::Seen::place() const
{
    QStringList out;
    // Each caller's function and line, asked of addr2line per object file.
    for (quintptr pc : callers) {
        // At most three named callers make it into the text.
        if (out.size() == 3)
            break;
        Dl_info info{};
        if (!dladdr(reinterpret_cast<const void *>(pc), &info) || !info.dli_fname)
            continue;
        // The offset is taken from the object's load base, which is what addr2line expects for a
        // shared library.
        const quintptr offset = pc - reinterpret_cast<quintptr>(info.dli_fbase) - 1; // the call, not the return
        QProcess p;
        p.start(QStringLiteral("addr2line"), {QStringLiteral("-C"), QStringLiteral("-f"), QStringLiteral("-e"),
                                              QString::fromLocal8Bit(info.dli_fname),
                                              QStringLiteral("0x") + QString::number(offset, 16)});
        QString function, line;
        // addr2line prints the function on its first line and "file:line" on the second, possibly
        // followed by a note after a space; if it runs longer than ten seconds, neither is used.
        if (p.waitForFinished(10000)) {
            const QStringList lines = QString::fromLocal8Bit(p.readAllStandardOutput()).split(u'\n');
            function = lines.value(0).trimmed();
            line = fromTop(lines.value(1).trimmed().section(u' ', 0, 0));
        }
        if (function.isEmpty() || function == QLatin1String("??"))
            function = demangled(info.dli_sname);
        // The standard library's calls between a unit and its body say nothing.
        static const QRegularExpression library(QStringLiteral("^(?:[\\w:<>]+\\s+)?std::"));
        if (library.match(function).hasMatch())
            continue;
        function.remove(QStringLiteral("(anonymous namespace)::"));
        function = function.section(u'(', 0, 0); // the name, without its parameters
        out << (line.isEmpty() || line.startsWith(QLatin1String("??")) ? function : function + QStringLiteral(" (") + line + u')');
    }
    return out.join(QStringLiteral(" <- "));
}

QString BalanceWrites::Seen::failureText() const
{
    return QStringLiteral("Balance write not declared: %1 sets %2 to a value\n"
                          "  statement: %3\n"
                          "  run by: %4\n"
                          "  declare it in core/BalanceWriteTable.cpp with where its value comes from, e.g.\n"
                          "  {\"%3\", V::TypedBox, \"<file>\"},")
        .arg(found.table, found.columns.join(QStringLiteral(", ")), shape, place());
}

BalanceWrites::Watch BalanceWrites::setWatch(Watch w)
{
    QMutexLocker l(&lock());
    // The old watch is swapped out and returned, so the caller can put it back when done.
    std::swap(watch(), w);
    return w;
}

BalanceWrites::Caller::Caller(const void *pc)
{
    // Only the outermost Caller on a thread sets the writer; nested ones leave it alone and do not
    // clear it on exit.
    if (!unitCaller) {
        unitCaller = pc;
        m_set = true;
    }
}

BalanceWrites::Caller::~Caller()
{
    if (m_set)
        unitCaller = nullptr;
}

BalanceWrites::TestCodeCounts::TestCodeCounts() { testCodeCounts.ref(); }
BalanceWrites::TestCodeCounts::~TestCodeCounts() { testCodeCounts.deref(); }

void BalanceWrites::note(const QString &sql, const void *caller)
{
#ifdef NDEBUG
    Q_UNUSED(sql);
    Q_UNUSED(caller);
#else
    if (!writes(sql))
        return;
    const Read r = readOf(sql);
    if (!r.found.any())
        return;
    Watch w;
    {
        QMutexLocker l(&lock());
        w = watch();
    }
    // A declared shape needs no more work unless a watch wants to see it or the list is being
    // written.
    if (r.declared && !w && listFile().isEmpty())
        return;
    // The writer: the unit's caller, else Db's (none: the books' scripts).
    const void *writer = unitCaller ? unitCaller : caller;
    // A guard from TestCodeCounts makes such test code count as the program's.
    if (writer && !programCode(writer) && testCodeCounts.loadRelaxed() == 0)
        return; // a test's own set-up of its books
    Seen seen{sql, r.shape, r.found, r.declared, {}};
    // The writer and the callers further out, for the message.
    void *frames[64];
    const int n = backtrace(frames, 64);
    // The frames start at the writer's own frame; with no writer they start at frame 1, which
    // skips note itself.
    int from = writer ? n : 1;
    for (int i = 0; i < n && writer; ++i)
        if (frames[i] == writer) {
            from = i;
            break;
        }
    // When the writer's address is not among the frames, it alone is listed.
    if (writer && from == n)
        seen.callers << reinterpret_cast<quintptr>(writer);
    // At most twelve callers are kept; place() names the first three outside the standard library.
    for (int j = from; j < n && seen.callers.size() < 12; ++j)
        seen.callers << reinterpret_cast<quintptr>(frames[j]);
    if (!listFile().isEmpty()) {
        static QSet<QString> listed;
        {
            QMutexLocker l(&lock());
            if (listed.contains(r.shape))
                return;
            listed.insert(r.shape);
        }
        QFile f(listFile());
        if (f.open(QIODevice::Append | QIODevice::Text)) {
            const QString verdict = r.declared ? verdictText(r.declared->verdict) : QStringLiteral("UNDECLARED");
            f.write(QStringLiteral("%1\t%2\t%3\t%4\t%5\n")
                        .arg(verdict, r.found.table, r.found.columns.join(u','), r.shape, seen.place())
                        .toUtf8());
        }
        return;
    }
    // A watch takes every sighting, declared or not, and ends the check here.
    if (w) {
        w(seen);
        return;
    }
    // With neither list nor watch, an undeclared balance write ends the program with the failure
    // text.
    if (!r.declared)
        qFatal("%s", qPrintable(seen.failureText()));
#endif
}

} // namespace lumerak
