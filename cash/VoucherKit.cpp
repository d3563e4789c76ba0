/*
 * Carries out the helpers the cash and bank voucher stores and windows share: running a save or
 * delete as one unit of work, rounding and checking amounts, moving bank balances, drawing and
 * checking numbers in the payment and receipt series, building and showing searches, outcome
 * messages and small window builders. Stores call run or removeHeld and throw refuse(...) from
 * inside the body, and each refusal comes back as a VoucherOutcome after the unit is undone.
 * CashVoucherStore chooses the payment or receipt helpers from its Series, and AmountField rounds
 * a line edit's amount to cents when the box is left.
 */
#include "cash/VoucherKit.h"
#include "core/ActivePeriod.h"
#include "core/AppState.h"
#include "core/DatePattern.h"
#include "core/Formats.h"
#include "core/Helpers.h"
#include "core/NumberLock.h"
#include "core/Numbering.h"
#include "core/PagedQuery.h"
#include "core/Prompter.h"
#include "core/SearchRowsModel.h"
#include "core/TypedNumber.h"
#include "core/UnitOfWork.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace lumerak {

namespace {
// Also the NumberLock key paymentNumberTaken takes, so checking a typed payment number uses the
// same series name that numbers are drawn from.
const QString kPaymentSeries = QStringLiteral("QryIdBKK");
const QString kReceiptSeries = QStringLiteral("QryIDReceive");
} // namespace

VoucherOutcome VoucherKit::run(Db &db, const QString &prefix, const std::function<VoucherOutcome(UnitOfWork &)> &body)
{
    // Aborted is what comes back when the unit ends without an outcome from body, such as by Abort
    // in the error box; a thrown VoucherRefused gives its own outcome.
    return VoucherCommon::run<VoucherOutcome>(db, prefix, {VoucherOutcome::Aborted, {}, {}}, body);
}

VoucherOutcome VoucherKit::removeHeld(Db &db, const QString &numberIn, const QString &periodeAktif,
                                     const DocumentHold::Table &table,
                                     const std::function<VoucherOutcome(UnitOfWork &, const QString &)> &body)
{
    const QString number = numberIn.trimmed();
    // A blank number is NotFound without opening a unit.
    if (number.isEmpty())
        return {VoucherOutcome::NotFound, {}, {}};
    return run(db, QStringLiteral("Err  "), [&](UnitOfWork &u) -> VoucherOutcome {
        // The period is confirmed before the hold, so a closed period refuses before any rows are
        // held.
        ActivePeriod::require(u, periodeAktif);
        // The voucher's rows held first: its state is read as it stands now.
        if (!DocumentHold::hold(u, table, number))
            throw refuse(VoucherOutcome::NotFound);
        // body gets the trimmed number and runs after the hold, so its reads see the voucher as
        // held.
        return body(u, number);
    });
}

// Example: cents(12.345678) is 12.35.
double VoucherKit::cents(double v) { return Formats::roundHalfAway(v, 2); }
// Whole cents after rounding must be at least one: 0.01 gives 1 and passes, 0.004 gives 0 and
// fails, and any negative amount fails.
bool VoucherKit::positive(double v) { return qRound64(v * 100.0) >= 1; }

void VoucherKit::moveBank(UnitOfWork &u, double amount, const QString &rekId, VoucherOutcome::Result refusal,
                          const QString &detail)
{
    // The balance is changed in SQL from its stored value, not from one read earlier; zero rows
    // touched means no such RekID, and u.ignored() lets the error box's Ignore pass over the
    // refusal.
    if (u.exec(QStringLiteral("UPDATE Bank SET SaldoAkhir = SaldoAkhir + ? WHERE RekID = ?"), {amount, rekId}) == 0 &&
        !u.ignored())
        throw refuse(refusal, detail.isEmpty() ? rekId : detail);
}

VoucherKit::StoredLines VoucherKit::storedLines(const QList<VoucherLine> &typed, double jumlah, bool ledgerInUse)
{
    StoredLines out;
    if (ledgerInUse) {
        for (const VoucherLine &l : typed) {
            const double amount = cents(l.amount);
            if (!positive(amount)) {
                out.refusal = VoucherOutcome{VoucherOutcome::NotPositive, {}, l.kode};
                return out;
            }
            out.lines << VoucherLine{l.kode.trimmed(), l.nama, amount};
            out.total += amount;
        }
        if (out.lines.isEmpty()) {
            out.refusal = VoucherOutcome{VoucherOutcome::NoLines, {}, {}};
            return out;
        }
        // The sum is rounded again so adding cents in floating point cannot leave a total a hair
        // off the cent.
        out.total = cents(out.total);
    } else {
        // With the ledger not in use the typed lines are ignored and the typed jumlah alone is the
        // total.
        out.total = cents(jumlah);
    }
    if (!positive(out.total))
        out.refusal = VoucherOutcome{VoucherOutcome::NotPositive, {}, {}};
    return out;
}

LedgerContext VoucherKit::ledgerNow()
{
    return LedgerContext::signedIn();
}

QString VoucherKit::paymentProposal(Db &db, const QString &noUser)
{
    // Read through the plain Db outside any unit: only shown, so numberFor draws again when
    // saving.
    return Numbering::nomorUser(db, kPaymentSeries, QStringLiteral("NoBukti"), noUser);
}

QString VoucherKit::paymentNumber(UnitOfWork &u, const QString &noUser)
{
    return Numbering::nomorUser(u, kPaymentSeries, QStringLiteral("NoBukti"), noUser);
}

bool VoucherKit::paymentNumberTaken(UnitOfWork &u, const QString &number)
{
    // The series lock is taken before the lookup, so the check and the insert that follows in the
    // same unit both run under it.
    NumberLock::acquire(u, kPaymentSeries);
    // A blank number counts as taken and is refused NumberTaken; the lookup ignores Status, so a
    // BKK row of any window makes the number taken.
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
    // Same rule as paymentNumberTaken, for the receipt series and BKM.
    NumberLock::acquire(u, kReceiptSeries);
    return number.trimmed().isEmpty() ||
           u.scalar(QStringLiteral("SELECT 1 FROM BKM WHERE NoBKM = ?"), {number.trimmed()}).isValid();
}

void VoucherKit::addContains(Query &q, const QString &column, const QString &typed)
{
    // The column name goes into the SQL text, the typed text only into the bound values.
    q.sql += QStringLiteral(" AND ") + Db::likeAnyCase(column);
    q.values << Db::containsPattern(typed);
}

bool VoucherKit::addDate(Query &q, const QString &column, const QString &typed)
{
    const QDate d = VoucherCommon::typedDate(typed);
    if (!d.isValid())
        return false;
    // The column is placed in the text and the parsed date is bound, so the comparison is on the
    // date value and not on typed text.
    q.sql += QStringLiteral(" AND %1 = ?").arg(column);
    q.values << d;
    return true;
}

VoucherKit::Query VoucherKit::ordered(Query q, const QString &order, const QList<PagedQuery::Key> &keys)
{
    q.sql += order;
    // The order is appended for the plain read, and pagedBy also gets it on its own to build the
    // statement without the order that the pages are read by.
    return *VoucherCommon::pagedBy(std::move(q), order, keys);
}

void VoucherKit::fillSearch(SearchRowsModel *model, Db &db, const Query &q, int columns, int dateColumn,
                            int amountColumn)
{
    // Builds one grid row: the date column is blank when the value is no valid date, the amount
    // column goes through Formats::amount, and every other column is shown as text.
    auto rowOf = [columns, dateColumn, amountColumn](const QVariantList &values) {
        SearchRowsModel::Row row;
        for (int c = 0; c < columns; ++c) {
            const QVariant v = values.value(c);
            if (c == dateColumn) {
                const QDate d = Db::toDate(v);
                row.text(d.isValid() ? AppState::instance().formatDate(d) : QString());
            } else if (c == amountColumn) {
                row.amount(Formats::amount(Db::toDouble(v)));
            } else {
                row.text(Db::toText(v));
            }
        }
        return row;
    };
    // With keys the rows come from a PagedQuery over the statement without its order; without keys
    // every row is read now and appended at once.
    if (!q.keys.isEmpty()) {
        // The first page shows at once; the grid reads the others as it scrolls.
        auto pages = std::make_shared<RowPages<QVariantList>>(PagedQuery(db, q.unordered, q.values, q.keys),
                                                              [](const QVariantList &row) { return row; });
        model->setPages(pages, rowOf);
        return;
    }
    QList<SearchRowsModel::Row> found;
    auto rows = db.query(q.sql, q.values);
    while (rows.next()) {
        QVariantList values;
        for (int c = 0; c < columns; ++c)
            values << rows.value(c);
        found << rowOf(values);
    }
    model->appendRows(found);
}

QString VoucherKit::outcomeText(const VoucherOutcome &out)
{
    const AppState &a = AppState::instance();
    // Saved and Aborted give no text: nothing failed, or the error box has already shown the
    // problem.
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
    // Reached only for a result value outside the named cases.
    return QString();
}

void VoucherKit::applyCaptions(QWidget *root, std::span<const Caption> captions, bool indonesian)
{
    // Labels are matched by object name: a name with no label changes nothing, and every label
    // carrying the name is changed.
    for (const Caption &c : captions)
        for (QLabel *l : root->findChildren<QLabel *>(QLatin1String(c.name)))
            l->setText(QLatin1String(indonesian ? c.id : c.en));
}

void VoucherKit::fillPayees(QComboBox *box, Db &db)
{
    box->clear();
    // Index 0 is the blank entry, so employees start at index 1.
    box->addItem(QString());
    auto k = db.query(QStringLiteral("SELECT Kode, Nama FROM Karyawan ORDER BY Nama, Kode"));
    while (k.next())
        box->addItem(Db::toText(k.value(0)) + QStringLiteral(" | ") + Db::toText(k.value(1)));
}

VoucherKit::ChequeBoxes VoucherKit::chequeFrame(QWidget *parent, const char *numberLabel, const char *bankLabel,
                                                int maxLength)
{
    ChequeBoxes c;
    // A three-row grid with labels in column 0 and boxes in column 1: number, bank, then the date
    // under lblJTP; the object names are how windows find the frame and boxes.
    c.frame = new QFrame(parent);
    c.frame->setObjectName(QStringLiteral("FrameCek"));
    c.frame->setFrameShape(QFrame::StyledPanel);
    auto *cl = new QGridLayout(c.frame);
    c.noCek = VoucherFields::edit(c.frame, "TxtNoCek", maxLength);
    c.bankCek = VoucherFields::edit(c.frame, "TxtBankCek", maxLength);
    c.tglJtp = VoucherFields::date(c.frame, "TxtTglJTP");
    cl->addWidget(VoucherFields::label(c.frame, numberLabel), 0, 0);
    cl->addWidget(c.noCek, 0, 1);
    cl->addWidget(VoucherFields::label(c.frame, bankLabel), 1, 0);
    cl->addWidget(c.bankCek, 1, 1);
    cl->addWidget(VoucherFields::label(c.frame, "lblJTP"), 2, 0);
    cl->addWidget(c.tglJtp, 2, 1);
    return c;
}

// ---------------------------------------------------------------------------

CashVoucherStore::CashVoucherStore(Db &db, Series series, const QString &noUser, LedgerContext ledger, bool ledgerInUse)
    : m_db(db)
    , m_ledgerInUse(ledgerInUse)
    , m_noUser(noUser)
    , m_ledger(std::move(ledger))
    , m_series(series)
{
}

QString CashVoucherStore::proposeNumber() const
{
    return m_series == Series::Payments ? VoucherKit::paymentProposal(m_db, m_noUser)
                                        : VoucherKit::receiptProposal(m_db, m_noUser);
}

bool CashVoucherStore::exists(const QString &number) const
{
    // Trimmed before the lookup and with no status filter, the same way numberFor's checks
    // compare.
    const QString sql = m_series == Series::Payments ? QStringLiteral("SELECT 1 FROM BKK WHERE NoBKK = ?")
                                                     : QStringLiteral("SELECT 1 FROM BKM WHERE NoBKM = ?");
    return m_db.scalar(sql, {number.trimmed()}).isValid();
}

QString CashVoucherStore::numberFor(UnitOfWork &u, const VoucherHeader &v) const
{
    const bool payments = m_series == Series::Payments;
    // An untouched proposal is drawn again inside the unit, so the number stored is the one drawn
    // under the unit and not the one shown earlier.
    if (v.numberProposed)
        return payments ? VoucherKit::paymentNumber(u, m_noUser) : VoucherKit::receiptNumber(u, m_noUser);
    const QString number = v.number.trimmed();
    // A typed number is kept as typed apart from trimming, and one already used in the series'
    // table refuses the whole save.
    if (payments ? VoucherKit::paymentNumberTaken(u, number) : VoucherKit::receiptNumberTaken(u, number))
        throw VoucherKit::refuse(VoucherOutcome::NumberTaken, number);
    return number;
}

// ---------------------------------------------------------------------------

AmountField::AmountField(QLineEdit *box, QObject *parent)
    : QObject(parent)
    , m_box(box)
{
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Only digits, dots and commas can be typed; whether they form one amount is checked when the
    // box is left.
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.,]*")), box));
    connect(box, &QLineEdit::editingFinished, this, &AmountField::finish);
}

// Whatever TextToNumber reads from the trimmed text, rounded to cents.
double AmountField::value() const { return VoucherKit::cents(TextToNumber(m_box->text().trimmed())); }

void AmountField::setValue(double v) { m_box->setText(Formats::amount(VoucherKit::cents(v))); }

void AmountField::finish()
{
    // Checked before the box shows it rounded: "1.2.3" is refused, never read as 1.23.
    if (m_telling)
        return;
    if (typedOk())
        setValue(value());
}

bool AmountField::typedOk()
{
    if (m_telling)
        return false;
    m_telling = true;
    // ReadUnsignedBox does the check and any message, and the flag is set only around that call.
    const bool ok = ReadUnsignedBox(m_box, nullptr, true);
    m_telling = false;
    return ok;
}

} // namespace lumerak
