// LUMERAK_BOTH_ENGINES
// Long and odd text in the setup screens' boxes: a box takes no more than its
// column holds, so the longest text a user can key is stored as typed on both
// engines; a limit never keeps half of a character; text with a NUL in it is
// refused; and the sign-in finds a user id typed with blanks around it.
#include "core/AppState.h"
#include "core/ScreenRegistry.h"
#include "core/TextLimit.h"
#include "shell/Company.h"
#include "shell/SignIn.h"
#include "shell/fKonstanta.h"
#include "shell/fOutlet.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestDatabase.h"

#include <QApplication>
#include <QClipboard>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>
#include <QtTest>

using namespace lumerak;
using namespace lumerak::test;

namespace {
const QString kEmoji = QString::fromUtf8("\xF0\x9F\x98\x80"); // one character, two UTF-16 halves
}

class TestTextBoxes : public QObject {
    Q_OBJECT
private slots:
    void columnSizes_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<int>("size");
        QTest::newRow("company name") << "Company" << "NamaPerusahaan" << 100;
        QTest::newRow("any case") << "company" << "ZIP" << 10;
        QTest::newRow("parameter value") << "GlobalKons" << "Kode" << 255;
        QTest::newRow("a number") << "T_User" << "MaxHari" << 0;
        QTest::newRow("no such column") << "Company" << "Nothing" << 0;
    }
    void columnSizes()
    {
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(int, size);
        LUMERAK_TEST_DB(t);
        QCOMPARE(TextLimit::columnSize(t.db(), table, column), size);
    }

    void typedAndPastedText_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("inserted");
        QTest::addColumn<QString>("after");
        QTest::newRow("fits") << "ab" << "cde" << "abcde";
        QTest::newRow("cut at the limit") << "" << "abcdefgh" << "abcde";
        QTest::newRow("emoji that fits") << "abc" << kEmoji << "abc" + kEmoji;
        QTest::newRow("emoji across the limit") << "abcd" << kEmoji << "abcd";
        QTest::newRow("emoji pasted across the limit") << "" << "abc" + kEmoji + kEmoji << "abc" + kEmoji;
        QTest::newRow("a NUL is refused") << "ab" << QString("c") + QChar(0) + "d" << "ab";
    }
    void typedAndPastedText()
    {
        QFETCH(QString, before);
        QFETCH(QString, inserted);
        QFETCH(QString, after);
        QLineEdit box;
        TextLimit::fit(&box, 5);
        box.setText(before);
        box.end(false);
        QApplication::clipboard()->setText(inserted);
        box.paste();
        QCOMPARE(box.text(), after);
        // Never half a character, whatever was pasted.
        QCOMPARE(TextLimit::withoutHalves(box.text()), box.text());
    }

    void setupBoxesHoldWhatTheirColumnsHold()
    {
        LUMERAK_TEST_DB(t);
        resetState(t.db());
        PrompterScope prompts;
        Company company(ScreenContext{&t.db(), Rights::all(), "mnuUtilCompany", "Company Setup"});
        QCOMPARE(company.txtNama()->maxLength(), 100);
        QCOMPARE(company.TxtKet()->maxLength(), 100);
        QCOMPARE(company.txtKota()->maxLength(), 50);
        QCOMPARE(company.txtZIP()->maxLength(), 5); // the screen's own limit is smaller
        fKonstanta parameters(ScreenContext{&t.db(), Rights::all(), "S01", "Global Parameters"});
        QCOMPARE(parameters.TxtKodeAcc()->lineEdit()->maxLength(), 255);
        QCOMPARE(parameters.txtNama()->maxLength(), 50);
        fOutlet branches(ScreenContext{&t.db(), Rights::all(), "mnuUtilBranch", "Branch"});
        QCOMPARE(branches.txtNama()->maxLength(), 50);

        // The longest name a user can key is stored whole, on either engine.
        company.Load();
        company.txtNama()->selectAll();
        QApplication::clipboard()->setText(QString(300, u'N'));
        company.txtNama()->paste();
        QCOMPARE(company.txtNama()->text().size(), 100);
        company.Command1()->click();
        QCOMPARE(prompts->lastText(), QStringLiteral("Your business information has been successfully records"));
        QCOMPARE(Db::toText(t.db().scalar("SELECT NamaPerusahaan FROM Company ORDER BY ID")), QString(100, u'N'));
    }


    // A box of a document or master window holds what its column holds
    // (the shared line editor and header included), an amount box a number.
    void boxesHoldTheirColumns_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("limit");
        QTest::newRow("invoice notes") << "T03" << "TxtKet" << 255;
        QTest::newRow("invoice customer's PO") << "T03" << "txtCusPO" << 30;
        QTest::newRow("invoice line description") << "T03" << "TxtDiskripsi" << 255;
        QTest::newRow("order line item code") << "T01" << "TxtKodeBrg" << 30;
        QTest::newRow("order line brand") << "T01" << "TxtMerk" << 100;
        QTest::newRow("order line quantity") << "T01" << "txtQty" << TextLimit::numberCharacters;
        QTest::newRow("order customer name") << "T01" << "TxtNamaCus" << 100;
        QTest::newRow("purchase order shipping terms") << "T06" << "txtShippingTerms" << 100;
        QTest::newRow("customer credit limit") << "F05" << "txtCreditLimit" << TextLimit::numberCharacters;
        QTest::newRow("customer category") << "F05" << "Combo1" << 100;
        QTest::newRow("bank account kind") << "F06" << "txtJenisRek" << 20;
        QTest::newRow("journal line account name") << "T12" << "TxtNamaAcc" << 100;
        QTest::newRow("journal source") << "T12" << "TxtTipeNoBukti" << 30;
        QTest::newRow("closing month (its name)") << "T14" << "TxtBl1" << 20;
        QTest::newRow("book's month") << "L05" << "Text1" << 2;
    }
    void boxesHoldTheirColumns()
    {
        QFETCH(QString, window);
        QFETCH(QString, box);
        QFETCH(int, limit);
        LUMERAK_TEST_DB(t);
        resetState(t.db());
        PrompterScope prompts;
        std::unique_ptr<QWidget> w(ScreenRegistry::find(window)(ScreenContext{&t.db(), Rights::all(), window, window}));
        QVERIFY(w);
        w->show();
        QWidget *named = w->findChild<QWidget *>(box);
        QVERIFY2(named, qPrintable(box));
        auto *combo = qobject_cast<QComboBox *>(named);
        QLineEdit *e = combo ? combo->lineEdit() : qobject_cast<QLineEdit *>(named);
        QVERIFY(e);
        QCOMPARE(e->maxLength(), limit);
        // What is pasted beyond it is cut at the limit, never kept whole.
        e->setReadOnly(false);
        e->setText(QString());
        QApplication::clipboard()->setText(QString(400, u'7'));
        e->paste();
        QCOMPARE(e->text().size(), limit);
    }

    // Every window of the menu, as its command opens it: each box the user
    // keys text into keeps its text whole and refuses a NUL (TextLimit), and
    // has a limit (TextLimit::fitToColumn for a stored text, TextLimit::fit
    // for a search value, TextLimit::fitNumber for an amount, fitToPick for a
    // picked "code | name"), so it takes no more than its column holds. A new
    // window passes by calling TextLimit for each of its boxes.
    void everyWindowLimitsItsBoxes()
    {
        LUMERAK_TEST_DB(t);
        resetState(t.db());
        PrompterScope prompts;
        QStringList broken, unlimited;
        int windows = 0;
        for (const QString &key : ScreenRegistry::keys()) {
            const ScreenFactory factory = ScreenRegistry::find(key);
            std::unique_ptr<QWidget> w(factory(ScreenContext{&t.db(), Rights::all(), key, key}));
            if (!w)
                continue;
            ++windows;
            w->show(); // loads as the menu's window does
            QCoreApplication::processEvents();
            for (QLineEdit *box : w->findChildren<QLineEdit *>()) {
                if (!TextLimit::isTyped(box))
                    continue; // shown only, or a date/time box
                const QString name = key + QLatin1Char('/') +
                    (box->objectName().isEmpty() && box->parentWidget() ? box->parentWidget()->objectName()
                                                                         : box->objectName());
                if (!qobject_cast<const WholeTextValidator *>(box->validator()))
                    broken << name;
                if (box->maxLength() >= 32767)
                    unlimited << name;
            }
        }
        QVERIFY(windows >= 30);
        QVERIFY2(broken.isEmpty(), qPrintable(QStringLiteral("boxes that keep half characters or a NUL: ") + broken.join(u' ')));
        QVERIFY2(unlimited.isEmpty(), qPrintable(QStringLiteral("boxes without a limit: ") + unlimited.join(u' ')));
    }

    void signInTrimsTheUserId_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("as stored") << "ADMIN";
        QTest::newRow("blanks around") << "  ADMIN ";
        QTest::newRow("other case") << " admin";
    }
    void signInTrimsTheUserId()
    {
        QFETCH(QString, typed);
        LUMERAK_TEST_DB(t);
        resetState(t.db());
        SignIn signIn(t.db());
        QCOMPARE(signIn.press(typed, "secret", "01"), SignIn::SignedIn);
        QCOMPARE(AppState::instance().SesiUserID, QStringLiteral("ADMIN"));
    }
};

QTEST_MAIN(TestTextBoxes)
#include "tst_textboxes.moc"
