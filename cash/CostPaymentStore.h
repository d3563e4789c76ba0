// CostPaymentStore: cost payments (the Cost Payment window, T09,
// cash/CostPayment). One voucher pays one or more cost items out of one cash
// or bank account: one BKK row per cost line, Status "10", each repeating the
// voucher's header and total (KodePenerima the payee's code):
//   000000004201  15/03/2024  CASH  101 | KAS BESAR   paid to E01 | ANI
//     B01 GAJI        K01   1,500.00
//     B02 ADM BANK    K02      25.50      Jumlah 1,525.50 on both rows
// A save lowers the account's SaldoAkhir by the total and raises the used
// budget (BB.Realisasi) of each line's expense account in the active period,
// at cents; a delete holds the rows first, gives back exactly what the stored
// rows moved and, when the voucher was journalised, removes its journal
// (HapusJurnal) only while that lies in the active period (else it is
// refused). Both are one unit that first requires the active period, taken
// from the session's ledger as the unit runs (LedgerContext::current), so a
// window open across a closing books into the period open then. The number
// is a payment number (VoucherKit): the proposal drawn again at Save, or a
// typed one checked free, under the lock of the series every cash/bank
// payment shares, before the account moves (LockOrder). Search over QryBKK;
// print "BKK2".
#pragma once

#include "core/Db.h"
#include "documents/VoucherCommon.h"
#include "ledger/LedgerContext.h"
#include "report/ReportRequest.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace lumerak {

class UnitOfWork;

class CostPaymentStore {
public:
    // Who writes, into which period.
    struct Session {
        QString noUser;
        QString company;
        QString branch;
        LedgerContext ledger;
        static Session current();
    };

    enum class Result {
        Saved,
        NoLines,        // no cost line
        NotPositive,    // a line not above 0 (detail: its cost item)
        UnknownAccount, // no cash/bank account chosen, or not in Bank
        UnknownCost,    // a line's cost item is not in Biaya (detail: the code)
        NumberTaken,    // a typed number in use already
        NotFound,       // no cost payment by that number
        ClosedJournal,  // journalised into a period that is closed now
        Aborted,        // Abort in the error box, or the period moved: nothing kept
    };
    struct Outcome {
        Result result = Result::Aborted;
        QString noBkk;
        QString detail;
        bool ok() const { return result == Result::Saved; }
    };

    struct Line {
        QString kodeBiaya;
        QString kodeJenisBiaya;
        QString diskripsi; // loaded
        double amount = 0; // rounded to cents by the store
    };
    struct Voucher {
        QString noBkk;
        bool numberProposed = true; // an untouched proposal: the stored number is drawn at Save
        QDate tgl;
        QString caraBayar;
        QString rekId;
        QString namaBank; // loaded
        QString memo;
        QString penerima;
        QString noCek;
        QString bankCek;
        QDate tglJtp;
        double jumlah = 0; // loaded: the stored total
        QList<Line> lines;
    };

    explicit CostPaymentStore(Db &db, Session session = Session::current());

    QString proposeNumber() const;
    bool exists(const QString &noBkk) const;
    // A cost payment by its number (trimmed); nullopt for another voucher's number.
    std::optional<Voucher> load(const QString &noBkk) const;

    Outcome save(const Voucher &voucher);
    Outcome remove(const QString &noBkk);

    // The payee code: the text before the first "|", trimmed, or the whole trimmed text.
    static QString payeeCode(const QString &penerima);

    // ---- Search and print
    enum class Criterion { None, VoucherNumber, PaymentDate, CashBankAccount, CostCategory, CostDescription };
    using Query = VoucherCommon::Query;
    // The lines of saved cost payments; nullopt for a date that is none.
    static std::optional<Query> search(Criterion c, const QString &value);
    // The voucher "BKK2" of a number.
    static ReportRequest printRequest(const QString &noBkk, bool printRight);

private:
    using Refused = VoucherCommon::Refused<Outcome>;

    Db &m_db;
    Session m_session;
};

} // namespace lumerak
