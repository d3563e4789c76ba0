// The vendor, customer and customer-category screens driven offscreen
// through their widgets: proposals, term checks, the card rule, the category
// pair, searches with "%", "_" and an apostrophe, saves with their journals,
// delete refusals, the customer window opened for a document (its own F05
// rights, the hand-back into the document, nothing from a blank form), the
// vendor window opened for a purchase order, and the prints read back from PDF.
#include "core/AppState.h"
#include "core/TypedNumber.h"
#include "core/ChildForms.h"
#include "core/ScreenRegistry.h"
#include "core/TitleBand.h"
#include "masterdata/CustomerLookUpTarget.h"
#include "masterdata/SupplierLookUpTarget.h"
#include "masterdata/fCustomer.h"
#include "masterdata/fSupplier.h"
#include "masterdata/frmJenisCustomer.h"
#include "report/CetakLaporan.h"
#include "shell/MenuDispatcher.h"
#include "tests/ledger/LedgerFixture.h"
#include "tests/support/PdfText.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/Waits.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QBoxLayout>
#include <QtTest>

using namespace lumerak;
using namespace lumerak::test;

namespace {

// Builds the screen over the test database with the given rights, all of them by default, and
// empty context strings. It shows the screen, then loads it, and the returned pointer owns it.
template <typename Screen> std::unique_ptr<Screen> openScreen(Db &db, Rights rights = Rights::all())
{
    auto s = std::make_unique<Screen>(ScreenContext{&db, rights, QString(), QString()});
    s->show();
    s->Load();
    return s;
}

// The text of a print; with LUMERAK_SHOTS set the PDF is kept there to look at.
QString printed(Db &db, const ReportRequest &r)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("list.pdf"));
    if (CetakLaporan::renderToPdf(db, r, path) < 1)
        return QString();
    const QString shots = qEnvironmentVariable("LUMERAK_SHOTS");
    if (!shots.isEmpty())
        QFile::copy(path, shots + QLatin1Char('/') + r.reportName + r.language + QStringLiteral(".pdf"));
    return squeezed(pdfText(path));
}

void shot(QWidget *w, const QString &name)
{
    const QString dir = qEnvironmentVariable("LUMERAK_SHOTS");
    if (!dir.isEmpty()) {
        // The fixed 900 by 720 size gives every saved picture the same dimensions.
        w->resize(900, 720);
        w->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
    }
}

// Returns the first value of the query as a 64-bit number, with the values bound to its
// placeholders.
qint64 count(Db &db, const QString &sql, const QVariantList &values = {})
{
    return db.scalar(sql, values).toLongLong();
}

// Focus and selectAll come first, so the typed keys replace the whole text and the box handles
// each key as it would from the keyboard.
void type(QLineEdit *box, const QString &text)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
}

// Searches the frame with a criterion and a value; the codes listed.
QStringList searched(MasterScreen &s, int criterion, const QString &value)
{
    s.Find();
    s.txtKreteria()->setCurrentIndex(criterion);
    s.txtValue()->setText(value);
    s.cmdExecute();
    QStringList codes;
    for (int r = 0; r < s.gridModel()->rowCount(); ++r)
        codes << s.gridModel()->index(r, 0).data().toString();
    return codes;
}

// A document window standing in for the sales screens.
class FakeDocument : public QWidget, public CustomerLookUpTarget {
public:
    bool keying = true;
    QList<LookedUpCustomer> taken;
    bool keyingDocument() const override { return keying; }
    void takeCustomer(const LookedUpCustomer &c) override { taken.append(c); }
};

// A document window standing in for the purchase screens.
class FakePurchaseDocument : public QWidget, public SupplierLookUpTarget {
public:
    bool keying = true;
    QList<LookedUpSupplier> taken;
    bool keyingDocument() const override { return keying; }
    void takeSupplier(const LookedUpSupplier &v) override { taken.append(v); }
};

// Replaces user 01's SecurityUser row for the menu with the five flags of r. Deleting first keeps
// a single row per user and menu. Add is quoted because ADD is an SQL keyword.
void grant(Db &db, const QString &menuId, const Rights &r)
{
    db.exec(QStringLiteral("DELETE FROM SecurityUser WHERE UserID = ? AND MenuID = ?"), {QStringLiteral("01"), menuId});
    db.exec(QStringLiteral("INSERT INTO SecurityUser (UserID, MenuID, View, \"Add\", Edit, Hapus, Print) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?)"),
            {QStringLiteral("01"), menuId, r.view, r.add, r.edit, r.hapus, r.print});
}

} // namespace

class TestPartnerScreens : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        LedgerFixture::setState();
        AppState &a = AppState::instance();
        // Branch 01 limits the vendor search to that branch's vendors. The header phone is checked
        // later as 022-555 in the customer letter.
        a.SesiKodePerusahaan = QStringLiteral("001");
        a.SesiKodeCabang = QStringLiteral("01");
        a.HeaderPhone = QStringLiteral("Phone. 022-555");
    }

    void registered()
    {
        for (const char *id : {"F01", "F04", "F05"})
            QVERIFY2(ScreenRegistry::has(QLatin1String(id)), id);
    }

    void vendors()
    {
        LUMERAK_TEST_DB(t);
        PrompterScope prompts;
        Db &db = t.db();
        LedgerFixture::chart(db);
        auto s = openScreen<fSupplier>(db);
        QVERIFY(s->LblAcc()->isVisibleTo(s.get()));
        // The labels are found by object name and must read Email and Zip.
        QCOMPARE(s->findChild<QLabel *>("lblEmail")->text(), QStringLiteral("Email"));
        QCOMPARE(s->findChild<QLabel *>("lblZip")->text(), QStringLiteral("Zip"));

        s->New();
        // Vendor codes are proposed as V.00001, and the term days start at 0.
        QCOMPARE(s->txtKode()->text(), QStringLiteral("V.00001"));
        QCOMPARE(s->txtnJTP()->text(), QStringLiteral("0"));
        // The percent sign and apostrophe in the name and the underscore in the address are what
        // the searches below must match literally.
        s->txtNama()->setText(QStringLiteral("PT SUMBER 100% O'NEIL"));
        s->txtAlamat(1)->setText(QStringLiteral("Jl. Asia_Afrika"));
        s->txtKota()->setText(QStringLiteral("sumber@example.com"));
        // Term checks: days that are no 16-bit number are refused and keep the focus.
        type(s->txtnwDis(), QStringLiteral("40000"));
        // Emitting editingFinished stands in for leaving the box, since the test moves no focus
        // itself.
        emit s->txtnwDis()->editingFinished(); // leaving the box
        QCOMPARE(prompts->lastText(), QStringLiteral("Please enter with numeric values..."));
        QCOMPARE(s->focusWidget(), s->txtnwDis());
        QCOMPARE(s->txtnwDis()->text(), QStringLiteral("40000")); // the text is kept as typed
        // While the refused value is still in the box, Save is refused too.
        s->Save();
        QCOMPARE(s->ModeForm(), MasterScreen::Adding); // nothing saved
        type(s->txtnwDis(), QStringLiteral("10"));
        // After the save, 2.9 in nDis shows as 2 and 2.5 in nJTP shows as 3.
        type(s->txtnDis(), QStringLiteral("2.9"));
        type(s->txtnJTP(), QStringLiteral("2.5"));
        type(s->txtSaldoAkhir(), QStringLiteral("750"));
        s->TxtKodeAcc()->setEditText(QStringLiteral("1112")); // an asset: refused
        s->Save();
        QCOMPARE(prompts->lastText(), QStringLiteral("This Account is not details account ... "));
        s->TxtKodeAcc()->setEditText(QStringLiteral("2111"));
        s->accountLookUp();
        QCOMPARE(s->TxtKodeAcc()->currentText(), QStringLiteral("2111 | TRADE PAYABLE"));
        s->Save();
        QCOMPARE(s->ModeForm(), MasterScreen::Browse);
        QCOMPARE(s->txtNama()->text(), QStringLiteral("PT SUMBER 100% O'NEIL"));
        QCOMPARE(s->txtnDis()->text(), QStringLiteral("2")); // cut down to a whole number
        QCOMPARE(s->txtnJTP()->text(), QStringLiteral("3"));
        // The opening balance of 750 books exactly one credit line on 2111, with the vendor code
        // as NoRef.
        QCOMPARE(count(db, "SELECT COUNT(*) FROM Jurnal WHERE KodeAcc = '2111' AND DK = 'C' AND NoRef = 'V.00001'"), 1);
        // V.00002 belongs to branch 01 with a balance of 5. V.00003 belongs to branch 02 and also
        // has 100% in its name.
        db.exec("INSERT INTO Supplier (KodeSup, NamaSup, KodeCabang, SaldoAkhir) VALUES ('V.00002', 'CV ABADI', '01', 5)");
        db.exec("INSERT INTO Supplier (KodeSup, NamaSup, KodeCabang) VALUES ('V.00003', 'OTHER BRANCH 100%', '02')");

        // The search: the branch's vendors, "%", "_" and "'" taken literally.
        QCOMPARE(searched(*s, 1, QStringLiteral("%")), QStringList{"V.00001"});
        // "a_a" matches "Asia_Afrika" only as a literal underscore, ignoring case. As a wildcard
        // it would also fit other names.
        QCOMPARE(searched(*s, 2, QStringLiteral("a_a")), QStringList{"V.00001"});
        QCOMPARE(searched(*s, 1, QStringLiteral("o'n")), QStringList{"V.00001"});
        // Criterion 3 with "100" again lists only V.00001. Its balance shows in column 3 as 750,
        // without decimals.
        QCOMPARE(searched(*s, 3, QStringLiteral("100")), QStringList{"V.00001"});
        QCOMPARE(s->gridModel()->index(0, 3).data().toString(), QStringLiteral("750"));
        // An empty value under criterion 0 lists every branch 01 vendor, with V.00002 first.
        QCOMPARE(searched(*s, 0, QString()), (QStringList{"V.00002", "V.00001"}));
        s->grdCari()->setCurrentIndex(s->gridModel()->index(0, 0));
        s->cmdTutup();
        QCOMPARE(s->txtNama()->text(), QStringLiteral("CV ABADI"));
        shot(s.get(), QStringLiteral("fSupplier"));

        // Delete refused while a balance is there, a negative one too.
        prompts->asked.clear();
        // The balance of 5 refuses the delete, and a balance of -1 refuses it just the same.
        s->Delete();
        QCOMPARE(prompts->lastText(), QStringLiteral("Record(s) can not be deleted..."));
        db.exec("UPDATE Supplier SET SaldoAkhir = -1 WHERE KodeSup = 'V.00002'");
        s->Delete();
        QCOMPARE(count(db, "SELECT COUNT(*) FROM Supplier WHERE KodeSup = 'V.00002'"), 1);
        // Only a balance of exactly 0 lets the delete ask its question and remove the row.
        db.exec("UPDATE Supplier SET SaldoAkhir = 0 WHERE KodeSup = 'V.00002'");
        prompts->queue({Prompter::AnswerYes});
        s->Delete();
        QCOMPARE(count(db, "SELECT COUNT(*) FROM Supplier WHERE KodeSup = 'V.00002'"), 0);

        // Edit: the pair books the new balance on the credit side.
        s->txtKode()->setText(QStringLiteral("V.00001"));
        s->EditRecord();
        QCOMPARE(s->ModeForm(), MasterScreen::Editing);
        // The grouped 1,000 is read as one thousand. The edit books a credit line of that amount,
        // matched within a hundredth.
        type(s->txtSaldoAkhir(), QStringLiteral("1,000"));
        s->Save();
        QCOMPARE(count(db, "SELECT COUNT(*) FROM Jurnal WHERE TipeNoBukti = 'REVERSING JOURNALS' AND DK = 'C' "
                           "AND Jumlah > 999.99 AND Jumlah < 1000.01"), 1);

        const QString en = printed(db, s->printRequest());
        QVERIFY2(en.contains(QStringLiteral("PT SUMBER 100% O'NEIL")), qPrintable(en));
        QVERIFY(en.contains(QStringLiteral("List Of Supplier")));
        // The print lists V.00003 from branch 02, which the branch-limited search left out.
        QVERIFY(en.contains(QStringLiteral("OTHER BRANCH"))); // the list holds every vendor
        QCOMPARE(s->printRequest().windowTitle, QStringLiteral("List Of Supplier"));
        LedgerFixture::setState(QStringLiteral("ID"));
        QVERIFY(printed(db, s->printRequest()).contains(QStringLiteral("Kode Pos")));
    }

    void vendorWindowForAPurchaseOrder()
    {
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        // F01 is granted in SecurityUser, and the window opened for the document must carry
        // exactly these rights.
        const Rights f01{true, false, false, false, true};
        grant(db, QStringLiteral("F01"), f01);
        QMdiArea area;
        MenuDispatcher dispatcher(db, &area);
        FakePurchaseDocument doc;
        // With a document that is not being keyed, the window opens for browsing.
        doc.keying = false;
        QWidget *w = SupplierLookUpTarget::open(&doc);
        auto *s = qobject_cast<fSupplier *>(w);
        QVERIFY(s);
        QCOMPARE(s->rights(), f01);
        // The window remembers the document that opened it as its target.
        QCOMPARE(SupplierLookUpTarget::of(s), static_cast<SupplierLookUpTarget *>(&doc));
        QMdiSubWindow *sub = childWindowOf(s);
        QVERIFY(sub);
        // The window sits in an MDI sub window whose title band reads "[ SUPPLIER ]".
        QCOMPARE(sub->findChild<TitleBand *>()->title(), QStringLiteral("[ SUPPLIER ]"));
        // The sub windows are closed while the area still exists.
        area.closeAllSubWindows();
    }

    void vendorHandedBackToItsOpener()
    {
        LUMERAK_TEST_DB(t);
        PrompterScope prompts;
        Db &db = t.db();
        // With the ledger off, no account is needed to save the vendor.
        AppState::instance().AkuntansiAktif = 0;
        const Rights f01{true, true, false, false, false};
        grant(db, QStringLiteral("F01"), f01);
        QMdiArea area;
        area.show();
        MenuDispatcher dispatcher(db, &area);
        // other is never used as an opener; its empty list shows the hand-back goes only to the
        // window's own opener.
        FakePurchaseDocument doc, other;
        auto *s = qobject_cast<fSupplier *>(SupplierLookUpTarget::open(&doc));
        QVERIFY(s);
        // A keying opener gets the window in Adding, with a code already proposed.
        QCOMPARE(s->ModeForm(), MasterScreen::Adding); // ready for a new vendor
        s->txtNama()->setText(QStringLiteral("TOKO O'NEIL"));
        s->txtAlamat(0)->setText(QStringLiteral("Jl. Dua"));
        s->txtKota()->setText(QStringLiteral("Bogor"));
        s->txtTelp()->setText(QStringLiteral("0877"));
        // The proposed code is read before the save, since the form moves on afterwards.
        const QString code = s->txtKode()->text();
        s->Save();
        QCOMPARE(s->ModeForm(), MasterScreen::Browse);
        // Exit after a save hands the saved vendor back to the opener once, with its code, its raw
        // name and its phone.
        s->Exit();
        QCOMPARE(doc.taken.size(), 1);
        QVERIFY(other.taken.isEmpty());
        const LookedUpSupplier v = doc.taken.first();
        QCOMPARE(v.code, code);
        QCOMPARE(v.name, QStringLiteral("TOKO O'NEIL")); // raw text, apostrophe single
        QCOMPARE(v.phone, QStringLiteral("0877"));

        // A document that is not being keyed: browse, and Exit hands nothing back.
        doc.keying = false;
        // Waits until openWindow no longer yields an fSupplier window before opening another one
        // for the same document.
        LUMERAK_TRY_VERIFY(!dispatcher.openWindow(QStringLiteral("fSupplier")));
        s = qobject_cast<fSupplier *>(SupplierLookUpTarget::open(&doc));
        QVERIFY(s);
        // A document that is not being keyed gets the window in Browse, and Exit then hands
        // nothing back, so taken stays at 1.
        QCOMPARE(s->ModeForm(), MasterScreen::Browse);
        s->Exit();
        QCOMPARE(doc.taken.size(), 1);
        area.closeAllSubWindows();
    }

    void customers()
    {
        LUMERAK_TEST_DB(t);
        PrompterScope prompts;
        Db &db = t.db();
        LedgerFixture::chart(db);
        // Two categories and one employee fill the category box and the manager box when the
        // screen loads.
        db.exec("INSERT INTO JenisCustomer (KodeJenisCus, JenisCus) VALUES ('RET', 'Retail')");
        db.exec("INSERT INTO JenisCustomer (KodeJenisCus, JenisCus) VALUES ('GRS', 'Grosir')");
        db.exec("INSERT INTO Karyawan (Kode, Nama, Jabatan) VALUES ('K001', 'Rina', 'Sales')");
        auto s = openScreen<fCustomer>(db);
        QCOMPARE(s->Combo1()->count(), 2);
        QCOMPARE(s->txtPIC()->model()->rowCount(), 1);
        // The card-number box starts hidden.
        QVERIFY(s->txtCardID()->isHidden());

        s->New();
        QCOMPARE(s->txtKode()->text(), QStringLiteral("C.00001"));
        // The name is required.
        s->Save();
        QCOMPARE(prompts->lastText(), QStringLiteral("Please enter value of  Customer Name"));
        QCOMPARE(s->ModeForm(), MasterScreen::Adding);
        s->txtNama()->setText(QStringLiteral("TOKO O'HARA 50%"));
        s->txtAlamat(0)->setText(QStringLiteral("Jl. Satu"));
        s->txtKota()->setText(QStringLiteral("Bandung"));
        s->txtTelp()->setText(QStringLiteral("0811_22"));
        // The card rule.
        s->Check1()->click();
        QVERIFY(!s->txtCardID()->isHidden());
        s->txtCardID()->setText(QStringLiteral("CARD-7"));
        s->Check1()->click();
        QVERIFY(s->txtCardID()->isHidden());
        QCOMPARE(s->txtCardID()->text(), QStringLiteral("CARD-7")); // hiding keeps the number
        s->Check1()->click();
        // The category pair.
        s->TxtJenis()->setText(QStringLiteral("grs"));
        // The code "grs" is matched ignoring case and selects Grosir. The typed name "retail" then
        // sets the code RET.
        s->categoryCodeRule();
        QCOMPARE(s->Combo1()->currentText(), QStringLiteral("Grosir"));
        s->Combo1()->setEditText(QStringLiteral("retail"));
        s->categoryNameRule();
        QCOMPARE(s->TxtJenis()->text(), QStringLiteral("RET"));
        // Terms: letters are refused.
        type(s->txtnDis(), QStringLiteral("abc"));
        s->Save();
        QCOMPARE(prompts->lastText(), QStringLiteral("Please enter with numeric values..."));
        type(s->txtnDis(), QStringLiteral("2.5"));
        // The account manager: a picked employee; one that is no employee is refused.
        s->txtPIC()->setEditText(QStringLiteral("K999"));
        type(s->txtSaldoAkhir(), QStringLiteral("1,500.00"));
        s->TxtKodeAcc()->setEditText(QStringLiteral("1111"));
        s->Save();
        QCOMPARE(prompts->lastText(), QStringLiteral("Please enter value of  Account Manager"));
        s->pickManager(0);
        QCOMPARE(s->txtPIC()->currentText(), QStringLiteral("K001 | Rina"));
        s->Save();
        QCOMPARE(s->ModeForm(), MasterScreen::Browse);
        QCOMPARE(Db::toText(db.scalar("SELECT AccountManager FROM Customer")), QStringLiteral("K001"));
        QCOMPARE(Db::toText(db.scalar("SELECT JenisCus FROM Customer")), QStringLiteral("RET"));
        QCOMPARE(Db::toText(db.scalar("SELECT CardNumber FROM Customer")), QStringLiteral("CARD-7"));
        // nDis keeps the fraction and is stored as 2.5.
        QCOMPARE(Db::toDouble(db.scalar("SELECT nDis FROM Customer")), 2.5);
        // The receivable of 1500 books one debit line on 1111, with the customer code as NoRef.
        QCOMPARE(count(db, "SELECT COUNT(*) FROM Jurnal WHERE KodeAcc = '1111' AND DK = 'D' AND NoRef = 'C.00001'"), 1);
        QCOMPARE(s->txtSaldoAkhir()->text(), QStringLiteral("1,500.00"));
        QVERIFY(!s->txtCardID()->isHidden());
        // C.00002 has a NULL first address line, and Premium is bound through the placeholder as
        // true.
        db.exec("INSERT INTO Customer (KodeCus, NamaCus, Alamat_1, Alamat_2, Kota, Premium, SaldoAkhir) "
                "VALUES ('C.00002', 'BUDI', NULL, 'Jl. Dua', 'Bandung', ?, 0)", {true});

        // The search: "%", "_" and "'" literally, a missing address line hides nobody.
        QCOMPARE(searched(*s, 1, QStringLiteral("%")), QStringList{"C.00001"});
        // Criterion 3 with "1_2" matches the phone 0811_22 only through a literal underscore.
        QCOMPARE(searched(*s, 3, QStringLiteral("1_2")), QStringList{"C.00001"});
        QCOMPARE(searched(*s, 1, QStringLiteral("o'h")), QStringList{"C.00001"});
        // Criterion 2 with "bandung" finds C.00002 as well, although its Alamat_1 is NULL.
        QCOMPARE(searched(*s, 2, QStringLiteral("bandung")), (QStringList{"C.00001", "C.00002"}));
        // Criterion 4 with 1,499.6 lists only C.00001, whose balance is 1,500.00, and leaves out
        // C.00002 with 0.
        QCOMPARE(searched(*s, 4, QStringLiteral("1,499.6")), QStringList{"C.00001"});
        QCOMPARE(s->gridModel()->index(0, 4).data().toString(), QStringLiteral("1,500.00"));
        QCOMPARE(s->gridModel()->index(0, 6).data().toString(), QStringLiteral("-1"));
        // BUDI is searched and loaded only to check how a premium customer with no manager is
        // shown.
        searched(*s, 1, QStringLiteral("budi"));
        s->grdCari()->setCurrentIndex(s->gridModel()->index(0, 0));
        s->cmdTutup();
        // Premium without Standard: the card box shows, Standard clear; no manager shown.
        QVERIFY(s->Check2()->isChecked());
        QVERIFY(!s->Check1()->isChecked());
        QVERIFY(!s->txtCardID()->isHidden());
        QCOMPARE(s->txtPIC()->currentText(), QString());
        shot(s.get(), QStringLiteral("fCustomer"));

        // Edit: a receivable moves as a debit of the new balance.
        s->txtKode()->setText(QStringLiteral("C.00001"));
        s->EditRecord();
        // Bringing the balance from 1,500.00 to 0 books one REVERSING JOURNALS line on the credit
        // side.
        type(s->txtSaldoAkhir(), QStringLiteral("0"));
        s->Save();
        QCOMPARE(count(db, "SELECT COUNT(*) FROM Jurnal WHERE TipeNoBukti = 'REVERSING JOURNALS'"), 1);
        QCOMPARE(Db::toText(db.scalar("SELECT DK FROM Jurnal WHERE TipeNoBukti = 'REVERSING JOURNALS'")),
                 QStringLiteral("C"));

        // Delete: refused while an invoice names it; vehicles go with it.
        db.exec("INSERT INTO Invoice (NoInvoice, KodeCus) VALUES ('I1', 'C.00001')");
        s->Delete();
        QCOMPARE(prompts->lastText(), QStringLiteral("Record(s) can not be deleted..."));
        db.exec("DELETE FROM Invoice");
        db.exec("DELETE FROM CustomerSaldo");
        db.exec("INSERT INTO CustomerMotor (KodeCus, Nopol) VALUES ('C.00001', 'D 1 A')");
        prompts->queue({Prompter::AnswerYes});
        s->Delete();
        QCOMPARE(count(db, "SELECT COUNT(*) FROM Customer WHERE KodeCus = 'C.00001'"), 0);
        QCOMPARE(count(db, "SELECT COUNT(*) FROM CustomerMotor"), 0);

        // The prints: the list and the letter, with and without an account manager.
        db.exec("UPDATE Customer SET AccountManager = 'K001' WHERE KodeCus = 'C.00002'");
        const QString list = printed(db, s->printRequest());
        QVERIFY2(list.contains(QStringLiteral("BUDI")), qPrintable(list));
        QCOMPARE(s->printRequest().windowTitle, QStringLiteral("Customer List"));
        // The letter request follows the code in the box, here C.00002.
        s->txtKode()->setText(QStringLiteral("C.00002"));
        const ReportRequest letter = s->letterRequest();
        QCOMPARE(letter.windowTitle, QStringLiteral("New Customer Letter"));
        const QString en = printed(db, letter);
        QVERIFY2(en.contains(QStringLiteral("Dear BUDI")), qPrintable(en));
        QVERIFY(en.contains(QStringLiteral("Rina")));
        QVERIFY(en.contains(QStringLiteral("022-555")));
        // Without a manager the letter still prints, and it shows the address line Jl. Dua.
        db.exec("UPDATE Customer SET AccountManager = NULL");
        QVERIFY(printed(db, s->letterRequest()).contains(QStringLiteral("Jl. Dua")));
        // In Indonesian the letter carries Kepada and the list the heading Saldo Akhir.
        LedgerFixture::setState(QStringLiteral("ID"));
        QVERIFY(printed(db, s->letterRequest()).contains(QStringLiteral("Kepada")));
        QVERIFY(printed(db, s->printRequest()).contains(QStringLiteral("Saldo Akhir")));
    }

    // Letter is a print: without the print right it is grey and does nothing.
    // Shown, it stands right before Exit.
    void letterFollowsThePrintRight_data()
    {
        // rights is what the screen opens with; usable is whether Letter is both enabled and
        // shown.
        QTest::addColumn<Rights>("rights");
        QTest::addColumn<bool>("usable");
        QTest::newRow("everything but print") << Rights{true, true, true, true, false} << false;
        QTest::newRow("print alone") << Rights{false, false, false, false, true} << true;
        QTest::newRow("everything") << Rights::all() << true;
    }

    void letterFollowsThePrintRight()
    {
        QFETCH(Rights, rights);
        QFETCH(bool, usable);
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        auto s = openScreen<fCustomer>(db, rights);
        // Letter counts as usable only when enabled and not hidden. Either one alone does not make
        // it usable.
        QCOMPARE(s->bttnMarker()->isEnabled() && !s->bttnMarker()->isHidden(), usable);
        if (usable) {
            // When usable, Letter must sit in the toolbar's box layout at the index right before
            // Exit.
            auto *row = qobject_cast<QBoxLayout *>(s->toolbar()->layout());
            QVERIFY(row);
            const int exit = row->indexOf(s->toolbar()->button(ScreenToolbar::Exit));
            QCOMPARE(row->indexOf(s->bttnMarker()), exit - 1);
            // The x positions mean something only for a visible screen, so the check also passes
            // when the screen is not visible.
            QVERIFY(s->bttnMarker()->x() < s->toolbar()->button(ScreenToolbar::Exit)->x() ||
                    !s->isVisible());
        }
    }

    // Terms, credit limit and balances take a plain number or are refused
    // with PesanNumerik, nothing stored ("1e3" was 1,000 days, "12abc" 12).
    void customerTypedNumbers_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("taken");
        // Each of the five boxes refuses 1e3, 12abc and 1.5e2 and takes " 7 " with its spaces.
        for (const char *box : {"nDis", "nwDis", "nJTP", "CreditLimit", "SaldoAkhir"}) {
            const QString b = QString::fromLatin1(box);
            QTest::newRow(qPrintable(b + " 1e3")) << b << "1e3" << false;
            QTest::newRow(qPrintable(b + " 12abc")) << b << "12abc" << false;
            QTest::newRow(qPrintable(b + " 1.5e2")) << b << "1.5e2" << false;
            QTest::newRow(qPrintable(b + " 7")) << b << " 7 " << true;
        }
        // A grouped balance with one decimal is taken. A trillion is refused for the credit limit.
        QTest::newRow("SaldoAkhir 1,234.5") << "SaldoAkhir" << "1,234.5" << true;
        QTest::newRow("CreditLimit too large") << "CreditLimit" << "1,000,000,000,000" << false;
    }
    void customerTypedNumbers()
    {
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(bool, taken);
        LUMERAK_TEST_DB(t);
        PrompterScope prompts;
        Db &db = t.db();
        LedgerFixture::chart(db);
        auto s = openScreen<fCustomer>(db);
        s->New();
        s->txtNama()->setText(QStringLiteral("TOKO"));
        s->TxtKodeAcc()->setEditText(QStringLiteral("1111"));
        // The box is picked by its name from the data row, with the balance box as the fallback.
        QLineEdit *e = box == "nDis" ? s->txtnDis() : box == "nwDis" ? s->txtnwDis() : box == "nJTP" ? s->txtnJTP()
                     : box == "CreditLimit" ? s->txtCreditLimit() : s->txtSaldoAkhir();
        type(e, text);
        s->Save();
        // A taken value saves one customer without raising a single question.
        if (taken) {
            QVERIFY2(prompts->asked.isEmpty(), qPrintable(prompts->lastText()));
            QCOMPARE(count(db, "SELECT COUNT(*) FROM Customer"), 1);
            return;
        }
        // A refused value shows either the numeric message or the too-large message. It leaves the
        // form in Adding, with no customer and no journal line written.
        QVERIFY(prompts->lastText() == AppState::instance().PesanNumerik || prompts->lastText() == TooLargeMessage());
        QCOMPARE(s->ModeForm(), MasterScreen::Adding);
        QCOMPARE(count(db, "SELECT COUNT(*) FROM Customer"), 0);
        QCOMPARE(count(db, "SELECT COUNT(*) FROM Jurnal"), 0);
    }

    void customerWindowForADocument()
    {
        LUMERAK_TEST_DB(t);
        PrompterScope prompts;
        Db &db = t.db();
        // With the ledger off, no account is needed to save, and the stored KodeAcc stays empty.
        AppState::instance().AkuntansiAktif = 0;
        // F05 gets view and add only, while F06 gets every right.
        const Rights f05{true, true, false, false, false};
        grant(db, QStringLiteral("F05"), f05);
        grant(db, QStringLiteral("F06"), Rights::all());
        QMdiArea area;
        area.show();
        MenuDispatcher dispatcher(db, &area);
        FakeDocument doc;
        // Another command opened last does not lend its rights.
        QVERIFY(dispatcher.OpenMenu(QStringLiteral("F06")));
        auto *s = qobject_cast<fCustomer *>(
            CustomerLookUpTarget::open(&doc, [] { return ScreenRegistry::openMenu(QStringLiteral("F05")); }));
        QVERIFY(s);
        QCOMPARE(s->rights(), f05);
        QCOMPARE(s->ModeForm(), MasterScreen::Adding); // ready for a new customer
        QCOMPARE(s->txtKode()->text(), QStringLiteral("C.00001"));
        s->txtNama()->setText(QStringLiteral("ANDI O'NEIL"));
        s->txtAlamat(0)->setText(QStringLiteral("Jl. Satu"));
        s->txtAlamat(2)->setText(QStringLiteral("Blok C"));
        s->txtKota()->setText(QStringLiteral("Bandung"));
        s->txtTelp()->setText(QStringLiteral("0899"));
        s->Save();
        QCOMPARE(s->ModeForm(), MasterScreen::Browse);
        s->Exit();
        QCOMPARE(doc.taken.size(), 1);
        const LookedUpCustomer c = doc.taken.first();
        QCOMPARE(c.code, QStringLiteral("C.00001"));
        QCOMPARE(c.name, QStringLiteral("ANDI O'NEIL")); // raw text, apostrophe single
        QCOMPARE(c.phone, QStringLiteral("0899"));
        // The empty second address line leaves two spaces between Jl. Satu and Blok C, then the
        // city follows.
        QCOMPARE(c.address(), QStringLiteral("Jl. Satu  Blok C Bandung"));
        QCOMPARE(Db::toText(db.scalar("SELECT KodeAcc FROM Customer")), QString());

        // Opened again: a blank form hands back nothing.
        LUMERAK_TRY_VERIFY(!dispatcher.openWindow(QStringLiteral("fCustomer")));
        s = qobject_cast<fCustomer *>(
            CustomerLookUpTarget::open(&doc, [] { return ScreenRegistry::openMenu(QStringLiteral("F05")); }));
        QVERIFY(s);
        // Cancel empties the proposed form, so Exit has nothing to hand back and taken stays at 1.
        s->Cancel();
        QVERIFY(s->txtNama()->text().isEmpty());
        s->Exit();
        QCOMPARE(doc.taken.size(), 1);

        // A document that is not being keyed: browse, and Exit hands nothing back.
        doc.keying = false;
        LUMERAK_TRY_VERIFY(!dispatcher.openWindow(QStringLiteral("fCustomer")));
        s = qobject_cast<fCustomer *>(
            CustomerLookUpTarget::open(&doc, [] { return ScreenRegistry::openMenu(QStringLiteral("F05")); }));
        QVERIFY(s);
        QCOMPARE(s->ModeForm(), MasterScreen::Browse);
        // In Browse, Enter in the code box loads C.00001. Exit still hands nothing back to a
        // document that is not being keyed.
        s->txtKode()->setText(QStringLiteral("C.00001"));
        QTest::keyClick(s->txtKode(), Qt::Key_Return);
        QCOMPARE(s->txtNama()->text(), QStringLiteral("ANDI O'NEIL"));
        s->Exit();
        QCOMPARE(doc.taken.size(), 1);
        area.closeAllSubWindows();
    }

    void categories()
    {
        LUMERAK_TEST_DB(t);
        PrompterScope prompts;
        Db &db = t.db();
        {
            // The inner block destroys the screen at its closing brace, before the checks that
            // follow it.
            auto s = openScreen<frmJenisCustomer>(db);
            // Edit of an empty code asks for the code.
            s->EditRecord();
            QCOMPARE(prompts->lastText(), QStringLiteral("Please enter value of  ID"));
            QCOMPARE(s->ModeForm(), MasterScreen::Browse);
            s->New();
            QCOMPARE(s->txtKode()->text(), QString()); // no code is proposed
            s->txtKode()->setFocus();
            // The code box takes three characters in capitals, so "retx" becomes RET and the
            // fourth key is dropped.
            QTest::keyClicks(s->txtKode(), QStringLiteral("retx"));
            QCOMPARE(s->txtKode()->text(), QStringLiteral("RET")); // three capitals
            s->txtNama()->setFocus();
            QTest::keyClicks(s->txtNama(), QStringLiteral("Retail O'Neil"));
            prompts->queue({Prompter::AnswerOk});
            // Enter in the name box asks the save question, and OK stores the name as typed,
            // apostrophe included.
            QTest::keyClick(s->txtNama(), Qt::Key_Return);
            QCOMPARE(prompts->asked.last().text, QStringLiteral("Are you sure to save this record(s)... ?"));
            QCOMPARE(Db::toText(db.scalar("SELECT JenisCus FROM JenisCustomer WHERE KodeJenisCus = 'RET'")),
                     QStringLiteral("Retail O'Neil"));
            // Ready for the next one.
            QCOMPARE(s->ModeForm(), MasterScreen::Adding);
            QVERIFY(s->txtKode()->text().isEmpty());
            // A second RET is refused as an existing record.
            s->txtKode()->setText(QStringLiteral("RET"));
            s->txtNama()->setText(QStringLiteral("Again"));
            s->Save();
            QCOMPARE(prompts->lastText(), QStringLiteral("Record(s) already exits ..."));
            s->txtKode()->setText(QStringLiteral("GRS"));
            s->txtNama()->setText(QStringLiteral("Grosir"));
            // GRS is saved, and Cancel then leaves Adding; the grid lists both categories with
            // Grosir in row 0.
            s->Save();
            s->Cancel();
            QCOMPARE(s->gridModel()->rowCount(), 2);
            emit s->grdCari()->clicked(s->gridModel()->index(0, 0));
            QCOMPARE(s->txtNama()->text(), QStringLiteral("Grosir"));
            shot(s.get(), QStringLiteral("frmJenisCustomer"));

            // Delete refused while customers use it.
            db.exec("INSERT INTO Customer (KodeCus, NamaCus, JenisCus) VALUES ('C.00001', 'A', 'RET')");
            db.exec("INSERT INTO Customer (KodeCus, NamaCus, JenisCus) VALUES ('C.00002', 'B', 'RET')");
            s->txtKode()->setText(QStringLiteral("RET"));
            s->Delete();
            QCOMPARE(prompts->lastText(), QStringLiteral("Record(s) can not be deleted..."));
            QCOMPARE(count(db, "SELECT COUNT(*) FROM JenisCustomer"), 2);

            const QString en = printed(db, s->printRequest());
            // Each printed line shows code, name and the number of customers in the category: GRS
            // has 0 and RET has 2.
            QVERIFY2(en.contains(QStringLiteral("GRS Grosir 0")), qPrintable(en));
            QVERIFY(en.contains(QStringLiteral("RET Retail O'Neil 2")));
            LedgerFixture::setState(QStringLiteral("ID"));
            QVERIFY(printed(db, s->printRequest()).contains(QStringLiteral("Jenis Pelanggan")));
            // The shared list and count are emptied before the block ends, so the checks after it
            // show they were filled again when the screen closed.
            AppState::instance().DaftarJenisCustomer.clear();
            AppState::instance().JmlJenisCustomer = 0;
        }
        // Closing the screen reloaded the list the customer screen offers.
        QCOMPARE(AppState::instance().JmlJenisCustomer, qint16(2));
        QCOMPARE(AppState::instance().DaftarJenisCustomer.value(1), QStringLiteral("GRS | Grosir"));
    }
};

QTEST_MAIN(TestPartnerScreens)
#include "tst_partnerscreens.moc"
