// The product screen driven offscreen through its widgets: the item-type
// layouts and the Service box, a new product keyed and saved, the search,
// the photo slots (stored photos kept byte for byte, a cancelled dialog, the
// panel's Cancel, an unreadable file, a metafile), the webcam window with a
// stand-in camera and without any, delete refusals and the printed list;
// and the category, unit and special-price screens with their prints.
#include "core/AppState.h"
#include "core/ColumnGroupBand.h"
#include "core/ParameterLoader.h"
#include "core/ScreenRegistry.h"
#include "core/ScreenToolbar.h"
#include "masterdata/ProdukStore.h"
#include "masterdata/ProductSetupScreens.h"
#include "masterdata/fProduk.h"
#include "masterdata/frmCamera.h"
#include "report/CetakLaporan.h"
#include "tests/ledger/LedgerFixture.h"
#include "tests/masterdata/StandInCamera.h"
#include "tests/support/PdfText.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/Waits.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSlider>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

using namespace lumerak;
using namespace lumerak::test;

namespace {

// Shows the screen before Load so later isVisibleTo checks and focus checks run against a shown
// window. Rights default to everything, and only the permissions test narrows them. The unique_ptr
// owns the screen, so each test function closes its own screen when it returns.
std::unique_ptr<fProduk> openScreen(Db &db, Rights rights = Rights::all())
{
    auto s = std::make_unique<fProduk>(ScreenContext{&db, rights, QString(), QString()});
    s->show();
    s->Load();
    return s;
}

// Saves a screenshot only when LUMERAK_SHOTS names a folder. With the variable unset, this does
// nothing and leaves the widget's size as it was.
void shot(QWidget *w, const QString &name)
{
    const QString dir = qEnvironmentVariable("LUMERAK_SHOTS");
    if (!dir.isEmpty()) {
        // Resizes to a fixed 1000 by 760 so that every saved picture has the same frame. This
        // happens only while shots are taken, so ordinary runs keep the screen's own size.
        w->resize(1000, 760);
        w->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
    }
}

// Builds a tiny 8 by 6 PNG of one colour in memory. The photo tests compare bytes, and the webcam
// test calls this twice with green and expects equal results, so PNG encoding of the same image
// must give the same bytes.
QByteArray pngBytes(QColor colour)
{
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray out;
    QBuffer b(&out);
    b.open(QIODevice::WriteOnly);
    image.save(&b, "PNG");
    return out;
}

// Writes the bytes under the given name inside the temporary folder and returns the full path. An
// existing file of that name is overwritten.
QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

// A camera source with no devices and no formats, whose start always fails. The noCamera test
// installs it through the source factory so that the camera window finds nothing to open. The
// window, not this class, supplies the message the user sees, because start leaves the reason
// string untouched.
class NoCamera : public CameraSource {
public:
    QStringList devices() const override { return {}; }
    QStringList formats(int) const override { return {}; }
    bool start(int, int, QString *) override { return false; }
    void stop() override {}
    void capture() override {}
};

// Runs a single-value query and reads the result as an integer, for the row-count checks.
qint64 count(Db &db, const QString &sql, const QVariantList &values = {})
{
    return db.scalar(sql, values).toLongLong();
}

// Inserts a minimal product row. Cost (HPPRata) is 2, price (HargaJual) is 5, both units are PCS
// with factor 1, and the first account is 1130. Tipe defaults to 1, which the type tests show as
// merchandise. Callers change other columns afterwards with UPDATE where a test needs them.
void addProduct(Db &db, const QString &code, const QString &name, double onHand, int tipe = 1)
{
    db.exec("INSERT INTO Produk (KodeBrg, NamaBrg, OnHand, HPPRata, Tipe, Satuan, SatuanJual, PecahanJual, HargaJual, "
            "KodeAcc1) VALUES (?, ?, ?, 2, ?, 'PCS', 'PCS', 1, 5, '1130')",
            {code, name, onHand, tipe});
}

} // namespace

// Each slot builds its own database through LUMERAK_TEST_DB and its own scripted prompter through
// PrompterScope. Shared state in AppState and the camera's static hooks is reset in init, or
// restored at the end of the tests that change it.
class TestProdukScreen : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test function, so a language, ledger flag or camera factory set by one
    // test never carries into the next.
    void init()
    {
        LedgerFixture::setState();
        // Clears any camera-source factory a webcam test installed. With it empty, the camera
        // window falls back to loading its module.
        frmCamera::setSourceFactory({});
    }

    void registered()
    {
        // Each id is passed as the failure message, so a missing registration names the screen
        // that is absent.
        for (const char *id : {"F02", "F03", "S06", "S07"})
            QVERIFY2(ScreenRegistry::has(QLatin1String(id)), id);
    }

    // Each item type shows its groups and captions; the Service box hides the goods' groups.
    void typeLayouts_data()
    {
        // Each row gives the type number, which groups should be visible, whether the
        // minimum-order box sits on the left, the cost caption, and five account captions. An
        // empty caption means that account box is hidden.
        QTest::addColumn<int>("tipe");
        QTest::addColumn<bool>("sales");
        QTest::addColumn<bool>("purchase");
        QTest::addColumn<bool>("vendor");
        QTest::addColumn<bool>("balances");
        QTest::addColumn<bool>("minimumShown");
        QTest::addColumn<bool>("minimumLeft");
        QTest::addColumn<QString>("cost");
        QTest::addColumn<QStringList>("accounts");
        QTest::newRow("merchandise") << 1 << true << true << true << true << true << false << "Cost of Product"
                                     << QStringList{"Inventory Account", "Income Account", "COG Account",
                                                    "Sales Return Account", "Purchases Return Account"};
        QTest::newRow("raw materials") << 2 << false << true << true << true << true << true << "Material Price"
                                       << QStringList{"Inventory Account", "", "Cost Account", "", ""};
        QTest::newRow("fixed assets") << 3 << false << false << false << false << false << false << "Fair Market Value"
                                      << QStringList{"Asset Account", "", "Depreciation Account", "", ""};
        QTest::newRow("in progress") << 4 << false << true << true << true << true << true << "Material Price"
                                     << QStringList{"Inventory Account", "", "Cost Account", "", ""};
        QTest::newRow("finished goods") << 5 << true << false << false << true << false << false << "COG Account"
                                        << QStringList{"Inventory Account", "Income Account", "Cost Account",
                                                       "Sales Return Account", ""};
    }
    // Walks one item type through the new-product form. It checks visibility of each group against
    // the data row, then ticks Service and re-chooses the type to show the screen restores the
    // groups.
    void typeLayouts()
    {
        QFETCH(int, tipe);
        QFETCH(bool, sales);
        QFETCH(bool, purchase);
        QFETCH(bool, vendor);
        QFETCH(bool, balances);
        QFETCH(bool, minimumShown);
        QFETCH(bool, minimumLeft);
        QFETCH(QString, cost);
        QFETCH(QStringList, accounts);
        LUMERAK_TEST_DB(t);
        PrompterScope prompts;
        auto s = openScreen(t.db());
        // New must come first so the type buttons act on a record being added. The price set next
        // lets the raw-material and work-in-progress rows show it being reset to "0".
        s->New();
        s->TxtHargaJual()->setText(QStringLiteral("9"));
        s->option(tipe)->click();
        QCOMPARE(s->tipe(), tipe);
        // Uses isVisibleTo the screen rather than isVisible, so a widget counts as shown when its
        // own and its parents' visibility allow it, relative to the screen.
        auto shown = [&](QWidget *w) { return w->isVisibleTo(s.get()); };
        QCOMPARE(shown(s->TxtSatuanJual()), sales);
        QCOMPARE(shown(s->TxtSatuanBeli()), purchase);
        QCOMPARE(shown(s->TxtKodeSup()), vendor);
        QCOMPARE(shown(s->TxtOnHand()), balances);
        QCOMPARE(shown(s->txtMinimumOrder()), minimumShown);
        // Checked for every type: the average-cost box is always shown and the pecahan box is
        // always hidden, whatever the row says.
        QCOMPARE(s->minimumOrderLeft(), minimumLeft);
        QVERIFY(shown(s->TxtHPPRata()));
        QVERIFY(!shown(s->txtPecahan()));
        QCOMPARE(s->LblHppAwal()->text(), cost);
        // Pairs each account label with its combo. For raw materials the expected captions are
        // "Inventory Account", "", "Cost Account", "", "", so boxes 1, 3 and 4 must be hidden.
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(s->lblAcc(i)->text(), accounts[i]);
            QCOMPARE(shown(s->TxtKodeAcc(i)), !accounts[i].isEmpty());
        }
        // Raw materials and work in progress reset the hidden sales price.
        if (tipe == 2 || tipe == 4)
            QCOMPARE(s->TxtHargaJual()->text(), QStringLiteral("0"));
        // With LUMERAK_SHOTS set, one picture per type is saved, named for example fProduk-type3.
        shot(s.get(), QStringLiteral("fProduk-type%1").arg(tipe));

        // The Service box hides the goods' groups whatever the type, and shows the sales-return list.
        s->Check1()->click();
        // After Service is ticked, only the sales-return account box (index 3) stays in view; the
        // inventory box (index 0) goes.
        QVERIFY(!shown(s->TxtSatuanBeli()));
        QVERIFY(!shown(s->TxtHPPRata()));
        QVERIFY(!shown(s->TxtOnHand()));
        QVERIFY(!shown(s->txtMinimumOrder()));
        QVERIFY(!shown(s->TxtKodeAcc(0)));
        QVERIFY(shown(s->TxtKodeAcc(3)));
        // Hiding the balances also empties the on-hand quantity to "0", so a service never carries
        // stock.
        QCOMPARE(s->TxtOnHand()->text(), QStringLiteral("0"));
        // Choosing the type again shows its groups again.
        s->option(tipe == 1 ? 2 : 1)->click();
        // The screen is switched through another type first, because clicking an already checked
        // radio button would not change the type. Type 1 goes via 2, every other type via 1.
        s->option(tipe)->click();
        QCOMPARE(shown(s->TxtSatuanBeli()), tipe == 1 ? false : purchase); // a service of merchandise buys nothing
    }

    // Follows one product from New to Save with the ledger on. It then covers editing the vendor,
    // re-entering an existing code, a stored type out of range, a refused delete, and the printed
    // list in two languages.
    void newProductKeyedAndSaved()
    {
        LUMERAK_TEST_DB(t);
        PrompterScope prompts;
        Db &db = t.db();
        // The chart and account 1130 are needed so the account lookup can resolve "1130" and so
        // the opening balance can be posted to the journal.
        LedgerFixture::chart(db);
        LedgerFixture::account(db, "1130", "INVENTORY", "D", true);
        db.exec("INSERT INTO Supplier (KodeSup, NamaSup) VALUES ('V.00001', 'CV Maju')");
        db.exec("INSERT INTO JenisProduk (KodeJenisProduk, JenisProduk) VALUES ('HW', 'Hardware')");
        db.exec("INSERT INTO TbSatuan (Satuan, Simbol, Dimensi) VALUES ('Pieces', 'PCS', 0)");
        // With codes "0000000041" and "5" stored, New is expected to propose "0000000042", the
        // ten-digit code one above 41.
        addProduct(db, "0000000041", "Old", 0);
        addProduct(db, "5", "Typed", 0);
        auto s = openScreen(db);
        // The account frame is visible because init left the ledger on.
        QVERIFY(s->frmAcc()->isVisibleTo(s.get()));
        // The vendor list shows the code padded to ten characters and then " | name". "V.00001" is
        // seven characters, so three spaces of padding plus the separator give four spaces before
        // the bar.
        QCOMPARE(s->TxtKodeSup()->itemText(0), QStringLiteral("V.00001    | CV Maju"));
        // One unit row in TbSatuan gives exactly one entry in the unit box.
        QCOMPARE(s->txtSatuan()->count(), 1);

        s->New();
        QCOMPARE(s->txtKode()->text(), QStringLiteral("0000000042"));
        QVERIFY(!s->option(1)->isChecked()); // no type until one is chosen
        s->txtNama()->setText(QStringLiteral("Paku 5'"));
        s->TxtJenis()->setText(QStringLiteral("HW"));
        // categoryLookUp turns the typed code HW into the "code | name" entry of Combo1.
        s->categoryLookUp();
        QCOMPARE(s->Combo1()->currentText(), QStringLiteral("HW | Hardware"));
        s->option(1)->click();
        s->txtSatuan()->setEditText(QStringLiteral("PCS"));
        s->txtHargaBeli()->selectAll();
        // Typing keystrokes after selectAll replaces the old text the way a user would.
        // editingFinished is then emitted by hand, standing in for the field losing focus.
        QTest::keyClicks(s->txtHargaBeli(), QStringLiteral("2.5"));
        emit s->txtHargaBeli()->editingFinished(); // leaving the field
        // On leaving, 2.5 is formatted with two decimals. While adding, the average cost copies
        // the purchase price.
        QCOMPARE(s->txtHargaBeli()->text(), QStringLiteral("2.50"));
        QCOMPARE(s->TxtHPPRata()->text(), QStringLiteral("2.50")); // adding: the cost follows the price
        s->TxtOnHand()->selectAll();
        QTest::keyClicks(s->TxtOnHand(), QStringLiteral("10"));
        emit s->TxtOnHand()->editingFinished();
        // The opening quantity mirrors the on-hand figure, formatted as "10.00".
        QCOMPARE(s->TxtQAwal()->text(), QStringLiteral("10.00"));
        s->TxtKodeSup()->setCurrentIndex(0);
        s->TxtKodeAcc(0)->setEditText(QStringLiteral("1130"));
        s->accountLookUp(0);
        QCOMPARE(s->TxtKodeAcc(0)->currentText(), QStringLiteral("1130 | INVENTORY"));
        // Save also posts the opening stock. Ten on hand at a cost of 2.5 gives one debit of 25 on
        // 1130, which the journal count below checks.
        s->Save();
        QCOMPARE(s->ModeForm(), MasterScreen::Browse);
        const auto p = ProdukStore(db).find("0000000042");
        QVERIFY(p);
        QCOMPARE(p->kodeSup, QStringLiteral("V.00001"));
        QCOMPARE(p->jenisBrg, QStringLiteral("HW"));
        QCOMPARE(p->onHand, 10.0);
        QCOMPARE(p->hppRata, 2.5);
        QCOMPARE(p->tipe, 1);
        // Exactly one matching journal line is required: 10 × 2.5 = 25, debit side, account 1130.
        QCOMPARE(count(db, "SELECT COUNT(*) FROM Jurnal WHERE KodeAcc = '1130' AND DK = 'D' AND Jumlah = 25"), 1);
        QCOMPARE(s->TxtKodeSup()->currentText(), QStringLiteral("V.00001    | CV Maju"));
        // A vendor code longer than ten characters is kept whole.
        db.exec("INSERT INTO Supplier (KodeSup, NamaSup) VALUES ('VENDOR-000012', 'Long Code')");
        s->EditRecord();
        // The thirteen-character code is longer than the ten-character padding, so it is followed
        // directly by " | ". The part before the bar must still be stored in full.
        s->TxtKodeSup()->setEditText(QStringLiteral("VENDOR-000012 | Long Code"));
        s->Save();
        QCOMPARE(ProdukStore(db).find("0000000042")->kodeSup, QStringLiteral("VENDOR-000012"));
        QCOMPARE(s->TxtKodeSup()->currentText(), QStringLiteral("VENDOR-000012 | Long Code"));

        // Adding a code that is there: shown in browse state, then told.
        s->New();
        s->txtKode()->setText(QStringLiteral("0000000042"));
        // Return in the code box looks the code up. An existing code switches the screen to browse
        // and shows the stored record before the prompt.
        QTest::keyClick(s->txtKode(), Qt::Key_Return);
        QCOMPARE(s->ModeForm(), MasterScreen::Browse);
        QCOMPARE(prompts->lastText(), QStringLiteral("Record(s) already exits ..."));
        // The name shown is the saved one, which proves the stored record was loaded rather than
        // the form simply being cleared.
        QCOMPARE(s->txtNama()->text(), QStringLiteral("Paku 5'"));

        // A stored type outside 1..5 is shown as merchandise.
        db.exec("UPDATE Produk SET Tipe = 7 WHERE KodeBrg = '5'");
        s->txtKode()->setText(QStringLiteral("5"));
        QTest::keyClick(s->txtKode(), Qt::Key_Return);
        // Tipe 7 is written straight to the table. When looked up, it checks the merchandise
        // button (option 1).
        QVERIFY(s->option(1)->isChecked());

        // Delete: refused while goods are on hand.
        s->txtKode()->setText(QStringLiteral("0000000042"));
        QTest::keyClick(s->txtKode(), Qt::Key_Return);
        // The prompt log is emptied so lastText can only come from this delete.
        prompts->asked.clear();
        s->Delete();
        QCOMPARE(prompts->lastText(), QStringLiteral("This record can not be deleted"));
        QVERIFY(ProdukStore(db).exists("0000000042"));

        // The printed list, by category.
        QTemporaryDir dir;
        const QString pdf = dir.filePath("list.pdf");
        // renderToPdf returns a page count, and the list must have at least one page. squeezed and
        // pdfText turn the PDF back into text for the searches.
        QVERIFY(CetakLaporan::renderToPdf(db, s->printRequest(), pdf) >= 1);
        const QString text = squeezed(pdfText(pdf));
        QVERIFY2(text.contains(QStringLiteral("Paku 5'")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Hardware")));
        QCOMPARE(s->printRequest().windowTitle, QStringLiteral("Report of product and service"));
        // Switching the state to ID makes the same print request produce Indonesian headings such
        // as "Harga Jual". The state is reset to the default straight afterwards for the remaining
        // steps.
        LedgerFixture::setState(QStringLiteral("ID"));
        QVERIFY(CetakLaporan::renderToPdf(db, s->printRequest(), pdf) >= 1);
        QVERIFY(squeezed(pdfText(pdf)).contains(QStringLiteral("Harga Jual")));
        LedgerFixture::setState();
        // The list PDF is kept as persediaan2.pdf only when the shots folder is set.
        if (!qEnvironmentVariable("LUMERAK_SHOTS").isEmpty())
            QFile::copy(pdf, qEnvironmentVariable("LUMERAK_SHOTS") + "/persediaan2.pdf");
        shot(s.get(), QStringLiteral("fProduk"));
    }

    // The vendor box after Save and when a stored product is shown: nothing
    // for a product without a vendor (never a lone bar), "code | name" for
    // one with a vendor, the code alone for a vendor no longer in the books.
    void vendorBoxShown_data()
    {
        // typed is the text put in the vendor box, stored is the KodeSup expected in the table,
        // and shown is the box text after Save and again after a lookup.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("no vendor") << "" << "" << "";
        QTest::newRow("a vendor") << "V.00001    | CV Maju" << "V.00001" << "V.00001    | CV Maju";
        QTest::newRow("a vendor not in the books") << "V.00009" << "V.00009" << "V.00009";
    }
    // Saves a new product with each vendor text and then reads it back by code. This proves the
    // box is rebuilt the same way after Save and after a fresh lookup.
    void vendorBoxShown()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        LUMERAK_TEST_DB(t);
        PrompterScope prompts;
        Db &db = t.db();
        LedgerFixture::chart(db);
        LedgerFixture::account(db, "1130", "INVENTORY", "D", true);
        db.exec("INSERT INTO Supplier (KodeSup, NamaSup) VALUES ('V.00001', 'CV Maju')");
        db.exec("INSERT INTO TbSatuan (Satuan, Simbol, Dimensi) VALUES ('Pieces', 'PCS', 0)");
        auto s = openScreen(db);
        s->New();
        // The proposed code is captured before saving, because the code box may be changed by the
        // time the stored row is read back.
        const QString code = s->txtKode()->text();
        s->txtNama()->setText(QStringLiteral("Paku"));
        s->option(1)->click();
        s->txtSatuan()->setEditText(QStringLiteral("PCS"));
        // setEditText types freely, so a code not in the supplier list ("V.00009") can be given.
        // It is kept as stored and shown alone.
        s->TxtKodeSup()->setEditText(typed);
        s->TxtKodeAcc(0)->setEditText(QStringLiteral("1130"));
        s->Save();
        QCOMPARE(s->ModeForm(), MasterScreen::Browse);
        QCOMPARE(ProdukStore(db).find(code)->kodeSup, stored);
        QCOMPARE(s->TxtKodeSup()->currentText(), shown);
        // Shown again from the books.
        s->txtKode()->setText(code);
        QTest::keyClick(s->txtKode(), Qt::Key_Return);
        QCOMPARE(s->txtNama()->text(), QStringLiteral("Paku"));
        QCOMPARE(s->TxtKodeSup()->currentText(), shown);
    }

    // Without the ledger, leaving the remarks asks to save; Yes saves and starts
    // the next product. A user who may not both add and edit is not asked.
    // After New, leaving the code box by Enter or Tab moves on to the Services
    // box; a click on another field keeps the focus there, and what is typed
    // next lands in that field (nothing ticks Services).
    void codeLeftKeepsWhatIsTyped_data()
    {
        // Enter and Tab are handled by name; any other value is the objectName of a child widget
        // that gets a mouse click.
        QTest::addColumn<QString>("how");      // "Enter", "Tab" or the name of the field clicked
        QTest::addColumn<QString>("focused");  // the field holding the focus afterwards
        QTest::newRow("Enter") << "Enter" << "Check1";
        QTest::newRow("Tab") << "Tab" << "Check1";
        QTest::newRow("a click on the name") << "txtNama" << "txtNama";
        QTest::newRow("a click on the selling price") << "TxtHargaJual" << "TxtHargaJual";
    }

    // Keys in a new code, leaves the code box in the way the row says, and checks where the focus
    // lands while the screen stays in Adding. If the focused widget is a line edit, it then types
    // into it to show the keystrokes reach that field and do not tick Services.
    void codeLeftKeepsWhatIsTyped()
    {
        QFETCH(QString, how);
        QFETCH(QString, focused);
        LUMERAK_TEST_DB(t);
        PrompterScope prompts;
        Db &db = t.db();
        db.exec("INSERT INTO TbSatuan (Satuan, Simbol, Dimensi) VALUES ('Pieces', 'PCS', 0)");
        auto s = openScreen(db);
        // Offscreen, the window has to be made active explicitly, and windowActive waits for it.
        // Without this, focusWidget stays null and key clicks would not land.
        QApplication::setActiveWindow(s.get());
        QVERIFY(windowActive(s.get()));
        s->New();
        QCOMPARE(QApplication::focusWidget(), s->txtKode());
        s->txtKode()->selectAll();
        // "P7" is not a stored code, so leaving the box does not switch to browse.
        QTest::keyClicks(s->txtKode(), QStringLiteral("P7"));
        if (how == QLatin1String("Enter"))
            QTest::keyClick(s->txtKode(), Qt::Key_Return);
        else if (how == QLatin1String("Tab"))
            QTest::keyClick(s->txtKode(), Qt::Key_Tab);
        else
            QTest::mouseClick(s->findChild<QWidget *>(how), Qt::LeftButton);
        QWidget *now = QApplication::focusWidget();
        QVERIFY(now);
        QCOMPARE(now->objectName(), focused);
        QCOMPARE(s->ModeForm(), MasterScreen::Adding);
        // Only line edits are typed into. The Enter and Tab rows end on the Check1 check box,
        // which this cast skips, so for them the Services state is checked nowhere else.
        if (auto *box = qobject_cast<QLineEdit *>(now)) {
            box->selectAll();
            QTest::keyClicks(box, QStringLiteral("Blue shirt"));
            QCOMPARE(box->text(), QStringLiteral("Blue shirt"));
            QVERIFY(!s->Check1()->isChecked());
            QCOMPARE(QApplication::focusWidget(), box);
        }
    }

    // A unit factor is a whole number ("#0"): a fraction is refused as the
    // box is left and again at Save, in the system's words, the text kept as
    // typed and nothing stored; a whole number is taken, shown as "#0" and
    // stored. The stored row is read, not only the box.
    void factorsTakeWholeNumbers_data()
    {
        // box is the objectName of the factor line edit, language is the AppState language, shown
        // is the expected text after Tab (empty meaning refused), and stored is the expected
        // column value after Save.
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("shown"); // after leaving; empty: refused
        QTest::addColumn<double>("stored");
        // Refused rows store 0.0 in the table, but that value is not read. The refused branch
        // compares against the value read before the edit (4 or 6) instead.
        QTest::newRow("sales factor 0.5") << "TxtPecahanJual" << "0.5" << "EN" << "" << 0.0;
        QTest::newRow("sales factor 1,234.56") << "TxtPecahanJual" << "1,234.56" << "EN" << "" << 0.0;
        QTest::newRow("purchase factor 0.5") << "TxtPecahanBeli" << "0.5" << "EN" << "" << 0.0;
        QTest::newRow("purchase factor 1,234.56, Indonesian") << "TxtPecahanBeli" << "1,234.56" << "ID" << "" << 0.0;
        QTest::newRow("sales factor 2.001, Indonesian") << "TxtPecahanJual" << "2.001" << "ID" << "" << 0.0;
        QTest::newRow("sales factor 12") << "TxtPecahanJual" << "12" << "EN" << "12" << 12.0;
        // In English "1,234" reads as the whole number 1234, so it is shown without a separator
        // and stored. In Indonesian "3.00" is taken as 3, while "2.001" and "1,234.56" are
        // refused.
        QTest::newRow("purchase factor 1,234") << "TxtPecahanBeli" << "1,234" << "EN" << "1234" << 1234.0;
        QTest::newRow("purchase factor 3.00") << "TxtPecahanBeli" << "3.00" << "ID" << "3" << 3.0;
    }
    // Edits the purchase or sales factor of a stored product, leaves the box with Tab and then
    // presses the toolbar Save. Either both steps refuse with the same one message, or both pass
    // and the table gets the whole number.
    void factorsTakeWholeNumbers()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, language);
        QFETCH(QString, shown);
        QFETCH(double, stored);
        LUMERAK_TEST_DB(t);
        PrompterScope prompts;
        Db &db = t.db();
        // The language decides both the reading of the typed number and the wording of the
        // refusal.
        LedgerFixture::setState(language);
        // AkuntansiAktif 0 runs the screen without the ledger, as in remarksQuestion.
        AppState::instance().AkuntansiAktif = 0;
        addProduct(db, "P1", "Factors", 0);
        // Factors 6 (BOX) and 4 (PAK) are stored first, so the refused cases can prove the column
        // kept them.
        db.exec("UPDATE Produk SET SatuanBeli = 'BOX', PecahanBeli = 6, SatuanJual = 'PAK', PecahanJual = 4 "
                "WHERE KodeBrg = 'P1'");
        // The column read from the table follows the edited box: TxtPecahanJual maps to
        // PecahanJual, anything else to PecahanBeli.
        const QString column = box == QLatin1String("TxtPecahanJual") ? QStringLiteral("PecahanJual")
                                                                      : QStringLiteral("PecahanBeli");
        const QString read = QStringLiteral("SELECT %1 FROM Produk WHERE KodeBrg = 'P1'").arg(column);
        const double before = db.scalar(read).toDouble();
        auto s = openScreen(db);
        QApplication::setActiveWindow(s.get());
        QVERIFY(windowActive(s.get()));
        s->txtKode()->setText(QStringLiteral("P1"));
        QTest::keyClick(s->txtKode(), Qt::Key_Return);
        s->EditRecord();
        QCOMPARE(s->ModeForm(), MasterScreen::Editing);
        // The factor box is found by its object name. It must be visible and enabled in edit mode
        // for typing into it to mean anything.
        auto *factor = s->findChild<QLineEdit *>(box);
        QVERIFY(factor && factor->isVisible() && factor->isEnabled());
        // Focus is set as if by mouse so the Tab that follows is a genuine focus-out from the
        // factor box.
        factor->setFocus(Qt::MouseFocusReason);
        QCOMPARE(QApplication::focusWidget(), factor);
        factor->selectAll();
        QTest::keyClicks(factor, typed);
        // The log is cleared after typing, so only prompts raised by leaving the box or by saving
        // are counted.
        prompts->asked.clear();
        QTest::keyClick(factor, Qt::Key_Tab); // left as the user leaves it
        const QString refusal = language == QLatin1String("ID") ? QStringLiteral("Faktor harus bilangan bulat.")
                                                                : QStringLiteral("The factor must be a whole number.");
        // Collects just the message texts, so a refusal shown twice would show up as two entries
        // and fail the comparison.
        auto told = [&] {
            QStringList texts;
            for (const auto &a : prompts->asked)
                texts << a.text;
            return texts;
        };
        if (shown.isEmpty()) {
            QCOMPARE(told(), QStringList{refusal});
            // The refusal is titled with the program's product name.
            QCOMPARE(prompts->asked.first().title, AppState::productName());
            QCOMPARE(factor->text(), typed);
            QCOMPARE(QApplication::focusWidget(), factor);
            prompts->asked.clear();
            // Save goes through the toolbar button, the path a user takes, rather than calling
            // Save directly.
            s->toolbar()->button(ScreenToolbar::Save)->click();
            QCOMPARE(told(), QStringList{refusal});
            QCOMPARE(s->ModeForm(), MasterScreen::Editing);
            QCOMPARE(factor->text(), typed);
            // The stored factor still equals the value read before opening the screen, so nothing
            // reached the table.
            QCOMPARE(db.scalar(read).toDouble(), before);
            return;
        }
        // An accepted number raises no prompt on leaving and none on Save.
        QCOMPARE(told(), QStringList());
        QCOMPARE(factor->text(), shown);
        s->toolbar()->button(ScreenToolbar::Save)->click();
        QCOMPARE(told(), QStringList());
        QCOMPARE(s->ModeForm(), MasterScreen::Browse);
        QCOMPARE(db.scalar(read).toDouble(), stored);
    }

    void remarksQuestion_data()
    {
        // mayEdit sets the edit right. The add right stays on in both rows, taken from
        // Rights::all.
        QTest::addColumn<bool>("mayEdit");
        QTest::newRow("add and edit rights") << true;
        QTest::newRow("add right only") << false;
    }
    // Leaving the remarks box of a new product asks whether to save only when the user may both
    // add and edit. Answering Yes saves "0000000001" and opens the next new product as
    // "0000000002".
    void remarksQuestion()
    {
        QFETCH(bool, mayEdit);
        LUMERAK_TEST_DB(t);
        PrompterScope prompts;
        Db &db = t.db();
        AppState::instance().AkuntansiAktif = 0;
        // Starts from all rights and clears only the edit right, so the add right stays.
        Rights rights = Rights::all();
        rights.edit = mayEdit;
        auto s = openScreen(db, rights);
        s->New();
        s->txtNama()->setText(QStringLiteral("Baut"));
        s->txtKet()->setPlainText(QStringLiteral("note"));
        // The Yes answer is queued before the focus-out. In the no-edit case it is never used, and
        // asked stays empty.
        prompts->queue({Prompter::AnswerYes});
        // A focus-out event is sent straight to the remarks box rather than moving focus, so the
        // test does not depend on the window being active.
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(s->txtKet(), &out);
        // Events are processed so any work posted by the focus-out handler finishes before the
        // checks.
        QCoreApplication::processEvents();
        QCOMPARE(prompts->asked.size(), mayEdit ? 1 : 0);
        QCOMPARE(ProdukStore(db).exists("0000000001"), mayEdit);
        if (mayEdit) {
            QCOMPARE(prompts->asked[0].text, QStringLiteral("Are you sure to save this record(s)... ?"));
            QCOMPARE(s->ModeForm(), MasterScreen::Adding);
            // The first proposed code in an empty table is "0000000001"; after saving it, the next
            // New proposes "0000000002".
            QCOMPARE(s->txtKode()->text(), QStringLiteral("0000000002"));
        }
    }

    // criterion is the index in the search-field combo, value is the text sought, and rows lists
    // the expected first six grid cells joined by "|".
    void search_data()
    {
        QTest::addColumn<int>("criterion");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("rows");
        // B2 holds 24 pieces at a sales factor of 12, so the grid shows 24 / 12 = 2.00 in DZ. B1
        // holds -3 at factor 1 and shows -3.00 PCS. Both rows carry the price 5.00 set by
        // addProduct.
        QTest::newRow("name: the quantity in sales units")
            << 1 << "paku" << QStringList{"B2|Paku Besar|Merchandises|2.00|DZ|5.00", "B1|Paku Kecil|Raw Materials|-3.00|PCS|5.00"};
        // Criterion 3 with no value keeps only B1, the one product whose on-hand quantity (-3) is
        // below zero.
        QTest::newRow("out of stock") << 3 << "" << QStringList{"B1|Paku Kecil|Raw Materials|-3.00|PCS|5.00"};
    }
    void search()
    {
        QFETCH(int, criterion);
        QFETCH(QString, value);
        QFETCH(QStringList, rows);
        LUMERAK_TEST_DB(t);
        PrompterScope prompts;
        Db &db = t.db();
        // The fifth argument sets the type: B1 is 2 (shown as Raw Materials), B2 is 1 (shown as
        // Merchandises).
        addProduct(db, "B1", "Paku Kecil", -3, 2);
        addProduct(db, "B2", "Paku Besar", 24, 1);
        db.exec("UPDATE Produk SET SatuanJual = 'DZ', PecahanJual = 12 WHERE KodeBrg = 'B2'");
        auto s = openScreen(db);
        s->Find();
        QVERIFY(s->frmCari()->isVisibleTo(s.get()));
        // The search box offers eight criteria.
        QCOMPARE(s->txtKreteria()->count(), 8);
        s->txtKreteria()->setCurrentIndex(criterion);
        s->txtValue()->setText(value);
        s->cmdExecute();
        QStringList got;
        for (int r = 0; r < s->gridModel()->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < 6; ++c)
                cells << s->gridModel()->index(r, c).data().toString();
            got << cells.join('|');
        }
        QCOMPARE(got, rows);
        // A double click takes the row.
        s->grdCari()->setCurrentIndex(s->gridModel()->index(0, 0));
        s->cmdTutup();
        QCOMPARE(s->txtKode()->text(), rows[0].section('|', 0, 0));
        QCOMPARE(s->txtNama()->text(), rows[0].section('|', 1, 1));
    }

    // Stores three photo slots directly through the store, then edits them through the screen's
    // photo panel. After Save, the untouched slots and the metafile must come back byte for byte.
    void photoSlots()
    {
        LUMERAK_TEST_DB(t);
        PrompterScope prompts;
        Db &db = t.db();
        AppState::instance().AkuntansiAktif = 0;
        QTemporaryDir dir;
        const QByteArray red = pngBytes(Qt::red), green = pngBytes(Qt::green), blue = pngBytes(Qt::blue);
        // These bytes are the content the screen is expected to keep without showing, as the slot
        // check below states.
        const QByteArray wmf = QByteArray("\xd7\xcd\xc6\x9a", 4) + QByteArray(40, '\x01');
        addProduct(db, "P1", "Photos", 0);
        ProdukStore store(db);
        // RekamData2 saves slot 0 red, slot 1 empty and slot 2 the metafile bytes, and must report
        // Saved.
        QCOMPARE(store.RekamData2(*store.find("P1"), {red, QByteArray(), wmf}, ProdukStore::Settings::now()),
                 ProdukStore::SaveResult::Saved);
        auto s = openScreen(db);
        s->txtKode()->setText(QStringLiteral("P1"));
        QTest::keyClick(s->txtKode(), Qt::Key_Return);
        // Slot 0 holds a real PNG, so a pixmap is drawn. Slot 2 loads no pixmap, yet its bytes
        // survive to the final check.
        QVERIFY(!s->Image1(0)->pixmap().isNull());
        QVERIFY(s->Image1(2)->pixmap().isNull()); // a metafile: kept, shown empty

        // Browse: a slot button only switches the picture.
        s->chooseSlot(1);
        QVERIFY(!s->FrmFoto()->isVisibleTo(s.get()));
        QVERIFY(s->Image1(1)->isVisibleTo(s.get()));
        QVERIFY(!s->Image1(0)->isVisibleTo(s.get()));

        s->EditRecord();
        QCOMPARE(s->ModeForm(), MasterScreen::Editing);
        // Slot 1: a file, shown on OK.
        const QString greenFile = writeFile(dir, "green.png", green);
        // The picture chooser replaces the file dialog. Each lambda returns the path a user would
        // have picked, and an empty string acts as a cancelled dialog.
        s->setPictureChooser([&](QWidget *) { return greenFile; });
        s->chooseSlot(1);
        QVERIFY(s->FrmFoto()->isVisibleTo(s.get()));
        // cmdImg(1) picks a file and cmdImg(2) confirms with OK, which closes the photo panel and
        // moves the picture into the slot.
        s->cmdImg(1);
        s->cmdImg(2);
        QVERIFY(!s->FrmFoto()->isVisibleTo(s.get()));
        QCOMPARE(s->photos()[1], green);
        QVERIFY(!s->Image1(1)->pixmap().isNull());
        // Slot 0: a cancelled dialog, then a file dropped by the panel's Cancel.
        s->chooseSlot(0);
        s->setPictureChooser([](QWidget *) { return QString(); });
        // With the chooser returning nothing, OK leaves slot 0 with its stored red bytes.
        s->cmdImg(1);
        s->cmdImg(2);
        QCOMPARE(s->photos()[0], red);
        const QString blueFile = writeFile(dir, "blue.png", blue);
        s->setPictureChooser([&](QWidget *) { return blueFile; });
        s->chooseSlot(0);
        s->cmdImg(1);
        // cmdImg(3) is the panel's Cancel. It drops the blue file, so slot 0 keeps red and
        // hasPending(0) is false.
        s->cmdImg(3);
        QCOMPARE(s->photos()[0], red);
        QVERIFY(!s->hasPending(0));
        // A file that cannot be read, and one that is not a picture, are told.
        s->setPictureChooser([&](QWidget *) { return dir.filePath("missing.png"); });
        // A path that does not exist gives the "can not be read" message, checked by its start
        // only.
        s->cmdImg(1);
        QVERIFY(prompts->lastText().startsWith(QStringLiteral("The file can not be read")));
        // A file with a .png name but text inside is refused as "not a picture", so the extension
        // alone is not trusted.
        const QString textFile = writeFile(dir, "notes.png", "not a picture");
        s->setPictureChooser([&](QWidget *) { return textFile; });
        s->cmdImg(1);
        QVERIFY(prompts->lastText().startsWith(QStringLiteral("The file is not a picture")));
        // OK after the two refusals still leaves slot 0 as red, so a refused file never reaches
        // the slot.
        s->cmdImg(2);
        QCOMPARE(s->photos()[0], red);
        s->Save();
        QCOMPARE(s->ModeForm(), MasterScreen::Browse);
        // Untouched slots keep their bytes; the metafile byte for byte.
        const ProdukStore::Photos stored = store.photos("P1");
        QCOMPARE(stored[0], red);
        QCOMPARE(stored[1], green);
        QCOMPARE(stored[2], wmf);
    }

    // Drives the webcam window with a StandInCamera. It captures, clears, recaptures at another
    // quality, chooses a file, and finally saves a capture. Throughout it checks the capture
    // files, the pending slot and that the user's clipboard is untouched.
    void webcam()
    {
        LUMERAK_TEST_DB(t);
        PrompterScope prompts;
        Db &db = t.db();
        AppState::instance().AkuntansiAktif = 0;
        QTemporaryDir dir;
        // Captures go into the temporary folder. The folder setting is restored to empty at the
        // end.
        frmCamera::setCaptureFolder(dir.path());
        StandInCamera *fake = nullptr;
        // The factory records each source it makes in fake, so the test can see whether the camera
        // was started and stopped.
        frmCamera::setSourceFactory([&fake] { return fake = new StandInCamera; });
        // Known text is put on the clipboard first, so the check at the end shows capturing and
        // saving left it alone.
        QGuiApplication::clipboard()->setText(QStringLiteral("the user's own text"));
        addProduct(db, "P1", "Photos", 0);
        auto s = openScreen(db);
        s->txtKode()->setText(QStringLiteral("P1"));
        QTest::keyClick(s->txtKode(), Qt::Key_Return);
        s->EditRecord();
        s->chooseSlot(2);
        // cmdImg(0) opens the camera window for the slot chosen just before it, slot 2.
        s->cmdImg(0); // Kamera
        frmCamera *cam = s->cameraWindow();
        QVERIFY(cam);
        QVERIFY(fake && fake->started);
        QCOMPARE(cam->quality(), 50);
        QVERIFY(!cam->clearButton()->isEnabled());
        QVERIFY(!cam->preview()->pixmap().isNull());
        // A capture writes a file whose name ends in the slot number, "2.jpg" for slot 2, and
        // marks the slot as pending.
        cam->cmdLoadPic();
        const QString first = cam->lastCapture();
        QVERIFY(QFile::exists(first));
        QVERIFY(first.endsWith(QStringLiteral("2.jpg")));
        QVERIFY(cam->clearButton()->isEnabled());
        QVERIFY(s->hasPending(2));
        // Clear deletes the capture and empties it.
        cam->cmdClear();
        QVERIFY(!QFile::exists(first));
        QVERIFY(!s->hasPending(2));
        // A second capture, then a file chosen for the slot: Clear spares the chosen file.
        cam->HSQuality()->setValue(90);
        cam->cmdLoadPic();
        const QString second = cam->lastCapture();
        QFile jpg(second);
        QVERIFY(jpg.open(QIODevice::ReadOnly));
        const QByteArray jpegBytes = jpg.readAll();
        QVERIFY(jpegBytes.startsWith("\xff\xd8"));
        const QString chosen = writeFile(dir, "chosen.png", pngBytes(Qt::green));
        s->setPictureChooser([&](QWidget *) { return chosen; });
        // Choosing a file now makes the chosen file the slot's pending picture. The following
        // Clear must not delete it, and the slot stays pending.
        s->cmdImg(1);
        cam->cmdClear();
        QVERIFY(QFile::exists(chosen));
        QVERIFY(s->hasPending(2));
        // OK takes the chosen green PNG into slot 2, compared against a freshly encoded green PNG.
        s->cmdImg(2);
        QCOMPARE(s->photos()[2], pngBytes(Qt::green));
        // A capture taken and shown with OK is what the save stores.
        cam->cmdLoadPic();
        const QString third = cam->lastCapture();
        // The slot is chosen again to reopen the panel for the third capture. OK must then move
        // the capture's exact file bytes into slot 2, and Save stores them.
        s->chooseSlot(2);
        s->cmdImg(2);
        QFile f3(third);
        QVERIFY(f3.open(QIODevice::ReadOnly));
        QCOMPARE(s->photos()[2], f3.readAll());
        s->Save();
        QCOMPARE(ProdukStore(db).photos("P1")[2], s->photos()[2]);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("the user's own text"));
        cam->cmdClose();
        // After Close, the source is either gone from fake's view or stopped; both are accepted.
        QVERIFY(!fake || !fake->started);
        // Resets the capture folder so later tests do not write into a deleted temporary folder.
        frmCamera::setCaptureFolder(QString());
    }

    // The program's library does not bring Qt Multimedia: the camera window
    // opens its module (lumerak_camera.so, built beside liblumerak) when it
    // first needs the computer's cameras.
    void cameraModuleOnDemand()
    {
        // Reads the process's own memory map, a Linux file, to see whether the Qt Multimedia
        // library has been loaded.
        auto multimediaMapped = [] {
            QFile maps(QStringLiteral("/proc/self/maps"));
            return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6Multimedia");
        };
        // Before the module is opened, Multimedia must not be mapped. This holds only while no
        // earlier test in this process has opened the module.
        QVERIFY(!multimediaMapped());
        QString error;
        // On failure the returned source is null and error carries the reason, which is printed by
        // QVERIFY2.
        std::unique_ptr<CameraSource> source(frmCamera::openCameraModule(&error));
        QVERIFY2(source, qPrintable(error));
        QVERIFY(multimediaMapped());
        QVERIFY(source->unavailable().isEmpty());
        // The module answers through Qt Multimedia (this machine may have no camera).
        const QStringList devices = source->devices();
        QString why;
        // The index equals the device count, one past the last device (0 on a machine with none),
        // so start must fail and give the window's no-camera text.
        QCOMPARE(source->start(int(devices.size()), -1, &why), false);
        QCOMPARE(why, frmCamera::noCameraText());
    }

    // Without a camera, or without the camera module, the window tells why and
    // does not open; the product screen goes on.
    void noCamera_data()
    {
        // cause picks the setup ("none", "missing" or "broken"), and told is the text or fragment
        // the prompt must contain.
        QTest::addColumn<QString>("cause");
        QTest::addColumn<QString>("told");
        QTest::newRow("no camera") << "none" << "No camera found on this computer...";
        QTest::newRow("module missing") << "missing" << "lumerak_camera.so was not found in ";
        QTest::newRow("module unreadable") << "broken" << "lumerak_camera.so";
    }
    // Opens the camera for slot 0 under each failure. It checks the message and that no camera
    // window exists, then fills the slot from a file to show the rest of the screen still works.
    void noCamera()
    {
        QFETCH(QString, cause);
        QFETCH(QString, told);
        LUMERAK_TEST_DB(t);
        PrompterScope prompts;
        Db &db = t.db();
        AppState::instance().AkuntansiAktif = 0;
        QTemporaryDir modules;
        // "none" replaces the source with NoCamera. The other causes leave the factory empty, so
        // the window tries to load its module from the given folder.
        if (cause == QLatin1String("none")) {
            frmCamera::setSourceFactory([] { return new NoCamera; });
        } else {
            if (cause == QLatin1String("broken"))
                writeFile(modules, "lumerak_camera.so", "not a library");
            // The module folder is pointed at the temporary folder so the installed module is not
            // found.
            frmCamera::setModuleFolder(modules.path());
        }
        // The guard resets the module folder when the test returns, on every path, including
        // "none", which never set it.
        const auto restore = qScopeGuard([] { frmCamera::setModuleFolder(QString()); });
        addProduct(db, "P1", "Photos", 0);
        auto s = openScreen(db);
        s->txtKode()->setText(QStringLiteral("P1"));
        QTest::keyClick(s->txtKode(), Qt::Key_Return);
        s->EditRecord();
        s->chooseSlot(0);
        s->cmdImg(0);
        if (cause == QLatin1String("none")) {
            QCOMPARE(prompts->lastText(), told);
        } else {
            // The missing-module message is built by moduleMissingText. Its start with an empty
            // folder must lead the prompt, and the row's fragment must appear somewhere in it.
            QVERIFY2(prompts->lastText().startsWith(frmCamera::moduleMissingText(QString())), qPrintable(prompts->lastText()));
            QVERIFY2(prompts->lastText().contains(told), qPrintable(prompts->lastText()));
        }
        // No camera window is kept after the failure.
        QVERIFY(!s->cameraWindow());
        // The rest works: a file still fills the slot.
        QTemporaryDir dir;
        const QString file = writeFile(dir, "red.png", pngBytes(Qt::red));
        s->setPictureChooser([&](QWidget *) { return file; });
        s->cmdImg(1);
        s->cmdImg(2);
        s->Save();
        QCOMPARE(ProdukStore(db).photos("P1")[0], pngBytes(Qt::red));
    }

    // Calls jpegBytes with quality 5 and quality 100 on a half-transparent image, and checks the
    // output is JPEG that decodes back at the original size.
    void jpegConversion()
    {
        // ARGB with alpha 128 feeds a transparent image into an encoder that has no alpha channel;
        // the round trip must still decode.
        QImage image(40, 30, QImage::Format_ARGB32);
        image.fill(QColor(10, 200, 30, 128));
        const QByteArray low = jpegBytes(image, 5), high = jpegBytes(image, 100);
        QVERIFY(low.startsWith("\xff\xd8"));
        // The quality-100 output must be larger than the quality-5 output, so the quality argument
        // reaches the encoder.
        QVERIFY(high.size() > low.size());
        QImage back;
        QVERIFY(back.loadFromData(high, "JPG"));
        QCOMPARE(back.size(), QSize(40, 30));
    }

    // Adds a category, tries a duplicate, refuses a delete while a product uses it, and prints.
    // The check after the inner block runs once the screen has been destroyed.
    void categoryScreen()
    {
        LUMERAK_TEST_DB(t);
        PrompterScope prompts;
        Db &db = t.db();
        {
            auto s = std::make_unique<fAccJenisProduk>(ScreenContext{&db, Rights::all(), QString(), QString()});
            s->show();
            s->Load();
            s->New();
            QVERIFY(s->txtKode()->text().isEmpty()); // no code proposed
            // Typed lower case comes out upper case in the code box.
            QTest::keyClicks(s->txtKode(), QStringLiteral("hw"));
            QCOMPARE(s->txtKode()->text(), QStringLiteral("HW"));
            // The apostrophe in the name tests that quoting survives the save, the read-back and
            // the printed list.
            s->txtNama()->setText(QStringLiteral("Hard'ware"));
            prompts->queue({Prompter::AnswerOk});
            // Enter in the name box saves after the queued OK. The screen stays in Adding, and the
            // grid shows the one new row.
            QTest::keyClick(s->txtNama(), Qt::Key_Return);
            QCOMPARE(s->ModeForm(), MasterScreen::Adding); // ready for the next
            QCOMPARE(s->gridModel()->rowCount(), 1);
            // The same code again is told and writes nothing.
            s->txtKode()->setText(QStringLiteral("HW"));
            s->txtNama()->setText(QStringLiteral("Other"));
            // A second save with code HW must be refused, and the stored name stays "Hard'ware",
            // not "Other".
            s->Save();
            QCOMPARE(prompts->lastText(), QStringLiteral("Record(s) already exits ..."));
            QCOMPARE(Db::toText(db.scalar("SELECT JenisProduk FROM JenisProduk")), QStringLiteral("Hard'ware"));
            s->Cancel();
            // A product pointing at category HW is inserted straight into the table, which makes
            // the delete below refuse.
            db.exec("INSERT INTO Produk (KodeBrg, NamaBrg, JenisBrg) VALUES ('P1', 'x', 'HW')");
            s->txtKode()->setText(QStringLiteral("HW"));
            s->Delete();
            QCOMPARE(prompts->lastText(), QStringLiteral("Record(s) can not be deleted..."));
            QTemporaryDir dir;
            QVERIFY(CetakLaporan::renderToPdf(db, s->printRequest(), dir.filePath("c.pdf")) >= 1);
            const QString text = squeezed(pdfText(dir.filePath("c.pdf")));
            QVERIFY2(text.contains(QStringLiteral("Hard'ware")) && text.contains(QStringLiteral("Category Name")),
                     qPrintable(text));
            QCOMPARE(s->printRequest().windowTitle, QStringLiteral("Daftar Jenis Produk Dan Jasa"));
        }
        // Closing reloaded the program's category list.
        QVERIFY(AppState::instance().DaftarJenisProduk.join(',').contains(QStringLiteral("HW")));
    }

    // Adds a unit with dimension option 2 and a padded label. It reloads the unit by clicking the
    // grid row, prints, and refuses a delete once a product uses the unit.
    void unitScreen()
    {
        LUMERAK_TEST_DB(t);
        PrompterScope prompts;
        Db &db = t.db();
        auto s = std::make_unique<frmSatuan>(ScreenContext{&db, Rights::all(), QString(), QString()});
        s->show();
        s->Load();
        s->New();
        s->txtKode()->setText(QStringLiteral("Meter"));
        s->txtNama()->setText(QStringLiteral("M"));
        s->option(2)->click();
        // The label is typed with a space on each side and shown back as "Long", so the spaces are
        // dropped.
        s->txtLabel(0)->setText(QStringLiteral(" Long "));
        s->Save();
        // After Save the screen stays in Adding for the next unit. Grid column 2 shows the chosen
        // dimension option, "2".
        QCOMPARE(s->ModeForm(), MasterScreen::Adding);
        QCOMPARE(s->gridModel()->rowCount(), 1);
        QCOMPARE(s->gridModel()->index(0, 2).data().toString(), QStringLiteral("2"));
        s->Cancel();
        // A click on a grid row shows the unit.
        QTest::mouseClick(s->grdCari()->viewport(), Qt::LeftButton, {},
                          s->grdCari()->visualRect(s->gridModel()->index(0, 0)).center());
        QCOMPARE(s->txtNama()->text(), QStringLiteral("M"));
        QCOMPARE(s->txtLabel(0)->text(), QStringLiteral("Long"));
        QVERIFY(s->option(2)->isChecked());
        QTemporaryDir dir;
        QVERIFY(CetakLaporan::renderToPdf(db, s->printRequest(), dir.filePath("u.pdf")) >= 1);
        QVERIFY(squeezed(pdfText(dir.filePath("u.pdf"))).contains(QStringLiteral("Meter")));
        // A product with Satuan 'M' blocks the delete. Product rows match on the symbol "M", while
        // the unit is named "Meter".
        db.exec("INSERT INTO Produk (KodeBrg, NamaBrg, Satuan) VALUES ('P1', 'x', 'M')");
        s->Delete();
        QCOMPARE(prompts->lastText(), QStringLiteral("Record(s) can not be deleted..."));
        shot(s.get(), QStringLiteral("frmSatuan"));
    }

    // The unit and special-price grids carry their column groups over the
    // column headings, by language, each over its own columns.
    void setupGridGroups_data()
    {
        // screen names the class to build, bahasa is the language, groups lists the expected band
        // captions, and spans gives how many grid columns each caption covers.
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("bahasa");
        QTest::addColumn<QStringList>("groups");
        QTest::addColumn<QList<int>>("spans");
        // Units: "Unit" over 2 columns and the dimension group over 4, six in all. Special prices:
        // 2 plus 3, five in all.
        QTest::newRow("units") << "frmSatuan" << "EN" << QStringList{"Unit", "Demension"} << QList<int>{2, 4};
        QTest::newRow("units, Indonesian") << "frmSatuan" << "ID" << QStringList{"Satuan", "Dimensi Satuan"}
                                           << QList<int>{2, 4};
        QTest::newRow("special prices") << "frmSpecialPrice" << "EN" << QStringList{"Sales Price ID", "Sales Price Value"}
                                        << QList<int>{2, 3};
        QTest::newRow("special prices, Indonesian") << "frmSpecialPrice" << "ID"
                                                    << QStringList{"Kode Harga Jual", "Ketentuan Harga Jual"}
                                                    << QList<int>{2, 3};
    }

    // Builds the unit or special-price screen in the given language and checks that the horizontal
    // header is a ColumnGroupBand. Each group caption must lie exactly over its own columns, and
    // the spans must add up to the model's column count.
    void setupGridGroups()
    {
        QFETCH(QString, screen);
        QFETCH(QString, bahasa);
        QFETCH(QStringList, groups);
        QFETCH(QList<int>, spans);
        // The language is set before the database and the price options load, so the captions are
        // built in that language.
        AppState::instance().Bahasa = bahasa;
        LUMERAK_TEST_DB(t);
        PrompterScope prompts;
        Db &db = t.db();
        // The price options are loaded as at program start. The special-price screen reads them,
        // and loading them for the unit screen is harmless.
        ParameterLoader::LoadOpsiHarga(AppState::instance());
        const ScreenContext c{&db, Rights::all(), QString(), QString()};
        std::unique_ptr<MasterScreen> s;
        if (screen == QLatin1String("frmSatuan"))
            s = std::make_unique<frmSatuan>(c);
        else
            s = std::make_unique<frmSpecialPrice>(c);
        s->resize(1000, 700);
        s->show();
        s->Load();
        // The window must be exposed and its events processed before section sizes and geometries
        // are measured. Otherwise the header has no real layout yet.
        QVERIFY(windowExposed(s.get()));
        QApplication::processEvents();
        ColumnGroupBand *band = s->gridGroups();
        QVERIFY(band);
        // The band is the grid's own horizontal header, not a separate widget placed above it.
        QCOMPARE(static_cast<QHeaderView *>(band), s->grdCari()->horizontalHeader());
        QCOMPARE(band->captions(), groups);
        // The group row stands over the columns' own headings, which keep their height.
        QVERIFY(band->groupRowHeight() > 0);
        QVERIFY(band->isVisible());
        // Total header height covers the group row plus at least two text lines for the column
        // headings, so the group row does not squeeze them.
        QVERIFY2(band->height() >= band->groupRowHeight() + 2 * band->fontMetrics().lineSpacing(),
                 qPrintable(QStringLiteral("header %1, group row %2").arg(band->height()).arg(band->groupRowHeight())));
        // QRect bottom is the last pixel row inside, so the viewport must start on the very next
        // row with no gap or overlap.
        QCOMPARE(s->grdCari()->viewport()->geometry().top(), band->geometry().bottom() + 1);
        QVERIFY(band->stretchLastSection());
        // Each heading spans exactly its columns.
        int first = 0;
        // For each group, it adds up the section widths of its columns and compares the sum with
        // the group's rectangle. The left edge must match the first column's viewport position.
        // For units, group 1 starts at column 2 and covers columns 2 to 5.
        for (int g = 0; g < spans.size(); ++g) {
            int width = 0;
            for (int c = first; c < first + spans[g]; ++c)
                width += band->sectionSize(c);
            const QRect r = band->groupRect(g);
            QCOMPARE(r.width(), width);
            QCOMPARE(r.left(), band->sectionViewportPosition(first));
            first += spans[g];
        }
        // After the loop, first has counted every spanned column, which must equal the model's
        // column count (6 or 5).
        QCOMPARE(first, s->gridModel()->columnCount());
        shot(s.get(), screen + QStringLiteral("-") + bahasa);
    }

    // A delete the database itself refuses (here a rule of the books) is told
    // with its text; the record stays.
    void setupDeleteRefusedByTheBooks_data()
    {
        // screen picks which of the two setup screens is built.
        QTest::addColumn<QString>("screen");
        QTest::newRow("units") << "frmSatuan";
        QTest::newRow("special prices") << "frmSpecialPrice";
    }

    // A SQLite trigger aborts every delete on the screen's table. The screen must show the
    // database's error after its fixed prefix, with only an OK button, and keep both the row and
    // the browse state.
    void setupDeleteRefusedByTheBooks()
    {
        QFETCH(QString, screen);
        LUMERAK_TEST_DB(t);
        PrompterScope prompts;
        Db &db = t.db();
        const ScreenContext c{&db, Rights::all(), QString(), QString()};
        std::unique_ptr<MasterScreen> s;
        QString table, code = QStringLiteral("Box");
        if (screen == QLatin1String("frmSatuan")) {
            db.exec("INSERT INTO TbSatuan (Satuan, Simbol, Dimensi) VALUES ('Box', 'BX', 0)");
            table = QStringLiteral("TbSatuan");
            s = std::make_unique<frmSatuan>(c);
        } else {
            // The special-price row has code "09", so code is replaced; the unit row keeps "Box".
            db.exec("INSERT INTO SpecialPrice (Kode, Description, Type, Range, Nilai) VALUES ('09', 'Boxed', 1, 1, 5)");
            code = QStringLiteral("09");
            table = QStringLiteral("SpecialPrice");
            s = std::make_unique<frmSpecialPrice>(c);
        }
        // RAISE(ABORT) makes SQLite fail the DELETE with the given message. The trigger is created
        // after the row is inserted, so only the delete is affected.
        db.exec(QStringLiteral("CREATE TRIGGER keep_it BEFORE DELETE ON %1 BEGIN SELECT RAISE(ABORT, 'kept by the books'); END")
                    .arg(table));
        s->show();
        s->Load();
        s->findChild<QLineEdit *>(QStringLiteral("txtKode"))->setText(code);
        prompts->asked.clear();
        // The queued Yes answers the delete confirmation, so the screen goes on to the database's
        // delete and meets the refusal.
        prompts->queue({Prompter::AnswerYes});
        s->Delete();
        QVERIFY2(prompts->lastText().startsWith(QStringLiteral("This record can not to be deleted , Error :\n")),
                 qPrintable(prompts->lastText()));
        QVERIFY2(prompts->lastText().contains(QStringLiteral("kept by the books")), qPrintable(prompts->lastText()));
        // The last prompt offers only OK, so it is a notice and not a question.
        QCOMPARE(prompts->asked.last().buttons, Prompter::Ok);
        // One row still in the table shows the failed delete left the data as it was.
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt(), 1);
        QCOMPARE(s->ModeForm(), MasterScreen::Browse);
    }

    // Keys in a special price and checks the value box for each type: shown for type 1, hidden and
    // reset to "0" for type 3. It then saves type 2 with range 1 and checks the grid captions, the
    // rounded value and the printed list.
    void specialPriceScreen()
    {
        LUMERAK_TEST_DB(t);
        PrompterScope prompts;
        Db &db = t.db();
        ParameterLoader::LoadOpsiHarga(AppState::instance()); // as the program does at start
        auto s = std::make_unique<frmSpecialPrice>(ScreenContext{&db, Rights::all(), QString(), QString()});
        s->show();
        s->Load();
        s->New();
        s->txtKode()->setText(QStringLiteral("01"));
        s->txtNama()->setText(QStringLiteral("Member"));
        // Type buttons and range buttons are separate groups, reached through typeOption and
        // rangeOption.
        s->typeOption(1)->click();
        QVERIFY(s->txtValue()->isVisibleTo(s.get()));
        s->txtValue()->setText(QStringLiteral("10"));
        // Hiding the value for a free item also resets it to "0", so the 10 typed just before is
        // not kept.
        s->typeOption(3)->click(); // free: no percentage
        QVERIFY(!s->txtValue()->isVisibleTo(s.get()));
        QCOMPARE(s->txtValue()->text(), QStringLiteral("0"));
        s->typeOption(2)->click();
        // 7.5 is typed, and the grid is expected to show "8".
        s->txtValue()->setText(QStringLiteral("7.5"));
        s->rangeOption(1)->click();
        s->Save();
        QCOMPARE(s->gridModel()->rowCount(), 1);
        QCOMPARE(s->gridModel()->index(0, 2).data().toString(), QStringLiteral("Decrement"));
        QCOMPARE(s->gridModel()->index(0, 3).data().toString(), QStringLiteral("Per Item"));
        // Column 4 holds the value with no decimals, so the typed 7.5 shows as "8" in the grid.
        QCOMPARE(s->gridModel()->index(0, 4).data().toString(), QStringLiteral("8"));
        QTemporaryDir dir;
        QVERIFY(CetakLaporan::renderToPdf(db, s->printRequest(), dir.filePath("s.pdf")) >= 1);
        const QString text = squeezed(pdfText(dir.filePath("s.pdf")));
        QVERIFY2(text.contains(QStringLiteral("Decrement")) && text.contains(QStringLiteral("Member")), qPrintable(text));
        shot(s.get(), QStringLiteral("frmSpecialPrice"));
    }
};

// QTEST_MAIN builds the application object that the widgets need. The moc include provides the
// meta-object code for the slots declared in this file.
QTEST_MAIN(TestProdukScreen)
#include "tst_produkscreen.moc"
