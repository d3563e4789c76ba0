#include "journals/JurnalInvoice.h"

#include "core/AppState.h"
#include "ledger/Akuntansi.h"
#include "ledger/JournalBuilderRegistry.h"
#include "ledger/SumberJurnal.h"

#include <QHash>
#include <cmath>
#include <memory>

namespace lumerak {

LUMERAK_REGISTER_JOURNAL_BUILDER(JournalKind::Sales, 10, [] { return std::make_unique<JurnalInvoice>(); })

namespace {

struct ChartAccount {
    QString nama;
    QString dk;
};

struct ProductAccounts {
    bool found = false;
    int tipe = 0;
    QString inventory; // KodeAcc1
    QString revenue;   // KodeAcc2
    QString cost;      // KodeAcc3
};

struct Line {
    QString kodeAcc;
    double jumlah;
    QString dk;
};

qint64 cents(double amount) { return std::llround(amount * 100.0); }

} // namespace

struct JurnalInvoice::Masters {
    bool chartRead = false;
    QHash<QString, ChartAccount> chart;
    QHash<QString, ProductAccounts> products;
};

JurnalInvoice::JurnalInvoice(QString kodeAccPPNKeluaran)
    : m_kodeAccPPN(kodeAccPPNKeluaran.trimmed()), m_masters(std::make_shared<Masters>())
{
}

JurnalInvoice::JurnalInvoice() : JurnalInvoice(AppState::instance().KodeAccPPNKeluaran) {}

QStringList JurnalInvoice::pending(Db &db, const JournalRunContext &context)
{
    // The day as a range, so a date stored with a time of day still belongs to it.
    QSqlQuery q = db.query(QStringLiteral("SELECT NoInvoice FROM Invoice WHERE TglInvoice >= ? AND TglInvoice < ? "
                                          "AND DiJurnal = FALSE AND CANCELED = FALSE ORDER BY NoInvoice"),
                           {context.transactionDate, context.transactionDate.addDays(1)});
    QStringList out;
    while (q.next())
        out << Db::toText(q.value(0));
    return out;
}

QString JurnalInvoice::progressLine(const QString &item) const { return QStringLiteral("Sales Invoice No. ") + item; }

QString JurnalInvoice::refusalLine(const QString &item, const QString &cause) const
{
    return QStringLiteral("Sales Invoice No. ") + item + QStringLiteral(" not journalled: ") + cause;
}

void JurnalInvoice::build(UnitOfWork &unit, const QString &item, const QString &jurnalIdGiven,
                          const JournalRunContext &context)
{
    Db &db = unit.db();
    const QString noInvoice = item.trimmed();
    const QString jurnalId = jurnalIdGiven.trimmed();

    Masters &cache = *m_masters;

    // Read again inside the unit: another workstation may have journalised
    // or cancelled it since the run listed it.
    QString kodeCus;
    double headerNetto = 0, headerPPN = 0;
    {
        QSqlQuery q = db.query(QStringLiteral("SELECT KodeCus, Netto, PPN, DiJurnal, CANCELED FROM Invoice "
                                              "WHERE NoInvoice = ?"),
                               {noInvoice});
        if (!q.next())
            return;
        if (Db::toBool(q.value(3)) || Db::toBool(q.value(4)))
            return;
        kodeCus = Db::toText(q.value(0));
        headerNetto = Db::toDouble(q.value(1));
        headerPPN = Db::toDouble(q.value(2));
    }

    QString customerAccount, customerName;
    bool customerFound = false;
    {
        QSqlQuery q = db.query(QStringLiteral("SELECT KodeAcc, NamaCus FROM Customer WHERE KodeCus = ?"), {kodeCus});
        if (q.next()) {
            customerFound = true;
            customerAccount = Db::toText(q.value(0)).trimmed();
            customerName = Db::toText(q.value(1));
        }
    }
    const QString memo = QStringLiteral("Sales Invoice No. ") + noInvoice + QStringLiteral(" Customer- ") +
                         (customerFound ? customerName : QString()) + QStringLiteral(" (") + kodeCus + u')';

    if (!cache.chartRead) {
        QSqlQuery q = db.query(QStringLiteral("SELECT KodeAcc, NamaAcc, DK FROM AccountTab ORDER BY KodeAcc"));
        while (q.next())
            cache.chart.insert(Db::toText(q.value(0)), {Db::toText(q.value(1)), Db::toText(q.value(2))});
        cache.chartRead = true;
    }

    struct InvoiceLineAmounts {
        QString kodeBrg;
        QVariant total, netto, ppn, hpp;
    };
    std::vector<InvoiceLineAmounts> lines;
    {
        QSqlQuery q = db.query(QStringLiteral("SELECT KodeBrg, Total, Netto, PPN, HPP FROM InvoiceDetail "
                                              "WHERE NoInvoice = ? ORDER BY NoUrutNota, ID"),
                               {noInvoice});
        while (q.next())
            lines.push_back({Db::toText(q.value(0)), q.value(1), q.value(2), q.value(3), q.value(4)});
    }

    const bool normalMode = context.mode == QLatin1String("N");
    std::vector<Line> out;
    // One journal line: written when its amount is above 0; its account must
    // then be in the chart, or the invoice cannot be journalised whole.
    auto add = [&](const QString &code, const QVariant &amount, bool normalSide, const QString &missing) {
        if (amount.isNull() || !amount.isValid())
            return;
        const double jumlah = Db::toDouble(amount);
        if (!(jumlah > 0.0))
            return;
        const auto it = code.isEmpty() ? cache.chart.constEnd() : cache.chart.constFind(code);
        if (it == cache.chart.constEnd())
            throw JournalRefusal(missing);
        const QString normal = it->dk;
        const QString opposite = normal == QLatin1String("D") ? QStringLiteral("C") : QStringLiteral("D");
        const bool useNormal = normalMode ? normalSide : !normalSide;
        out.push_back({code, jumlah, useNormal ? normal : opposite});
    };

    const QString customerMissing = QStringLiteral("Customer account not found....");
    if (lines.empty()) {
        add(customerAccount, headerNetto, true, customerMissing);
        add(m_kodeAccPPN, headerPPN, true, taxAccountMissing());
    }
    for (const InvoiceLineAmounts &l : lines) {
        auto pit = cache.products.find(l.kodeBrg);
        if (pit == cache.products.end()) {
            ProductAccounts p;
            QSqlQuery q = db.query(QStringLiteral("SELECT Tipe, KodeAcc1, KodeAcc2, KodeAcc3 FROM Produk WHERE KodeBrg = ?"),
                                   {l.kodeBrg});
            if (q.next()) {
                p.found = true;
                p.tipe = q.value(0).isNull() ? 0 : q.value(0).toInt();
                p.inventory = Db::toText(q.value(1)).trimmed();
                p.revenue = Db::toText(q.value(2)).trimmed();
                p.cost = Db::toText(q.value(3)).trimmed();
            }
            pit = cache.products.insert(l.kodeBrg, p);
        }
        const ProductAccounts &p = *pit;
        if (!p.found)
            throw JournalRefusal(QStringLiteral("Product ") + l.kodeBrg + QStringLiteral(" not found...."));
        add(customerAccount, l.total, true, customerMissing);
        add(p.revenue, l.netto, true, QStringLiteral("Sales account of ") + l.kodeBrg + QStringLiteral(" not found...."));
        add(m_kodeAccPPN, l.ppn, true, taxAccountMissing());
        if (p.tipe == 1) {
            add(p.cost, l.hpp, true,
                QStringLiteral("Cost of sales account of ") + l.kodeBrg + QStringLiteral(" not found...."));
            add(p.inventory, l.hpp, false,
                QStringLiteral("Inventory account of ") + l.kodeBrg + QStringLiteral(" not found...."));
        }
    }

    qint64 debit = 0, credit = 0;
    for (const Line &l : out)
        (l.dk == QLatin1String("D") ? debit : credit) += cents(l.jumlah);
    if (debit != credit)
        throw JournalRefusal(QStringLiteral("Debit and credit are not balanced...."));

    // The lines in one statement (a few rows per invoice line).
    if (!out.empty()) {
        static const QString head = QStringLiteral(
            "INSERT INTO Jurnal (JurnalID, TglJurnal, NoRef, NoBukti, TipeNoBukti, KodeAcc, NamaAcc, Jumlah, DK, Posting, "
            "NoUser, Bulan, Tahun, Periode, Memo) VALUES ");
        static const QString row = QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?, FALSE, ?, ?, ?, ?, ?)");
        const QString source = SumberJurnal::name(SumberJurnal::Sales);
        QString sql = head;
        QVariantList values;
        values.reserve(int(out.size()) * 14);
        for (size_t i = 0; i < out.size(); ++i) {
            if (i)
                sql += u',';
            sql += row;
            const Line &l = out[i];
            values << jurnalId << context.today << noInvoice << noInvoice << source << l.kodeAcc
                   << cache.chart.value(l.kodeAcc).nama << l.jumlah << l.dk << context.ledger.noUser
                   << context.ledger.bulanAktif << context.ledger.tahunAktif << context.ledger.periodeAktif << memo;
        }
        unit.exec(sql, values);
    }
    unit.exec(QStringLiteral("UPDATE InvoiceDetail SET DiJurnal = TRUE, JurnalID = ? WHERE NoInvoice = ?"),
              {jurnalId, noInvoice});
    unit.exec(QStringLiteral("UPDATE Invoice SET DiJurnal = TRUE, JurnalID = ? WHERE NoInvoice = ?"), {jurnalId, noInvoice});
    Akuntansi::PostingJurnal(unit, context.ledger, jurnalId);
}

} // namespace lumerak
