// What the voucher stores share, customer receipts (sales/ReceiptStore),
// supplier payments (purchasing/SupplierPaymentStore) and the cash vouchers
// (cash/VoucherKit builds on it): VoucherHeader (the header of every voucher;
// readHeader reads it from a statement's first ten columns), amounts to the
// cent, the unit a save, edit or delete runs in (a refusal found inside it
// rolls everything back and comes out as the store's own outcome), the
// account-list text of a cash/bank account, the searches over the saved
// vouchers and open invoices (contains, onDate: bound values, literal LIKE,
// typed dates; PagedSearch reads each a page at a time), the print request
// and the typed date with its message. VoucherFields makes the voucher
// windows' boxes.
//   return VoucherCommon::run<Outcome>(db, "Err  ", {Result::Aborted}, [&](UnitOfWork &u) {
//       if (!known) throw VoucherCommon::Refused<Outcome>{{Result::UnknownAccount}};
//       ...
//   });
#pragma once

#include "core/PagedQuery.h"

#include "core/Db.h"
#include "core/UnitOfWork.h"
#include "report/ReportRequest.h"

#include <QDate>
#include <QString>
#include <QVariantList>
#include <functional>
#include <optional>
#include <span>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QWidget;

namespace lumerak {

// The header of a voucher as keyed or stored: the cash/bank vouchers of
// cash/ and the payment vouchers of the two sides alike.
struct VoucherHeader {
    QString number;
    bool numberProposed = true; // the untouched proposal: the stored number is drawn at Save
    QDate tgl;
    QString caraBayar;
    QString rekId;
    QString namaBank;   // of rekId, when loaded
    QString person;     // paid to or by (payments), received from or by (receipts), prepared by (transfers)
    QString memo;
    QString noCek;
    QString bankCek;    // the bank or card of a cheque
    QDate tglJtp;
    double jumlah = 0;  // typed (the ledger not in use) or, loaded, the stored total
    QString jurnalId;   // loaded
};

class VoucherCommon {
public:
    // Two amounts closer than half a cent are equal; a figure is stored at cents.
    static constexpr double halfCent = 0.005;
    static double cents(double v) { return qRound64(v * 100.0) / 100.0; }

    // Thrown inside a voucher's unit: the unit is rolled back and run() gives the outcome.
    template <typename Outcome> struct Refused { Outcome outcome; };

    // Runs body as one unit whose failure box starts with prefix ("Err  ",
    // "Err Id "). Abort gives `aborted`; a Refused thrown inside gives its outcome.
    template <typename Outcome>
    static Outcome run(Db &db, const QString &prefix, const Outcome &aborted,
                       const std::function<Outcome(UnitOfWork &)> &body)
    {
        UnitOfWork::Options options;
        options.prefix = prefix;
        Outcome out = aborted;
        try {
            if (!UnitOfWork::run(db, [&](UnitOfWork &u) { out = body(u); }, options))
                return aborted;
        } catch (const Refused<Outcome> &r) {
            return r.outcome;
        }
        return out;
    }

    // "RekID | name padded to 30" + separator + account number: one entry of
    // a voucher screen's account list (a longer name stays whole).
    static QString accountText(const QString &rekId, const QString &namaBank, const QString &noRek,
                               const QString &separator);

    // A search: the select, then one condition, then the order. A search that
    // can be read a page at a time also has its statement without the order
    // and the order's keys (see PagedQuery): pagedBy() fills them in.
    struct Query {
        QString sql;
        QVariantList values;
        QString unordered;
        QList<PagedQuery::Key> keys;
    };
    // q with its unordered statement (sql without the trailing order) and keys.
    static std::optional<Query> pagedBy(std::optional<Query> q, const QString &order, const QList<PagedQuery::Key> &keys);
    // select + " WHERE " + Db::likeAnyCase(column) (the typed text found anywhere, taken
    // literally, whatever the case of its letters) + order.
    static Query contains(const QString &select, const QString &column, const QString &typed, const QString &order);
    // select + " WHERE column = ?" for a date typed in the user's pattern;
    // nullopt when the text is no date.
    static std::optional<Query> onDate(const QString &select, const QString &column, const QString &typed,
                                       const QString &order);
    // A search of saved vouchers read a page at a time: the select, its order
    // and the order's keys; a query for each kind of criterion.
    struct PagedSearch {
        QString select;
        QString order;
        QList<PagedQuery::Key> keys;
        std::optional<Query> contains(const char *column, const QString &typed) const;
        std::optional<Query> onDate(const char *column, const QString &typed) const;
        std::optional<Query> all() const;
        // What a criterion searches: a column holding the typed text, or a
        // date column on the typed day.
        struct Column {
            const char *name;
            bool date = false;
        };
        // The query of criterion n (1 for columns[0], ...); any other, every row.
        std::optional<Query> by(std::span<const Column> columns, int n, const QString &typed) const;
    };
    // The criterion at a list's index (a window's criteria in the order shown); None outside it.
    template <typename Criterion, std::size_t N>
    static Criterion criterionAt(const Criterion (&list)[N], int index)
    {
        return index >= 0 && index < int(N) ? list[index] : Criterion::None;
    }
    // A date typed in the user's date pattern (invalid when it is none).
    static QDate typedDate(const QString &text);
    // The text a screen tells for a date that cannot be read.
    static QString badDateText();

    // The print of a voucher: the report, its query and values, the signed-in
    // company's header lines, language and report folder; the window title is
    // the application's name unless one is given.
    static ReportRequest printRequest(const QString &reportName, const QString &sql, const QVariantList &values,
                                      bool printRight, const QString &windowTitle = QString());

    // A stored header from the first ten columns of q, in this order: number,
    // date, method, notes, person, cash/bank account, cheque number, cheque
    // bank, due date, total (numberProposed false).
    static void readHeader(const QSqlQuery &q, VoucherHeader &h);

    // A voucher the batch run has journalised: DiJurnal set or a journal id kept.
    static bool journalled(const QVariant &diJurnal, const QVariant &jurnalId);

    // A payment method is cash when it is the first entry of the method list.
    static bool isCash(const QString &method);
    // A plain message box (OK, no icon) under the application's name.
    static void tellPlain(const QString &text);
};

// The boxes of the voucher windows: named as the windows name them, dates in
// the user's pattern, code-like texts in capitals as they are typed.
namespace VoucherFields {
QLabel *label(QWidget *parent, const char *name);
QLineEdit *edit(QWidget *parent, const char *name, int maxLength);
QDateEdit *date(QWidget *parent, const char *name);
// An editable list that takes no typed entry into its items.
QComboBox *combo(QWidget *parent, const char *name);
void upperCase(QLineEdit *box);
// The payment methods the user may choose (the list without its blank head).
void fillPaymentMethods(QComboBox *box);
} // namespace VoucherFields

} // namespace lumerak
