#include "journals/JurnalBKM.h"
#include "core/DocumentHold.h"
#include "ledger/Akuntansi.h"
#include "ledger/JournalBuilderRegistry.h"
#include "ledger/SumberJurnal.h"

#include <memory>

namespace lumerak {

LUMERAK_REGISTER_JOURNAL_BUILDER(JournalKind::Receipts, 10, [] { return std::make_unique<JurnalBKM>(); })

namespace {

qint64 cents(double v) { return qRound64(v * 100.0); }
QString side(const QString &dk) { return dk.trimmed().toUpper() == QLatin1String("D") ? QStringLiteral("D") : QStringLiteral("C"); }
QString other(const QString &dk) { return side(dk) == QLatin1String("D") ? QStringLiteral("C") : QStringLiteral("D"); }

struct Line {
    QString kodeAcc, namaAcc, dk, memo;
    double amount = 0;
};

enum RowKind { InvoiceRows = 1, OrderRows = 2, AccountRows = 3 };

} // namespace

QString JurnalBKM::refusalText(const QString &noBkm, const QString &cause)
{
    return QStringLiteral("Receipt No. ") + noBkm + QStringLiteral(" not journalled: ") + cause;
}

void JurnalBKM::loadMasters(Db &db)
{
    m_accounts.clear();
    m_banks.clear();
    m_customers.clear();
    auto a = db.query(QStringLiteral("SELECT KodeAcc, NamaAcc, DK, Detail FROM AccountTab"));
    while (a.next())
        m_accounts.insert(Db::toText(a.value(0)).trimmed(),
                          {Db::toText(a.value(0)), Db::toText(a.value(1)), Db::toText(a.value(2)), Db::toBool(a.value(3))});
    a.finish();
    auto b = db.query(QStringLiteral("SELECT RekID, KodeAcc, Prepaid FROM Bank"));
    while (b.next())
        m_banks.insert(Db::toText(b.value(0)), {Db::toText(b.value(1)).trimmed(), Db::toBool(b.value(2))});
    b.finish();
    auto c = db.query(QStringLiteral("SELECT KodeCus, KodeAcc FROM Customer"));
    while (c.next())
        m_customers.insert(Db::toText(c.value(0)), Db::toText(c.value(1)).trimmed());
    c.finish();
    m_loaded = true;
}

QStringList JurnalBKM::pending(Db &db, const JournalRunContext &context)
{
    loadMasters(db);
    QStringList out;
    // Customer receipts ("" from the dialogs, "0", "10" prepaid) and other
    // receipts ("10"); transfers and advances carry a NoSetor and are not ours.
    auto q = db.query(QStringLiteral("SELECT NoBKM FROM BKM WHERE TglBKM = ? AND DiJurnal = ? "
                                     "AND Status IN ('', '0', '10') AND (NoSetor IS NULL OR NoSetor = '') "
                                     "ORDER BY NoBKM"),
                      {context.transactionDate, false});
    while (q.next())
        out << Db::toText(q.value(0));
    return out;
}

void JurnalBKM::build(UnitOfWork &u, const QString &item, const QString &jurnalId, const JournalRunContext &context)
{
    if (!m_loaded)
        loadMasters(u.db());
    // The voucher is held before it is read: an edit or delete of it waits.
    if (!DocumentHold::hold(u, DocumentHold::receiptVoucher(), item))
        return;
    auto h = u.step(QStringLiteral("SELECT RekID, Jumlah, Keterangan, Status, DiJurnal, NoSetor FROM BKM WHERE NoBKM = ?"),
                    {item});
    if (!h.next())
        return;
    const QString rekId = Db::toText(h.value(0));
    const QVariant voucherAmount = h.value(1);
    const QString keterangan = Db::toText(h.value(2));
    const QString status = h.value(3).isNull() ? QStringLiteral("-") : Db::toText(h.value(3)).trimmed();
    const bool done = Db::toBool(h.value(4));
    const QString noSetor = Db::toText(h.value(5)).trimmed();
    h.finish();
    // Another workstation journalised it meanwhile, or it is no longer ours.
    if (done || !noSetor.isEmpty() ||
        (status != QLatin1String("") && status != QLatin1String("0") && status != QLatin1String("10")))
        return;

    auto refuse = [&](const QString &cause) { throw JournalRefusal(cause); };

    // Rows decide the journal: invoices, else orders, else account lines.
    struct Row { int kind; QString doc; QString kodeCus; QVariant amount; };
    QList<Row> rows;
    auto r = u.step(QStringLiteral("SELECT 1, ID, NoInvoice, KodeCus, Jumlah FROM InvoiceBayar WHERE NoBKM = ? "
                                   "UNION ALL SELECT 2, ID, NoSO, KodeCus, Jumlah FROM SalesOrderBayar WHERE NoBKM = ? "
                                   "UNION ALL SELECT 3, ID, KodeAcc, NULL, Jumlah FROM BKMDetail WHERE NoBKM = ? "
                                   "ORDER BY 1, 2"),
                    {item, item, item});
    int kind = 0;
    while (r.next()) {
        const int k = r.value(0).toInt();
        if (kind == 0)
            kind = k;
        if (k != kind)
            break;
        rows << Row{k, Db::toText(r.value(2)), Db::toText(r.value(3)), r.value(4)};
    }
    r.finish();
    if (rows.isEmpty())
        refuse(QStringLiteral("it has no invoice, order or account lines"));

    auto account = [&](const QString &code, const QString &owner) -> Account {
        if (code.isEmpty())
            refuse(owner + QStringLiteral(" has no ledger account"));
        const auto it = m_accounts.constFind(code);
        if (it == m_accounts.constEnd())
            refuse(QStringLiteral("account ") + code + QStringLiteral(" of ") + owner +
                   QStringLiteral(" is not in the chart of accounts"));
        if (!it->detail)
            refuse(QStringLiteral("account ") + code + QStringLiteral(" of ") + owner +
                   QStringLiteral(" is not a detail account"));
        return *it;
    };
    auto amountOf = [&](const QVariant &v) {
        if (v.isNull())
            refuse(QStringLiteral("an amount is empty"));
        return Db::toDouble(v);
    };

    const auto bank = m_banks.constFind(rekId);
    if (rekId.isEmpty() || bank == m_banks.constEnd())
        refuse(QStringLiteral("cash/bank account ") + rekId + QStringLiteral(" is missing"));
    const Account cash = account(bank->kodeAcc, QStringLiteral("cash/bank account ") + rekId);

    QList<Line> lines;
    QString tipe;
    if (kind == AccountRows) {
        tipe = SumberJurnal::name(SumberJurnal::OtherReceives);
        lines << Line{cash.kodeAcc, cash.namaAcc, QStringLiteral("D"), keterangan, amountOf(voucherAmount)};
        for (const Row &row : rows) {
            const Account a = account(row.doc.trimmed(), QStringLiteral("an account line"));
            lines << Line{a.kodeAcc, a.namaAcc, QStringLiteral("C"), keterangan, amountOf(row.amount)};
        }
    } else {
        tipe = SumberJurnal::name(SumberJurnal::Receives);
        const bool order = kind == OrderRows;
        // A prepaid account gave the money back out of the customer's deposit.
        const QString cashSide = bank->prepaid ? other(cash.dk) : side(cash.dk);
        for (const Row &row : rows) {
            const auto cus = m_customers.constFind(row.kodeCus);
            if (cus == m_customers.constEnd())
                refuse(QStringLiteral("customer ") + row.kodeCus + QStringLiteral(" is missing"));
            const Account c = account(*cus, QStringLiteral("customer ") + row.kodeCus);
            const double amount = amountOf(row.amount);
            const QString cashMemo = order ? QStringLiteral("Receipt; S.O. No : ") + row.doc + QStringLiteral(" Customer-") + row.kodeCus
                                           : QStringLiteral("Receipt; Invoice No : ") + row.doc + QStringLiteral(" Customer-") + row.kodeCus;
            const QString cusMemo = order ? QStringLiteral("Receipt; S.O. No. ") + row.doc + QStringLiteral(" Cus : ") + row.kodeCus
                                          : QStringLiteral("Receipt; Invoice No. ") + row.doc + QStringLiteral(" Cus : ") + row.kodeCus;
            lines << Line{cash.kodeAcc, cash.namaAcc, cashSide, cashMemo, amount};
            lines << Line{c.kodeAcc, c.namaAcc, other(c.dk), cusMemo, amount};
        }
    }
    if (context.mode != QLatin1String("N"))
        for (Line &l : lines)
            l.dk = other(l.dk);

    qint64 debit = 0, credit = 0;
    for (const Line &l : lines)
        (l.dk == QLatin1String("D") ? debit : credit) += cents(l.amount);
    if (debit != credit)
        refuse(QStringLiteral("debits %1 and credits %2 differ").arg(debit / 100.0, 0, 'f', 2).arg(credit / 100.0, 0, 'f', 2));

    // The lines in a few statements, then the marks, then the posting.
    const QString head = QStringLiteral("INSERT INTO Jurnal (JurnalID, TglJurnal, NoRef, NoBukti, TipeNoBukti, Memo, KodeAcc, "
                                        "NamaAcc, Jumlah, DK, Posting, NoUser, Bulan, Tahun, Periode) VALUES ");
    const QString row = QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    const LedgerContext &ledger = context.ledger;
    constexpr int perStatement = 40; // well inside every engine's limit of bound values
    for (int from = 0; from < lines.size(); from += perStatement) {
        QString sql = head;
        QVariantList values;
        for (int i = from; i < qMin<int>(lines.size(), from + perStatement); ++i) {
            const Line &l = lines.at(i);
            sql += i > from ? QStringLiteral(", ") + row : row;
            values << jurnalId << context.today << item << item << tipe << l.memo << l.kodeAcc << l.namaAcc << l.amount
                   << l.dk << false << ledger.noUser << ledger.bulanAktif << ledger.tahunAktif << ledger.periodeAktif;
        }
        u.exec(sql, values);
    }
    u.exec(QStringLiteral("UPDATE BKM SET JurnalID = ?, DiJurnal = ? WHERE NoBKM = ?"), {jurnalId, true, item});
    const QString rowTable = kind == InvoiceRows ? QStringLiteral("InvoiceBayar")
                             : kind == OrderRows ? QStringLiteral("SalesOrderBayar")
                                                 : QStringLiteral("BKMDetail");
    u.exec(QStringLiteral("UPDATE %1 SET JurnalID = ?, DiJurnal = ? WHERE NoBKM = ?").arg(rowTable), {jurnalId, true, item});
    Akuntansi::PostingJurnal(u, ledger, jurnalId);
}

} // namespace lumerak
