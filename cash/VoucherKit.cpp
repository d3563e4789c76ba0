#include "cash/VoucherKit.h"
#include "core/AppState.h"
#include "core/DatePattern.h"
#include "core/Formats.h"
#include "core/Helpers.h"
#include "core/NumberLock.h"
#include "core/Numbering.h"
#include "core/Prompter.h"
#include "core/TypedNumber.h"
#include "core/UnitOfWork.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QStandardItemModel>

namespace lumerak {

namespace {
const QString kPaymentSeries = QStringLiteral("QryIdBKK");
const QString kReceiptSeries = QStringLiteral("QryIDReceive");
} // namespace

VoucherOutcome VoucherKit::run(Db &db, const QString &prefix, const std::function<VoucherOutcome(UnitOfWork &)> &body)
{
    UnitOfWork::Options options;
    options.prefix = prefix;
    VoucherOutcome out;
    try {
        if (!UnitOfWork::run(db, [&](UnitOfWork &u) { out = body(u); }, options))
            return {VoucherOutcome::Aborted, {}, {}};
    } catch (const VoucherRefused &r) {
        return r.outcome;
    }
    return out;
}

double VoucherKit::cents(double v) { return Formats::roundHalfAway(v, 2); }
bool VoucherKit::positive(double v) { return qRound64(v * 100.0) >= 1; }

LedgerContext VoucherKit::ledgerNow()
{
    return LedgerContext::signedIn();
}

QString VoucherKit::paymentProposal(Db &db, const QString &noUser)
{
    return Numbering::nomorUser(db, kPaymentSeries, QStringLiteral("NoBukti"), noUser);
}

QString VoucherKit::paymentNumber(UnitOfWork &u, const QString &noUser)
{
    return Numbering::nomorUser(u, kPaymentSeries, QStringLiteral("NoBukti"), noUser);
}

bool VoucherKit::paymentNumberTaken(UnitOfWork &u, const QString &number)
{
    NumberLock::acquire(u, kPaymentSeries);
    return number.trimmed().isEmpty() ||
           u.scalar(QStringLiteral("SELECT 1 FROM BKK WHERE NoBKK = ?"), {number.trimmed()}).isValid();
}

QString VoucherKit::receiptProposal(Db &db, const QString &noUser)
{
    return Numbering::nomorUser(db, kReceiptSeries, QStringLiteral("Id"), noUser);
}

QString VoucherKit::receiptNumber(UnitOfWork &u, const QString &noUser)
{
    return Numbering::nomorUser(u, kReceiptSeries, QStringLiteral("Id"), noUser);
}

bool VoucherKit::receiptNumberTaken(UnitOfWork &u, const QString &number)
{
    NumberLock::acquire(u, kReceiptSeries);
    return number.trimmed().isEmpty() ||
           u.scalar(QStringLiteral("SELECT 1 FROM BKM WHERE NoBKM = ?"), {number.trimmed()}).isValid();
}

void VoucherKit::addContains(Query &q, const QString &column, const QString &typed)
{
    q.sql += QStringLiteral(" AND UPPER(%1) LIKE UPPER(?)").arg(column) + Db::likeEscape();
    q.values << Db::containsPattern(typed);
}

QDate VoucherKit::typedDate(const QString &text)
{
    return DatePattern::readDate(text.trimmed(), AppState::instance().FormatTanggal);
}

bool VoucherKit::addDate(Query &q, const QString &column, const QString &typed)
{
    const QDate d = typedDate(typed);
    if (!d.isValid())
        return false;
    q.sql += QStringLiteral(" AND %1 = ?").arg(column);
    q.values << d;
    return true;
}

QString VoucherKit::badDateText()
{
    return QStringLiteral("Invalid date format,") + QLatin1Char('\n') + QStringLiteral("Example : ") +
           AppState::instance().formatDate(QDate::currentDate());
}

void VoucherKit::fillSearch(QStandardItemModel *model, Db &db, const QString &sql, const QVariantList &values,
                            int columns, int dateColumn, int amountColumn)
{
    auto rows = db.query(sql, values);
    while (rows.next()) {
        QList<QStandardItem *> items;
        for (int c = 0; c < columns; ++c) {
            const QVariant v = rows.value(c);
            QString text = Db::toText(v);
            if (c == dateColumn) {
                const QDate d = Db::toDate(v);
                text = d.isValid() ? AppState::instance().formatDate(d) : QString();
            } else if (c == amountColumn) {
                text = Formats::amount(Db::toDouble(v));
            }
            auto *item = new QStandardItem(text);
            if (c == amountColumn)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            items << item;
        }
        model->appendRow(items);
    }
}

ReportRequest VoucherKit::printRequest(const QString &reportName, const QString &sql, const QVariantList &values,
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
    r.windowTitle = windowTitle.isEmpty() ? a.NamaAplikasi : windowTitle;
    return r;
}

QString VoucherKit::outcomeText(const VoucherOutcome &out)
{
    const AppState &a = AppState::instance();
    switch (out.result) {
    case VoucherOutcome::Saved:
    case VoucherOutcome::Aborted:
        return QString();
    case VoucherOutcome::NotPositive:
        return a.PesanNumerik;
    case VoucherOutcome::NoLines:
        return a.PesanIsikan;
    case VoucherOutcome::NumberTaken:
        return a.PesanSudahAda;
    case VoucherOutcome::UnknownAccount:
    case VoucherOutcome::UnknownCode:
    case VoucherOutcome::UnknownCustomer:
    case VoucherOutcome::NotFound:
        return a.PesanTidakAda;
    case VoucherOutcome::Journalled:
    case VoucherOutcome::ClosedJournal:
    case VoucherOutcome::AccountGone:
    case VoucherOutcome::Settled:
        return a.PesanTidakBisaHapus;
    }
    return QString();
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
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    return e;
}

QDateEdit *VoucherFields::date(QWidget *parent, const char *name)
{
    auto *d = new QDateEdit(parent);
    d->setObjectName(QLatin1String(name));
    d->setCalendarPopup(true);
    const QString pattern = AppState::instance().FormatTanggal;
    if (!pattern.isEmpty())
        d->setDisplayFormat(DatePattern::toQtFormat(pattern));
    return d;
}

void VoucherFields::upperCase(QLineEdit *e)
{
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString &t) {
        const QString upper = t.toUpper();
        if (upper != t) {
            const int pos = e->cursorPosition();
            e->setText(upper);
            e->setCursorPosition(pos);
        }
    });
}

AmountField::AmountField(QLineEdit *box, QObject *parent)
    : QObject(parent)
    , m_box(box)
{
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.,]*")), box));
    connect(box, &QLineEdit::editingFinished, this, &AmountField::finish);
}

double AmountField::value() const { return VoucherKit::cents(TextToNumber(m_box->text().trimmed())); }

void AmountField::setValue(double v) { m_box->setText(Formats::amount(VoucherKit::cents(v))); }

void AmountField::finish() { setValue(value()); }

bool AmountField::withinLimit() const
{
    if (CheckTypedNumber(m_box->text()) != TypedNumberCheck::TooLarge)
        return true;
    Prompter::get().tell(TooLargeMessage(), AppState::instance().NamaAplikasi);
    m_box->setFocus();
    return false;
}

} // namespace lumerak
