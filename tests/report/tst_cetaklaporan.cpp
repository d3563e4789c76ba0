// LUMERAK_BOTH_ENGINES
// A report launch read back from its PDF: the four company header lines, the
// rows of the caller's query, a subtotal per group and a grand total, the
// template of the user's language, a preview that cannot print without the
// print right, and a preview whose own Print prints what Export PDF writes.
#include "report/CetakLaporan.h"
#include "report/ReportDocument.h"
#include "core/RowInserts.h"
#include "core/UnitOfWork.h"
#include "ledger/InventoryReports.h"
#include "ledger/JournalReport.h"
#include "sales/Billing.h"
#include "report/ReportError.h"
#include "core/AppPaths.h"
#include "core/AppState.h"
#include "tests/support/ModalAnswer.h"
#include "tests/support/PdfText.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestDatabase.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolBar>
#include <QToolButton>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPicture>
#include <QPrintPreviewDialog>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrintPreviewWidget>
#include <QScreen>
#include <QRegularExpression>
#include <QScopeGuard>
#include "report/GroupSections.h"
#include "report/ReportRenderer.h"
#include "report/ReportRows.h"
#include "report/ReportTemplate.h"
#include "report/RowSections.h"
#include <QtTest>

#include <unistd.h>

using namespace lumerak;
using namespace lumerak::test;

namespace {

void addBranch(Db &db, const QString &company, const QString &code, const QString &name, const QString &city)
{
    db.exec("INSERT INTO Cabang (KodeCabang, NamaCabang, AlamatCabang1, AlamatCabang2, KotaCabang, KodePosCabang, "
            "NoTelpCabang, FaxCabang, EmailCabang, KodePerusahaan) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {code, name, "Jl. Gajah Mada 12", "", city, "40111", "022-4201", "022-4202", "cabang@example.com", company});
}

void addBank(Db &db, const QString &id, const QString &name, const QString &kind, double balance)
{
    db.exec("INSERT INTO Bank (RekID, NamaBank, JenisRek, SaldoAkhir) VALUES (?, ?, ?, ?)", {id, name, kind, balance});
}

void writeFile(const QString &path, const QByteArray &text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly), qPrintable(path));
    f.write(text);
}

// A month of stock movements: `each` per product, written day by day across
// the products (the order a stock card's rows are recorded in), each
// product's running stock beside them.
void stockMoves(Db &db, int products, int each)
{
    QList<QVariantList> rows;
    for (int m = 0; m < each; ++m)
        for (int p = 0; p < products; ++p) {
            const bool in = m % 3 == 0;
            rows.append({QStringLiteral("J"), QStringLiteral("REF-%1-%2").arg(p).arg(m), QDate(2024, 2, 1 + m % 28),
                         QStringLiteral("Movement %1 of product %2").arg(m).arg(p),
                         QStringLiteral("P%1").arg(p, 3, 10, QLatin1Char('0')), QStringLiteral("PRODUCT %1").arg(p),
                         QStringLiteral("J1"), QStringLiteral("PCS"), 1.0, in ? 6.0 : 0.0, in ? 6.0 : 0.0, in ? 0.0 : 2.0,
                         double(100 + (m / 3) * 2 + (in ? 6 : 4))});
        }
    UnitOfWork unit(db);
    RowInserts::write(unit,
                      QStringLiteral("INSERT INTO Persediaan (NoJurnal, NoRef, Tanggal, Memo, KodeBrg, NamaBrg, JenisBrg, "
                                     "Satuan, Pecahan, Qty1, QtySisa, Qty2, Saldo) VALUES "),
                      QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"), rows);
    unit.commit();
}

// The moment the requests below are printed at: two renders of one request
// print the same pages, whatever the clock says in between.
const QDateTime printedMoment(QDate(2024, 3, 1), QTime(9, 5));

ReportRequest stockCardRequest()
{
    ReportRequest r = InventoryReports::stockCard(QDate(2024, 2, 1), QDate(2024, 2, 29), QStringLiteral("dd/MM/yyyy"), false);
    r.language = QStringLiteral("EN");
    r.printRight = true;
    r.judul = ReportRequest::headerLines("PT Sumber Makmur", "Jl. Asia Afrika 8", "Lt. 3", "Bandung", "40112",
                                        "Phone. 022-555", "Fax. 022-556");
    r.printedAt = printedMoment;
    return r;
}

// A page played into an image, to compare two layouts of it.
QImage pageImage(ReportDocument &doc, QPagedPaintDevice &device, int page)
{
    QPicture picture;
    QPainter painter(&picture);
    doc.paintPage(painter, page);
    painter.end();
    QImage image(device.width() / 8, device.height() / 8, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter onImage(&image);
    onImage.scale(1 / 8.0, 1 / 8.0);
    picture.play(&onImage);
    onImage.end();
    return image;
}

ReportRequest branchRequest(const QString &language)
{
    ReportRequest r;
    r.reportName = "Cabang";
    r.sql = "SELECT * FROM Cabang ORDER BY KodeCabang";
    r.windowTitle = "Company Branch";
    r.language = language;
    r.judul = ReportRequest::headerLines("PT Sumber Makmur", "Jl. Asia Afrika 8", "Lt. 3", "Bandung", "40112",
                                        "Phone. 022-555", "Fax. 022-556");
    r.printedAt = printedMoment;
    return r;
}

// What an open preview prints to a PDF, its pages asked for as the
// preview's own Print asks for them; 0 keeps the printer's resolution.
void printPreviewTo(QPrintPreviewDialog *dlg, const QString &path, int resolution = 0)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(QPageSize(QPageSize::A4));
    if (resolution > 0)
        printer.setResolution(resolution);
    emit dlg->paintRequested(&printer);
}

// The print dialog answered with a file: "Print to File (PDF)" picked among
// the printers, the file's name typed, Print clicked.
void printToFile(QPrintDialog *dialog, const QString &path)
{
    auto *printers = dialog->findChild<QComboBox *>(QStringLiteral("printers"));
    auto *file = dialog->findChild<QLineEdit *>(QStringLiteral("filename"));
    auto *buttons = dialog->findChild<QDialogButtonBox *>();
    const int toFile = printers ? printers->findText(QCoreApplication::translate("QPrintDialog", "Print to File (PDF)")) : -1;
    if (toFile < 0 || !file || !buttons || !buttons->button(QDialogButtonBox::Ok)) {
        qWarning("The print dialog offers no print to a file");
        dialog->reject();
        return;
    }
    printers->setCurrentIndex(toFile);
    file->setText(path);
    buttons->button(QDialogButtonBox::Ok)->click();
}

// A preview command as the user gives it: its button on the preview's
// toolbar clicked, or, where the toolbar is too narrow to show the button,
// the command taken from the toolbar's overflow. False when it is not there.
bool givePreviewCommand(QPrintPreviewDialog *dlg, const char *command)
{
    QAction *action = dlg->findChild<QAction *>(QLatin1String(command));
    auto *bar = dlg->findChild<QToolBar *>();
    if (!action || !bar || !action->isEnabled() || !action->isVisible() || !bar->actions().contains(action))
        return false;
    auto *button = qobject_cast<QToolButton *>(bar->widgetForAction(action));
    if (button && button->isVisible())
        QTest::mouseClick(button, Qt::LeftButton);
    else
        action->trigger();
    return true;
}

// A PDF's text page by page, blanks squeezed.
QStringList pdfPages(const QString &path)
{
    QString error;
    const QString text = pdfText(path, &error);
    if (text.isEmpty())
        qWarning() << path << error;
    // Every page ends with a form feed: a blank page is an empty one.
    QStringList pages = squeezed(text).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// A memo about as wide as the journal list's memo column, a few letters more
// or less from one line to the next: some wrap, some just fit, and where a
// memo wraps depends on the width each letter is given.
QString memoNearTheEdge(int journal, int line)
{
    static const QStringList words{"paid", "Toko", "Sumber", "Makmur", "invoice", "il", "WM", "freight",
                                   "Bandung", "deposit", "1/2", "Jl.", "Asia", "Afrika", "lit", "MMW"};
    QString memo = QStringLiteral("Line %1 of JU-%2").arg(line).arg(journal, 3, 10, QLatin1Char('0'));
    const int letters = 52 + (journal * 7 + line * 3) % 17;
    for (int w = journal * 5 + line; memo.size() < letters; w += 3 + line)
        memo += QLatin1Char(' ') + words.at(w % words.size());
    return memo;
}

// Sixty journals of four lines in January: a journal list of a few pages;
// with `wrappingMemos` each line's memo about as wide as its column.
ReportRequest journalListRequest(Db &db, bool wrappingMemos = false)
{
    QList<QVariantList> rows;
    for (int j = 1; j <= 60; ++j)
        for (int l = 0; l < 4; ++l) {
            const QString id = QStringLiteral("JU-%1").arg(j, 3, 10, QLatin1Char('0'));
            rows.append({id, QDate(2024, 1, 1 + j % 28), QStringLiteral("REF-%1").arg(j),
                         QString::number(1110 + l * 10), QStringLiteral("ACCOUNT %1").arg(l), 100.25 * (1 + l / 2),
                         QLatin1String(l % 2 ? "C" : "D"), true, QStringLiteral("01"), QStringLiteral("2024"),
                         QStringLiteral("012024"),
                         wrappingMemos ? memoNearTheEdge(j, l) : QStringLiteral("Line %1 of %2").arg(l).arg(id)});
        }
    UnitOfWork unit(db);
    RowInserts::write(unit,
                      QStringLiteral("INSERT INTO Jurnal (JurnalID, TglJurnal, NoRef, KodeAcc, NamaAcc, Jumlah, DK, "
                                     "Posting, Bulan, Tahun, Periode, Memo) VALUES "),
                      QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"), rows);
    unit.commit();
    JournalReport::Choice c;
    c.from = QDate(2024, 1, 1);
    c.to = QDate(2024, 1, 31);
    c.formatTanggal = QStringLiteral("dd/mm/yyyy");
    return JournalReport::request(c, false);
}

// A sales invoice of twelve lines for a customer, printed as its window prints it.
ReportRequest invoicePrintRequest(Db &db)
{
    db.exec("INSERT INTO Customer (KodeCus, NamaCus, Alamat_1, Kota, Telp) VALUES ('C001', 'TOKO MAJU', "
            "'Jl. Braga 5', 'Bandung', '022-777')");
    db.exec("INSERT INTO Invoice (NoInvoice, TglInvoice, TglJtp, KodeCus, Bruto, Netto, PPN, nPPN, Total, Saldo, "
            "Terbilang, KodePerusahaan, KodeCabang) VALUES ('01.24.00001', ?, ?, 'C001', 7800, 7800, 780, 10, 8580, "
            "8580, 'eight thousand five hundred eighty', '001', '01')",
            {QDate(2024, 6, 1), QDate(2024, 6, 8)});
    for (int i = 1; i <= 12; ++i)
        db.exec("INSERT INTO InvoiceDetail (NoInvoice, KodeBrg, Diskripsi, Qty, Satuan, Harga, Qty2, Bruto, Disc, Total, "
                "NoUrutNota, ItemKe, ItemTotal) VALUES ('01.24.00001', ?, ?, ?, 'PCS', 100, 1, ?, 0, ?, ?, ?, 12)",
                {QStringLiteral("A%1").arg(i), QStringLiteral("Shirt %1").arg(i), double(i), 100.0 * i, 100.0 * i, i, i});
    return Billing::printRequest(QStringLiteral("01.24.00001"), false, true);
}

// The line of a page's text that tells when it was printed.
QString footerLine(const QString &page)
{
    const qsizetype at = page.indexOf(QLatin1String("Printed "));
    return at < 0 ? QStringLiteral("(none)") : page.mid(at).section(QLatin1Char('\n'), 0, 0);
}

// What a page's footer says of the moment it was printed at.
QString printedText(const QDateTime &at)
{
    return QStringLiteral("Printed %1 %2").arg(AppState::instance().formatDate(at.date()), at.toString("HH:mm"));
}


// A template's twin that the program must leave to the engine: each group
// section gets an inverted section on a name no context has ({{^twin}}{{/twin}}),
// which prints nothing and leaves a line of tags a line of tags.
ReportTemplate engineTwin(ReportTemplate t)
{
    auto twin = [](QString &text) { text.replace("{{#groups}}{{> ", "{{#groups}}{{^twin}}{{/twin}}{{> "); };
    twin(t.body);
    for (QString &p : t.partials)
        twin(p);
    return t;
}

bool programFillsGroups(const ReportTemplate &t)
{
    QString body = t.body;
    QMap<QString, QString> partials = t.partials;
    return GroupSections().take(body, partials);
}

// Rows for a layout: every field it names, texts with & < > / ' " in them, amounts
// with a zero and a negative one. The first level has a group with an empty
// key (a Null and an empty text), one of three rows and one of a single row;
// a second level, where there is one, has a group alone in its parent.
ReportRows layoutRows(const ReportDescription &d, int count)
{
    using Format = ReportDescription::Format;
    QStringList names;
    auto add = [&](const QString &n) {
        if (!n.isEmpty() && !names.contains(n))
            names << n;
    };
    QStringList numeric;
    for (const auto &c : d.columns) {
        for (const QString &f : c.fields)
            add(f);
        add(c.runningAdd);
        add(c.runningSubtract);
        numeric << c.runningAdd << c.runningSubtract;
    }
    for (const auto &g : d.groups) {
        add(g.field);
        for (const QString &h : g.headerFields)
            add(h);
    }
    for (const auto &t : d.totals) {
        add(t.field);
        numeric << t.field;
    }
    for (const auto &f : d.fields)
        add(f.field);
    ReportRows rows(names);
    const int keys[][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 1}, {1, 2}, {2, 1}};
    const double amounts[] = {1234.5, 0, -50.1, 2000000.25, 7, 0.05};
    for (int r = 0; r < count; ++r) {
        QVariantList values;
        for (const QString &n : names) {
            int level = -1;
            for (int l = 0; l < d.groups.size(); ++l)
                if (d.groups.at(l).field == n)
                    level = l;
            const int key = level < 0 ? 0 : keys[r % 6][qMin(level, 1)] + (level > 1 ? level : 0);
            Format f = d.formatOf(n);
            if (f == Format::Auto && numeric.contains(n))
                f = Format::Number;
            if (level >= 0 && key == 0) {
                values << (r % 2 ? QVariant(QString()) : QVariant());
            } else if (level >= 0) {
                values << (f == Format::Date ? QVariant(QDate(2024, 2, key))
                           : f == Format::Number || f == Format::Integer ? QVariant(key * 10.5)
                                                                          : QVariant(QStringLiteral("K & <%1>/x").arg(key)));
            } else if (f == Format::Number) {
                values << amounts[r % 6];
            } else if (f == Format::Integer) {
                values << r * 3;
            } else if (f == Format::Date) {
                values << QDate(2024, 2, 1 + r);
            } else {
                values << QStringLiteral("%1 %2 & <b>/'q\"").arg(n).arg(keys[r % 6][0]);
            }
        }
        rows.append(values);
    }
    return rows;
}

// A request that gives every parameter a layout names.
ReportRequest layoutRequest(const ReportDescription &d, const QString &language)
{
    ReportRequest r = branchRequest(language);
    for (const auto &c : d.columns)
        if (c.running())
            r.parameters.append({c.runningStart, 1000.25});
    if (!d.titleParameter.isEmpty())
        r.parameters.append({d.titleParameter, "Title & <x>"});
    for (const QString &p : d.periodParameters)
        r.parameters.append({p, "1 - 29 February 2024 /x"});
    for (const auto &p : d.parameters)
        r.parameters.append({p.field, "5"});
    return r;
}

} // namespace

class TestCetakLaporan : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_out;

    QString render(Db &db, const ReportRequest &r, int *pages = nullptr)
    {
        const QString path = m_out.filePath(QUuid::createUuid().toString(QUuid::WithoutBraces) + ".pdf");
        const int n = CetakLaporan::renderToPdf(db, r, path);
        if (pages)
            *pages = n;
        QString error;
        const QString text = pdfText(path, &error);
        if (text.isEmpty())
            qWarning() << error;
        return squeezed(text);
    }

private slots:
    void branchListInEachLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("English") << "EN"
            << QStringList{"Company Branch", "Code Branch Name Address Phone Fax Email", "Company 01",
                           "Branches of company 01: 2", "Company 02", "Branches of company 02: 1",
                           "Branches in all: 3", "Page 1 of 1"};
        QTest::newRow("Indonesian") << "ID"
            << QStringList{"Daftar Cabang Perusahaan", "Kode Nama Cabang Alamat Telepon Fax Email",
                           "Perusahaan 01", "Jumlah cabang perusahaan 01: 2", "Jumlah cabang perusahaan 02: 1",
                           "Jumlah seluruh cabang: 3", "Halaman 1 dari 1"};
    }
    void branchListInEachLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, expected);
        LUMERAK_TEST_DB(t);
        // Company 02's branch comes first in the query's order; the report
        // still gathers each company's branches under that company.
        addBranch(t.db(), "02", "01", "Cabang Surabaya", "Surabaya");
        addBranch(t.db(), "01", "02", "Cabang Bandung", "Bandung");
        addBranch(t.db(), "01", "03", "Cabang O'Hara", "Medan");

        int pages = 0;
        const QString text = render(t.db(), branchRequest(language), &pages);
        QCOMPARE(pages, 1);
        for (const QString &line : {QString("PT Sumber Makmur"), QString("Jl. Asia Afrika 8 Lt. 3"),
                                    QString("Bandung 40112"), QString("Phone. 022-555 Fax. 022-556")})
            QVERIFY2(text.contains(line), qPrintable(line + "\n---\n" + text));
        for (const QString &line : expected)
            QVERIFY2(text.contains(line), qPrintable(line + "\n---\n" + text));
        QVERIFY2(text.contains("02 Cabang Bandung Jl. Gajah Mada 12 Bandung 40111 022-4201 022-4202 cabang@example.com"),
                 qPrintable(text));
        QVERIFY(text.contains("03 Cabang O'Hara"));
        // Company 01 before company 02, its branches in code order.
        QVERIFY(text.indexOf("Cabang Bandung") < text.indexOf("Cabang O'Hara"));
        QVERIFY(text.indexOf("Cabang O'Hara") < text.indexOf("Cabang Surabaya"));
        QCOMPARE(text.contains("Branches in all"), language == "EN");
    }

    // A launch takes the header lines and the language of the signed-in state.
    void defaultsFromTheSignedInState()
    {
        LUMERAK_TEST_DB(t);
        addBranch(t.db(), "01", "01", "Pusat", "Jakarta");
        AppState &s = AppState::instance();
        s.Bahasa = "ID";
        s.FolderReport = AppPaths::reportRoot() + "/ID";
        s.HeaderNamaPerusahaan = "CV Dua'Saudara; Tbk";
        s.HeaderAlamat1 = "Jl. Braga 1";
        s.HeaderAlamat2 = "Lt. 2";
        s.HeaderKota = "Bandung";
        s.HeaderZip = "40111";
        s.HeaderPhone = "Phone. 022-1";
        s.HeaderFax = "";
        ReportRequest r = CetakLaporan::defaultsFor(s, false);
        s.reset();
        QCOMPARE(r.judul[0], QString("CV Dua'Saudara; Tbk"));
        QCOMPARE(r.judul[1], QString("Jl. Braga 1 Lt. 2"));
        QCOMPARE(r.judul[2], QString("Bandung 40111"));
        QCOMPARE(r.judul[3], QString("Phone. 022-1 "));
        QVERIFY(!r.printRight);
        r.reportName = "Cabang";
        r.sql = "SELECT * FROM Cabang";
        const QString text = render(t.db(), r);
        QVERIFY2(text.contains("CV Dua'Saudara; Tbk"), qPrintable(text));
        QVERIFY(text.contains("Daftar Cabang Perusahaan"));
    }

    void emptyBranchListStillPrintsItsHeader()
    {
        LUMERAK_TEST_DB(t);
        const QString text = render(t.db(), branchRequest("EN"));
        QVERIFY(text.contains("PT Sumber Makmur"));
        QVERIFY(text.contains("No branch has been recorded."));
        QVERIFY(text.contains("Branches in all: 0"));
    }

    // Header lines and parameters are data: quotes, semicolons and markup print as typed.
    void headerAndParametersPrintUnchanged()
    {
        LUMERAK_TEST_DB(t);
        addBranch(t.db(), "01", "01", "Pusat", "Jakarta");
        writeFile(AppPaths::programDir() + "/Report/Saldo.mustache",
                  "<p>Opening {{params.SaldoAwal}} / {{params.Judul}}</p>{{> _table}}");
        ReportRequest r = branchRequest("EN");
        r.reportName = "Saldo";
        r.judul = ReportRequest::headerLines("PT \"Maju\"; O'Brien & <Sons>", "Jl. 'A'; 5", "", "Kota;", "1'2",
                                             "Phone. 1;2", "");
        r.parameters = {{"SaldoAwal", "1500;True"}, {"Judul", "Laporan 'Bulan' <Mei>"}};
        const QString text = render(t.db(), r);
        QVERIFY2(text.contains("PT \"Maju\"; O'Brien & <Sons>"), qPrintable(text));
        QVERIFY(text.contains("Jl. 'A'; 5"));
        QVERIFY(text.contains("Kota; 1'2"));
        QVERIFY(text.contains("Phone. 1;2"));
        QVERIFY2(text.contains("Opening 1500;True / Laporan 'Bulan' <Mei>"), qPrintable(text));
    }

    // A template is read once for the process, yet a print always follows its
    // files: a body rewritten (even to the same length), a partial of its own
    // added, the file removed.
    void keptTemplateFollowsItsFiles()
    {
        LUMERAK_TEST_DB(t);
        addBranch(t.db(), "01", "01", "Pusat", "Jakarta");
        const QString body = AppPaths::programDir() + "/Report/Disimpan.mustache";
        writeFile(body, "<p>Version one</p>{{> _table}}");
        ReportRequest r = branchRequest("EN");
        r.reportName = "Disimpan";
        QVERIFY(render(t.db(), r).contains("Version one"));
        QVERIFY(render(t.db(), r).contains("Version one"));
        writeFile(body, "<p>Version two</p>{{> _table}}");
        QString text = render(t.db(), r);
        QVERIFY2(text.contains("Version two") && !text.contains("Version one"), qPrintable(text));
        writeFile(body, "<p>Version three, longer</p>{{> _disimpan}}");
        writeFile(AppPaths::programDir() + "/Report/_disimpan.mustache", "<p>Own partial</p>{{> _table}}");
        text = render(t.db(), r);
        QVERIFY2(text.contains("Version three, longer") && text.contains("Own partial"), qPrintable(text));
        QVERIFY(QFile::remove(body));
        QVERIFY(QFile::remove(AppPaths::programDir() + "/Report/_disimpan.mustache"));
        try {
            render(t.db(), r);
            QFAIL("a removed template was printed");
        } catch (const ReportError &e) {
            QVERIFY2(e.text().contains("was not found"), qPrintable(e.text()));
        }
    }

    // The module groups the rows, adds each group's subtotal and the grand
    // total, and prints amounts as "#,##0.#0"; the values of the query are bound.
    void groupsSubtotalsAndGrandTotal()
    {
        LUMERAK_TEST_DB(t);
        addBank(t.db(), "001", "Kas Besar", "CASH", 1234.5);
        addBank(t.db(), "002", "Bank Mandiri", "BANK", 2000000.25);
        addBank(t.db(), "003", "Kas Kecil", "CASH", 100);
        addBank(t.db(), "004", "Bank BCA", "BANK", -50.1);
        addBank(t.db(), "005", "Bank Lain", "BANK", 999); // left out by the bound filter
        writeFile(AppPaths::programDir() + "/Report/KasBank.mustache", "{{> _table}}");
        writeFile(AppPaths::programDir() + "/Report/KasBank.json", R"({
            "title": "Cash and Bank",
            "columns": [ {"field": "RekID", "caption": "Acc", "width": 10},
                         {"field": "NamaBank", "caption": "Name", "width": 50},
                         {"field": "SaldoAkhir", "caption": "Balance", "width": 40, "format": "number"} ],
            "groups": [ {"field": "JenisRek", "caption": "Kind", "footer": "Total"} ],
            "totals": [ {"field": "SaldoAkhir", "kind": "sum"} ],
            "grandTotal": "Grand Total" })");
        ReportRequest r = branchRequest("EN");
        r.reportName = "KasBank";
        r.sql = "SELECT RekID, NamaBank, JenisRek, SaldoAkhir FROM Bank WHERE RekID <> ? ORDER BY RekID";
        r.values = {"005"};
        const QString text = render(t.db(), r);
        QVERIFY2(text.contains("Cash and Bank"), qPrintable(text));
        QVERIFY(text.contains("Kind BANK"));
        QVERIFY(text.contains("002 Bank Mandiri 2,000,000.25"));
        QVERIFY(text.contains("004 Bank BCA -50.10"));
        QVERIFY(text.contains("Total BANK 1,999,950.15"));
        QVERIFY(text.contains("001 Kas Besar 1,234.50"));
        QVERIFY(text.contains("Total CASH 1,334.50"));
        QVERIFY(text.contains("Grand Total 2,001,284.65"));
        QVERIFY(!text.contains("Bank Lain"));
        QVERIFY(text.indexOf("Kind BANK") < text.indexOf("Kind CASH"));
    }

    // A template of its own reaches every value of a group, its rows and its
    // subtotal, however few of them the standard templates print.
    void ownTemplateReachesEveryGroupValue()
    {
        LUMERAK_TEST_DB(t);
        addBank(t.db(), "001", "Kas Besar", "CASH", 1234.5);
        addBank(t.db(), "002", "Bank Mandiri", "BANK", 2000000.25);
        addBank(t.db(), "004", "Bank BCA", "BANK", -50.1);
        writeFile(AppPaths::programDir() + "/Report/KasBankOwn.mustache",
                  "{{#groups}}<p>[{{level}}|{{key}}|{{caption}}|{{h.NamaBank}}|{{#only}}alone{{/only}}"
                  "{{^only}}several{{/only}}|{{#subtotal}}{{count}}={{t.SaldoAkhir}}/{{caption}}{{/subtotal}}|"
                  "{{#rows}}{{f.RekID}};{{/rows}}]</p>{{/groups}}"
                  "<p>{{#grandTotal}}all {{count}}={{t.SaldoAkhir}}{{#cells}} {{text}}{{/cells}}{{/grandTotal}}</p>");
        writeFile(AppPaths::programDir() + "/Report/KasBankOwn.json", R"({
            "title": "Cash and Bank",
            "columns": [ {"field": "RekID", "caption": "Acc"},
                         {"field": "SaldoAkhir", "caption": "Balance", "format": "number"} ],
            "groups": [ {"field": "JenisRek", "caption": "Kind", "footer": "Total", "headerFields": ["NamaBank"]} ],
            "totals": [ {"field": "SaldoAkhir", "kind": "sum"} ],
            "fields": [ {"field": "RekID", "format": "text"} ],
            "grandTotal": "Grand Total" })");
        ReportRequest r = branchRequest("EN");
        r.reportName = "KasBankOwn";
        r.sql = "SELECT RekID, NamaBank, JenisRek, SaldoAkhir FROM Bank ORDER BY RekID";
        const QString text = render(t.db(), r);
        QVERIFY2(text.contains("[1|BANK|Kind|Bank Mandiri|several|2=1,999,950.15/Total BANK|002;004;]"), qPrintable(text));
        QVERIFY(text.contains("[1|CASH|Kind|Kas Besar|several|1=1,234.50/Total CASH|001;]"));
        QVERIFY(text.contains("all 3=2,001,184.65 2,001,184.65"));
    }

    // A template whose row sections print only the row's own values has them
    // filled by the program, not the template engine: the text must come out
    // the same to the character. Each template is rendered beside a twin the
    // program must leave to the engine (a section on a value that is not the
    // row's, {{^zz}}{{/zz}}, which prints nothing), on rows with characters
    // the engine escapes, a negative amount, several groups, and no rows.
    void rowSectionsFilledAsTheEngineFillsThem_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("partial");  // _bankrows, where the body uses it
        QTest::addColumn<bool>("grouped");
        QTest::addColumn<bool>("noRows");
        QTest::addColumn<QString>("expected"); // a piece the filled text must hold
        const QString lines = "<table>\n{{#groups}}\n<tr><td>{{key}}</td></tr>\n{{#rows}}\n"
                              "<tr><td>{{f.RekID}}</td><td>{{f.NamaBank}}|{{{f.NamaBank}}}|{{&f.NamaBank}}</td>"
                              "<td>{{f.SaldoAkhir}}</td><td>{{f.Nothing}}{{#f.Nothing}}never{{/f.Nothing}}"
                              "{{^f.Nothing}}none{{/f.Nothing}}</td></tr>\n{{/rows}}\n"
                              "<tr><td>{{#subtotal}}{{caption}} {{t.SaldoAkhir}}{{/subtotal}}</td></tr>\n{{/groups}}\n</table>\n";
        const QString escaped = "Kas &quot;Besar&quot; &amp; &lt;Co&gt;&#x2F;&#39;x&#39;|Kas \"Besar\" & <Co>/'x'|";
        QTest::newRow("tags on lines of their own") << lines << "" << true << false << escaped;
        QString crlf = lines;
        crlf.replace("\n", "\r\n").replace("{{#rows}}", "  {{#rows}}\t").replace("{{/rows}}", " {{/rows}}");
        QTest::newRow("indented tags, CRLF lines") << crlf << "" << true << false << escaped;
        QTest::newRow("inline, the row's html, nested sections, comment")
            << "{{#groups}}<g>{{#rows}}{{! each row }}{{#f.RekID}}[{{f.RekID}}{{#f.NamaBank}}{{{html}}}{{/f.NamaBank}}]"
               "{{/f.RekID}}{{/rows}}</g>{{/groups}}"
            << "" << true << false << "[004<tr><td align=\"left\">004</td>";
        QTest::newRow("without groups, two sections")
            << "<p>{{#rows}}{{f.RekID}};{{/rows}}</p>\n<p>{{#rows}}\n{{f.SaldoAkhir}}\n{{/rows}}</p>\n"
            << "" << false << false << "<p>001;002;004;</p>";
        QTest::newRow("section in a partial")
            << "{{#groups}}\n<g>{{key}}</g>\n{{> _bankrows}}\n{{/groups}}\n"
            << "{{#rows}}\n<r>{{f.RekID}} {{f.SaldoAkhir}}</r>\n{{/rows}}\n" << true << false << "<r>004 -50.10</r>";
        QTest::newRow("no rows") << lines << "" << true << true << "<table>";
    }
    void rowSectionsFilledAsTheEngineFillsThem()
    {
        QFETCH(QString, body);
        QFETCH(QString, partial);
        QFETCH(bool, grouped);
        QFETCH(bool, noRows);
        QFETCH(QString, expected);
        LUMERAK_TEST_DB(t);
        addBank(t.db(), "001", "Kas \"Besar\" & <Co>/'x'", "CASH", 1234.5);
        addBank(t.db(), "002", "Bank Mandiri", "BANK", 2000000.25);
        addBank(t.db(), "004", "Bank BCA", "BANK", -50.1);
        // The row's values by the layout's names: a server may give the columns in small letters.
        const QByteArray fields = R"("fields": [ {"field": "RekID"}, {"field": "NamaBank"}, {"field": "SaldoAkhir", "format": "number"} ],)";
        const QByteArray json = "{" + fields + (grouped ? R"( "columns": [ {"field": "RekID"}, {"field": "SaldoAkhir", "format": "number"} ],
            "groups": [ {"field": "JenisRek", "footer": "Total"} ],
            "totals": [ {"field": "SaldoAkhir", "kind": "sum"} ] })"
                                        : R"( "columns": [ {"field": "RekID"}, {"field": "SaldoAkhir", "format": "number"} ] })");
        // The twin: a section on a name that is not the row's, put where it
        // takes no tag off a line of its own.
        auto twin = [](QString text) {
            static const QRegularExpression rowValue(R"((\{\{#rows\}\}.*?\{\{\{?&?\s*f\.[A-Za-z]+\s*\}?\}\}))",
                                                     QRegularExpression::DotMatchesEverythingOption);
            return text.replace(rowValue, "\\1{{^zz}}{{/zz}}");
        };
        // The program fills the one and leaves the other to the engine.
        for (const QString &text : {body, partial}) {
            QString one = text, other = twin(text);
            QVERIFY(RowSections().take(one));
            QCOMPARE(RowSections().take(other), other == text);
        }
        QTemporaryDir own, engine;
        for (const QTemporaryDir *folder : {&own, &engine}) {
            const bool isTwin = folder == &engine;
            writeFile(folder->filePath("Own.mustache"), (isTwin ? twin(body) : body).toUtf8());
            writeFile(folder->filePath("Own.json"), json);
            writeFile(folder->filePath("_bankrows.mustache"), (isTwin ? twin(partial) : partial).toUtf8());
        }

        ReportRequest r = branchRequest("EN");
        const ReportRows rows = ReportRows::fromQuery(
            t.db(), "SELECT RekID, NamaBank, JenisRek, SaldoAkhir FROM Bank WHERE RekID LIKE ? ORDER BY RekID",
            {noRows ? QStringLiteral("none") : QStringLiteral("%")});
        QCOMPARE(rows.size(), noRows ? 0 : 3);
        r.reportFolder = own.path();
        const QString filled = ReportRenderer::render(ReportTemplate::load("Own", "EN", own.path()), rows, r).body;
        r.reportFolder = engine.path();
        const QString byEngine = ReportRenderer::render(ReportTemplate::load("Own", "EN", engine.path()), rows, r).body;
        QCOMPARE(filled, byEngine);
        QVERIFY2(filled.contains(expected), qPrintable(filled));
    }

    // Group sections of the standard form ({{#groups}}{{> _group}}{{/groups}})
    // are filled by the program, not the template engine: the text must come
    // out the same to the character. Every shipped layout with groups that
    // the program fills, in both languages, beside a twin the program must
    // leave to the engine, on rows with characters the engine escapes, an
    // empty group key, a group of one row, subtotals and a grand total, and
    // with no rows.
    void shippedGroupLayoutsFilledAsTheEngineFillsThem_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("rows");
        QStringList taken;
        for (const QString language : {"EN", "ID"}) {
            const QDir folder(ReportTemplate::load("Jurnal", language).folder);
            for (const QFileInfo &json : folder.entryInfoList({"*.json"}, QDir::Files, QDir::Name)) {
                const ReportTemplate t = ReportTemplate::load(json.completeBaseName(), language);
                if (t.description.groups.isEmpty() || !programFillsGroups(t))
                    continue;
                taken << language + "/" + t.name;
                for (const int rows : {6, 0})
                    QTest::addRow("%s %s, %d rows", qPrintable(language), qPrintable(t.name), rows)
                        << t.name << QString(language) << rows;
            }
        }
        for (const char *needed : {"EN/Jurnal", "ID/Jurnal", "EN/Stok", "ID/Stok"})
            QVERIFY2(taken.contains(needed), qPrintable(taken.join(' ')));
    }
    void shippedGroupLayoutsFilledAsTheEngineFillsThem()
    {
        QFETCH(QString, name);
        QFETCH(QString, language);
        QFETCH(int, rows);
        const ReportTemplate own = ReportTemplate::load(name, language);
        const ReportTemplate twin = engineTwin(own);
        QVERIFY(programFillsGroups(own));
        QVERIFY(!programFillsGroups(twin));
        const ReportRows data = layoutRows(own.description, rows);
        const ReportRequest r = layoutRequest(own.description, language);
        const QString filled = ReportRenderer::render(own, data, r).body;
        QCOMPARE(filled, ReportRenderer::render(twin, data, r).body);
        if (rows)
            QVERIFY2(filled.contains("&amp; &lt;b&gt;/'q&quot;"), qPrintable(filled.left(3000)));
        if (rows && (name == "Jurnal" || name == "Stok"))
            QVERIFY2(filled.contains("K &amp; &lt;1&gt;&#x2F;x"), qPrintable(filled.left(3000)));
    }

    // A group partial of a user's own: every value of a group, its subtotal
    // and cells, names found in the report around it, nested groups, row
    // sections, numbers and true/false, lines of tags of their own, CRLF.
    void ownGroupPartialFilledAsTheEngineFillsIt_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("expected"); // a piece the filled text must hold
        const QString every =
            "{{! each group }}\n"
            "<g l=\"{{level}}\" only=\"{{only}}\" t=\"{{hasTotals}}\">{{caption}}|{{key}}|{{&key}}|{{{header}}}|{{h.NamaBank}}|"
            "{{h.Nothing}}|{{columnCount}}|{{rowCount}}|{{title}}|{{params.Judul}}</g>\n"
            "  {{#groups}}{{> _g}}{{/groups}}  \n"
            "{{^groups}}\n<leaf>{{{rowsHtml}}}</leaf>\n{{/groups}}\n"
            "\t{{#subtotal}}\n"
            "<s>{{caption}} {{count}} {{lead}} {{hasLead}} {{#cells}}[{{text}}|{{align}}|{{key}}]{{/cells}} "
            "{{#t}}{{SaldoAkhir}}{{/t}} {{t.SaldoAkhir}} {{key}}</s>\n"
            "{{/subtotal}}\n"
            "{{#only}}alone{{/only}}{{^only}}several{{/only}}{{#columns}}({{caption}}){{/columns}}{{#rows}}never{{/rows}}\n";
        QTest::newRow("every value") << every << "K &amp; &lt;1&gt;&#x2F;x|K & <1>/x|";
        QString crlf = every;
        QTest::newRow("CRLF lines") << crlf.replace("\n", "\r\n") << "<s>";
        QTest::newRow("rows of their own")
            << "{{key}}:{{#rows}}\n<r>{{f.RekID}} {{f.NamaBank}}</r>\n{{/rows}}\n{{#groups}}{{> _g}}{{/groups}}\n"
            << "<r>-50.10 NamaBank 1 &amp; &lt;b&gt;&#x2F;&#39;q&quot;</r>";
        QTest::newRow("another partial, inline")
            << "<g>{{#groups}}{{> _g}}{{/groups}}{{#subtotal}}{{> _t}}{{/subtotal}}</g>" << "<t>Total";
    }
    void ownGroupPartialFilledAsTheEngineFillsIt()
    {
        QFETCH(QString, group);
        QFETCH(QString, expected);
        ReportTemplate own;
        own.name = "Own";
        own.body = "<table>\n{{#groups}}{{> _g}}{{/groups}}\n{{#grandTotal}}{{> _t}}{{/grandTotal}}\n</table>\n";
        own.partials = {{"_g", group}, {"_t", "<t>{{caption}}{{#cells}} {{text}}{{/cells}}</t>\n"}};
        own.description = ReportDescription::fromJson(R"({
            "columns": [ {"field": "RekID"}, {"field": "NamaBank"}, {"field": "SaldoAkhir", "format": "number"} ],
            "groups": [ {"field": "JenisRek", "caption": "Kind", "footer": "Total", "headerFields": ["NamaBank"]},
                        {"field": "Kota", "caption": "City"} ],
            "totals": [ {"field": "SaldoAkhir", "kind": "sum"}, {"field": "RekID", "kind": "count"} ],
            "fields": [ {"field": "RekID"}, {"field": "NamaBank"} ],
            "titleParameter": "Judul",
            "grandTotal": "Grand Total" })", "Own.json");
        QVERIFY(programFillsGroups(own));
        const ReportTemplate twin = engineTwin(own);
        QVERIFY(!programFillsGroups(twin));
        for (const int rows : {6, 12, 0}) {
            const ReportRows data = layoutRows(own.description, rows);
            const ReportRequest r = layoutRequest(own.description, "EN");
            const QString filled = ReportRenderer::render(own, data, r).body;
            QCOMPARE(filled, ReportRenderer::render(twin, data, r).body);
            if (rows)
                QVERIFY2(filled.contains(expected), qPrintable(filled));
        }
    }

    // What the program does not fill exactly as the engine would is left to it whole.
    void groupSectionsLeftToTheEngine_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("group");
        const QString g = "{{#groups}}{{> _g}}{{/groups}}";
        QTest::newRow("inline") << "{{#groups}}<b>{{key}}</b>{{/groups}}" << "x";
        QTest::newRow("inside a section") << "{{#hasGroups}}" + g + "{{/hasGroups}}" << "x";
        QTest::newRow("in a partial inside a section") << "{{#hasGroups}}{{> _g}}{{/hasGroups}}" << g;
        QTest::newRow("inverted") << "{{^groups}}none{{/groups}}" + g << "x";
        QTest::newRow("new delimiters") << "{{=<% %>=}}" + g << "x";
        QTest::newRow("indented partial") << g << "<g>\n  {{> _t}}\n</g>\n";
        QTest::newRow("the item itself") << g << "{{.}}";
        QTest::newRow("section not closed") << g << "{{#key}}x";
        QTest::newRow("close of another") << g << "{{#key}}x{{/caption}}";
    }
    void groupSectionsLeftToTheEngine()
    {
        QFETCH(QString, body);
        QFETCH(QString, group);
        QMap<QString, QString> partials{{"_g", group}, {"_t", "t"}};
        const QMap<QString, QString> before = partials;
        QString text = body;
        QVERIFY(!GroupSections().take(text, partials));
        QCOMPARE(text, body);
        QCOMPARE(partials, before);
    }

    // A journal list of many pages, in each language: the title and the period
    // head every page (the title once on it), each journal is kept on one page
    // or goes on under its heading marked as continued, empty debit and credit
    // cells stay blank.
    void longJournalListPages_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("continued");
        QTest::addColumn<QString>("pageWord");
        QTest::newRow("English") << "EN" << "(continued)" << "Page";
        QTest::newRow("Indonesian") << "ID" << "(lanjutan)" << "Halaman";
    }
    void longJournalListPages()
    {
        QFETCH(QString, language);
        QFETCH(QString, continued);
        QFETCH(QString, pageWord);
        // Forty journals of four lines, then one of 90 lines: longer than a page.
        ReportRows rows(QStringList{"JurnalID", "TglJurnal", "KodeAcc", "NamaAcc", "Memo", "Debit", "Kredit"});
        auto add = [&](const QString &id, int line, double amount) {
            const bool debit = line % 2 == 0;
            rows.append({id, QDate(2024, 1, 1 + line % 28), QString::number(1100 + line % 5), QStringLiteral("ACCOUNT"),
                         QStringLiteral("Line %1 of %2").arg(line).arg(id), debit ? amount : 0.0, debit ? 0.0 : amount});
        };
        for (int j = 1; j <= 40; ++j)
            for (int l = 0; l < 4; ++l)
                add(QStringLiteral("JU-%1").arg(j, 3, 10, QLatin1Char('0')), l, 100.5);
        for (int l = 0; l < 90; ++l)
            add(QStringLiteral("JU-LONG"), l, 10);
        ReportRequest r = branchRequest(language);
        r.reportName = "Jurnal";
        r.windowTitle = "Cetak Jurnal";
        r.parameters = {{"Judul", "LIST OF JOURNAL "}, {"Judul2", "PERIOD  1  - 31 January 2024"}};
        const QString path = m_out.filePath(QUuid::createUuid().toString(QUuid::WithoutBraces) + ".pdf");
        const int count = CetakLaporan::renderToPdf(rows, r, path);
        QStringList pages = squeezed(pdfText(path)).split(QLatin1Char('\f'));
        while (!pages.isEmpty() && pages.last().trimmed().isEmpty())
            pages.removeLast();
        QCOMPARE(pages.size(), count);
        QVERIFY(count >= 4);

        QMap<QString, QSet<int>> journalPages;
        static const QRegularExpression line(QStringLiteral("Line \\d+ of (JU-\\w+)"));
        int continuedPages = 0;
        for (int p = 0; p < count; ++p) {
            const QString &text = pages.at(p);
            QVERIFY2(text.count("LIST OF JOURNAL") == 1, qPrintable(text));
            QVERIFY2(text.contains("PERIOD 1 - 31 January 2024"), qPrintable(QString::number(p + 1) + "\n" + text));
            QVERIFY(text.indexOf("PT Sumber Makmur") < text.indexOf("PERIOD 1 - 31"));
            QVERIFY(text.contains(QStringLiteral("%1 %2 %3 %4").arg(pageWord).arg(p + 1).arg(language == "ID" ? "dari" : "of").arg(count)));
            auto it = line.globalMatch(text);
            while (it.hasNext())
                journalPages[it.next().captured(1)].insert(p);
            if (text.contains("JU-LONG " + continued))
                ++continuedPages;
        }
        QCOMPARE(journalPages.size(), 41);
        for (auto it = journalPages.cbegin(); it != journalPages.cend(); ++it)
            if (it.key() != "JU-LONG")
                QVERIFY2(it.value().size() == 1, qPrintable(it.key() + " is split"));
        QCOMPARE(continuedPages, journalPages.value("JU-LONG").size() - 1);
        QVERIFY(continuedPages >= 1);
        const QString all = pages.join('\n');
        // A credit line prints its amount once, its debit cell blank.
        QVERIFY2(all.contains(QRegularExpression("Line 1 of JU-001 100\\.50\\s*\\n")), qPrintable(all.left(3000)));
        QVERIFY(!all.contains(QRegularExpression("(^|\\s)0\\.00(\\s|$)")));
    }

    // The preview shows its first page before the rest is laid out, then every page.
    void previewShowsTheFirstPageFirst()
    {
        ReportRows rows(QStringList{"KodeCabang", "NamaCabang", "AlamatCabang1", "AlamatCabang2", "KotaCabang",
                                    "KodePosCabang", "NoTelpCabang", "FaxCabang", "EmailCabang", "KodePerusahaan"});
        for (int i = 0; i < 3000; ++i)
            rows.append({QString::number(i).rightJustified(5, '0'), QStringLiteral("Cabang %1").arg(i), "Jl. A", "",
                         "Bandung", "40111", "022", "022", "c@example.com", "01"});
        ReportRequest r = branchRequest("EN");
        r.printRight = true;
        QPointer<QPrintPreviewDialog> dlg = CetakLaporan::launch(rows, r);
        QVERIFY(dlg);
        auto *preview = dlg->findChild<QPrintPreviewWidget *>();
        QVERIFY(preview);
        QVERIFY(preview->pageCount() >= 1);
        QVERIFY(preview->pageCount() < 10);
        LUMERAK_TRY_VERIFY(preview->pageCount() > 40);
        dlg->close();
    }

    // A long report launched from its query shows its first pages before its
    // last row is read; the user pages through them while the rest is read
    // and filled, and the preview then shows every page of the whole report,
    // the page the user was on still shown.
    void firstPagesBeforeTheLastRow()
    {
        LUMERAK_TEST_DB(t);
        stockMoves(t.db(), 40, 50);
        const ReportRequest r = stockCardRequest();
        const int whole = CetakLaporan::renderToPdf(t.db(), r, m_out.filePath("whole-card.pdf"));
        QVERIFY(whole > 20);

        QPointer<QPrintPreviewDialog> dlg = CetakLaporan::launch(t.db(), r);
        QVERIFY(dlg);
        auto *view = dlg->findChild<QPrintPreviewWidget *>();
        QVERIFY(view);
        QVERIFY(!CetakLaporan::previewComplete(dlg));
        const int early = view->pageCount();
        QVERIFY2(early >= 3 && early < whole, qPrintable(QString::number(early)));
        view->setCurrentPage(early);
        QCOMPARE(view->currentPage(), early);
        // Paged back and forth while the rows are read.
        QCoreApplication::processEvents();
        view->setCurrentPage(2);
        QCOMPARE(view->currentPage(), 2);
        LUMERAK_TRY_VERIFY(CetakLaporan::previewComplete(dlg));
        LUMERAK_TRY_COMPARE(view->pageCount(), whole);
        QCOMPARE(view->currentPage(), 2);
        dlg->close();
        LUMERAK_TRY_VERIFY(dlg.isNull());
    }

    // A report ordered by its keys is read in parts, each after the last row
    // read: the parts, whatever their sizes, give the whole statement's rows
    // in its order, rows without a product (first on one engine, last on the
    // other) and a part that ends on a product's last row included.
    void rowsReadInPartsAreTheWholeStatementsRows_data()
    {
        QTest::addColumn<QList<int>>("parts");
        QTest::newRow("one row, then the rest") << QList<int>{1, 0};
        QTest::newRow("a product per part") << QList<int>{50, 50, 50, 50, 50};
        QTest::newRow("parts across products") << QList<int>{7, 333, 1, 2000};
        QTest::newRow("everything at once") << QList<int>{0};
    }
    void rowsReadInPartsAreTheWholeStatementsRows()
    {
        QFETCH(QList<int>, parts);
        LUMERAK_TEST_DB(t);
        stockMoves(t.db(), 12, 50);
        t.db().exec("INSERT INTO Persediaan (NoJurnal, Tanggal, Memo, KodeBrg, Qty1, Qty2, Saldo) VALUES "
                    "('J', ?, 'no product', NULL, 1, 0, 1), ('J', ?, 'no product either', NULL, 1, 0, 2)",
                    {QDate(2024, 2, 3), QDate(2024, 2, 4)});
        const ReportRequest r = stockCardRequest();
        const ReportRows whole = ReportRows::fromQuery(t.db(), r.sql, r.values);
        QCOMPARE(whole.size(), 602);
        ReportRowSource source(t.db(), r, parts.first() > 0 ? parts.first() : 250);
        QCOMPARE(source.fieldNames(), whole.fieldNames());
        ReportRows read(source.fieldNames());
        bool more = true;
        for (int i = 0; more; ++i) {
            const int n = parts.value(std::min<int>(i, int(parts.size()) - 1));
            const int before = read.size();
            more = source.readMore(read, n);
            if (n > 0)
                QVERIFY(read.size() - before <= n);
        }
        QCOMPARE(read.size(), whole.size());
        for (int i = 0; i < whole.size(); ++i)
            QVERIFY2(read.row(i) == whole.row(i), qPrintable(QString::number(i)));
        QVERIFY(!source.readMore(read, 10));
        QCOMPARE(read.size(), whole.size());
    }

    // The preview's first pages come before the card's last row is read: a
    // row recorded after the preview opened, for the last product, is read
    // with the rest and printed with the whole report.
    void theLastRowsAreReadAfterTheFirstPages()
    {
        LUMERAK_TEST_DB(t);
        stockMoves(t.db(), 40, 50);
        const ReportRequest r = stockCardRequest();
        QPointer<QPrintPreviewDialog> dlg = CetakLaporan::launch(t.db(), r);
        QVERIFY(dlg);
        QVERIFY(!CetakLaporan::previewComplete(dlg));
        t.db().exec("INSERT INTO Persediaan (NoJurnal, NoRef, Tanggal, Memo, KodeBrg, NamaBrg, JenisBrg, Satuan, "
                    "Pecahan, Qty1, QtySisa, Qty2, Saldo) VALUES ('J', 'LATE', ?, 'Recorded while the preview opened', "
                    "'P039', 'PRODUCT 39', 'J1', 'PCS', 1, 0, 0, 1, 1)",
                    {QDate(2024, 2, 28)});
        LUMERAK_TRY_VERIFY(CetakLaporan::previewComplete(dlg));
        const QString printedPath = m_out.filePath("card-late.pdf");
        printPreviewTo(dlg, printedPath);
        const QString printed = squeezed(pdfText(printedPath));
        QVERIFY(printed.contains("Recorded while the preview opened"));
        QVERIFY(printed.indexOf("Movement 49 of product 39") < printed.indexOf("Recorded while the preview opened"));
        dlg->close();
        LUMERAK_TRY_VERIFY(dlg.isNull());
    }

    // The preview holds blank sheets and paints the pages in sight from the
    // report: what it shows is the page's print, page by page.
    void previewShowsThePagesInSight()
    {
        LUMERAK_TEST_DB(t);
        stockMoves(t.db(), 40, 50);
        const ReportRequest r = stockCardRequest();
        QPointer<QPrintPreviewDialog> dlg = CetakLaporan::launch(t.db(), r);
        QVERIFY(dlg);
        LUMERAK_TRY_VERIFY(CetakLaporan::previewComplete(dlg));
        auto *view = dlg->findChild<QPrintPreviewWidget *>();
        QVERIFY(view);
        LUMERAK_TRY_VERIFY(view->pageCount() > 20);
        view->setZoomMode(QPrintPreviewWidget::FitInView);
        // Ink on a page: the share of dark pixels in the view.
        const auto ink = [](const QImage &shot) {
            qint64 dark = 0;
            for (int y = 0; y < shot.height(); ++y)
                for (int x = 0; x < shot.width(); ++x)
                    dark += qGray(shot.pixel(x, y)) < 96 ? 1 : 0;
            return double(dark) / (double(shot.width()) * shot.height());
        };
        view->setCurrentPage(1);
        const QImage first = view->grab().toImage();
        view->setCurrentPage(5);
        const QImage fifth = view->grab().toImage();
        QVERIFY2(ink(first) > 0.002, qPrintable(QString::number(ink(first))));
        QVERIFY2(ink(fifth) > 0.002, qPrintable(QString::number(ink(fifth))));
        QVERIFY(first != fifth);
        dlg->close();
        LUMERAK_TRY_VERIFY(dlg.isNull());
    }

    // The first pages, filled from the first whole groups of rows, are the
    // pages of the whole report (a page's layout depends only on what comes
    // before it): each compared as painted, every product on the card kept
    // together with its running stock, however the rows were recorded.
    void earlyPagesAreTheWholeReportsPages()
    {
        LUMERAK_TEST_DB(t);
        stockMoves(t.db(), 12, 50);
        const ReportRequest r = stockCardRequest();
        const ReportRows rows = ReportRows::fromQuery(t.db(), r.sql, r.values);
        QCOMPARE(rows.size(), 600);
        // The rows come as the card prints them: product by product.
        const int code = rows.fieldIndex("KodeBrg");
        for (int i = 1; i < rows.size(); ++i)
            QVERIFY(Db::toText(rows.value(i - 1, code)) <= Db::toText(rows.value(i, code)));
        ReportDocument whole(ReportRenderer::render(ReportTemplate::load(r.reportName, r.language), rows, r));
        ReportDocument first(ReportRenderer::render(ReportTemplate::load(r.reportName, r.language), rows.head(250), r));
        first.setOpenEnded(true);
        QPdfWriter device(m_out.filePath("layout.pdf"));
        device.setResolution(600);
        whole.setUpPage(device);
        first.layOutPages(device, 0);
        const int early = first.pageCount();
        QVERIFY(early >= 3);
        whole.layOutPages(device, early + 1);
        for (int page = 1; page < early; ++page)
            QVERIFY2(pageImage(first, device, page) == pageImage(whole, device, page), qPrintable(QString::number(page)));
    }

    // Printed (or exported) while the rows are still read, the preview first
    // reads and fills them all: the print holds the pages of the whole report.
    void printWhileFillingPrintsTheWholeReport()
    {
        LUMERAK_TEST_DB(t);
        stockMoves(t.db(), 40, 50);
        const ReportRequest r = stockCardRequest();
        const QString wholePath = m_out.filePath("card-pdf.pdf");
        const int whole = CetakLaporan::renderToPdf(t.db(), r, wholePath);
        QPointer<QPrintPreviewDialog> dlg = CetakLaporan::launch(t.db(), r);
        QVERIFY(dlg);
        QVERIFY(!CetakLaporan::previewComplete(dlg));
        const QString printedPath = m_out.filePath("card-printed.pdf");
        printPreviewTo(dlg, printedPath, 600);
        // Page by page the same words (the printer's page places them a blank or two apart).
        const QStringList printed = squeezed(pdfText(printedPath)).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
        const QStringList expected = squeezed(pdfText(wholePath)).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
        QCOMPARE(printed.size(), whole);
        QCOMPARE(printed, expected);
        QVERIFY(printed.last().contains(QStringLiteral("Page %1 of %1").arg(whole)));
        QVERIFY2(printed.first().contains(printedText(printedMoment)), qPrintable(footerLine(printed.first())));
        LUMERAK_TRY_VERIFY(CetakLaporan::previewComplete(dlg));
        dlg->close();
        LUMERAK_TRY_VERIFY(dlg.isNull());
    }

    // A report takes the moment it is printed once, as it starts: the whole
    // report filled behind the preview's first pages, and so its print, show
    // the moment the preview was launched, though the clock has moved on
    // (here by half a day: the time zone changes after the launch), whether
    // printed while the rows are still read or once the preview holds them.
    void everyPageShowsTheMomentTheReportStarted_data()
    {
        QTest::addColumn<bool>("whileFilling");
        QTest::newRow("printed while filling") << true;
        QTest::newRow("printed once complete") << false;
    }
    void everyPageShowsTheMomentTheReportStarted()
    {
        QFETCH(bool, whileFilling);
        LUMERAK_TEST_DB(t);
        stockMoves(t.db(), 40, 50);
        ReportRequest r = stockCardRequest();
        r.printedAt = QDateTime();
        const QByteArray zone = qgetenv("TZ");
        const bool hadZone = qEnvironmentVariableIsSet("TZ");
        const auto restoreZone = qScopeGuard([&] {
            if (hadZone)
                qputenv("TZ", zone);
            else
                qunsetenv("TZ");
        });
        qputenv("TZ", "UTC0");
        const QDateTime before = QDateTime::currentDateTime();
        QPointer<QPrintPreviewDialog> dlg = CetakLaporan::launch(t.db(), r);
        const QDateTime after = QDateTime::currentDateTime();
        QVERIFY(dlg);
        QVERIFY(!CetakLaporan::previewComplete(dlg));
        qputenv("TZ", "NZT-12");
        QVERIFY(QDateTime::currentDateTime().time().hour() != after.time().hour());
        if (!whileFilling)
            LUMERAK_TRY_VERIFY(CetakLaporan::previewComplete(dlg));
        const QString printedPath = m_out.filePath("card-moment.pdf");
        printPreviewTo(dlg, printedPath);
        const QStringList pages = squeezed(pdfText(printedPath)).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
        QVERIFY(pages.size() > 20);
        const QString started = pages.first().contains(printedText(before)) ? printedText(before) : printedText(after);
        for (int p = 0; p < pages.size(); ++p)
            QVERIFY2(pages.at(p).contains(started),
                     qPrintable(QStringLiteral("page %1, not %2: %3").arg(p + 1).arg(started, footerLine(pages.at(p)))));
        dlg->close();
        LUMERAK_TRY_VERIFY(dlg.isNull());
    }

    // The preview's own Print, clicked on its toolbar and its print dialog
    // answered with a PDF file as the user does, prints the report: page by
    // page the text of the preview's own Export PDF of the same report, for a
    // ledger report, a long stock card (also when Print is clicked while the
    // preview still fills: the print waits for the end) and a document print.
    void previewsOwnPrintPrintsTheReport_data()
    {
        QTest::addColumn<QString>("report");
        QTest::addColumn<bool>("whileFilling");
        QTest::newRow("ledger report") << "journal list" << false;
        QTest::newRow("memos as wide as their column") << "wrapping memos" << false;
        QTest::newRow("long stock card") << "stock card" << false;
        QTest::newRow("sales invoice print") << "invoice" << false;
        QTest::newRow("pressed while filling") << "stock card" << true;
    }
    void previewsOwnPrintPrintsTheReport()
    {
        QFETCH(QString, report);
        QFETCH(bool, whileFilling);
        LUMERAK_TEST_DB(t);
        ReportRequest r;
        if (report == "stock card") {
            stockMoves(t.db(), 40, 50);
            r = stockCardRequest();
        } else {
            r = report == "invoice" ? invoicePrintRequest(t.db()) : journalListRequest(t.db(), report == "wrapping memos");
            r.language = QStringLiteral("EN");
            r.judul = branchRequest("EN").judul;
            r.printedAt = printedMoment;
        }
        r.printRight = true;

        // The preview's Export PDF, as the user asks for it.
        const QString exportedPath = m_out.filePath(QUuid::createUuid().toString(QUuid::WithoutBraces) + "-export.pdf");
        QPointer<QPrintPreviewDialog> dlg = CetakLaporan::launch(t.db(), r);
        QVERIFY(dlg);
        answerModal<QFileDialog>([exportedPath](QFileDialog *d) {
            // The file's name typed in its box, then Save.
            auto *name = d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            if (!name)
                return false;
            name->setText(exportedPath);
            if (d->selectedFiles() != QStringList{exportedPath})
                return false;
            QMetaObject::invokeMethod(d, "accept");
            return true;
        });
        QVERIFY(givePreviewCommand(dlg, CetakLaporan::exportPdfActionName));
        const QStringList exported = pdfPages(exportedPath);
        QVERIFY(!exported.isEmpty());
        // Export PDF writes what a report written without a window holds.
        const QString windowless = m_out.filePath(QUuid::createUuid().toString(QUuid::WithoutBraces) + ".pdf");
        QCOMPARE(CetakLaporan::renderToPdf(t.db(), r, windowless), exported.size());
        QCOMPARE(pdfPages(windowless), exported);
        dlg->close();
        LUMERAK_TRY_VERIFY(dlg.isNull());

        // The preview's Print, to a file.
        const QString printedPath = m_out.filePath(QUuid::createUuid().toString(QUuid::WithoutBraces) + "-print.pdf");
        dlg = CetakLaporan::launch(t.db(), r);
        QVERIFY(dlg);
        if (whileFilling)
            QVERIFY(!CetakLaporan::previewComplete(dlg));
        else
            LUMERAK_TRY_VERIFY(CetakLaporan::previewComplete(dlg));
        bool asked = false, completeWhenAsked = false;
        answerModal<QPrintDialog>([&, printedPath](QPrintDialog *d) {
            asked = true;
            completeWhenAsked = CetakLaporan::previewComplete(dlg);
            printToFile(d, printedPath);
            return true;
        });
        QVERIFY(givePreviewCommand(dlg, CetakLaporan::printActionName));
        QVERIFY(asked);
        QCOMPARE(completeWhenAsked, !whileFilling);
        LUMERAK_TRY_VERIFY(dlg.isNull()); // a print closes the preview
        // LUMERAK_KEEP_PDF=<folder> keeps each print there, to look at.
        if (const QString keep = qEnvironmentVariable("LUMERAK_KEEP_PDF"); !keep.isEmpty()) {
            const QString copy = keep + QStringLiteral("/preview-print-%1.pdf").arg(QTest::currentDataTag()).replace(' ', '-');
            QFile::remove(copy);
            QFile::copy(printedPath, copy);
        }
        const QStringList printed = pdfPages(printedPath);
        QCOMPARE(printed.size(), exported.size());
        for (int p = 0; p < printed.size(); ++p)
            QVERIFY2(printed.at(p) == exported.at(p),
                     qPrintable(QStringLiteral("page %1 printed:\n%2\nexported:\n%3")
                                    .arg(p + 1).arg(printed.at(p).left(1500), exported.at(p).left(1500))));
        // What was printed is the report, not blank sheets.
        const QString last = report == "stock card"     ? QStringLiteral("Movement 49 of product 39")
                             : report == "invoice"      ? QStringLiteral("Shirt 12")
                                                        : QStringLiteral("Line 3 of JU-060");
        QVERIFY2(printed.join('\n').contains(last), qPrintable(printed.join('\n').left(2000)));
        if (report != "invoice")
            QVERIFY(printed.size() >= (report == "stock card" ? 20 : 3));
    }

    // A print goes out on any printer as Export PDF writes the report: laid
    // out once, at the export's resolution, and painted scaled, the same
    // lines on the same pages whatever the printer's resolution (memos as
    // wide as their column wrap alike).
    void printedAtAnyResolutionAsExported_data()
    {
        QTest::addColumn<int>("resolution");
        QTest::newRow("high resolution") << QPrinter(QPrinter::HighResolution).resolution();
        QTest::newRow("300 dpi") << 300;
        QTest::newRow("150 dpi") << 150;
    }
    void printedAtAnyResolutionAsExported()
    {
        QFETCH(int, resolution);
        LUMERAK_TEST_DB(t);
        ReportRequest r = journalListRequest(t.db(), true);
        r.language = QStringLiteral("EN");
        r.judul = branchRequest("EN").judul;
        r.printedAt = printedMoment;
        r.printRight = true;
        const QString exportedPath = m_out.filePath(QUuid::createUuid().toString(QUuid::WithoutBraces) + "-export.pdf");
        CetakLaporan::renderToPdf(t.db(), r, exportedPath);
        const QStringList exported = pdfPages(exportedPath);
        QVERIFY(exported.size() >= 3);
        QPointer<QPrintPreviewDialog> dlg = CetakLaporan::launch(t.db(), r);
        QVERIFY(dlg);
        // A printer of that resolution, its page the report's (as the preview's page set-up gives it).
        const QString printedPath = m_out.filePath(QUuid::createUuid().toString(QUuid::WithoutBraces) + "-print.pdf");
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printedPath);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setResolution(resolution);
        CetakLaporan::prepare(ReportRows::fromQuery(t.db(), r.sql, r.values), r)->setUpPage(printer);
        emit dlg->paintRequested(&printer);
        const QStringList printed = pdfPages(printedPath);
        QCOMPARE(printed.size(), exported.size());
        for (int p = 0; p < printed.size(); ++p)
            QVERIFY2(printed.at(p) == exported.at(p),
                     qPrintable(QStringLiteral("page %1 printed:\n%2\nexported:\n%3")
                                    .arg(p + 1).arg(printed.at(p).left(3000), exported.at(p).left(3000))));
        dlg->close();
        LUMERAK_TRY_VERIFY(dlg.isNull());
    }

    // A print that cannot go out is told in the window's language, naming
    // the file and the system's reason, as a warning under the program's
    // title, nothing is written and the preview stays open: a file in a
    // folder that does not exist, in one the user may not write in, and a
    // relative name, which the printer puts in the home folder, where its
    // folder is missing (though it is there in the folder the program runs
    // in). Export PDF, and a report written without a window, tell such a
    // file in the same words.
    void printThatCannotGoOutIsTold_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("reason");
        QTest::newRow("folder that does not exist") << "print" << "missing" << "EN" << "No such file or directory";
        QTest::newRow("folder that does not exist, Indonesian") << "print" << "missing" << "ID" << "No such file or directory";
        QTest::newRow("relative name") << "print" << "relative" << "EN" << "No such file or directory";
        QTest::newRow("folder without write permission") << "print" << "locked" << "EN" << "Permission denied";
        QTest::newRow("export, folder that does not exist") << "export" << "missing" << "EN" << "No such file or directory";
        QTest::newRow("export, folder that does not exist, Indonesian")
            << "export" << "missing" << "ID" << "No such file or directory";
        QTest::newRow("export, folder without write permission") << "export" << "locked" << "EN" << "Permission denied";
        QTest::newRow("without a window, folder that does not exist")
            << "windowless" << "missing" << "EN" << "No such file or directory";
        QTest::newRow("without a window, folder that does not exist, Indonesian")
            << "windowless" << "missing" << "ID" << "No such file or directory";
    }
    void printThatCannotGoOutIsTold()
    {
        QFETCH(QString, command);
        QFETCH(QString, place);
        QFETCH(QString, language);
        QFETCH(QString, reason);
        if (place == "locked" && ::geteuid() == 0)
            QSKIP("root writes in a folder without write permission");
        LUMERAK_TEST_DB(t);
        PrompterScope prompter;
        const QString wasTitle = AppState::instance().NamaAplikasi;
        AppState::instance().Bahasa = language;
        AppState::instance().NamaAplikasi = AppState::productName();
        const auto restoreLanguage = qScopeGuard([wasTitle] {
            AppState::instance().Bahasa = QStringLiteral("EN");
            AppState::instance().NamaAplikasi = wasTitle;
        });
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString wasCurrent = QDir::currentPath();
        const QByteArray wasHome = qgetenv("HOME");
        const auto restorePlaces = qScopeGuard([&] {
            QDir::setCurrent(wasCurrent);
            qputenv("HOME", wasHome);
            QFile::setPermissions(folder.filePath("locked"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        });
        QString typed, file; // the name typed in the print dialog; the file the printer is given
        if (place == "missing") {
            typed = file = folder.filePath("no-such-folder/report.pdf");
        } else if (place == "locked") {
            QVERIFY(QDir(folder.path()).mkdir("locked"));
            QVERIFY(QFile::setPermissions(folder.filePath("locked"), QFile::ReadOwner | QFile::ExeOwner));
            typed = file = folder.filePath("locked/report.pdf");
        } else {
            QVERIFY(QDir(folder.path()).mkpath("work/reports"));
            QVERIFY(QDir(folder.path()).mkpath("home"));
            QVERIFY(QDir::setCurrent(folder.filePath("work")));
            qputenv("HOME", QFile::encodeName(folder.filePath("home")));
            typed = QStringLiteral("reports/report.pdf");
            file = QDir::homePath() + QLatin1Char('/') + typed;
        }
        ReportRequest r = journalListRequest(t.db());
        r.language = language;
        r.judul = branchRequest(language).judul;
        r.printedAt = printedMoment;
        r.printRight = true;
        const QString nothing = language == "ID" ? QStringLiteral("Tidak ada yang dicetak") : QStringLiteral("Nothing was printed");
        const QString cannot = language == "ID" ? QStringLiteral("tidak dapat ditulis") : QStringLiteral("cannot be written");
        if (command == "windowless") {
            try {
                CetakLaporan::renderToPdf(t.db(), r, file);
                QFAIL("the report was written");
            } catch (const ReportError &e) {
                QVERIFY2(e.text().contains(file) && e.text().contains(reason) && e.text().contains(cannot)
                             && e.text().contains(nothing),
                         qPrintable(e.text()));
            }
            QVERIFY(!QFile::exists(file));
            return;
        }
        QPointer<QPrintPreviewDialog> dlg = CetakLaporan::launch(t.db(), r);
        QVERIFY(dlg);
        LUMERAK_TRY_VERIFY(CetakLaporan::previewComplete(dlg));
        if (command == "print") {
            answerModal<QPrintDialog>([typed](QPrintDialog *d) {
                printToFile(d, typed);
                return true;
            });
        } else {
            answerModal<QFileDialog>([file](QFileDialog *d) {
                // The file's name typed in its box, then Save.
                auto *name = d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
                if (!name)
                    return false;
                name->setText(file);
                QMetaObject::invokeMethod(d, "accept");
                return true;
            });
        }
        QVERIFY(givePreviewCommand(dlg, command == "print" ? CetakLaporan::printActionName
                                                           : CetakLaporan::exportPdfActionName));
        QVERIFY2(dlg && dlg->isVisible(), "the preview closed as if it had printed");
        QCOMPARE(prompter->asked.size(), 1);
        const QString told = prompter->lastText();
        QVERIFY2(told.contains(file) && told.contains(reason) && told.contains(cannot), qPrintable(told));
        QVERIFY2(told.contains(nothing), qPrintable(told));
        QCOMPARE(prompter->asked.first().title, AppState::productName());
        QCOMPARE(prompter->asked.first().icon, Prompter::Warning);
        QVERIFY(!QFile::exists(file));
        QVERIFY(!QFile::exists(folder.filePath("work/reports/report.pdf")));
        dlg->close();
        LUMERAK_TRY_VERIFY(dlg.isNull());
    }

    // A print to a file that is there already asks first, through the
    // program's own question: No leaves the file as it was and the preview
    // open, Yes prints over it.
    void printOverAFileAsksFirst_data()
    {
        QTest::addColumn<bool>("replace");
        QTest::newRow("kept") << false;
        QTest::newRow("replaced") << true;
    }
    void printOverAFileAsksFirst()
    {
        QFETCH(bool, replace);
        LUMERAK_TEST_DB(t);
        PrompterScope prompter;
        prompter->queue({replace ? Prompter::AnswerYes : Prompter::AnswerNo});
        const QString path = m_out.filePath(QUuid::createUuid().toString(QUuid::WithoutBraces) + "-there.pdf");
        writeFile(path, "kept");
        ReportRequest r = journalListRequest(t.db());
        r.language = QStringLiteral("EN");
        r.judul = branchRequest("EN").judul;
        r.printedAt = printedMoment;
        r.printRight = true;
        QPointer<QPrintPreviewDialog> dlg = CetakLaporan::launch(t.db(), r);
        QVERIFY(dlg);
        LUMERAK_TRY_VERIFY(CetakLaporan::previewComplete(dlg));
        answerModal<QPrintDialog>([path](QPrintDialog *d) {
            printToFile(d, path);
            return true;
        });
        QVERIFY(givePreviewCommand(dlg, CetakLaporan::printActionName));
        QCOMPARE(prompter->asked.size(), 1);
        QCOMPARE(prompter->asked.first().buttons, Prompter::YesNo);
        QVERIFY2(prompter->lastText().contains(path), qPrintable(prompter->lastText()));
        if (replace) {
            LUMERAK_TRY_VERIFY(dlg.isNull()); // printed: the preview closes
            QVERIFY(pdfPages(path).join('\n').contains("Line 3 of JU-060"));
            return;
        }
        QVERIFY(dlg && dlg->isVisible());
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("kept"));
        dlg->close();
        LUMERAK_TRY_VERIFY(dlg.isNull());
    }

    // The print dialog offers the report's pages: once the preview holds the
    // whole report a range past its end cannot be chosen ("8 to 9" of a
    // shorter report comes to its last page); chosen while the preview still
    // fills, it is told when the report is whole, nothing printed, the
    // preview open.
    void pageRangePastTheEnd_data()
    {
        QTest::addColumn<bool>("whileFilling");
        QTest::newRow("the whole report in the preview") << false;
        QTest::newRow("pressed while filling") << true;
    }
    void pageRangePastTheEnd()
    {
        QFETCH(bool, whileFilling);
        LUMERAK_TEST_DB(t);
        PrompterScope prompter;
        ReportRequest r;
        if (whileFilling) {
            stockMoves(t.db(), 40, 50);
            r = stockCardRequest();
        } else {
            r = journalListRequest(t.db());
            r.language = QStringLiteral("EN");
            r.judul = branchRequest("EN").judul;
            r.printedAt = printedMoment;
        }
        r.printRight = true;
        const QString exportedPath = m_out.filePath(QUuid::createUuid().toString(QUuid::WithoutBraces) + "-export.pdf");
        const int pages = CetakLaporan::renderToPdf(t.db(), r, exportedPath);
        QVERIFY(pages >= 3);
        QPointer<QPrintPreviewDialog> dlg = CetakLaporan::launch(t.db(), r);
        QVERIFY(dlg);
        if (whileFilling)
            QVERIFY(!CetakLaporan::previewComplete(dlg));
        else
            LUMERAK_TRY_VERIFY(CetakLaporan::previewComplete(dlg));
        const QString printedPath = m_out.filePath(QUuid::createUuid().toString(QUuid::WithoutBraces) + "-range.pdf");
        int offered = -1;
        answerModal<QPrintDialog>([&, printedPath, pages](QPrintDialog *d) {
            auto *range = d->findChild<QRadioButton *>(QStringLiteral("printRange"));
            auto *from = d->findChild<QSpinBox *>(QStringLiteral("from"));
            auto *to = d->findChild<QSpinBox *>(QStringLiteral("to"));
            if (!range || !from || !to) {
                qWarning("The print dialog offers no page range");
                d->reject();
                return true;
            }
            offered = to->maximum();
            range->setChecked(true);
            from->setValue(pages + 2);
            to->setValue(pages + 3);
            printToFile(d, printedPath);
            return true;
        });
        QVERIFY(givePreviewCommand(dlg, CetakLaporan::printActionName));
        if (!whileFilling) {
            QCOMPARE(offered, pages);
            LUMERAK_TRY_VERIFY(dlg.isNull()); // printed: the preview closes
            const QStringList printed = pdfPages(printedPath);
            QCOMPARE(printed.size(), 1);
            QCOMPARE(printed.first(), pdfPages(exportedPath).last());
            QVERIFY2(prompter->asked.isEmpty(), qPrintable(prompter->lastText()));
            return;
        }
        QVERIFY2(dlg && dlg->isVisible(), "the preview closed as if it had printed");
        QVERIFY(!QFile::exists(printedPath));
        QCOMPARE(prompter->asked.size(), 1);
        QVERIFY2(prompter->lastText().contains(QStringLiteral("The report has %1 pages").arg(pages))
                     && prompter->lastText().contains(QStringLiteral("Nothing was printed")),
                 qPrintable(prompter->lastText()));
        dlg->close();
        LUMERAK_TRY_VERIFY(dlg.isNull());
    }

    void unusableTemplateIsRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("message");
        QTest::newRow("no such report") << "Tidak Ada" << "" << "was not found";
        QTest::newRow("a name that leaves the folder") << "../Data/LumerakAccounting" << "" << "is not the name of a report";
        QTest::newRow("a column the query lacks") << "Rusak" << R"({"columns": [{"field": "Tidak"}]})" << "\"Tidak\"";
        QTest::newRow("broken layout") << "Rusak" << "{\"columns\": [" << "is not valid";
    }
    void unusableTemplateIsRefused()
    {
        QFETCH(QString, name);
        QFETCH(QString, layout);
        QFETCH(QString, message);
        LUMERAK_TEST_DB(t);
        if (!layout.isEmpty()) {
            writeFile(AppPaths::programDir() + "/Report/" + name + ".mustache", "{{> _table}}");
            writeFile(AppPaths::programDir() + "/Report/" + name + ".json", layout.toUtf8());
        }
        ReportRequest r = branchRequest("EN");
        r.reportName = name;
        try {
            CetakLaporan::renderToPdf(t.db(), r, m_out.filePath("refused.pdf"));
            QFAIL("the report was printed");
        } catch (const ReportError &e) {
            QVERIFY2(e.text().contains(message), qPrintable(e.text()));
        }
    }

    // The preview's print, page set-up and PDF export follow the print right
    // of the window that launched the report.
    void previewFollowsThePrintRight_data()
    {
        QTest::addColumn<bool>("printRight");
        QTest::newRow("with the print right") << true;
        QTest::newRow("without the print right") << false;
    }
    void previewFollowsThePrintRight()
    {
        QFETCH(bool, printRight);
        LUMERAK_TEST_DB(t);
        addBranch(t.db(), "01", "01", "Pusat", "Jakarta");
        ReportRequest r = branchRequest("EN");
        r.printRight = printRight;
        QPointer<QPrintPreviewDialog> dlg = CetakLaporan::launch(t.db(), r);
        QVERIFY(dlg);
        QCOMPARE(dlg->windowTitle(), QString("Company Branch"));
        QVERIFY(dlg->windowState() & Qt::WindowMaximized);
        for (const char *name : {CetakLaporan::printActionName, CetakLaporan::pageSetupActionName,
                                 CetakLaporan::exportPdfActionName}) {
            QAction *a = dlg->findChild<QAction *>(name);
            QVERIFY2(a, name);
            QCOMPARE(a->isEnabled(), printRight);
            QCOMPARE(a->isVisible(), printRight);
        }
        dlg->close();
        LUMERAK_TRY_VERIFY(dlg.isNull()); // the preview goes when the user closes it
    }

    // A preview opens whole over the main window, with the page as wide as the
    // view, and closes from its own Close command as well as by Escape.
    void previewOpensWhole_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("close");
        QTest::newRow("English") << "EN" << "&Close";
        QTest::newRow("Indonesian") << "ID" << "&Tutup";
    }
    void previewOpensWhole()
    {
        QFETCH(QString, language);
        QFETCH(QString, close);
        LUMERAK_TEST_DB(t);
        addBranch(t.db(), "01", "01", "Pusat", "Jakarta");
        AppState::instance().Bahasa = language;
        QWidget main;
        main.resize(1366, 698);
        main.show();
        ReportRequest r = branchRequest(language);
        QPointer<QPrintPreviewDialog> dlg = CetakLaporan::launch(t.db(), r, &main);
        QVERIFY(dlg);
        // Most of the main window, as far as the screen holds it.
        const QSize room = main.size().boundedTo(main.screen()->availableGeometry().size());
        QVERIFY2(dlg->width() >= room.width() * 8 / 10 && dlg->height() >= room.height() * 8 / 10,
                 qPrintable(QStringLiteral("%1 x %2 in %3 x %4")
                                .arg(dlg->width()).arg(dlg->height()).arg(room.width()).arg(room.height())));
        auto *preview = dlg->findChild<QPrintPreviewWidget *>();
        QVERIFY(preview);
        QCOMPARE(preview->zoomMode(), QPrintPreviewWidget::FitToWidth);
        QAction *closing = dlg->findChild<QAction *>(CetakLaporan::closeActionName);
        QVERIFY(closing);
        QCOMPARE(closing->text(), close);
        closing->trigger();
        LUMERAK_TRY_VERIFY(dlg.isNull());
        AppState::instance().Bahasa = QStringLiteral("EN");
    }
};

QTEST_MAIN(TestCetakLaporan)
#include "tst_cetaklaporan.moc"
