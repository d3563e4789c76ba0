// The sales report screens and their requests: the criterion read from the
// pick list, the pick list's text in each layout, each kind's report with its
// bound values, titles and parameters in both languages, and the screens
// driven through their widgets (kind clicks, list fills, date refusals, rights).
#include "sales/CashierReports.h"
#include "sales/ChasierReport.h"
#include "sales/CustomerLogReport.h"
#include "sales/CustomerLogReports.h"
#include "sales/CustomerPickList.h"
#include "sales/OmsetReport.h"
#include "sales/TurnoverReports.h"
#include "core/AppState.h"
#include "core/ScreenRegistry.h"
#include "ledger/ReportChoice.h"
#include "tests/sales/SalesReportBooks.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/Waits.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>
#include <QtTest>

using namespace lumerak;
using namespace lumerak::test;

namespace {

struct Recorder {
    QList<ReportRequest> requests;
    ReportDialog::Launcher launcher()
    {
        // The database and parent widget arguments are ignored; only a copy of each request is
        // appended, in launch order, so tests read the newest with last() and count launches with
        // size(). The lambda keeps this pointer, so the Recorder must outlive any screen that
        // holds its launcher.
        return [this](Db &, const ReportRequest &r, QWidget *) { requests << r; };
    }
};

// Builds a screen through the registry's factory for menuId, handing it a context with the
// database, the rights and the menu id; rights default to all, so only the rights tests pass a
// narrower set.
template <class Screen>
std::unique_ptr<Screen> open(Db &db, const QString &menuId, Recorder &rec, Rights rights = Rights::all())
{
    ScreenContext c;
    c.db = &db;
    c.rights = rights;
    c.menuId = menuId;
    // qobject_cast yields null when the built object is not a Screen, which is why callers check
    // the pointer before use; the unique_ptr then owns the screen for the rest of the test.
    auto s = std::unique_ptr<Screen>(qobject_cast<Screen *>(ScreenRegistry::find(menuId)(c)));
    if (s)
        s->setLauncher(rec.launcher());
    return s;
}

// Flattens the parameters to name=value pairs joined by '|', for example Judul and Detail give
// "Judul=SALES RETURNS|Detail=S". No parameters give an empty string, so a data row can state all
// its parameters in one string.
QString parametersText(const ReportRequest &r)
{
    QStringList out;
    for (const ReportParameter &p : r.parameters)
        out << p.name + QLatin1Char('=') + p.value.toString();
    return out.join(QLatin1Char('|'));
}

// Flattens the bound values joined by '|'. Dates are written in ISO form, so the text does not
// depend on locale: a code with a January range gives "C.00001|2024-01-01|2024-01-31".
QString valuesText(const ReportRequest &r)
{
    QStringList out;
    for (const QVariant &v : r.values)
        out << (v.typeId() == QMetaType::QDate ? v.toDate().toString(Qt::ISODate) : v.toString());
    return out.join(QLatin1Char('|'));
}

// With LUMERAK_SHOTS set to a folder, the screen as it stands is saved there
// as a picture, to look at what the user sees.
void shot(QWidget *w, const QString &name)
{
    // Nothing is saved unless the variable names a folder; the fixed 1366 by 700 size makes
    // pictures from separate runs match in size.
    const QString dir = qEnvironmentVariable("LUMERAK_SHOTS");
    if (!dir.isEmpty()) {
        w->resize(1366, 700);
        w->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
    }
}

// Returns the first row with a cell equal to code, whatever column the layout put the code in. The
// match is on whole cells, so "C.0000" finds nothing. It returns -1 when no row holds the code.
int rowOf(const CustomerPickList *list, const QString &code)
{
    for (int r = 0; r < list->rowCount(); ++r)
        if (list->cells(r).contains(code))
            return r;
    return -1;
}

} // namespace

class TestSalesReportScreens : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs init before every test function, so each test starts from fresh application
    // state. Values a test changes, such as Bahasa, SesiCS or HeaderAlamat1, do not carry into the
    // next test.
    void init()
    {
        AppState &s = AppState::instance();
        s.reset();
        s.setStartingValues();
        // English unless a test sets Bahasa itself before opening a screen.
        s.Bahasa = "EN";
        s.HeaderNamaPerusahaan = "PT LUMERAK";
        // This is the prompt for a reversed date range. The screen tests compare the prompter's
        // last text with this field rather than with a literal.
        s.PesanTanggal = "Ending date must greater/equal than begining date...";
        s.FormatTanggal = "dd/mm/yyyy";
        // With costing method 1, the product requests carry TIPEHPP=1; any other method gives 2,
        // as turnoverPeriodAndCosting checks.
        s.MetodeHPP = 1;
    }

    // The code the reports filter on, from whatever the list's text holds.
    void criterion_data()
    {
        // The expected code is the text before the first bar, trimmed. With no bar it is the whole
        // text trimmed, with inner blanks kept, as the TOKO MAJU row shows.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("code");
        QTest::newRow("picked customer") << "C.00001 | TOKO MAJU-0812 555" << "C.00001";
        QTest::newRow("picked, null phone") << "C.00002 | BUDI O'NEIL-" << "C.00002";
        QTest::newRow("picked category") << "J1 | BAHAN-" << "J1";
        QTest::newRow("typed code") << "C.00003" << "C.00003";
        QTest::newRow("blanks around") << "   C.00003   " << "C.00003";
        QTest::newRow("blanks around the bar") << "  C.00001    |  TOKO" << "C.00001";
        // A leading bar leaves an empty code, which the request builders treat as no filter at
        // all.
        QTest::newRow("empty code part") << "| TOKO MAJU-0812" << "";
        QTest::newRow("blanks only") << "     " << "";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("no bar, inner blank") << " TOKO MAJU " << "TOKO MAJU";
    }
    void criterion()
    {
        QFETCH(QString, text);
        QFETCH(QString, code);
        QCOMPARE(ReportChoice::codeOf(text), code);
    }

    // The text a pick leaves is built from the picked record: the code first
    // in every layout, so the criterion is always the customer's code.
    void pickListText_data()
    {
        // layout and order travel as ints and are cast back to the CustomerPickList enums in the
        // test body.
        QTest::addColumn<int>("layout");
        QTest::addColumn<int>("order");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("cells");
        // firstColumn is column 0 of every row in list order. In FirstColumn order it is sorted,
        // with the empty phone first; in Code order it follows C.00001 to C.00003.
        QTest::addColumn<QStringList>("firstColumn");
        const int firstColumn = int(CustomerPickList::Order::FirstColumn);
        const int byCode = int(CustomerPickList::Order::Code);
        QTest::newRow("by id") << int(CustomerPickList::ById) << firstColumn << "C.00001" << "C.00001 | TOKO MAJU-0812 555"
                               << QStringList{"C.00001", "TOKO MAJU", "0812 555"} << QStringList{"C.00001", "C.00002", "C.00003"};
        QTest::newRow("by phone") << int(CustomerPickList::ByPhone) << firstColumn << "C.00001" << "C.00001 | TOKO MAJU-0812 555"
                                  << QStringList{"0812 555", "C.00001", "TOKO MAJU"} << QStringList{"", "0811", "0812 555"};
        QTest::newRow("by name") << int(CustomerPickList::ByName) << firstColumn << "C.00001" << "C.00001 | TOKO MAJU-0812 555"
                                 << QStringList{"TOKO MAJU", "0812 555", "C.00001"} << QStringList{"ANI", "BUDI O'NEIL", "TOKO MAJU"};
        // A null phone still leaves the dash, so the picked text ends in "-".
        QTest::newRow("by name, null phone") << int(CustomerPickList::ByName) << firstColumn << "C.00002" << "C.00002 | BUDI O'NEIL-"
                                             << QStringList{"BUDI O'NEIL", "", "C.00002"} << QStringList{"ANI", "BUDI O'NEIL", "TOKO MAJU"};
        // Worked case: in phone layout and code order, the rows show phones "0812 555", "" and
        // "0811". Picking C.00003 gives "C.00003 | ANI-0811", with the code first even though the
        // phone leads the row.
        QTest::newRow("by phone, code order") << int(CustomerPickList::ByPhone) << byCode << "C.00003" << "C.00003 | ANI-0811"
                                              << QStringList{"0811", "C.00003", "ANI"} << QStringList{"0812 555", "", "0811"};
        QTest::newRow("by name, code order") << int(CustomerPickList::ByName) << byCode << "C.00001" << "C.00001 | TOKO MAJU-0812 555"
                                             << QStringList{"TOKO MAJU", "0812 555", "C.00001"} << QStringList{"TOKO MAJU", "BUDI O'NEIL", "ANI"};
    }
    void pickListText()
    {
        QFETCH(int, layout);
        QFETCH(int, order);
        QFETCH(QString, code);
        QFETCH(QString, text);
        QFETCH(QStringList, cells);
        QFETCH(QStringList, firstColumn);
        // Each test gets its own database t. SalesReportBooks fills it with the customers,
        // products and categories that the expected rows name.
        LUMERAK_TEST_DB(t);
        SalesReportBooks::write(t.db());
        CustomerPickList list;
        // Text typed before a fill must be cleared by the fill, as the next check shows.
        list.setEditText("typed");
        list.fillCustomers(t.db(), CustomerPickList::Layout(layout), CustomerPickList::Order(order));
        QCOMPARE(list.currentText(), QString()); // a fill empties the text
        // Headings depend only on the layout, never on the order.
        QCOMPARE(list.headings(), CustomerPickList::customerHeadings(CustomerPickList::Layout(layout)));
        QStringList first;
        for (int r = 0; r < list.rowCount(); ++r)
            first << list.cells(r).at(0);
        QCOMPARE(first, firstColumn);

        // Leaving the list before any pick keeps what was typed.
        list.setEditText("C.00009");
        // applyPick with no row picked yet leaves the typed text alone.
        list.applyPick();
        QCOMPARE(list.currentText(), QStringLiteral("C.00009"));

        // The row is looked up by code because its position changes with both layout and order.
        const int row = rowOf(&list, code);
        QCOMPARE(list.cells(row), cells);
        list.pick(row);
        QCOMPARE(list.currentText(), text);
        // Whatever the layout, codeOf gets the code back from the picked text, because textOf
        // always puts the code first.
        QCOMPARE(ReportChoice::codeOf(list.currentText()), code);
        // Typed over, then the list is left: the picked row's text again.
        list.setEditText("something else");
        // A pick outlives typing over it: applyPick restores the picked row's text, and a second
        // call changes nothing.
        list.applyPick();
        QCOMPARE(list.currentText(), text);
        list.applyPick();
        QCOMPARE(list.currentText(), text);
    }

    void pickListOthers()
    {
        // textOf builds "code | name-third". The code is trimmed and null cells add nothing, so "
        // C.1  " with two nulls gives "C.1 | -".
        QCOMPARE(CustomerPickList::textOf({"P1", "KAIN", "LEBAR 1M"}), QStringLiteral("P1 | KAIN-LEBAR 1M"));
        QCOMPARE(CustomerPickList::textOf({"J1", "BAHAN", QString()}), QStringLiteral("J1 | BAHAN-"));
        QCOMPARE(CustomerPickList::textOf({"  C.1  ", QString(), QString()}), QStringLiteral("C.1 | -"));

        LUMERAK_TEST_DB(t);
        CustomerPickList list;
        // Before any fill, a new list shows the product headings.
        QCOMPARE(list.headings(), (QStringList{"Item ID", "Description", "Spesification"}));
        // An empty table: the headings and no row; nothing to pick.
        list.fillCustomers(t.db(), CustomerPickList::ByPhone, CustomerPickList::Order::FirstColumn);
        // An empty customer table still sets the layout's headings. applyPick then has no row to
        // restore, so the text stays empty.
        QCOMPARE(list.rowCount(), 0);
        QCOMPARE(list.headings(), (QStringList{"Phone", "Code", "Customer Name"}));
        list.applyPick();
        QCOMPARE(list.currentText(), QString());
        // Down arrow opens the list.
        SalesReportBooks::write(t.db());
        // setRows fills the list straight from the given headings and rows; fillCustomers reads
        // and orders the rows itself.
        list.setRows(CustomerPickList::productHeadings(), SalesReportLists::products(t.db()));
        list.show();
        // Key presses need the window mapped, so the test waits for exposure before sending Down.
        QVERIFY(windowExposed(&list));
        list.setFocus();
        QTest::keyClick(&list, Qt::Key_Down);
        // The popup appears asynchronously, so its visibility is polled rather than checked once.
        LUMERAK_TRY_VERIFY(list.view()->isVisible());
        QCOMPARE(list.currentRow(), -1); // opening picks nothing
        // The popup is closed so that none stays open after this test.
        list.hidePopup();
    }

    // Each kind and form: template, query values, titles and parameters, by language.
    void turnoverRequests_data()
    {
        // first selects the first form of each kind, id the Indonesian titles, and sqlHas is a
        // fragment the generated SQL must contain.
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("first");
        QTest::addColumn<QString>("criterion");
        QTest::addColumn<bool>("id");
        QTest::addColumn<QString>("report");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("values");
        QTest::addColumn<QString>("parameters");
        QTest::addColumn<QString>("sqlHas");
        // range is valuesText of the two bound dates; period is the SubJudul for that range in
        // dd/mm/yyyy.
        const QString range = "2024-01-01|2024-01-31";
        const QString period = "Date From 01/01/2024  To 31/01/2024";
        using T = TurnoverReports;
        // The by-date summary drops the customer: only the range is bound, even though a code is
        // given.
        QTest::newRow("by date, summary") << int(T::ByDate) << true << "C.00001 | TOKO-" << false << "LapOmzetByDate" << "Incomes By Date"
                                          << range << "Judul=DATE FROM 01/01/2024  TO 31/01/2024" << "FROM QryOmzetWashByDate";
        QTest::newRow("by date, detail") << int(T::ByDate) << false << "" << false << "LapOmzet2ByDate" << "Incomes By Date"
                                         << range << "Judul=DATE FROM 01/01/2024  TO 31/01/2024" << "CANCELED = FALSE";
        // Indonesian changes the window and report titles here, but the Judul text stays the same.
        // The code is bound before the range.
        QTest::newRow("by date, detail, customer") << int(T::ByDate) << false << "C.00001 | TOKO-" << true << "LapOmzet2ByDate"
                                                   << "Omset Per Tanggal" << "C.00001|" + range
                                                   << "Judul=DATE FROM 01/01/2024  TO 31/01/2024" << "KodeCus = ?";
        // The product summary gives Detail=S and the other form gives D. TIPEHPP=1 follows
        // metodeHpp 1.
        QTest::newRow("by product, summary") << int(T::ByProduct) << true << "" << false << "LapJualRL" << "Incomes By Product Items"
                                             << range << "Judul=SUMMARY INCOMES BY PRODUCT|SubJudul=" + period + "|Detail=S|TIPEHPP=1"
                                             << "FROM QryPenjualanDetail";
        QTest::newRow("by product, detail, item") << int(T::ByProduct) << false << "P1 | KAIN-LEBAR 1M" << true << "LapJualRL"
                                                  << "Omset Per Item Produk" << "P1|" + range
                                                  << "Judul=SUMMARY INCOMES BY PRODUCT|SubJudul=" + period + "|Detail=D|TIPEHPP=1"
                                                  << "KodeBrg = ?";
        // The category summary binds the category code J1 ahead of the two dates.
        QTest::newRow("by category, summary") << int(T::ByCategory) << true << "J1 | BAHAN-" << false << "LapJual1B"
                                              << "Incomes By Product Category" << "J1|" + range
                                              << "Judul=SUMMARY INCOMES BY CATEGORY|SubJudul=" + period << "JenisBrg = ?";
        QTest::newRow("by category, detail") << int(T::ByCategory) << false << "" << true << "LapJualRLRekap"
                                             << "Omset Per Jenis Produk" << range
                                             << "Judul=DETAIL INCOMES BY CATEGORY|SubJudul=" + period + "|Detail=D|TIPEHPP=1"
                                             << "CANCELED = FALSE";
        QTest::newRow("by customer, summary") << int(T::ByCustomer) << true << "C.00002 | BUDI O'NEIL-" << false
                                              << "LapOmsetByCustomer" << "Incomes By Customers" << "C.00002|" + range
                                              << "Judul=SUMMARY INCOMES BY CUSTOMER|SubJudul=" + period << "CANCELED = FALSE";
        QTest::newRow("by customer, detail") << int(T::ByCustomer) << false << "" << true << "LapOmsetByCustomerB"
                                             << "Omset Per Customer" << range
                                             << "Judul=DETAIL INCOMES BY CUSTOMER|SubJudul=" + period << "FROM QryInvoiceSum2";
        // Order status sorted by status binds only the range; sorted by customer, it binds the
        // code first.
        QTest::newRow("order status, by status") << int(T::OrderStatus) << true << "" << true << "LapStatusOrderByStat"
                                                 << "Order Status" << range << "Judul= ORDER STATUS|SubJudul=" + period
                                                 << "TglSO BETWEEN ? AND ? ORDER BY NamaCus, NoSO";
        QTest::newRow("order status, by customer") << int(T::OrderStatus) << false << "C.00001 | TOKO-" << false
                                                   << "LapStatusOrderByCus" << "Order Status" << "C.00001|" + range
                                                   << "Judul= ORDER STATUS|SubJudul=" + period << "ORDER BY NoSO";
        QTest::newRow("free") << int(T::Free) << false << "" << true << "LapFreeDetail" << "Omset Free" << range
                              << "Judul=OMSET FREE|SubJudul=" + period << "Total = 0 AND CANCELED = FALSE";
        // Free with a customer switches to a different query, the one holding MAX(Saldo), and
        // binds the code.
        QTest::newRow("free, customer") << int(T::Free) << true << "C.00001 | TOKO-" << false << "LapFreeDetail" << "Omset Free"
                                        << "C.00001|" + range << "Judul=OMSET FREE|SubJudul=" + period << "MAX(Saldo) AS SALDO";
        // A typed apostrophe is only a value.
        QTest::newRow("apostrophe") << int(T::ByCustomer) << true << "O'NEIL' OR '1'='1" << false << "LapOmsetByCustomer"
                                    << "Incomes By Customers" << "O'NEIL' OR '1'='1|" + range
                                    << "Judul=SUMMARY INCOMES BY CUSTOMER|SubJudul=" + period << "KodeCus = ?";
    }
    void turnoverRequests()
    {
        QFETCH(int, kind);
        QFETCH(bool, first);
        QFETCH(QString, criterion);
        QFETCH(bool, id);
        QFETCH(QString, report);
        QFETCH(QString, title);
        QFETCH(QString, values);
        QFETCH(QString, parameters);
        QFETCH(QString, sqlHas);
        // The choice is built by hand, so request() is checked apart from any screen.
        TurnoverReports::Choice c;
        c.kind = TurnoverReports::Kind(kind);
        c.firstForm = first;
        c.from = QDate(2024, 1, 1);
        c.to = QDate(2024, 1, 31);
        c.criterion = criterion;
        c.formatTanggal = "dd/mm/yyyy";
        c.metodeHpp = 1;
        c.indonesian = id;
        const ReportRequest r = TurnoverReports::request(c);
        QCOMPARE(r.reportName, report);
        QCOMPARE(r.windowTitle, title);
        // The window title and the report title are equal for every turnover kind.
        QCOMPARE(r.reportTitle, title);
        QCOMPARE(valuesText(r), values);
        QCOMPARE(parametersText(r), parameters);
        QVERIFY2(r.sql.contains(sqlHas), qPrintable(r.sql));
        // No customer code text ever appears inside the SQL itself, even when a code is bound.
        QVERIFY(!r.sql.contains(QLatin1String("C.000")));
        // Each placeholder has exactly one bound value. The quoted row has three: the code and two
        // dates.
        QCOMPARE(r.sql.count(QLatin1Char('?')), int(r.values.size()));
    }

    void turnoverPeriodAndCosting()
    {
        using T = TurnoverReports;
        const QDate d(2024, 3, 5);
        // For a single day, by date gives "DATE : d" in upper case and free gives "Date : d". A
        // range gives "Date From … To …" with two blanks before To. mm reads as month here: 5
        // March is 05/03/2024 in dd/mm/yyyy and 03/05/2024 in mm/dd/yyyy.
        QCOMPARE(T::periodText(T::ByDate, d, d, "dd/mm/yyyy"), QStringLiteral("DATE : 05/03/2024"));
        QCOMPARE(T::periodText(T::Free, d, d, "dd/mm/yyyy"), QStringLiteral("Date : 05/03/2024"));
        QCOMPARE(T::periodText(T::ByProduct, d, d.addDays(1), "mm/dd/yyyy"), QStringLiteral("Date From 03/05/2024  To 03/06/2024"));
        T::Choice c;
        c.kind = T::ByProduct;
        c.from = c.to = d;
        // Methods 0, 2 and 3 all give TIPEHPP "2". Parameter 3 is TIPEHPP in the product order
        // Judul, SubJudul, Detail, TIPEHPP.
        for (int metode : {0, 2, 3}) {
            c.metodeHpp = metode;
            QCOMPARE(T::request(c).parameters.at(3).value.toString(), QStringLiteral("2"));
        }
        // Without a code no filter at all, whatever the kind.
        for (int k = T::ByDate; k <= T::Free; ++k) {
            c.kind = T::Kind(k);
            c.criterion = "   ";
            const ReportRequest r = T::request(c);
            // Blanks alone give an empty code, so exactly the two dates are bound.
            QCOMPARE(r.values.size(), 2);
            QVERIFY2(!r.sql.contains(QLatin1String("= ?")), qPrintable(r.sql));
        }
    }


    void cashierRequests_data()
    {
        // summary picks the first form of the un-delivered kind, and cashier marks a cashier
        // session. titles is the window title and the report title joined by '/'.
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("summary");
        QTest::addColumn<QString>("criterion");
        QTest::addColumn<bool>("id");
        QTest::addColumn<bool>("cashier");
        QTest::addColumn<QString>("report");
        QTest::addColumn<QString>("titles");
        QTest::addColumn<QString>("values");
        QTest::addColumn<QString>("parameters");
        const QString range = "2024-01-01|2024-01-31";
        // Receipts by date bind the range twice, then the customer code last when there is one.
        const QString twice = range + "|" + range;
        // TH, BLN and TGL hold the year, month and day of the from date; the ones ending in 2 hold
        // those of the to date.
        const QString dates = "TH=2024|BLN=1|TGL=1|TH2=2024|BLN2=1|TGL2=31";
        using C = CashierReports;
        QTest::newRow("by date") << int(C::ReceiptsByDate) << false << "" << false << false << "LapBKM1Detail"
                                 << "Customer Receipts By Date /Customer Receipts " << twice
                                 << "Judul=DATE FROM 01/01/2024 TO 31/01/2024|" + dates;
        // The padded "C.00001    " is trimmed and appended after both ranges. The Indonesian Judul
        // uses S.D between the dates.
        QTest::newRow("by date, customer, id") << int(C::ReceiptsByDate) << false << "C.00001    | TOKO MAJU" << true << false
                                               << "LapBKM1Detail" << "Customer Receipts By Date /Customer Receipts "
                                               << twice + "|C.00001" << "Judul=TANGGAL : 01/01/2024 S.D 31/01/2024|" + dates;
        // A cashier's Judul names only the from date.
        QTest::newRow("by date, cashier") << int(C::ReceiptsByDate) << false << "" << false << true << "LapBKM1Detail"
                                          << "Customer Receipts By Date /Customer Receipts " << twice
                                          << "Judul=DATE : 01/01/2024|" + dates;
        QTest::newRow("by date, cashier, id") << int(C::ReceiptsByDate) << false << "" << true << true << "LapBKM1Detail"
                                              << "Customer Receipts By Date /Customer Receipts " << twice
                                              << "Judul=TANGAL : 01/01/2024|" + dates;
        // Un-delivered ignores the category, so only the range is bound. Its single TH/BLN/TGL set
        // comes from the to date, which is why TGL is 31.
        QTest::newRow("undelivered, summary") << int(C::Undelivered) << true << "J1 | BAHAN" << false << false << "LAPSTOK"
                                              << "Item UN-DELIVERED /Item UN-DELIVERED " << range
                                              << "Judul=SUMMARY OF ITEM UN-DELIVERED|SubJudul=DATE FROM: 01/01/2024 TO 31/01/2024|TH=2024|BLN=1|TGL=31";
        QTest::newRow("undelivered, detail, id") << int(C::Undelivered) << false << "" << true << false << "LapStokDetail"
                                                 << "Item UN-DELIVERED /Item UN-DELIVERED " << range
                                                 << "Judul=RINCIAN ITEM BELUM TERKIRIM|SubJudul=TANGGAL : 01/01/2024 S.D 31/01/2024|TH=2024|BLN=1|TGL=31";
        QTest::newRow("undelivered, summary, id") << int(C::Undelivered) << true << "" << true << false << "LAPSTOK"
                                                  << "Item UN-DELIVERED /Item UN-DELIVERED " << range
                                                  << "Judul=RINGKASAN ORDER BELUM TERKIRIM|SubJudul=TANGGAL : 01/01/2024 S.D 31/01/2024|TH=2024|BLN=1|TGL=31";
        // The recapitulation puts the code after the range. The cashier flag leaves its Judul
        // unchanged.
        QTest::newRow("recapitulation") << int(C::Recapitulation) << false << "C.00002    | BUDI O'NEIL" << false << true
                                        << "LapBKM1" << "Customer Receipts By Date /Customer Receipts " << range + "|C.00002"
                                        << "Judul=DATE FROM 01/01/2024  TO 31/01/2024";
        // A criterion of blanks only binds no code.
        QTest::newRow("recapitulation, id") << int(C::Recapitulation) << false << "   " << true << false << "LapBKM1"
                                            << "Customer Receipts By Date /Customer Receipts " << range
                                            << "Judul=TANGGAL : 01/01/2024  S.D 31/01/2024";
        // The quoted text is bound as a plain value after the range, and the placeholder count
        // still matches.
        QTest::newRow("apostrophe") << int(C::Recapitulation) << false << "X' OR '1'='1" << false << false << "LapBKM1"
                                    << "Customer Receipts By Date /Customer Receipts " << range + "|X' OR '1'='1"
                                    << "Judul=DATE FROM 01/01/2024  TO 31/01/2024";
    }
    void cashierRequests()
    {
        QFETCH(int, kind);
        QFETCH(bool, summary);
        QFETCH(QString, criterion);
        QFETCH(bool, id);
        QFETCH(bool, cashier);
        QFETCH(QString, report);
        QFETCH(QString, titles);
        QFETCH(QString, values);
        QFETCH(QString, parameters);
        CashierReports::Choice c;
        c.kind = CashierReports::Kind(kind);
        c.summary = summary;
        c.from = QDate(2024, 1, 1);
        c.to = QDate(2024, 1, 31);
        c.criterion = criterion;
        c.formatTanggal = "dd/mm/yyyy";
        c.indonesian = id;
        c.cashier = cashier;
        const ReportRequest r = CashierReports::request(c);
        QCOMPARE(r.reportName, report);
        // Joining both titles with '/' lets one data column check them together.
        QCOMPARE(r.windowTitle + "/" + r.reportTitle, titles);
        QCOMPARE(valuesText(r), values);
        QCOMPARE(parametersText(r), parameters);
        QCOMPARE(r.sql.count(QLatin1Char('?')), int(r.values.size()));
    }

    // The cashier limit: a cashier's receipts by date of today only; the other kinds stay open.
    void cashierLimit_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("cashier");
        QTest::addColumn<int>("fromDaysAgo");
        QTest::addColumn<int>("toDaysAgo");
        QTest::addColumn<bool>("refused");
        using C = CashierReports;
        // Only a cashier asking for receipts by date over any range other than today to today is
        // refused. Yesterday to today is refused as well.
        QTest::newRow("cashier, today") << int(C::ReceiptsByDate) << true << 0 << 0 << false;
        QTest::newRow("cashier, yesterday") << int(C::ReceiptsByDate) << true << 1 << 1 << true;
        QTest::newRow("cashier, two days") << int(C::ReceiptsByDate) << true << 1 << 0 << true;
        QTest::newRow("cashier, undelivered") << int(C::Undelivered) << true << 30 << 1 << false;
        QTest::newRow("cashier, recapitulation") << int(C::Recapitulation) << true << 30 << 1 << false;
        QTest::newRow("not a cashier") << int(C::ReceiptsByDate) << false << 30 << 1 << false;
    }
    void cashierLimit()
    {
        QFETCH(int, kind);
        QFETCH(bool, cashier);
        QFETCH(int, fromDaysAgo);
        QFETCH(int, toDaysAgo);
        QFETCH(bool, refused);
        // A fixed today is passed in, so no row depends on the clock. Yesterday is 2024-03-04.
        const QDate today(2024, 3, 5);
        CashierReports::Choice c;
        c.kind = CashierReports::Kind(kind);
        c.cashier = cashier;
        c.from = today.addDays(-fromDaysAgo);
        c.to = today.addDays(-toDaysAgo);
        QCOMPARE(CashierReports::refusedToCashier(c, today), refused);
    }

    void customerLogRequests_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("criterion");
        QTest::addColumn<bool>("id");
        QTest::addColumn<QString>("report");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("values");
        QTest::addColumn<QString>("parameters");
        QTest::addColumn<bool>("detailSwitch");
        const QString range = "2024-01-01|2024-01-31";
        using L = CustomerLogReports;
        // Aged binds three dates, each twice, counted back from c.today (2024-05-05) by 30, 60 and
        // 90 days: 2024-04-05, 2024-03-06 and 2024-02-05. The range and the criterion play no
        // part.
        const QString ages = "2024-04-05|2024-04-05|2024-03-06|2024-03-06|2024-02-05|2024-02-05";
        // The period names the month of c.today, not the range. Indonesian only turns PERIOD into
        // PERIODE.
        QTest::newRow("aged") << int(L::Aged) << int(L::NoLevel) << "C.00001 | X-" << false << "agging" << "Aged Receivables" << ages
                              << "Judul=AGGING SCHADULE PERIOD : MEI 2024" << false;
        QTest::newRow("aged, id") << int(L::Aged) << int(L::Summary) << "" << true << "agging" << "Aged Receivables" << ages
                                  << "Judul=AGGING SCHADULE PERIODE : MEI 2024" << false;
        // Incomes binds only the range and ignores the criterion.
        QTest::newRow("incomes") << int(L::Incomes) << int(L::NoLevel) << "C.00001 | X-" << false << "LapOmzetCustomer" << "Customer Log"
                                 << range << "Judul=OMSET ALL CUSTOMERS BY VALUES|SubJudul=DATE :  01/01/2024  TO 31/01/2024" << false;
        QTest::newRow("incomes, id") << int(L::Incomes) << int(L::NoLevel) << "" << true << "LapOmzetCustomer" << "Customer Log"
                                     << range << "Judul=OMSET PENJUALAN BERDASARKAN NILAI|SubJudul=TANGGAL :  01/01/2024  S.D 31/01/2024" << false;
        QTest::newRow("sorted") << int(L::IncomesSorted) << int(L::NoLevel) << "" << false << "LapOmzetCustomerSort" << "Omset Customer Sort"
                                << range << "Judul=OMSET ALL CUSTOMERS - SORT BY VALUES|SubJudul=DATE FROM : 01/01/2024  TO 31/01/2024" << false;
        QTest::newRow("sorted, id") << int(L::IncomesSorted) << int(L::NoLevel) << "" << true << "LapOmzetCustomerSort" << "Omset Customer Sort"
                                    << range << "Judul=OMSET PENJUALAN  TERURUT NILAI |SubJudul=TANGGAL :01/01/2024  S.D 31/01/2024" << false;
        // Receivables use LapARCustomer for no level and for summary, LapARDetail for detail with
        // the code after the range, and LapARCustomerList for statement. DETAIL stays empty in all
        // of them.
        QTest::newRow("a/r, no level") << int(L::Receivables) << int(L::NoLevel) << "" << false << "LapARCustomer" << "A/R" << range
                                       << "Judul=ACCOUNT RECEIVABLES|SubJudul=DATE FROM 01/01/2024  TO 31/01/2024|DETAIL=" << false;
        QTest::newRow("a/r, summary, id") << int(L::Receivables) << int(L::Summary) << "" << true << "LapARCustomer" << "A/R" << range
                                          << "Judul=ACCOUNT RECEIVABLES|SubJudul=TANGGAL : 01/01/2024  S.D 31/01/2024|DETAIL=" << false;
        QTest::newRow("a/r, detail, customer") << int(L::Receivables) << int(L::Detail) << "C.00001 | TOKO MAJU-0812 555" << false
                                               << "LapARDetail" << "A/R" << range + "|C.00001"
                                               << "Judul=ACCOUNT RECEIVABLES|SubJudul=DATE FROM 01/01/2024  TO 31/01/2024|DETAIL=" << false;
        QTest::newRow("a/r, statement") << int(L::Receivables) << int(L::Statement) << "  " << true << "LapARCustomerList" << "A/R" << range
                                        << "Judul=STATMENT|SubJudul=TANGGAL : 01/01/2024  S.D 31/01/2024|DETAIL=" << false;
        // Returns bind the code ahead of the range. The summary level gives Detail=S and no extra
        // switch.
        QTest::newRow("returns, summary") << int(L::Returns) << int(L::Summary) << "C.00002 | BUDI O'NEIL-" << false << "LapReturJual2"
                                          << "Sales Returns " << "C.00002|" + range
                                          << "Judul=SALES RETURNS|SubJudul=DATE : 01/01/2024  TO 31/01/2024|Detail=S" << false;
        // For returns, Statement is taken as Detail: Detail=D, and the extra switch is on.
        QTest::newRow("returns, statement is detail, id") << int(L::Returns) << int(L::Statement) << "" << true << "LapReturJual2"
                                                          << "Sales Returns " << range
                                                          << "Judul=RETUR PENJUALAN|SubJudul=TANGGAL : 01/01/2024  S.D 31/01/2024|Detail=D" << true;
        // The code is everything before the first bar, quotes included, and it is bound like any
        // other code.
        QTest::newRow("returns, apostrophe") << int(L::Returns) << int(L::Detail) << "C.1' OR '1'='1 | x" << false << "LapReturJual2"
                                             << "Sales Returns " << "C.1' OR '1'='1|" + range
                                             << "Judul=SALES RETURNS|SubJudul=DATE : 01/01/2024  TO 31/01/2024|Detail=D" << true;
    }
    void customerLogRequests()
    {
        QFETCH(int, kind);
        QFETCH(int, level);
        QFETCH(QString, criterion);
        QFETCH(bool, id);
        QFETCH(QString, report);
        QFETCH(QString, title);
        QFETCH(QString, values);
        QFETCH(QString, parameters);
        QFETCH(bool, detailSwitch);
        CustomerLogReports::Choice c;
        c.kind = CustomerLogReports::Kind(kind);
        c.level = CustomerLogReports::Level(level);
        c.from = QDate(2024, 1, 1);
        c.to = QDate(2024, 1, 31);
        c.criterion = criterion;
        c.formatTanggal = "dd/mm/yyyy";
        c.indonesian = id;
        // A fixed today keeps the aged dates the same whenever the test runs.
        c.today = QDate(2024, 5, 5);
        const ReportRequest r = CustomerLogReports::request(c);
        QCOMPARE(r.reportName, report);
        QCOMPARE(r.windowTitle, title);
        QCOMPARE(r.reportTitle, title);
        QCOMPARE(valuesText(r), values);
        QCOMPARE(parametersText(r), parameters);
        // In these rows extraSwitch is on only for returns printed in detail form.
        QCOMPARE(r.extraSwitch, detailSwitch);
        QCOMPARE(r.sql.count(QLatin1Char('?')), int(r.values.size()));
    }

    void cashierScreen()
    {
        LUMERAK_TEST_DB(t);
        SalesReportBooks::write(t.db());
        PrompterScope prompter;
        Recorder rec;
        // Indonesian, and the rights below remove printing, so the request must carry printRight
        // false.
        AppState::instance().Bahasa = "ID";
        Rights noPrint = Rights::all();
        noPrint.print = false;
        // L12 builds the cashier report screen.
        auto s = open<ChasierReport>(t.db(), "L12", rec, noPrint);
        QVERIFY(s);
        s->show();
        QCOMPARE(s->opLap2->text(), QStringLiteral("Daftar Order Belum Di Kirim ( Un-Deliveried)"));
        QCOMPARE(s->LblJenis->text(), QStringLiteral("Jenis"));
        // Before a kind is chosen, Frame1 shows with Option1 hidden and Option2 checked.
        QVERIFY(s->Frame1->isVisible());
        QVERIFY(!s->Option1->isVisible() && s->Option2->isChecked());
        // Printing with no kind chosen launches nothing.
        s->printButton()->click();
        QCOMPARE(rec.requests.size(), 0); // no kind: nothing

        // Receipts by date: the customers as "code | name" entries.
        s->opLap1->click();
        // The label reads "Customer" even in Indonesian. The entries are a padded code then "|
        // name", unlike the pick list's "code | name-phone".
        QCOMPARE(s->LblJenis->text(), QStringLiteral("Customer"));
        QCOMPARE(s->Combo1->itemText(0), QStringLiteral("C.00001    | TOKO MAJU"));
        shot(s.get(), "ChasierReport-ID");
        QVERIFY(!s->Frame1->isVisible());
        QVERIFY(s->DTPicker2->isVisible());
        // Away from a cashier session, dates can go back to 2000-01-01.
        QCOMPARE(s->DTPicker1->minimumDate(), QDate(2000, 1, 1));
        // Index 1 is C.00002. The reversed range is refused with the PesanTanggal prompt, and
        // nothing is launched.
        s->Combo1->setCurrentIndex(1);
        s->DTPicker1->setDate(QDate(2024, 1, 31));
        s->DTPicker2->setDate(QDate(2024, 1, 1));
        s->printButton()->click();
        QCOMPARE(rec.requests.size(), 0);
        QCOMPARE(prompter->lastText(), AppState::instance().PesanTanggal);
        s->DTPicker1->setDate(QDate(2024, 1, 1));
        s->DTPicker2->setDate(QDate(2024, 1, 31));
        // Once from is not after to, one request goes out. The code is its last value, its
        // language follows Bahasa, and printRight is false from the rights.
        s->printButton()->click();
        QCOMPARE(rec.requests.size(), 1);
        QCOMPARE(rec.requests.last().reportName, QStringLiteral("LapBKM1Detail"));
        QCOMPARE(rec.requests.last().values.last().toString(), QStringLiteral("C.00002"));
        QCOMPARE(rec.requests.last().language, QStringLiteral("ID"));
        QVERIFY(!rec.requests.last().printRight);

        // Un-delivered: the categories, the forms shown, the customer gone.
        s->opLap2->click();
        // Switching to un-delivered refills the combo with categories, clears its text, shows the
        // form options and resets DTPicker1 to today.
        QCOMPARE(s->LblJenis->text(), QStringLiteral("Jenis Produk"));
        QCOMPARE(s->Combo1->itemText(0), QStringLiteral("J1 | BAHAN"));
        QCOMPARE(s->Combo1->currentText(), QString());
        QVERIFY(s->Option1->isVisible());
        QCOMPARE(s->DTPicker1->date(), QDate::currentDate());
        // A category plus the summary option gives LAPSTOK.
        s->Combo1->setCurrentIndex(0);
        s->Option1->click();
        s->printButton()->click();
        QCOMPARE(rec.requests.last().reportName, QStringLiteral("LAPSTOK"));
        QCOMPARE(rec.requests.last().values.size(), 2); // the category takes no part

        // Recapitulation: customers again, no category text left.
        s->opLap3->click();
        // The recapitulation clears the category text, so it is never read as a customer. With
        // nothing picked, only the two dates are bound.
        QCOMPARE(s->Combo1->currentText(), QString());
        QCOMPARE(s->Combo1->itemText(2), QStringLiteral("C.00003    | ANI"));
        s->printButton()->click();
        QCOMPARE(rec.requests.last().reportName, QStringLiteral("LapBKM1"));
        QCOMPARE(rec.requests.last().values.size(), 2);
    }

    void cashierUserScreen()
    {
        LUMERAK_TEST_DB(t);
        SalesReportBooks::write(t.db());
        PrompterScope prompter;
        Recorder rec;
        // SesiCS marks a cashier session; init clears it for the other tests.
        AppState::instance().SesiCS = true;
        auto s = open<ChasierReport>(t.db(), "L12", rec);
        s->show();
        s->opLap1->click();
        const QDate today = QDate::currentDate();
        // By date in a cashier session locks DTPicker1 to today and hides DTPicker2 and its label.
        // The Judul then reads "DATE : " with today's date.
        QCOMPARE(s->DTPicker1->minimumDate(), today);
        QCOMPARE(s->DTPicker1->maximumDate(), today);
        QVERIFY(!s->DTPicker2->isVisible() && !s->Label2->isVisible());
        shot(s.get(), "ChasierReport-cashier-EN");
        s->printButton()->click();
        QCOMPARE(rec.requests.size(), 1);
        QCOMPARE(rec.requests.last().parameters.first().value.toString(),
                 QStringLiteral("DATE : ") + today.toString(QStringLiteral("dd/MM/yyyy")));

        // A window left open since yesterday holds yesterday's date: refused.
        for (QDateEdit *d : {s->DTPicker1, s->DTPicker2}) {
            // The minimum is lowered first so that yesterday lies inside the editor's allowed
            // range.
            d->setMinimumDate(today.addDays(-1));
            d->setDate(today.addDays(-1));
        }
        // The refusal adds no request, shows the access message and leaves the prompt title empty.
        s->printButton()->click();
        QCOMPARE(rec.requests.size(), 1);
        QCOMPARE(prompter->lastText(), QStringLiteral("You did'n have access ..."));
        QCOMPARE(prompter->asked.last().title, QString());

        // The other kinds stay open for any range.
        s->opLap3->click();
        // The recapitulation brings back DTPicker2 and the 2000 floor. A range from 2024-01-01
        // launches, with that date bound first.
        QVERIFY(s->DTPicker2->isVisible());
        QCOMPARE(s->DTPicker1->minimumDate(), QDate(2000, 1, 1));
        s->DTPicker1->setDate(QDate(2024, 1, 1));
        s->printButton()->click();
        QCOMPARE(rec.requests.size(), 2);
        QCOMPARE(rec.requests.last().values.first().toDate(), QDate(2024, 1, 1));

        // Without the view right nothing is launched.
        Rights noView = Rights::all();
        noView.view = false;
        // This screen is never shown, but its clicks still run. rec is shared, so the count stays
        // at 2, and the message differs from the cashier refusal.
        auto blind = open<ChasierReport>(t.db(), "L12", rec, noView);
        blind->opLap3->click();
        blind->printButton()->click();
        QCOMPARE(rec.requests.size(), 2);
        QCOMPARE(prompter->lastText(), QStringLiteral("You do not have access"));
    }

    void customerLogScreen()
    {
        LUMERAK_TEST_DB(t);
        SalesReportBooks::write(t.db());
        PrompterScope prompter;
        Recorder rec;
        // L11 builds the customer log screen.
        auto s = open<CustomerLogReport>(t.db(), "L11", rec);
        QVERIFY(s);
        s->show();
        QCOMPARE(s->opLap4->text(), QStringLiteral("Receivable (A/R)"));
        // At open, the customer frame and Option3 are hidden, while Frame1, Option1 and DTPicker1
        // show.
        QVERIFY(!s->frmCustomer->isVisible() && !s->Option3->isVisible());
        QVERIFY(s->Frame1->isVisible() && s->Option1->isVisible() && s->DTPicker1->isVisible());
        // The list stays empty until a sort option is chosen.
        QCOMPARE(s->Combo1->rowCount(), 0);
        s->printButton()->click();
        QCOMPARE(rec.requests.size(), 0);

        // Aged hides the dates, Frame1 and the customer frame, and prints without any date check.
        s->opLap1->click();
        QVERIFY(!s->DTPicker1->isVisible() && !s->Frame1->isVisible() && !s->frmCustomer->isVisible());
        s->printButton()->click();
        QCOMPARE(rec.requests.last().reportName, QStringLiteral("agging"));

        // Receivables: the customer choice and the statement; no list before a sort option.
        s->DTPicker1->setDate(QDate(2020, 1, 1));
        // Switching to receivables resets DTPicker1 from 2020 to today.
        s->opLap4->click();
        QCOMPARE(s->DTPicker1->date(), QDate::currentDate());
        QVERIFY(s->frmCustomer->isVisible() && s->Option3->isVisible() && s->Combo1->isVisible());
        QCOMPARE(s->Combo1->rowCount(), 0);
        // Every layout lists the customers in code order.
        s->OptionPhone->click();
        // Phone layout lists in code order, so row 0 is C.00001 with its phone first.
        QCOMPARE(s->Combo1->headings(), (QStringList{"Phone", "Code", "Customer Name"}));
        QCOMPARE(s->Combo1->cells(0), (QStringList{"0812 555", "C.00001", "TOKO MAJU"}));
        s->OptionName->click();
        // In name layout, row 1 is C.00002 with an empty phone.
        QCOMPARE(s->Combo1->cells(1), (QStringList{"BUDI O'NEIL", "", "C.00002"}));
        s->Combo1->pick(1);
        QCOMPARE(s->Combo1->currentText(), QStringLiteral("C.00002 | BUDI O'NEIL-"));
        // Option3 picks the statement level.
        s->Option3->click();
        shot(s.get(), "CustomerLogReport-EN");
        // The receivables take no date check: a reversed range still launches.
        s->DTPicker1->setDate(QDate(2024, 1, 2));
        s->DTPicker2->setDate(QDate(2024, 1, 1));
        s->printButton()->click();
        // The statement report binds the picked code last.
        QCOMPARE(rec.requests.last().reportName, QStringLiteral("LapARCustomerList"));
        QCOMPARE(rec.requests.last().values.last().toString(), QStringLiteral("C.00002"));

        // Sales returns: Statement hidden but still marked (read as Detail); the pick kept.
        s->OpLap5->click();
        // Option3 is hidden but stays checked, and it is read as Detail (parameter 2 is "D"). The
        // combo keeps the receivables pick.
        QVERIFY(!s->Option3->isVisible() && s->Option3->isChecked());
        QCOMPARE(s->Combo1->currentText(), QStringLiteral("C.00002 | BUDI O'NEIL-"));
        // Returns do check dates, so this reversed range only brings the prompt.
        s->DTPicker1->setDate(QDate(2024, 1, 2));
        s->DTPicker2->setDate(QDate(2024, 1, 1));
        s->printButton()->click();
        QCOMPARE(prompter->lastText(), AppState::instance().PesanTanggal);
        s->DTPicker1->setDate(QDate(2024, 1, 1));
        s->printButton()->click();
        QCOMPARE(rec.requests.last().reportName, QStringLiteral("LapReturJual2"));
        QCOMPARE(rec.requests.last().parameters.at(2).value.toString(), QStringLiteral("D"));
        // Returns bind the code first, ahead of the dates.
        QCOMPARE(rec.requests.last().values.first().toString(), QStringLiteral("C.00002"));

        // The sales kinds: no customer choice, the dates checked.
        s->opLap2->click();
        // The incomes kind hides the customer frame, and only the range is bound even though the
        // combo still holds C.00002.
        QVERIFY(!s->frmCustomer->isVisible() && !s->Frame1->isVisible() && s->DTPicker1->isVisible());
        s->printButton()->click();
        QCOMPARE(rec.requests.last().reportName, QStringLiteral("LapOmzetCustomer"));
        QCOMPARE(rec.requests.last().values.size(), 2);
    }

    // Captions in order: Label8, opLap1, opLap2, opLap6, opLap3, opLap4, opLap5, Label1, Label2,
    // Label9. Only "ID" exactly gives Indonesian; lower-case "id" falls back to English. Order
    // Status and Omset Free read the same in both.
    void omsetScreenOpens_data()
    {
        QTest::addColumn<QString>("bahasa");
        QTest::addColumn<QStringList>("captions");
        QTest::newRow("english") << "EN" << QStringList{"Report Types", "Incomes By Date", "Incomes By Product Items",
                                                        "Incomes By Product Category", "Incomes By Customers", "Order Status",
                                                        "Omset Free", "From Date", "To Date", "Report Creteria"};
        QTest::newRow("lower-case id is english") << "id" << QStringList{"Report Types", "Incomes By Date", "Incomes By Product Items",
                                                        "Incomes By Product Category", "Incomes By Customers", "Order Status",
                                                        "Omset Free", "From Date", "To Date", "Report Creteria"};
        QTest::newRow("indonesian") << "ID" << QStringList{"Jenis Laporan", "Omset Per Tanggal", "Omset Per Item Produk",
                                                           "Omset Per Jenis Produk", "Omset Per Customer", "Order Status",
                                                           "Omset Free", "Dari Tgl.", "S.d. Tgl.", "Kreteria Laporan"};
    }
    void omsetScreenOpens()
    {
        QFETCH(QString, bahasa);
        QFETCH(QStringList, captions);
        // Bahasa is set before the screen is opened, so the captions checked below follow it.
        AppState::instance().Bahasa = bahasa;
        LUMERAK_TEST_DB(t);
        PrompterScope prompter;
        Recorder rec;
        auto s = open<OmsetReport>(t.db(), "L13", rec);
        QVERIFY(s);
        s->show();
        const QStringList shown{s->Label8->text(), s->opLap1->text(), s->opLap2->text(), s->opLap6->text(), s->opLap3->text(),
                                s->opLap4->text(), s->opLap5->text(), s->Label1->text(), s->Label2->text(), s->Label9->text()};
        QCOMPARE(shown, captions);
        shot(s.get(), "OmsetReport-" + bahasa);
        // No kind is chosen at open. The form options and the customer frame are hidden, and the
        // label shows "Category" over an empty list.
        QVERIFY(!s->chosenKind());
        QVERIFY(!s->Option1->isVisible() && !s->Option2->isVisible());
        QVERIFY(!s->frmOpCustumer->isVisible());
        QVERIFY(s->LblJenis->isVisible());
        QCOMPARE(s->LblJenis->text(), QStringLiteral("Category"));
        QCOMPARE(s->Combo1->rowCount(), 0);
        // DTPicker1 starts at today with a floor of 2000-01-01, and DTPicker2 is capped at today.
        QCOMPARE(s->DTPicker1->date(), QDate::currentDate());
        QCOMPARE(s->DTPicker1->minimumDate(), QDate(2000, 1, 1));
        QCOMPARE(s->DTPicker2->maximumDate(), QDate::currentDate());
        // Print with no kind: nothing at all.
        s->printButton()->click();
        QCOMPARE(rec.requests.size(), 0);
        // Printing without a kind brings no prompt either, unlike a reversed range.
        QCOMPARE(prompter->asked.size(), 0);
    }

    void omsetKindsFillAndClear()
    {
        LUMERAK_TEST_DB(t);
        SalesReportBooks::write(t.db());
        PrompterScope prompter;
        Recorder rec;
        auto s = open<OmsetReport>(t.db(), "L13", rec);
        s->show();

        // By customer: the customers by code, the sort options shown.
        s->DTPicker1->setDate(QDate(2020, 5, 5));
        // By customer resets DTPicker1 to today and lists the customers in Code layout.
        s->opLap3->click();
        QCOMPARE(s->DTPicker1->date(), QDate::currentDate());
        QVERIFY(s->frmOpCustumer->isVisible());
        QVERIFY(s->Option1->isVisible());
        QCOMPARE(s->Option1->text(), QStringLiteral("Summary"));
        QCOMPARE(s->LblJenis->text(), QStringLiteral("Customer"));
        QCOMPARE(s->Combo1->headings(), (QStringList{"Code", "Customer Name", "Phone"}));
        QCOMPARE(s->Combo1->rowCount(), 3);
        // The row is found by code, not position, since the order follows the layout.
        s->Combo1->pick(rowOf(s->Combo1, "C.00001"));
        QCOMPARE(s->Combo1->currentText(), QStringLiteral("C.00001 | TOKO MAJU-0812 555"));
        shot(s.get(), "OmsetReport-by-customer");

        // By Name: the list in name order, the picked customer dropped.
        s->OptionName->click();
        // Changing the layout refills the list and drops the earlier pick.
        QCOMPARE(s->Combo1->headings(), (QStringList{"Customer Name", "Phone", "Code"}));
        QCOMPARE(s->Combo1->cells(0).at(0), QStringLiteral("ANI"));
        QCOMPARE(s->Combo1->currentText(), QString());
        s->Combo1->pick(rowOf(s->Combo1, "C.00002"));
        QCOMPARE(s->Combo1->currentText(), QStringLiteral("C.00002 | BUDI O'NEIL-"));

        // The by-date and free kinds keep the customer (list hidden) and apply it.
        s->DTPicker1->setDate(QDate(2024, 1, 1));
        s->opLap1->click();
        QCOMPARE(s->DTPicker1->date(), QDate(2024, 1, 1)); // the by-date kind keeps the dates
        QVERIFY(!s->Combo1->isVisible() && !s->LblJenis->isVisible() && !s->frmOpCustumer->isVisible());
        QCOMPARE(s->Combo1->currentText(), QStringLiteral("C.00002 | BUDI O'NEIL-"));
        // By date prints its detail report with the kept customer's code as the first value.
        s->printButton()->click();
        QCOMPARE(rec.requests.last().reportName, QStringLiteral("LapOmzet2ByDate"));
        QCOMPARE(rec.requests.last().values.first().toString(), QStringLiteral("C.00002"));
        // Free also binds the kept customer and hides the form options.
        s->opLap5->click();
        QVERIFY(!s->Option1->isVisible());
        s->printButton()->click();
        QCOMPARE(rec.requests.last().reportName, QStringLiteral("LapFreeDetail"));
        QCOMPARE(rec.requests.last().values.first().toString(), QStringLiteral("C.00002"));

        // A product kind: the customer's text goes with the customer rows.
        s->opLap2->click();
        // The product kind clears the customer text, so it is never read as a product code. P2 has
        // an empty specification.
        QCOMPARE(s->LblJenis->text(), QStringLiteral("Item"));
        QCOMPARE(s->Combo1->headings(), (QStringList{"Code", "Product Name", "Spesification"}));
        QCOMPARE(s->Combo1->currentText(), QString());
        QCOMPARE(s->Combo1->cells(1), (QStringList{"P2", "GUNTING", ""}));
        s->Combo1->pick(0);
        QCOMPARE(s->Combo1->currentText(), QStringLiteral("P1 | KAIN-LEBAR 1M"));
        // The same kind again reads the products again and keeps the text.
        t.db().exec("INSERT INTO Produk (KodeBrg, NamaBrg) VALUES ('P3', 'BENANG')");
        // Leaving and re-choosing products reads the table again (three rows with P3) and keeps
        // the product text.
        s->opLap1->click();
        s->opLap2->click();
        QCOMPARE(s->Combo1->rowCount(), 3);
        QCOMPARE(s->Combo1->currentText(), QStringLiteral("P1 | KAIN-LEBAR 1M"));
        s->printButton()->click();
        QCOMPARE(rec.requests.last().values.first().toString(), QStringLiteral("P1"));
        // ...and a product code is never taken for a customer by the by-date kind.
        s->opLap1->click();
        // By date only binds customers, so the product text leaves just the two dates.
        s->printButton()->click();
        QCOMPARE(rec.requests.last().values.size(), 2);

        // Categories: their own list, two columns and an empty third heading.
        s->opLap6->click();
        // Categories get their own two-column list with an empty third heading, and the product
        // text is cleared.
        QCOMPARE(s->LblJenis->text(), QStringLiteral("Category"));
        QCOMPARE(s->Combo1->headings(), (QStringList{"Code", "Category", ""}));
        QCOMPARE(s->Combo1->currentText(), QString());
        s->Combo1->pick(0);
        QCOMPARE(s->Combo1->currentText(), QStringLiteral("J1 | BAHAN-"));

        // Order status: customers again, no sort options, its own form captions.
        s->opLap4->click();
        // Order status hides the sort frame, renames the options, clears the text and lists in
        // Code layout even though OptionName is checked. Option2 gives the by-customer report, and
        // clicking Option1 gives the by-status one.
        QVERIFY(!s->frmOpCustumer->isVisible());
        QCOMPARE(s->Option1->text(), QStringLiteral("Sort By Status"));
        QCOMPARE(s->Option2->text(), QStringLiteral("Sort By Customer"));
        QCOMPARE(s->Combo1->currentText(), QString());
        QCOMPARE(s->Combo1->headings(), (QStringList{"Code", "Customer Name", "Phone"}));
        s->printButton()->click();
        QCOMPARE(rec.requests.last().reportName, QStringLiteral("LapStatusOrderByCus"));
        s->Option1->click();
        s->printButton()->click();
        QCOMPARE(rec.requests.last().reportName, QStringLiteral("LapStatusOrderByStat"));

        // By customer again while By Name is chosen: the list in that layout.
        s->opLap3->click();
        // OptionName stays checked across kinds, so by customer refills in name layout.
        QVERIFY(s->OptionName->isChecked());
        QCOMPARE(s->Combo1->headings(), (QStringList{"Customer Name", "Phone", "Code"}));
        s->Combo1->pick(rowOf(s->Combo1, "C.00001"));
        QCOMPARE(ReportChoice::codeOf(s->Combo1->currentText()), QStringLiteral("C.00001"));
    }

    void omsetDatesAndRights()
    {
        LUMERAK_TEST_DB(t);
        SalesReportBooks::write(t.db());
        PrompterScope prompter;
        Recorder rec;
        // The address line feeds judul[1], which carries a trailing blank.
        AppState::instance().HeaderAlamat1 = "JL. MERDEKA 1";
        Rights noPrint = Rights::all();
        noPrint.print = false;
        auto s = open<OmsetReport>(t.db(), "L13", rec, noPrint);
        s->show();
        // Products with 31 to 30 January is a reversed range, so it is refused with the
        // PesanTanggal prompt.
        s->opLap2->click();
        s->DTPicker1->setDate(QDate(2024, 1, 31));
        s->DTPicker2->setDate(QDate(2024, 1, 30));
        s->printButton()->click();
        QCOMPARE(rec.requests.size(), 0);
        QCOMPARE(prompter->lastText(), AppState::instance().PesanTanggal);
        // A one-day range uses the single-date SubJudul, "Date : 31/01/2024". The form printed is
        // the detail one.
        s->DTPicker2->setDate(QDate(2024, 1, 31));
        s->printButton()->click();
        QCOMPARE(rec.requests.size(), 1);
        const ReportRequest &r = rec.requests.last();
        QCOMPARE(r.reportName, QStringLiteral("LapJualRL"));
        QCOMPARE(parametersText(r), QStringLiteral("Judul=SUMMARY INCOMES BY PRODUCT|SubJudul=Date : 31/01/2024|Detail=D|TIPEHPP=1"));
        QVERIFY(!r.printRight);
        // judul holds the header lines: the company name first, then the address.
        QCOMPARE(r.judul[0], QStringLiteral("PT LUMERAK"));
        QCOMPARE(r.judul[1], QStringLiteral("JL. MERDEKA 1 "));
        QCOMPARE(r.language, QStringLiteral("EN"));

        // With the print right the preview may print.
        auto full = open<OmsetReport>(t.db(), "L13", rec);
        full->opLap5->click();
        full->printButton()->click();
        QVERIFY(rec.requests.last().printRight);

        // Without the view right nothing is launched.
        Rights noView = Rights::all();
        noView.view = false;
        // The count is taken first because rec is shared with the earlier screens.
        const int before = rec.requests.size();
        auto blind = open<OmsetReport>(t.db(), "L13", rec, noView);
        blind->opLap5->click();
        blind->printButton()->click();
        QCOMPARE(rec.requests.size(), before);
        QCOMPARE(prompter->lastText(), QStringLiteral("You do not have access"));
    }
};

// QTEST_MAIN supplies main with the application object these widget tests need. The moc include
// follows because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestSalesReportScreens)
#include "tst_salesreportscreens.moc"
