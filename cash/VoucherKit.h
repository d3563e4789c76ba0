// VoucherKit: what the cash and bank voucher stores and windows share (other
// payments and receipts, transfers, cost payments and advances, write-offs):
// the header and lines of a voucher as keyed (VoucherLine), CashVoucherStore
// (the base of the other payment, other receipt and transfer stores: books,
// user, ledger, active period, series, proposeNumber, numberFor), the outcome
// of a save or delete with its message (VoucherOutcome), moveBank (every
// cash/bank balance move of a voucher, refused when the account is not there),
// searches with bound values, the print request, the window parts the payment
// windows share and AmountField (a plain amount of 0 or more, checked when
// left and at Add and Save).
//   Payment numbers (BKK):  VoucherKit::paymentNumber(unit, noUser)   "QryIdBKK"
//   Receipt numbers (BKM):  VoucherKit::receiptNumber(unit, noUser)   "QryIDReceive"
// Both are NomorUser numbers drawn inside the saving unit under the series'
// NumberLock, right after the active period is confirmed and before any
// balance moves, payment numbers before receipt numbers; a number typed over
// the proposal is checked inside the unit too (paymentNumberTaken /
// receiptNumberTaken), against every row of the table whatever its status.
#pragma once

#include "core/Db.h"
#include "core/DocumentHold.h"
#include "documents/VoucherCommon.h"
#include "ledger/LedgerContext.h"
#include "report/ReportRequest.h"

#include <QDate>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <span>
#include <optional>

class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QWidget;

namespace lumerak {

class SearchRowsModel;
class UnitOfWork;

// One account line of a voucher: a ledger account (or, for a customer
// advance, a prepaid cash/bank account) and its amount.
struct VoucherLine {
    QString kode;
    QString nama;
    double amount = 0;
};

struct VoucherOutcome {
    enum Result {
        Saved,
        NotPositive,     // an amount not above 0
        NoLines,         // the ledger in use and no account line
        UnknownAccount,  // a cash/bank account not in Bank (detail: the code)
        UnknownCode,     // a line's code not in the list (detail: the code)
        UnknownCustomer, // an advance without a known customer
        NumberTaken,     // a typed number in use already
        NotFound,        // no voucher of this window by that number
        Journalled,      // journalled: not deleted
        ClosedJournal,   // its journal lies in a closed period
        AccountGone,     // its cash/bank account is no longer there
        Settled,         // a cost advance settled already
        Aborted,         // Abort in the error box, or the period moved: nothing kept
    };
    Result result = Aborted;
    QString number;
    QString detail;
    bool ok() const { return result == Saved; }
};

// Thrown inside a voucher's unit to refuse it: the unit is rolled back and
// the outcome returned (VoucherKit::run).
using VoucherRefused = VoucherCommon::Refused<VoucherOutcome>;

namespace VoucherKit {

// Runs one save or delete as a unit of work under the error box with the
// prefix; a VoucherRefused or Abort rolls everything back.
VoucherOutcome run(Db &db, const QString &prefix, const std::function<VoucherOutcome(UnitOfWork &)> &body);
// A delete: the typed number trimmed (none: NotFound), one unit in the
// active period that holds the voucher's rows in `table` first (none there:
// NotFound), then body with the number.
VoucherOutcome removeHeld(Db &db, const QString &number, const QString &periodeAktif, const DocumentHold::Table &table,
                          const std::function<VoucherOutcome(UnitOfWork &, const QString &)> &body);
inline VoucherRefused refuse(VoucherOutcome::Result r, const QString &detail = QString())
{
    return VoucherRefused{{r, {}, detail}};
}

// Amounts are kept to the cent.
double cents(double v);
bool positive(double v); // at least a cent

// Moves a cash/bank account's balance by amount (an arithmetic update inside
// the unit); refuses with `refusal` (detail: the account, or `detail` when
// given) when no such account is there, unless the error box's Ignore let it go.
void moveBank(UnitOfWork &u, double amount, const QString &rekId, VoucherOutcome::Result refusal,
              const QString &detail = QString());

// A voucher's account lines as stored: codes trimmed, amounts at cents, the
// total their sum (the ledger in use) or the typed amount (not in use). A
// line or total under a cent (NotPositive) or no line with the ledger in use
// (NoLines) gives the refusal; nothing is written yet.
struct StoredLines {
    QList<VoucherLine> lines;
    double total = 0;
    std::optional<VoucherOutcome> refusal;
};
StoredLines storedLines(const QList<VoucherLine> &typed, double jumlah, bool ledgerInUse);

// The active period, user and profit account of the signed-in state, followed
// by the store as each unit runs (LedgerContext::current).
LedgerContext ledgerNow();

QString paymentProposal(Db &db, const QString &noUser);
QString paymentNumber(UnitOfWork &u, const QString &noUser);
bool paymentNumberTaken(UnitOfWork &u, const QString &number);
QString receiptProposal(Db &db, const QString &noUser);
QString receiptNumber(UnitOfWork &u, const QString &noUser);
bool receiptNumberTaken(UnitOfWork &u, const QString &number);

// A search: the SQL with "?" and its values; one read a page at a time also
// has its statement without the order and the order's keys (ordered()).
using Query = VoucherCommon::Query;
// q + order, with the statement and keys the grid reads its pages by (PagedQuery).
Query ordered(Query q, const QString &order, const QList<PagedQuery::Key> &keys);
// " AND " + Db::likeAnyCase(column) for a typed text found anywhere.
void addContains(Query &q, const QString &column, const QString &typed);
// " AND column = ?" for a typed date; false (nothing added) when it is no date.
bool addDate(Query &q, const QString &column, const QString &typed);
// (The typed date and the text for a date that cannot be read:
// VoucherCommon::typedDate, VoucherCommon::badDateText.)

// Fills a search grid with the rows of a search, `columns` values a row: the
// date column in the user's date pattern, the amount column as "#,##0.#0"
// on the right. A search with keys shows its first page at once and the
// grid reads the others as it scrolls.
void fillSearch(SearchRowsModel *model, Db &db, const Query &q, int columns, int dateColumn, int amountColumn);

// The message a refusal shows; empty for Saved and Aborted (already told).
QString outcomeText(const VoucherOutcome &out);

// A label's caption in both languages.
struct Caption {
    const char *name, *en, *id;
};
// Sets the caption of every label under root named in the table.
void applyCaptions(QWidget *root, std::span<const Caption> captions, bool indonesian);

// The payee list of the payment windows: a blank entry, then "code | name"
// of every employee by name.
void fillPayees(QComboBox *box, Db &db);

// The cheque frame FrameCek on the right of a payment header: the cheque
// number TxtNoCek, its bank TxtBankCek and its date TxtTglJTP under the
// labels the window names (maxLength 0: the boxes are fitted later).
struct ChequeBoxes {
    QFrame *frame = nullptr;
    QLineEdit *noCek = nullptr;
    QLineEdit *bankCek = nullptr;
    QDateEdit *tglJtp = nullptr;
};
ChequeBoxes chequeFrame(QWidget *parent, const char *numberLabel, const char *bankLabel, int maxLength);

} // namespace VoucherKit

// What every cash voucher store keeps and does alike: the books, the user its
// numbers are drawn for, the ledger (in use or not) and its context, whose
// active period each save or delete takes as its unit runs (current(): a
// window open across a closing writes into the period open then), the number
// series its vouchers are counted in (the payments' BKK numbers or the
// receipts' BKM numbers), the proposal and the number a save stores.
//   class OtherPaymentStore : public CashVoucherStore { ... Series::Payments ... };
class CashVoucherStore {
public:
    enum class Series { Payments, Receipts };

    // The number a new voucher would get now (shown, not kept).
    QString proposeNumber() const;
    // Any row of the series' table holds the number, whatever its status.
    bool exists(const QString &number) const;

protected:
    CashVoucherStore(Db &db, Series series, const QString &noUser, LedgerContext ledger, bool ledgerInUse = false);
    // Inside the saving unit: the number drawn now for an untouched proposal,
    // else the typed number trimmed; one in use already is refused (NumberTaken).
    QString numberFor(UnitOfWork &u, const VoucherHeader &v) const;

    Db &m_db;
    bool m_ledgerInUse;
    QString m_noUser;
    LedgerContext m_ledger;

private:
    Series m_series;
};


// An amount box: takes only a plain number of 0 or more (digits, one decimal
// point, digits grouped by three), and on leaving shows it rounded to cents as
// "#,##0.#0"; anything else is refused with PesanNumerik, the text kept as
// typed; value() is that rounded amount.
class AmountField : public QObject {
    Q_OBJECT
public:
    AmountField(QLineEdit *box, QObject *parent);
    QLineEdit *box() const { return m_box; }
    double value() const;
    void setValue(double v);
    // Checks, rounds and shows what was typed (the leave handling).
    void finish();
    // False, after telling it (PesanNumerik, or the largest a box takes), when
    // the text is no plain amount of 0 or more; an empty box is 0.
    bool typedOk();

private:
    QLineEdit *m_box;
    bool m_telling = false;
};

} // namespace lumerak
