// LUMERAK_BOTH_ENGINES
// The purchase reports: the request of each kind and layout (template,
// bound values, titles, parameters, both languages), a criterion code with an
// apostrophe only ever a value; each template rendered to PDF from a small
// set of purchases and returns and its figures read back; the L02 dialog
// driven through its widgets (lists, date refusal, the window's print right).
#include "purchasing/PurchaseReports.h"
#include "purchasing/PurchasesReport.h"
#include "core/AppState.h"
#include "core/ScreenRegistry.h"
#include "report/ReportRows.h"
#include "tests/ledger/LedgerReportFixture.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestDatabase.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>
#include <QtTest>

using namespace lumerak;
using namespace lumerak::test;

namespace {

const QDate kFrom(2024, 3, 1), kTo(2024, 3, 31), kToday(2024, 3, 20);

// Two vendors (one with an apostrophe), two categories, three purchase
// invoices (one outside March, one an opening-stock invoice) and a return.
void purchases(Db &db)
{
    // The doubled apostrophes store the code V'02 and the name CV O'NEIL; UD KOSONG gets no
    // invoice and is expected to appear in the aged report anyway.
    db.exec("INSERT INTO Supplier (KodeSup, NamaSup) VALUES ('V.00001', 'PT SUMBER'), ('V''02', 'CV O''NEIL'), "
            "('V.00003', 'UD KOSONG')");
    db.exec("INSERT INTO JenisProduk (KodeJenisProduk, JenisProduk) VALUES ('001', 'BAHAN BAKU'), ('002', 'KEMASAN')");
    db.exec("INSERT INTO Produk (KodeBrg, NamaBrg, JenisBrg, Satuan, Tipe) VALUES ('A', 'KAIN', '001', 'M', 1), "
            "('B', 'KARDUS', '002', 'PCS', 1)");
    // Bruto, Netto and Total all take the one total, and Saldo is total minus payment: PO-1 with
    // 1210 total and 210 paid keeps a balance of 1000, the figure the aged and balance reports
    // show.
    auto invoice = [&db](const char *no, const char *sup, const QDate &d, double total, double bayar, const char *fakSup) {
        db.exec("INSERT INTO Faktur (NoFaktur, TglFaktur, KodeSup, Bruto, Netto, Total, Bayar, Saldo, NoFakSup) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                {no, d, sup, total, total, total, bayar, total - bayar, fakSup});
    };
    // Price is bruto over quantity, net is bruto minus discount, and line total is net plus tax:
    // for PO-1's A, 1000 over 10 gives 100, 1000 - 100 gives 900, and 900 + 90 gives 990.
    auto line = [&db](const char *no, const char *code, double qty, double bruto, double disc, double ppn) {
        db.exec("INSERT INTO FakturDetail (NoFaktur, KodeBrg, Diskripsi, Qty, Satuan, Harga, Bruto, Disc, Netto, PPN, "
                "Total, Qty2, QtySisa) VALUES (?, ?, '', ?, 'PCS', ?, ?, ?, ?, ?, ?, 1, ?)",
                {no, code, qty, bruto / qty, bruto, disc, bruto - disc, ppn, bruto - disc + ppn, qty});
    };
    invoice("PO-1", "V.00001", QDate(2024, 3, 5), 1210, 210, "INV-77");
    line("PO-1", "A", 10, 1000, 100, 90);
    line("PO-1", "B", 4, 200, 0, 20);
    // Dated on the last day of the range, so it shows that the end day is included; the one-day
    // request in listsAndTitles finds only this invoice.
    invoice("PO-2", "V'02", QDate(2024, 3, 31), 330, 0, "X-9");
    line("PO-2", "A", 3, 300, 0, 30);
    // Dated in January, outside the range: the aged report still lists it, while the dated reports
    // must leave it out.
    invoice("PO-0", "V'02", QDate(2024, 1, 10), 500, 0, "OLD");
    line("PO-0", "B", 5, 500, 0, 0);
    // A zero-total invoice inside March whose line must not appear in the by-product report.
    invoice("OPEN-1", "V.00001", QDate(2024, 3, 1), 0, 0, "-"); // opening stock, not a purchase
    line("OPEN-1", "A", 7, 70, 0, 0);
    // One return against PO-1 on 10 March, totalling 220, with one detail line of 2 of A.
    db.exec("INSERT INTO FakturRetur (NoFaktur, NoPO, TglFaktur, KodeSup, Bruto, Netto, Total, Ket) "
            "VALUES ('RB-1', 'PO-1', ?, 'V.00001', 200, 200, 220, 'RUSAK')",
            {QDate(2024, 3, 10)});
    db.exec("INSERT INTO FakturReturDetail (NoFaktur, TglFaktur, KodeBrg, Diskripsi, Qty, Satuan, Harga, Total, Qty2) "
            "VALUES ('RB-1', ?, 'A', 'KAIN', 2, 'PCS', 100, 220, 1)",
            {QDate(2024, 3, 10)});
}

// Every request uses the fixed March range, the dd/mm/yyyy format and kToday; only kind,
// criterion, layout and language vary.
ReportRequest requestOf(PurchaseReports::Kind kind, const QString &criterion, bool summary = false,
                        const QString &bahasa = QStringLiteral("EN"))
{
    return PurchaseReports::request({kind, criterion, kFrom, kTo, summary}, QStringLiteral("dd/mm/yyyy"), bahasa, kToday);
}

QString parameter(const ReportRequest &r, const QString &name)
{
    for (const ReportParameter &p : r.parameters)
        if (p.name == name)
            return p.value.toString();
    return QStringLiteral("<none>");
}

// The request is taken by value, so setting the language here leaves the caller's copy unchanged
// before the fixture renders it.
QString pdfOf(Db &db, ReportRequest r, const QString &language = QStringLiteral("EN"))
{
    r.language = language;
    return LedgerReportFixture::pdfText(db, r);
}

// The menu id "L02" is the key under which the dialog is found in the screen registry by the
// dialog test.
ScreenContext contextFor(Db &db, Rights rights)
{
    ScreenContext c;
    c.db = &db;
    c.rights = rights;
    c.menuId = QStringLiteral("L02");
    return c;
}

} // namespace

class TestPurchaseReports : public QObject {
    Q_OBJECT
private slots:
    // Resets the shared AppState before every test, so language, company header, date message and
    // date format start alike; the dialog tests compare against PesanTanggal and the header "PT
    // LUMERAK" set here.
    void init()
    {
        AppState &s = AppState::instance();
        s.reset();
        s.setStartingValues();
        s.Bahasa = "EN";
        s.HeaderNamaPerusahaan = "PT LUMERAK";
        s.PesanTanggal = "Ending date must greater/equal than begining date...";
        s.FormatTanggal = "dd/mm/yyyy";
    }

    // What each kind asks for: template, titles, parameters, bound values.
    void requests_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("summary");
        QTest::addColumn<QString>("bahasa");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("windowTitle");
        QTest::addColumn<QString>("reportTitle");
        QTest::addColumn<QStringList>("parameters");
        // Summary rows expect Detail=S and detail rows Detail=D; the aged kind carries only a
        // period title, in Indonesian spelled PERIODE.
        QTest::newRow("aged") << int(PurchaseReports::Aged) << false << "EN" << "Agging2" << "Aged Payables"
                              << "Aged Payables" << QStringList{"Judul=AGGING SCHADULE PERIOD : MARCH 2024"};
        QTest::newRow("aged, Indonesian") << int(PurchaseReports::Aged) << false << "ID" << "Agging2" << "Aged Payables"
                                          << "Aged Payables" << QStringList{"Judul=AGGING SCHADULE PERIODE : MARCH 2024"};
        QTest::newRow("by product, summary")
            << int(PurchaseReports::ByProduct) << true << "EN" << "LapBeli1" << "Purchases Reports ( By Product Category) "
            << "Purchases Reports ( By Product Category) "
            << QStringList{"Judul=PURCHASES REPORT BY PRODUCT", "SubJudul=DATE FROM 01/03/2024  TO 31/03/2024", "Detail=S"};
        QTest::newRow("by product, Indonesian detail")
            << int(PurchaseReports::ByProduct) << false << "ID" << "LapBeli1" << "Purchases Reports ( By Product Category) "
            << "Purchases Reports ( By Product Category) "
            << QStringList{"Judul=LAPORAN PEMBELIAN - BY PRODUK", "SubJudul=TANGGAL : 01/03/2024  S.D 31/03/2024",
                           "Detail=D"};
        QTest::newRow("by vendor, detail")
            << int(PurchaseReports::ByVendor) << false << "EN" << "LapBeli2" << "Purchases Report ( By Vendor )"
            << "Purchases Report ( By Vendor )"
            << QStringList{"Judul=PURCHASES REPORT BY VENDOR", "SubJudul=DATE FROM 01/03/2024  TO 31/03/2024", "Detail=D"};
        QTest::newRow("by vendor, Indonesian summary")
            << int(PurchaseReports::ByVendor) << true << "ID" << "LapBeli2" << "Purchases Report ( By Vendor )"
            << "Purchases Report ( By Vendor )"
            << QStringList{"Judul=LAPORAN PEMBELIAN - BY SUPLIER", "SubJudul=TANGGAL : 01/03/2024  S.D 31/03/2024",
                           "Detail=S"};
        // The balance report has one parameter, its Judul holding the date range, and no Detail.
        QTest::newRow("invoice balances") << int(PurchaseReports::InvoiceBalance) << false << "EN" << "LapFaktur"
                                          << "Purchases Invoice Balance" << "Purchases Invoice Balance"
                                          << QStringList{"Judul=DATE FROM 01/03/2024  TO 31/03/2024"};
        // The report title differs from the window title by one space inside the closing bracket.
        QTest::newRow("returns, summary")
            << int(PurchaseReports::Returns) << true << "EN" << "LapReturBeli2" << "Purchases Returns Report ( Vendor)"
            << "Purchases Returns Report ( Vendor )"
            << QStringList{"Judul=PURCHASES RETURNS REPORTS", "SubJudul=DATE FROM 01/03/2024  TO 31/03/2024", "Detail=S"};
        QTest::newRow("returns, Indonesian")
            << int(PurchaseReports::Returns) << false << "ID" << "LapReturBeli2" << "Purchases Returns Report ( Vendor)"
            << "Purchases Returns Report ( Vendor )"
            << QStringList{"Judul=LAPORAN RETUR PEMBELIAN", "SubJudul=TANGGAL : 01/03/2024  S.D 31/03/2024", "Detail=D"};
    }
    void requests()
    {
        QFETCH(int, kind);
        QFETCH(bool, summary);
        QFETCH(QString, bahasa);
        QFETCH(QString, name);
        QFETCH(QString, windowTitle);
        QFETCH(QString, reportTitle);
        QFETCH(QStringList, parameters);
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        purchases(db);
        // The data column stores the kind as int, so it is cast back here.
        const auto k = PurchaseReports::Kind(kind);
        const ReportRequest all = requestOf(k, QString(), summary, bahasa);
        QCOMPARE(all.reportName, name);
        QCOMPARE(all.windowTitle, windowTitle);
        QCOMPARE(all.reportTitle, reportTitle);
        QStringList got;
        for (const ReportParameter &p : all.parameters)
            got << p.name + u'=' + p.value.toString();
        QCOMPARE(got, parameters);
        // Only the kinds with a Detail parameter carry the layout switch, set for the detail
        // layout.
        if (k != PurchaseReports::Aged && k != PurchaseReports::InvoiceBalance)
            QCOMPARE(all.extraSwitch, !summary);
        // The dates are values (the end day included), never text of the query.
        if (k != PurchaseReports::Aged) {
            QVERIFY(all.values.contains(QVariant(kFrom)));
            // The upper bound is the day after kTo, 1 April 2024, so any time on 31 March falls
            // inside.
            QVERIFY(all.values.contains(QVariant(kTo.addDays(1))));
        }
        // No year digits in the query text shows that neither date was written into it.
        QVERIFY(!all.sql.contains("2024"));
        // The query must return rows against the fixture, which proves that the built SQL runs.
        QVERIFY(ReportRows::fromQuery(db, all.sql, all.values).size() > 0);

        // A criterion holding an apostrophe is a value and finds its vendor or category.
        const QString entry = k == PurchaseReports::ByProduct ? QStringLiteral("001 | BAHAN BAKU")
                                                              : QStringLiteral("V'02       | CV O'NEIL");
        const ReportRequest one = requestOf(k, entry, summary, bahasa);
        // Not one apostrophe in the SQL: the criterion is bound, and the query quotes no literal
        // text at all.
        QVERIFY(!one.sql.contains('\''));
        QVERIFY(one.values.contains(QVariant(k == PurchaseReports::ByProduct ? "001" : "V'02")));
        const ReportRows rows = ReportRows::fromQuery(db, one.sql, one.values);
        // Every returned row is checked to carry the chosen category or vendor code in its own
        // field.
        const int sup = rows.fieldIndex(k == PurchaseReports::ByProduct ? "JenisBrg" : "KodeSup");
        for (int i = 0; i < rows.size(); ++i)
            QCOMPARE(Db::toText(rows.value(i, sup)), QString(k == PurchaseReports::ByProduct ? "001" : "V'02"));
        // A code made to break out of a quoted text finds nothing and breaks nothing.
        const ReportRequest odd = requestOf(k, "x' OR '1'='1 | X", summary, bahasa);
        QCOMPARE(ReportRows::fromQuery(db, odd.sql, odd.values).size(), 0);
    }

    void listsAndTitles()
    {
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        purchases(db);
        // Padded codes sort V'02 first, since an apostrophe precedes a period in ASCII; three
        // vendors, the one without invoices included.
        QCOMPARE(PurchaseReports::suppliers(db).first(), QStringLiteral("V'02       | CV O'NEIL"));
        QCOMPARE(PurchaseReports::suppliers(db).size(), 3);
        QCOMPARE(PurchaseReports::productGroups(db), (QStringList{"001 | BAHAN BAKU", "002 | KEMASAN"}));
        // The flag picks PERIODE over PERIOD; the month names expected here are MEI and AGUST.
        QCOMPARE(PurchaseReports::agedTitle(QDate(2024, 5, 2), false), QStringLiteral("AGGING SCHADULE PERIOD : MEI 2024"));
        QCOMPARE(PurchaseReports::agedTitle(QDate(2024, 8, 31), true), QStringLiteral("AGGING SCHADULE PERIODE : AGUST 2024"));
        // Equal dates ask for that one day.
        const ReportRequest oneDay =
            PurchaseReports::request({PurchaseReports::ByVendor, "", kTo, kTo, false}, "dd/mm/yyyy", "EN", kToday);
        const ReportRows rows = ReportRows::fromQuery(db, oneDay.sql, oneDay.values);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(Db::toText(rows.value(0, rows.fieldIndex("NoFaktur"))), QStringLiteral("PO-2"));
    }

    // Each template from the fixture, its figures read back.
    void templatesToPdf()
    {
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        purchases(db);

        QString pdf = pdfOf(db, requestOf(PurchaseReports::Aged, ""));
        QVERIFY2(pdf.contains("AGGING SCHADULE PERIOD : MARCH 2024"), qPrintable(pdf));
        QVERIFY2(LedgerReportFixture::hasLine(pdf, {"PO-1", "05/03/2024", "1,000.00", "1,000.00"}), qPrintable(pdf));
        QVERIFY2(LedgerReportFixture::hasLine(pdf, {"PO-0", "10/01/2024", "500.00", "500.00"}), qPrintable(pdf));
        // The aged total is 1000 + 330 + 500 + 0, the balances of PO-1, PO-2, PO-0 and OPEN-1,
        // which is 1,830.
        QVERIFY2(LedgerReportFixture::hasLine(pdf, {"TOTAL", "1,830.00"}), qPrintable(pdf));
        QVERIFY2(pdf.contains("UD KOSONG"), qPrintable(pdf)); // a vendor without invoices is listed

        pdf = pdfOf(db, requestOf(PurchaseReports::ByProduct, "", false));
        QVERIFY2(LedgerReportFixture::hasLine(pdf, {"05/03/2024", "PO-1", "PT SUMBER", "10.00", "1,000.00", "100.00", "900.00", "90.00", "990.00"}),
                 qPrintable(pdf));
        // March purchases only: bruto 1000 + 200 + 300 is 1,500, less discount 100 is 1,400, with
        // tax 90 + 20 + 30 is 140, and 1,540 in all.
        QVERIFY2(LedgerReportFixture::hasLine(pdf, {"TOTAL", "1,500.00", "100.00", "1,400.00", "140.00", "1,540.00"}),
                 qPrintable(pdf));
        QVERIFY2(!pdf.contains("PO-0") && !pdf.contains("OPEN-1"), qPrintable(pdf));
        pdf = pdfOf(db, requestOf(PurchaseReports::ByProduct, "", true));
        // KAIN summed over PO-1 and PO-2: 1000 + 300 bruto, less 100 discount, 120 tax, 1,320
        // total; the summary lists no invoice numbers.
        QVERIFY2(LedgerReportFixture::hasLine(pdf, {"KAIN", "1,300.00", "100.00", "1,200.00", "120.00", "1,320.00"}),
                 qPrintable(pdf));
        QVERIFY2(!pdf.contains("PO-1"), qPrintable(pdf));

        // Restricted to V.00001: PO-1's KARDUS line is 200 net plus 20 tax, and PO-2 of the other
        // vendor is absent.
        pdf = pdfOf(db, requestOf(PurchaseReports::ByVendor, "V.00001 | PT SUMBER", false), "ID");
        QVERIFY2(LedgerReportFixture::hasLine(pdf, {"PO-1", "B", "KARDUS", "4.00", "200.00", "0.00", "200.00", "220.00"}),
                 qPrintable(pdf));
        QVERIFY2(!pdf.contains("PO-2"), qPrintable(pdf));
        pdf = pdfOf(db, requestOf(PurchaseReports::ByVendor, "", true));
        // PT SUMBER totals 990 + 220 = 1,210; CV O'NEIL counts only PO-2, because PO-0 falls
        // outside the range.
        QVERIFY2(LedgerReportFixture::hasLine(pdf, {"PT SUMBER", "1,200.00", "100.00", "1,100.00", "1,210.00"}),
                 qPrintable(pdf));
        QVERIFY2(LedgerReportFixture::hasLine(pdf, {"CV O'NEIL", "300.00", "0.00", "300.00", "330.00"}), qPrintable(pdf));

        pdf = pdfOf(db, requestOf(PurchaseReports::InvoiceBalance, ""));
        // PO-1 is 1210 billed, 210 paid, 1,000 owed; the totals add PO-2's 330 to give 1,540
        // billed and 1,330 owed.
        QVERIFY2(LedgerReportFixture::hasLine(pdf, {"PO-1", "05/03/2024", "1,210.00", "210.00", "1,000.00"}),
                 qPrintable(pdf));
        QVERIFY2(LedgerReportFixture::hasLine(pdf, {"TOTAL", "1,540.00", "210.00", "1,330.00"}), qPrintable(pdf));
        QVERIFY2(pdf.contains("DATE FROM 01/03/2024 TO 31/03/2024"), qPrintable(pdf));

        pdf = pdfOf(db, requestOf(PurchaseReports::Returns, "", false));
        QVERIFY2(LedgerReportFixture::hasLine(pdf, {"10/03/2024", "RB-1", "A", "KAIN", "2.00", "PCS", "220.00"}),
                 qPrintable(pdf));
        pdf = pdfOf(db, requestOf(PurchaseReports::Returns, "", true), "ID");
        QVERIFY2(LedgerReportFixture::hasLine(pdf, {"PT SUMBER", "220.00"}), qPrintable(pdf));
        // Either title is accepted for the Indonesian summary of returns.
        QVERIFY2(pdf.contains("LAPORAN RETUR PEMBELIAN") || pdf.contains("PURCHASES RETURNS REPORTS"), qPrintable(pdf));
    }

    // The dialog: lists by kind, dates checked but for the aged report, the
    // window's own print right and the header in every launch.
    void dialog()
    {
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        purchases(db);
        PrompterScope prompter;
        QList<ReportRequest> launched;
        // Every right except print, so each launched request must carry a false print right.
        Rights rights = Rights::all();
        rights.print = false;
        // The registry returns a factory called with the context; the cast yields null for any
        // other widget type, which QVERIFY catches.
        QWidget *w = ScreenRegistry::find("L02")(contextFor(db, rights));
        auto d = std::unique_ptr<PurchasesReport>(qobject_cast<PurchasesReport *>(w));
        QVERIFY(d);
        // The launcher collects requests in place of rendering them.
        d->setLauncher([&](Db &, const ReportRequest &r, QWidget *) { launched << r; });
        d->show();
        QCOMPARE(d->opLap5->text(), QStringLiteral("Purhases Return"));
        QVERIFY(!d->layoutBox->isVisible());

        // Nothing chosen: nothing printed, nothing told.
        d->printButton()->click();
        QVERIFY(launched.isEmpty());
        QVERIFY(prompter->asked.isEmpty());

        d->opLap2->click();
        QCOMPARE(d->LblJenis->text(), QStringLiteral("Category Products"));
        QCOMPARE(d->Combo1->count(), 2);
        QVERIFY(d->layoutBox->isVisible());
        d->opLap2->click(); // chosen twice: the list is not doubled
        QCOMPARE(d->Combo1->count(), 2);
        // Index 1 is "002 | KEMASAN", so the code 002 must be bound.
        d->Combo1->setCurrentIndex(1);
        d->DTPicker1->setDate(kFrom);
        d->DTPicker2->setDate(kTo);
        // Option1 picks the summary layout, seen as Detail=S.
        d->Option1->setChecked(true);
        d->printButton()->click();
        QCOMPARE(launched.size(), 1);
        QCOMPARE(launched.last().reportName, QStringLiteral("LapBeli1"));
        QVERIFY(!launched.last().printRight);
        QCOMPARE(launched.last().judul[0], QStringLiteral("PT LUMERAK"));
        QVERIFY(launched.last().values.contains(QVariant("002")));
        QCOMPARE(parameter(launched.last(), "Detail"), QStringLiteral("S"));

        // To before From is refused; equal dates pass.
        d->DTPicker1->setDate(kTo);
        d->DTPicker2->setDate(kFrom);
        d->printButton()->click();
        QCOMPARE(launched.size(), 1);
        // The refusal shows the PesanTanggal message set in init, and nothing is launched.
        QCOMPARE(prompter->lastText(), AppState::instance().PesanTanggal);
        d->DTPicker2->setDate(kTo);
        d->printButton()->click();
        QCOMPARE(launched.size(), 2);

        // The aged report hides the dates and prints whatever they hold.
        d->opLap1->click();
        QVERIFY(!d->DTPicker1->isVisible());
        QCOMPARE(d->LblJenis->text(), QStringLiteral("Supplier"));
        QCOMPARE(d->Combo1->count(), 3);
        d->DTPicker1->setDate(kTo);
        d->DTPicker2->setDate(kFrom);
        d->printButton()->click();
        // With the aged kind, reversed dates are not refused and a third request goes out.
        QCOMPARE(launched.size(), 3);
        QCOMPARE(launched.last().reportName, QStringLiteral("Agging2"));

        // The returns kind loads the vendors and shows its dates and layouts.
        d->opLap5->click();
        QVERIFY(d->DTPicker1->isVisible());
        QVERIFY(d->layoutBox->isVisible());
        QCOMPARE(d->Combo1->count(), 3);
        // Switching kind leaves the end date at today rather than the date set earlier.
        QCOMPARE(d->DTPicker2->date(), QDate::currentDate());
        // A bare code typed into the combo is bound as it stands.
        d->Combo1->setEditText("V'02");
        d->Option2->setChecked(true);
        d->printButton()->click();
        QCOMPARE(launched.last().reportName, QStringLiteral("LapReturBeli2"));
        QVERIFY(launched.last().values.contains(QVariant("V'02")));
        QCOMPARE(parameter(launched.last(), "Detail"), QStringLiteral("D"));
    }

    void dialogInIndonesian()
    {
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        // The language is set before the dialog is built, so its captions come out in Indonesian;
        // Label2 stays "To Date".
        AppState::instance().Bahasa = "ID";
        QList<ReportRequest> launched;
        // Built directly rather than through the registry, with all rights, so the launched
        // request carries the print right.
        auto d = std::make_unique<PurchasesReport>(contextFor(db, Rights::all()));
        d->setLauncher([&](Db &, const ReportRequest &r, QWidget *) { launched << r; });
        QCOMPARE(d->Label8->text(), QStringLiteral("Jenis Laporan"));
        QCOMPARE(d->opLap1->text(), QStringLiteral("Umur Hutang"));
        QCOMPARE(d->Option2->text(), QStringLiteral("Rinci"));
        QCOMPARE(d->Label2->text(), QStringLiteral("To Date"));
        d->opLap4->click();
        QCOMPARE(d->LblJenis->text(), QStringLiteral("Supplier"));
        // Printing without choosing a list entry still launches this kind.
        d->printButton()->click();
        QCOMPARE(launched.size(), 1);
        QCOMPARE(launched.last().language, QStringLiteral("ID"));
        QVERIFY(launched.last().printRight);
        QVERIFY(parameter(launched.last(), "Judul").startsWith("TANGGAL : "));
    }
};

// Builds the application object and runs each private slot, with init before every test and each
// data row.
QTEST_MAIN(TestPurchaseReports)
#include "tst_purchasereports.moc"
