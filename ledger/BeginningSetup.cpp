/*
 * Opens the books once, inside a single UnitOfWork. run() resets the per-run state and takes the
 * period and whole-book holds. It refuses when a SetupAwalLog row exists, or, with the ledger,
 * when a BB amount is non-zero or an item with a balance lacks its account; otherwise it
 * dispatches to SetupAwalBB or SetupAwalTanpaBB. Each master step reads its master in key order,
 * writes one numbered opening document per non-zero item and calls openingJournal, which posts
 * through m_unit. m_journalCounter runs across all steps, while document numbers restart per step
 * except in stock, which continues after m_payableDocuments, so payables must run before stock.
 */
#include "ledger/BeginningSetup.h"

#include "core/ActivePeriod.h"
#include "core/Formats.h"
#include "core/Terbilang.h"
#include "core/LockOrder.h"
#include "core/UnitOfWork.h"
#include "ledger/Akuntansi.h"
#include "ledger/SumberJurnal.h"

#include <QDateTime>
#include <QLocale>
#include <QVector>

namespace lumerak {

namespace {
// Compares at cent precision, so 0.004 rounds to 0 and counts as zero while 0.006 rounds to 1 and
// does not; this matches the ABS(...) >= 0.005 filters used in the SQL refusal checks.
bool nonZeroAmount(double v) { return qRound64(v * 100) != 0; }
// Quantities are not rounded to cents, so a fractional stock such as 0.25 still counts as
// non-zero.
bool nonZeroQuantity(double v) { return !qFuzzyIsNull(v); }

// The masters are read whole before anything is written, in key order.
QVector<QVariantList> readAll(Db &db, const QString &sql, int columns)
{
    // The rows are copied into a snapshot, so the caller's inserts and updates run while no result
    // set on the master is being iterated; an empty table gives an empty vector.
    QVector<QVariantList> rows;
    QSqlQuery q = db.query(sql);
    while (q.next()) {
        QVariantList row;
        // Only the first `columns` values of each row are copied, so callers index
        // r[0]..r[columns-1] in the order of their SELECT list.
        row.reserve(columns);
        for (int i = 0; i < columns; ++i)
            row << q.value(i);
        rows << row;
    }
    return rows;
}
} // namespace

BeginningSetup::BeginningSetup(Db &db, Settings settings) : m_db(db), m_settings(std::move(settings)) {}

// Worked example: counter 12 gives "12", padded to "0000000012", plus "99" gives "000000001299".
// rightJustified does not truncate, so a counter of more than ten digits yields a longer number.
QString BeginningSetup::openingNumber(qint64 counter)
{
    return Formats::plain(double(counter)).rightJustified(10, QLatin1Char('0')) + QStringLiteral("99");
}

QString BeginningSetup::recordedPeriod()
{
    // Ordered by TglProses, so with several log rows the earliest run's period is the one read.
    return Db::toText(m_db.scalar(QStringLiteral("SELECT Periode FROM SetupAwalLog ORDER BY TglProses")));
}

QString BeginningSetup::refusalText(Outcome outcome) const
{
    // Any bahasa other than exactly "ID" selects the English texts.
    const bool id = m_settings.bahasa == QLatin1String("ID");
    if (outcome == AlreadyRun)
        return id ? QStringLiteral("Setup awal sudah pernah dilakukan. Proses dibatalkan ... !")
                  : QStringLiteral("Beginning setup has been done before. Proses canceled ... !");
    if (outcome == MissingAccounts) {
        QString text = id ? QStringLiteral("Akun buku besar data berikut tidak ada, proses dibatalkan:")
                          : QStringLiteral("These items have no account in the chart of accounts, proses canceled:");
        // At most 20 items are listed: with 25 missing items, the first 20 are shown, followed by
        // the line "... (5)".
        const int shown = qMin<int>(m_missing.size(), 20);
        for (int i = 0; i < shown; ++i)
            text += QLatin1Char('\n') + m_missing.at(i);
        if (m_missing.size() > shown)
            text += QStringLiteral("\n... (%1)").arg(m_missing.size() - shown);
        return text;
    }
    // Done, or any outcome without a refusal text, yields an empty string.
    return QString();
}

QString BeginningSetup::closingText() const
{
    // Without the ledger, the closing text is this English line whatever the language.
    if (!m_settings.withLedger)
        return QStringLiteral("Process complete...");
    if (m_settings.bahasa == QLatin1String("ID"))
        return QStringLiteral("Selamat, Buku Besar anda telah berhasil dibuat. \r\n"
                              "Selanjutnya, anda dapat mengisi anggaran dan menyesuaikan saldo buku besar "
                              "menggunakan Costing Modules...");
    return QStringLiteral("Congratulation, Your general leger has been created. \r\n"
                          "Furthermore, You can budgeting and  adjustment General Ladger balance using Budgeting "
                          "of Costing Modules...");
}

QStringList BeginningSetup::findMissingAccounts()
{
    struct Master {
        const char *label;
        const char *sql;
    };
    // Only items that get an opening journal need an account.
    static const Master masters[] = {
        {"Customer", "SELECT m.KodeCus, m.NamaCus, m.KodeAcc FROM Customer m WHERE ABS(m.SaldoAkhir) >= 0.005 "
                     "AND NOT EXISTS (SELECT 1 FROM AccountTab a WHERE a.KodeAcc = m.KodeAcc) ORDER BY m.KodeCus"},
        {"Vendor", "SELECT m.KodeSup, m.NamaSup, m.KodeAcc FROM Supplier m WHERE ABS(m.SaldoAkhir) >= 0.005 "
                   "AND NOT EXISTS (SELECT 1 FROM AccountTab a WHERE a.KodeAcc = m.KodeAcc) ORDER BY m.KodeSup"},
        {"Cash/Bank", "SELECT m.RekID, m.NamaBank, m.KodeAcc FROM Bank m WHERE ABS(m.SaldoAkhir) >= 0.005 "
                      "AND NOT EXISTS (SELECT 1 FROM AccountTab a WHERE a.KodeAcc = m.KodeAcc) ORDER BY m.RekID"},
        {"Item", "SELECT m.KodeBrg, m.NamaBrg, m.KodeAcc1 FROM Produk m WHERE m.OnHand <> 0 "
                 "AND NOT EXISTS (SELECT 1 FROM AccountTab a WHERE a.KodeAcc = m.KodeAcc1) ORDER BY m.KodeBrg"},
    };
    QStringList out;
    // Lines come grouped as customers, vendors, cash/bank and then items, each group in key order;
    // refusalText shows the first 20 of them.
    for (const Master &m : masters) {
        QSqlQuery q = m_db.query(QString::fromLatin1(m.sql));
        while (q.next()) {
            // The code and name columns are read as they stand, but the account is trimmed, so an
            // account made only of spaces reads as "no account".
            const QString account = Db::toText(q.value(2)).trimmed();
            out << QString::fromLatin1(m.label) + QLatin1Char(' ') + Db::toText(q.value(0)) + QLatin1Char(' ') +
                       Db::toText(q.value(1)).trimmed() + QStringLiteral(" (") +
                       (account.isEmpty() ? QStringLiteral("no account") : QStringLiteral("account ") + account) +
                       QLatin1Char(')');
        }
    }
    return out;
}

BeginningSetup::Outcome BeginningSetup::run(const Period &period, const Progress &progress)
{
    // Wraps the caller's callback so every step can report progress without testing for an empty
    // std::function.
    const Progress say = [&](const QString &text) {
        if (progress)
            progress(text);
    };
    // Per-run state starts afresh, so the same object can run again and its numbering restarts at
    // counter 1.
    m_missing.clear();
    m_chart.clear();
    m_journalCounter = 0;
    m_payableDocuments = 0;

    UnitOfWork::Options options;
    // With askOnFailure off, a database failure rolls back everything written, from the ledger
    // rows to the log row.
    options.askOnFailure = false; // the set-up is kept whole or not at all
    UnitOfWork unit(m_db, options);
    // openingJournal and writeLedgerRows reach the unit through m_unit. Forget's destructor clears
    // the pointer on every exit, including a thrown DbError, so no dangling unit pointer outlives
    // the run.
    m_unit = &unit;
    struct Forget {
        UnitOfWork *&u;
        ~Forget() { u = nullptr; }
    } forget{m_unit};

    // The active period it sets at its end held from its start, as a closing
    // holds it: no unit writes ledger rows meanwhile, and the set-up writes
    // whole tables without holding each row first (LockOrder).
    ActivePeriod::holdForClosing(unit);
    LockOrder::reachWholeBooks(unit);
    // Read inside the unit, so two workstations cannot both pass.
    // Balance rows alone do not count: the chart gives every account it saves
    // its row of the active period, all amounts 0, before the set-up is run.
    if (m_db.scalar(QStringLiteral("SELECT 1 FROM SetupAwalLog")).isValid() ||
        (m_settings.withLedger &&
         m_db.scalar(QStringLiteral("SELECT 1 FROM BB WHERE ABS(SaldoAwal) >= 0.005 OR ABS(SaldoAkhir) >= 0.005"))
             .isValid())) {
        // Rolling back the refusal releases the holds taken above and leaves the database
        // untouched.
        unit.rollback();
        return AlreadyRun;
    }
    if (m_settings.withLedger) {
        // The account check runs only with the ledger, because without it openingJournal writes
        // nothing.
        m_missing = findMissingAccounts();
        if (!m_missing.isEmpty()) {
            unit.rollback();
            return MissingAccounts;
        }
        // The chart is loaded once, with DK trimmed, so each opening journal takes its account
        // name and side from memory. The map stays empty without the ledger.
        QSqlQuery q = m_db.query(QStringLiteral("SELECT KodeAcc, NamaAcc, DK FROM AccountTab ORDER BY KodeAcc"));
        while (q.next())
            m_chart.insert(Db::toText(q.value(0)), {Db::toText(q.value(1)), Db::toText(q.value(2)).trimmed()});
    }

    if (m_settings.withLedger)
        SetupAwalBB(period, say);
    else
        SetupAwalTanpaBB(period, say);
    // The log row is written in the same unit as the set-up, so once this commit lands, every
    // later run finds it and returns AlreadyRun; PakaiBB records which path ran.
    m_db.exec(QStringLiteral("INSERT INTO SetupAwalLog (Periode, PakaiBB, TglProses, NoUser) VALUES (?, ?, ?, ?)"),
              {period.periode(), m_settings.withLedger, QDateTime::currentDateTime(), m_settings.noUser});
    unit.commit();

    // These messages come after the commit and report only; nothing can be rolled back by then.
    say(m_settings.withLedger ? QStringLiteral("Posting processing... Please wait until complete...")
                              : QStringLiteral("Posting process. Please wait..."));
    say(closingText());
    return Done;
}

void BeginningSetup::SetupAwalBB(const Period &period, const Progress &say)
{
    // Ledger rows and their budget holds come first, so every opening journal posts into an
    // existing, held row. Payables run before stock because stock continues the payable invoice
    // numbers.
    say(QStringLiteral("Create The General Ledger for current periode. Please wait  ..."));
    writeLedgerRows(period);
    receivables(period, say);
    payables(period, say);
    cashAndBank(period, say);
    stock(period, say);
    budget(period);
    activePeriod(period);
}

void BeginningSetup::SetupAwalTanpaBB(const Period &period, const Progress &say)
{
    // Same document steps as the ledger path, without ledger rows or journals; here the active
    // period is set before the budget copy, both inside the one unit.
    say(QStringLiteral("Begining setup..."));
    receivables(period, say);
    payables(period, say);
    cashAndBank(period, say);
    stock(period, say);
    activePeriod(period);
    budget(period);
}

void BeginningSetup::writeLedgerRows(const Period &period)
{
    // Every account that has no balance row in the period gets one, all amounts 0;
    // the opening balances arrive through the posted opening journals.
    m_db.exec(QStringLiteral("INSERT INTO BB (Bulan, Tahun, Periode, KodeAcc, NamaAcc, DK, Detail, TutupBuku, "
                             "SaldoAwal, SaldoAkhir, Anggaran, Realisasi) "
                             "SELECT ?, ?, ?, a.KodeAcc, a.NamaAcc, a.DK, a.Detail, FALSE, 0, 0, 0, 0 "
                             "FROM AccountTab a WHERE NOT EXISTS (SELECT 1 FROM BB b WHERE b.KodeAcc = a.KodeAcc "
                             "AND b.Periode = ?)"),
              {period.month, period.year, period.periode(), period.periode()});
    // The opening journals post one after another into every row of the
    // period: all of them held at once, in account order (LockOrder).
    LockOrder::holdBudgets(*m_unit, period.periode(), m_chart.keys());
}

void BeginningSetup::openingJournal(const Period &period, const QString &jurnalId, const QString &documentNo,
                                    const QString &kodeAcc, double amount, const QString &memo)
{
    // Without the ledger the documents still carry their jurnalId, but no Jurnal row is written or
    // posted.
    if (!m_settings.withLedger)
        return;
    const auto account = m_chart.constFind(kodeAcc);
    if (account == m_chart.constEnd())
        return; // refused before the run starts; kept as the last guard
    // Writes one line with the signed amount and the account's own DK as its side, with Posting
    // FALSE; PostingJurnal then posts it at once. NoRef and NoBukti both carry the document
    // number.
    m_db.exec(QStringLiteral("INSERT INTO Jurnal (JurnalID, TglJurnal, NoRef, NoBukti, TipeNoBukti, KodeAcc, NamaAcc, "
                             "Jumlah, DK, Posting, NoUser, Bulan, Tahun, Periode, Memo) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, FALSE, ?, ?, ?, ?, ?)"),
              {jurnalId, period.openingDate, documentNo, documentNo, SumberJurnal::name(SumberJurnal::OpeningBalances),
               kodeAcc, account->first, amount, account->second, m_settings.noUser, period.month, period.year,
               period.periode(), memo});
    // The posting context is the period, month, year, user and trimmed current-profit account,
    // posting only this jurnalId.
    Akuntansi::PostingJurnal(*m_unit, {period.periode(), period.month, period.year, m_settings.noUser,
                                      m_settings.kodeAccLabaBerjalan.trimmed()},
                             jurnalId);
}

void BeginningSetup::receivables(const Period &period, const Progress &say)
{
    say(m_settings.withLedger ? QStringLiteral("Adjustment The Accounts Receivables to General Ledger, Please wait...")
                              : QStringLiteral("Account Receivable Process, Please wait..."));
    // Invoice numbers count from 1 in this step, while journal ids continue the shared
    // m_journalCounter.
    qint64 documents = 0;
    const auto rows = readAll(m_db, QStringLiteral("SELECT KodeCus, NamaCus, SaldoAkhir, KodeAcc FROM Customer ORDER BY KodeCus"), 4);
    // The first character of the default locale's decimal point is passed to GetTerbilang, which
    // spells out the amount in words.
    const QChar decimal = QLocale().decimalPoint().at(0);
    for (const QVariantList &r : rows) {
        const QString kode = Db::toText(r[0]);
        const QString nama = Db::toText(r[1]);
        const double saldo = Db::toDouble(r[2]);
        say((m_settings.withLedger ? QStringLiteral("For Receivable, ") : QStringLiteral("Receivable, ")) + kode +
            QLatin1Char(' ') + nama);
        // Progress is reported for every customer, including those skipped for a zero balance.
        if (!nonZeroAmount(saldo))
            continue;
        // If three customers have balances, their journals and invoices are both
        // 000000000199..000000000399; the first vendor then gets journal 000000000499 but purchase
        // invoice 000000000199.
        const QString jurnalId = openingNumber(++m_journalCounter);
        const QString documentNo = openingNumber(++documents);
        // The whole balance goes into Bruto, Netto, Total and Saldo with Bayar 0 and DiJurnal
        // TRUE, so the invoice stands fully open for later payments.
        m_db.exec(QStringLiteral("INSERT INTO Invoice (NoInvoice, CusPO, TglInvoice, TglJtp, KodeCus, Ket, Bruto, Netto, "
                                 "PPN, Disc, Total, Bayar, Saldo, DiJurnal, JurnalID, NoUser, nPPN, Terbilang) "
                                 "VALUES (?, '-', ?, ?, ?, ?, ?, ?, 0, 0, ?, 0, ?, TRUE, ?, ?, 0, ?)"),
                  {documentNo, period.openingDate, period.openingDate, kode,
                   QStringLiteral("Recievable Balance; ") + nama.trimmed() + QLatin1Char(' ') + kode, saldo, saldo, saldo,
                   saldo, jurnalId, m_settings.noUser,
                   GetTerbilang(Formats::plain(saldo), m_settings.bahasa, m_settings.kodeMataUang, decimal)});
        openingJournal(period, jurnalId, documentNo, Db::toText(r[3]).trimmed(), saldo,
                       QStringLiteral("A/R Balance; ") + nama.trimmed() + QLatin1Char(' ') + kode);
    }
    // Runs for every customer, zero balances included, after all invoices are written.
    m_db.exec(QStringLiteral("UPDATE Customer SET SaldoAwal = SaldoAkhir"));
}

void BeginningSetup::payables(const Period &period, const Progress &say)
{
    say(m_settings.withLedger ? QStringLiteral("Adjustment The Accounts Payables to General Ledger, Please wait...")
                              : QStringLiteral("Account Payable Process, Please wait..."));
    qint64 documents = 0;
    const auto rows = readAll(m_db, QStringLiteral("SELECT KodeSup, NamaSup, SaldoAkhir, KodeAcc FROM Supplier ORDER BY KodeSup"), 4);
    for (const QVariantList &r : rows) {
        const QString kode = Db::toText(r[0]);
        const QString nama = Db::toText(r[1]);
        const double saldo = Db::toDouble(r[2]);
        say((m_settings.withLedger ? QStringLiteral("Account Payable For ") : QStringLiteral("Payable, ")) + kode +
            QLatin1Char(' ') + nama);
        if (!nonZeroAmount(saldo))
            continue;
        const QString jurnalId = openingNumber(++m_journalCounter);
        const QString documentNo = openingNumber(++documents);
        m_db.exec(QStringLiteral("INSERT INTO Faktur (NoFaktur, NoFakSup, TglFaktur, TglJtp, KodeSup, Ket, Bruto, Netto, "
                                 "Disc, Total, Bayar, Saldo, DiJurnal, NoUser, JurnalID) "
                                 "VALUES (?, '-', ?, ?, ?, 'Begining Balance', ?, ?, 0, ?, 0, ?, TRUE, ?, ?)"),
                  {documentNo, period.openingDate, period.openingDate, kode, saldo, saldo, saldo, saldo,
                   m_settings.noUser, jurnalId});
        openingJournal(period, jurnalId, documentNo, Db::toText(r[3]).trimmed(), saldo,
                       QStringLiteral("A/P Balance;") + nama.trimmed() + QLatin1Char(' ') + kode);
    }
    // Kept for stock, whose layer invoices go into the same Faktur table after these numbers.
    m_payableDocuments = documents;
    // Runs for every supplier, zero balances included, after all invoices are written.
    m_db.exec(QStringLiteral("UPDATE Supplier SET SaldoAwal = SaldoAkhir"));
}

void BeginningSetup::cashAndBank(const Period &period, const Progress &say)
{
    say(m_settings.withLedger ? QStringLiteral("Adjustment The Balance of Cash and Bank to General Ledger, Please wait...")
                              : QStringLiteral("Cash and Bank Process, Please wait..."));
    qint64 documents = 0;
    const auto rows =
        readAll(m_db, QStringLiteral("SELECT RekID, NamaBank, NamaPemilik, SaldoAkhir, KodeAcc FROM Bank ORDER BY RekID"), 5);
    for (const QVariantList &r : rows) {
        const QString kode = Db::toText(r[0]);
        const QString nama = Db::toText(r[1]);
        // Column 3 holds the balance because column 2 is the owner's name, which is written to
        // Pemilik.
        const double saldo = Db::toDouble(r[3]);
        say((m_settings.withLedger ? QStringLiteral("Adjustment The Cash and Bank  For ") : QStringLiteral("Cash and Bank, ")) +
            kode + QLatin1Char(' ') + nama);
        if (!nonZeroAmount(saldo))
            continue;
        const QString jurnalId = openingNumber(++m_journalCounter);
        const QString documentNo = openingNumber(++documents);
        const QString memo = QStringLiteral("Cash/Bank Balance; ") + nama + QLatin1Char(' ') + kode;
        // The balance is recorded as a debit with Kredit 0, and the document number fills both
        // NoCek and NoREF.
        m_db.exec(QStringLiteral("INSERT INTO JurnalBank (JurnalID, RekID, NamaBank, Pemilik, NoCek, TglTrans, Debit, "
                                 "Kredit, NoREF, CaraBayar, Memo) VALUES (?, ?, ?, ?, ?, ?, ?, 0, ?, 'PROG', ?)"),
                  {jurnalId, kode, nama, Db::toText(r[2]), documentNo, period.openingDate, saldo, documentNo, memo});
        openingJournal(period, jurnalId, documentNo, Db::toText(r[4]).trimmed(), saldo, memo);
    }
    // Runs for every bank, zero balances included, after all entries are written.
    m_db.exec(QStringLiteral("UPDATE Bank SET SaldoAwal = SaldoAkhir"));
}

void BeginningSetup::stock(const Period &period, const Progress &say)
{
    const bool ledger = m_settings.withLedger;
    say(ledger ? QStringLiteral("Adjustment The Inventories Balances To General Ledgers, Please wait...")
               : QStringLiteral("Inventory Process, Please wait..."));
    // The layer invoices share the purchase-invoice table with the payables and
    // continue their numbers (one number is left out between them).
    qint64 documents = m_payableDocuments + 1;
    // Columns are code, name, kind, unit, Pecahan, OnHand, HPPRata, supplier code and stock
    // account, indexed r[0]..r[8] below.
    const auto rows = readAll(m_db,
                              QStringLiteral("SELECT KodeBrg, NamaBrg, JenisBrg, Satuan, Pecahan, OnHand, HPPRata, KodeSup, "
                                             "KodeAcc1 FROM Produk ORDER BY KodeBrg"),
                              9);
    for (const QVariantList &r : rows) {
        const QString kode = Db::toText(r[0]);
        const QString nama = Db::toText(r[1]);
        const double onHand = Db::toDouble(r[5]);
        const double hpp = Db::toDouble(r[6]);
        say((ledger ? QStringLiteral("Adjustment Inventory Balance for item ") : QStringLiteral("Inventory Items, ")) + kode +
            QLatin1Char(' ') + nama);
        // Only quantity decides the skip, so an item with stock but zero HPPRata still gets its
        // documents, with a journal amount of 0.
        if (!nonZeroQuantity(onHand))
            continue;
        const QString jurnalId = openingNumber(++m_journalCounter);
        // With four payable invoices, documents starts at 5 and this item takes 6, giving
        // "000000000699"; "000000000599" is never used.
        const QString documentNo = openingNumber(++documents);
        // Value is quantity times average cost, for example 10 units at 2500 giving 25000, posted
        // before the invoice rows are written.
        openingJournal(period, jurnalId, documentNo, Db::toText(r[8]).trimmed(), onHand * hpp,
                       QStringLiteral("Inventory Balance; ") + nama + QLatin1Char(' ') + kode);
        QString vendor = Db::toText(r[7]);
        // An item without a supplier code gets a placeholder KodeSup that differs between the two
        // modes.
        if (vendor.isEmpty())
            vendor = ledger ? QStringLiteral("BEGINING") : QStringLiteral("Begining Balance");
        // Every header amount is 0, so this invoice adds nothing to the payables; the stock value
        // sits in its detail line.
        m_db.exec(QStringLiteral("INSERT INTO Faktur (NoFaktur, NoFakSup, TglFaktur, TglJtp, KodeSup, Ket, Bruto, Netto, "
                                 "Disc, Total, Bayar, Saldo, DiJurnal, NoUser, JurnalID) "
                                 "VALUES (?, '-', ?, ?, ?, ?, 0, 0, 0, 0, 0, 0, TRUE, ?, ?)"),
                  {documentNo, period.openingDate, period.openingDate, vendor,
                   (ledger ? QStringLiteral("Inventory Balance; ") : QStringLiteral("Item Balance; ")) + nama +
                       QLatin1Char(' ') + kode,
                   m_settings.noUser, jurnalId});
        // The layer's net amount is what the goods cost, so goods taken from it
        // under layer costing go out at the opening cost.
        m_db.exec(QStringLiteral("INSERT INTO FakturDetail (NoFaktur, TglFaktur, KodeBrg, Diskripsi, Qty, Satuan, Harga, "
                                 "Disc, Netto, Total, Qty2, QtySisa, DiJurnal, JurnalID) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, TRUE, ?)"),
                  {documentNo, period.openingDate, kode, nama, onHand, r[3], hpp, onHand * hpp, onHand * hpp, r[4],
                   onHand, jurnalId});
        // Stock-card row with the opening quantity and cost as incoming (Qty1, Harga1), nothing
        // outgoing, and QtySisa and Saldo both equal to the quantity on hand.
        m_db.exec(QStringLiteral("INSERT INTO Persediaan (NoJurnal, NoRef, Tanggal, Memo, KodeBrg, NamaBrg, JenisBrg, "
                                 "Satuan, Pecahan, Qty1, Harga1, QtySisa, Qty2, Harga2, Saldo) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, ?)"),
                  {jurnalId, documentNo, period.openingDate,
                   ledger ? QStringLiteral("Begining Balance Inventory ") : QStringLiteral("Begining Balance"), kode, nama,
                   r[2], r[3], r[4], onHand, hpp, onHand, onHand});
    }
    // Runs for every product, zero stock included.
    m_db.exec(QStringLiteral("UPDATE Produk SET QAwal = OnHand"));
}

void BeginningSetup::budget(const Period &period)
{
    // Copies every Biaya row into the period with Realisasi and Aggaran at 0, tagged with the
    // session's company and branch codes.
    m_db.exec(QStringLiteral("INSERT INTO BiayaBudget (Bulan, Tahun, Periode, KodeBiaya, Diskripsi, KodeJenisBiaya, "
                             "KodeAcc, COP, Realisasi, Aggaran, KodePerusahaan, KodeCabang) "
                             "SELECT ?, ?, ?, KodeBiaya, Diskripsi, KodeJenisBiaya, KodeAcc, COP, 0, 0, ?, ? FROM Biaya"),
              {period.month, period.year, period.periode(), m_settings.kodePerusahaan, m_settings.kodeCabang});
}

void BeginningSetup::activePeriod(const Period &period)
{
    // The row with NoUrut '10' holds the active period as month followed by year, the same text
    // Period::periode() gives.
    m_db.exec(QStringLiteral("UPDATE GlobalKons SET Kode = ? WHERE NoUrut = '10'"), {period.periode()});
}

} // namespace lumerak
