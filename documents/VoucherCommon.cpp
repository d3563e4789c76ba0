/*
 * Implements the voucher helpers. The searches are built as a select, one condition and an order,
 * with the typed text or date bound as a value. pagedBy adds the unordered statement and page keys
 * only when the statement ends with that order. Typed dates are read in the user's date pattern.
 * The print request and payment methods come from the application settings, and the stored header
 * is read by column position. VoucherFields makes the named, ready-configured boxes the voucher
 * windows lay out.
 */
#include "documents/VoucherCommon.h"
#include "core/AppState.h"
#include "core/DatePattern.h"
#include "core/Prompter.h"
#include "documents/DateBox.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>

namespace lumerak {

QString VoucherCommon::accountText(const QString &rekId, const QString &namaBank, const QString &noRek,
                                const QString &separator)
{
    // A short name is padded to 30 characters so the separators line up; for example, "BCA "
    // becomes "BCA" plus 27 spaces. A name of 30 or more stays whole.
    QString name = namaBank.trimmed();
    if (name.size() < 30)
        name = name.leftJustified(30, u' ');
    return rekId + QStringLiteral(" | ") + name + separator + noRek.trimmed();
}

VoucherCommon::Query VoucherCommon::contains(const QString &select, const QString &column, const QString &typed,
                                       const QString &order)
{
    // The empty unordered statement and keys are filled in by pagedBy for a paged search.
    return {select + QStringLiteral(" WHERE ") + Db::likeAnyCase(column) + order,
            {Db::containsPattern(typed)}, {}, {}};
}

std::optional<VoucherCommon::Query> VoucherCommon::onDate(const QString &select, const QString &column, const QString &typed,
                                                    const QString &order)
{
    const QDate d = typedDate(typed);
    // Text that does not match the user's date pattern gives no query, so the caller can tell
    // badDateText instead.
    if (!d.isValid())
        return std::nullopt;
    return Query{select + QStringLiteral(" WHERE ") + column + QStringLiteral(" = ?") + order, {d}, {}, {}};
}

std::optional<VoucherCommon::Query> VoucherCommon::pagedBy(std::optional<Query> q, const QString &order,
                                                         const QList<PagedQuery::Key> &keys)
{
    // A missing query passes through. If sql does not end with order, unordered and keys stay
    // empty and the query is not paged. For example, "SELECT … WHERE x ORDER BY a" with order "
    // ORDER BY a" leaves "SELECT … WHERE x".
    if (q && q->sql.endsWith(order)) {
        q->unordered = q->sql.chopped(order.size());
        q->keys = keys;
    }
    return q;
}

std::optional<VoucherCommon::Query> VoucherCommon::PagedSearch::contains(const char *column, const QString &typed) const
{
    return pagedBy(VoucherCommon::contains(select, QLatin1String(column), typed, order), order, keys);
}

std::optional<VoucherCommon::Query> VoucherCommon::PagedSearch::onDate(const char *column, const QString &typed) const
{
    return pagedBy(VoucherCommon::onDate(select, QLatin1String(column), typed, order), order, keys);
}

std::optional<VoucherCommon::Query> VoucherCommon::PagedSearch::all() const
{
    return pagedBy(Query{select + order, {}, {}, {}}, order, keys);
}

std::optional<VoucherCommon::Query> VoucherCommon::PagedSearch::by(std::span<const Column> columns, int n,
                                                                 const QString &typed) const
{
    // n counts from 1. With two columns, n of 0 or 3 falls back to every row.
    if (n < 1 || n > int(columns.size()))
        return all();
    const Column &c = columns[n - 1];
    return c.date ? onDate(c.name, typed) : contains(c.name, typed);
}

QDate VoucherCommon::typedDate(const QString &text)
{
    return DatePattern::readDate(text, AppState::instance().FormatTanggal);
}

QString VoucherCommon::badDateText()
{
    // The example is today's date in the user's own format.
    return QStringLiteral("Invalid date format,") + QLatin1Char('\n') + QStringLiteral("Example : ") +
           AppState::instance().formatDate(QDate::currentDate());
}

ReportRequest VoucherCommon::printRequest(const QString &reportName, const QString &sql, const QVariantList &values,
                                       bool printRight, const QString &windowTitle)
{
    const AppState &a = AppState::instance();
    ReportRequest r;
    r.reportName = reportName;
    r.sql = sql;
    r.values = values;
    r.judul = ReportRequest::headerLines(a.HeaderNamaPerusahaan, a.HeaderAlamat1, a.HeaderAlamat2, a.HeaderKota,
                                         a.HeaderZip, a.HeaderPhone, a.HeaderFax);
    r.printRight = printRight;
    r.language = a.indonesian() ? QStringLiteral("ID") : QStringLiteral("EN");
    r.reportFolder = a.FolderReport;
    // An empty title falls back to the application's name.
    r.windowTitle = windowTitle.isEmpty() ? a.NamaAplikasi : windowTitle;
    return r;
}

void VoucherCommon::readHeader(const QSqlQuery &q, VoucherHeader &h)
{
    // This goes by position only, so the statement must select these ten columns in exactly this
    // order.
    h.number = Db::toText(q.value(0));
    // A stored number is fixed, so it is no longer a proposal to be drawn at Save.
    h.numberProposed = false;
    h.tgl = Db::toDate(q.value(1));
    h.caraBayar = Db::toText(q.value(2));
    h.memo = Db::toText(q.value(3));
    h.person = Db::toText(q.value(4));
    h.rekId = Db::toText(q.value(5));
    h.noCek = Db::toText(q.value(6));
    h.bankCek = Db::toText(q.value(7));
    h.tglJtp = Db::toDate(q.value(8));
    h.jumlah = Db::toDouble(q.value(9));
}

bool VoucherCommon::journalled(const QVariant &diJurnal, const QVariant &jurnalId)
{
    // Either the flag or a journal id counts; an id of only spaces does not.
    return Db::toBool(diJurnal) || !Db::toText(jurnalId).trimmed().isEmpty();
}

bool VoucherCommon::isCash(const QString &method)
{
    // The compare is trimmed and ignores case, against entry 1 of the list: the first method
    // fillPaymentMethods offers.
    return method.trimmed().toUpper() == AppState::entry(AppState::instance().DaftarCaraBayar, 1).trimmed().toUpper();
}

void VoucherCommon::tellPlain(const QString &text)
{
    Prompter::get().ask(Prompter::Ok, Prompter::NoIcon, AppState::instance().NamaAplikasi, text);
}

// ---------------------------------------------------------------------------

QLabel *VoucherFields::label(QWidget *parent, const char *name)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

QLineEdit *VoucherFields::edit(QWidget *parent, const char *name, int maxLength)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    // A maxLength of 0 or less keeps the box's default limit.
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    return e;
}

QDateEdit *VoucherFields::date(QWidget *parent, const char *name) { return userDateBox(parent, name); }

QComboBox *VoucherFields::combo(QWidget *parent, const char *name)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    return c;
}

void VoucherFields::upperCase(QLineEdit *e)
{
    // textEdited comes only from the user's typing and not from setText, so this handler does not
    // call itself again. The cursor is put back because setText moves it to the end.
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString &t) {
        const QString upper = t.toUpper();
        if (upper != t) {
            const int pos = e->cursorPosition();
            e->setText(upper);
            e->setCursorPosition(pos);
        }
    });
}

void VoucherFields::fillPaymentMethods(QComboBox *box)
{
    const AppState &a = AppState::instance();
    box->clear();
    // Starting at 1 leaves out entry 0, the list's blank head.
    for (int i = 1; i < a.DaftarCaraBayar.size(); ++i)
        box->addItem(a.DaftarCaraBayar.at(i));
}

} // namespace lumerak
