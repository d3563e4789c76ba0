// LUMERAK_BOTH_ENGINES
// The user screen: a user and the commands granted to the user's number are
// saved together; a number belongs to one user only; a changed number leaves no
// grants behind; a password is stored as a hash and never shown again.
#include "core/AppState.h"
#include "core/PasswordHash.h"
#include "core/ScreenToolbar.h"
#include "shell/UserStore.h"
#include "shell/fuser.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestDatabase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QToolButton>
#include <QtTest>

using namespace lumerak;
using namespace lumerak::test;

// Each test opens its own database with LUMERAK_TEST_DB and calls prepare first, so no test sees
// rows another test wrote.
class TestUserScreen : public QObject {
    Q_OBJECT
private:
    // Sets up the fixed starting point that every expectation below rests on. Company "001" is
    // what a save writes into KodePerusahaan. The four menu ids become the four grid rows. BUDI
    // holds number 07 and branch 01, with F01 granted View and Print (grants() reads it as
    // "F01:10001") and T03 granted everything ("T03:11111").
    static void prepare(Db &db)
    {
        resetState(db);
        AppState::instance().SesiKodePerusahaan = QStringLiteral("001");
        setMenuList(db, {QStringLiteral("F01"), QStringLiteral("F02"), QStringLiteral("S02"), QStringLiteral("T03")});
        db.exec(QStringLiteral("INSERT INTO Karyawan (Kode, Nama, Dept) VALUES (?, ?, ?)"), {"K01", "Ani", "001"});
        db.exec(QStringLiteral("INSERT INTO Karyawan (Kode, Nama, Dept) VALUES (?, ?, ?)"), {"K02", "Bayu", "002"});
        addUser(db, QStringLiteral("BUDI"), QStringLiteral("07"), QStringLiteral("Rahasia1"), QStringLiteral("01"),
                {{QStringLiteral("F01"), Grant{true, false, false, false, true}},
                 {QStringLiteral("T03"), Grant{true, true, true, true, true}}});
    }
    // Every screen is built under menu id S02 and loaded before use. The toolbar test passes
    // reduced rights here to see both the buttons and the handlers follow them.
    static std::unique_ptr<fuser> open(Db &db, Rights rights = Rights::all())
    {
        auto screen = std::make_unique<fuser>(ScreenContext{&db, rights, QStringLiteral("S02"), QStringLiteral("User Setup")});
        screen->Load();
        return screen;
    }
    // Returns the Password column as stored, so tests can compare it before and after a save and
    // check it with verifyPassword.
    static QString storedPassword(Db &db, const QString &userId)
    {
        return Db::toText(db.scalar(QStringLiteral("SELECT Password FROM T_User WHERE UserID = ?"), {userId}));
    }
    // Grants are keyed by the user's number, not the user id: SecurityUser.UserID holds values
    // such as "07". Each row becomes "MenuID:flags", with one 0/1 per right in the order View,
    // Add, Edit, Hapus, Print. The rows are sorted by MenuID so that whole lists compare equal.
    static QStringList grants(Db &db, const QString &noUser)
    {
        QStringList list;
        // "Add" is quoted because ADD is an SQL keyword; the other flag columns need no quoting.
        QSqlQuery q = db.query(QStringLiteral("SELECT MenuID, View, \"Add\", Edit, Hapus, Print FROM SecurityUser "
                                              "WHERE UserID = ? ORDER BY MenuID"), {noUser});
        while (q.next()) {
            QString flags;
            // Column 0 is MenuID; columns 1 to 5 are the five right flags.
            for (int i = 1; i <= 5; ++i)
                flags += Db::toBool(q.value(i)) ? QLatin1Char('1') : QLatin1Char('0');
            list << Db::toText(q.value(0)) + QLatin1Char(':') + flags;
        }
        return list;
    }

private slots:
    void showsAUserWithoutItsPassword()
    {
        LUMERAK_TEST_DB(t);
        prepare(t.db());
        PrompterScope prompts;
        auto s = open(t.db());
        // Opened: no user, every command fully ticked.
        const auto opened = s->gridRows();
        // Four rows, one for each menu id that prepare put in the menu list.
        QCOMPARE(opened.size(), 4);
        for (const auto &r : opened)
            QVERIFY(r.granted && r.rights == Rights::all());

        // Typed lowercase, "budi" still finds BUDI. The screen fills in number 07 but leaves the
        // password box empty.
        QTest::keyClicks(s->txtUserId(), QStringLiteral("budi"));
        QCOMPARE(s->TxtNoUser()->text(), QStringLiteral("07"));
        QVERIFY(s->txtPass()->text().isEmpty());
        QCOMPARE(s->txtPass()->echoMode(), QLineEdit::Password);
        QVERIFY(s->UbahHarga()->isChecked());
        QCOMPARE(s->txtKodePeng()->currentData().toString(), QStringLiteral("K01"));
        QCOMPARE(s->txtCabang()->currentData().toString(), QStringLiteral("01"));
        QStringList shown;
        for (const auto &r : s->gridRows())
            if (r.granted)
                shown << r.menuId;
        QCOMPARE(shown, (QStringList{"F01", "T03"}));

        // A name that is not there: nothing granted, nothing shown.
        QTest::keyClicks(s->txtUserId(), QStringLiteral("X"));
        QVERIFY(s->TxtNoUser()->text().isEmpty());
        for (const auto &r : s->gridRows())
            QVERIFY(!r.granted);
        // An unknown id asks no question.
        QVERIFY(prompts->asked.isEmpty());
    }

    void savesANewUserWithItsRights()
    {
        LUMERAK_TEST_DB(t);
        prepare(t.db());
        PrompterScope prompts;
        auto s = open(t.db());
        s->New();
        QCOMPARE(s->ModeForm(), MasterScreen::Adding);
        s->txtUserId()->setText(QStringLiteral("DEWI"));
        s->TxtNoUser()->setText(QStringLiteral("09"));
        // The blanks around the password are trimmed before hashing, as the check further down
        // relies on.
        s->txtPass()->setText(QStringLiteral("  Kunci99 "));
        // Index 1 is the second employee inserted by prepare, K02; branch index 0 is "01".
        s->txtKodePeng()->setCurrentIndex(1);
        s->txtCabang()->setCurrentIndex(0);
        s->UbahDiscount()->setChecked(true);
        // Ticking Select, View and Delete on F02 stores "F02:10010": View=1, Add=0, Edit=0,
        // Hapus=1, Print=0.
        s->setTick(QStringLiteral("F02"), fuser::ColSelect, true);
        s->setTick(QStringLiteral("F02"), fuser::ColView, true);
        s->setTick(QStringLiteral("F02"), fuser::ColDelete, true);
        // Rights ticked on a command that is not selected are not granted.
        s->setTick(QStringLiteral("S02"), fuser::ColAdd, true);
        s->Save();

        QVERIFY2(prompts->asked.isEmpty(), qPrintable(prompts->lastText()));
        QCOMPARE(s->ModeForm(), MasterScreen::Browse);
        QCOMPARE(grants(t.db(), QStringLiteral("09")), (QStringList{"F02:10010"}));
        QSqlQuery q = t.db().query(QStringLiteral(
            "SELECT NoUser, KodePegawai, KodeCabang, KodePerusahaan, UbahHarga, UbahDiscount, CS, MaxHari "
            "FROM T_User WHERE UserID = ?"), {QStringLiteral("DEWI")});
        QVERIFY(q.next());
        QCOMPARE(Db::toText(q.value(0)), QStringLiteral("09"));
        QCOMPARE(Db::toText(q.value(1)), QStringLiteral("K02"));
        QCOMPARE(Db::toText(q.value(2)), QStringLiteral("01"));
        QCOMPARE(Db::toText(q.value(3)), QStringLiteral("001"));
        // Only UbahDiscount was ticked, so UbahHarga and CS read false and MaxHari reads 0.
        QVERIFY(!Db::toBool(q.value(4)));
        QVERIFY(Db::toBool(q.value(5)));
        QVERIFY(!Db::toBool(q.value(6)));
        QCOMPARE(int(Db::toDouble(q.value(7))), 0);
        // Releases the result set before storedPassword runs another query on the same connection.
        q.finish();

        // The stored password is a hash of the trimmed text: it never reads back as the password.
        const QString stored = storedPassword(t.db(), QStringLiteral("DEWI"));
        QVERIFY(!stored.isEmpty());
        QVERIFY(!stored.contains(QStringLiteral("Kunci99"), Qt::CaseInsensitive));
        // The test expects the lowercase "kunci99" to verify against a hash of "Kunci99". The
        // password box is emptied after the save.
        QVERIFY(verifyPassword(QStringLiteral("kunci99"), stored));
        QVERIFY(s->txtPass()->text().isEmpty());
    }

    void blankPasswordKeepsTheStoredOne()
    {
        LUMERAK_TEST_DB(t);
        prepare(t.db());
        PrompterScope prompts;
        auto s = open(t.db());
        const QString before = storedPassword(t.db(), QStringLiteral("BUDI"));
        // BUDI is named by setText, not by typing, and EditRecord then edits that user with the
        // password box still empty.
        s->txtUserId()->setText(QStringLiteral("BUDI"));
        s->EditRecord();
        QCOMPARE(s->ModeForm(), MasterScreen::Editing);
        QVERIFY(s->txtPass()->text().isEmpty());
        s->UbahHarga()->setChecked(false);
        s->Save();
        QVERIFY2(prompts->asked.isEmpty(), qPrintable(prompts->lastText()));
        QCOMPARE(storedPassword(t.db(), QStringLiteral("BUDI")), before);
        QVERIFY(!Db::toBool(t.db().scalar(QStringLiteral("SELECT UbahHarga FROM T_User WHERE UserID = 'BUDI'"))));
        // The rights shown were written back unchanged.
        QCOMPARE(grants(t.db(), QStringLiteral("07")), (QStringList{"F01:10001", "T03:11111"}));

        // A second edit with a new password replaces the hash. The old password no longer
        // verifies, and the new one verifies in lowercase.
        s->EditRecord();
        s->txtPass()->setText(QStringLiteral("Baru123"));
        s->Save();
        const QString after = storedPassword(t.db(), QStringLiteral("BUDI"));
        QVERIFY(after != before);
        QVERIFY(verifyPassword(QStringLiteral("baru123"), after));
        QVERIFY(!verifyPassword(QStringLiteral("Rahasia1"), after));
    }

    void refusesANumberAnotherUserHolds()
    {
        LUMERAK_TEST_DB(t);
        prepare(t.db());
        PrompterScope prompts;
        auto s = open(t.db());
        s->New();
        s->txtUserId()->setText(QStringLiteral("DEWI"));
        // Number 07 already belongs to BUDI, so Save must refuse it with one question.
        s->TxtNoUser()->setText(QStringLiteral("07"));
        s->txtPass()->setText(QStringLiteral("x1"));
        s->setTick(QStringLiteral("S02"), fuser::ColSelect, true);
        s->Save();
        QCOMPARE(prompts->asked.size(), 1);
        QCOMPARE(prompts->asked[0].text, QStringLiteral("Record(s) already exits ..."));
        // Nothing written, and what was typed is still there to be corrected.
        QCOMPARE(count(t.db(), QStringLiteral("SELECT COUNT(*) FROM T_User WHERE UserID = 'DEWI'")), 0);
        // BUDI's grants under 07 are untouched, and the screen stays in Adding with DEWI still
        // typed in the box.
        QCOMPARE(grants(t.db(), QStringLiteral("07")), (QStringList{"F01:10001", "T03:11111"}));
        QCOMPARE(s->ModeForm(), MasterScreen::Adding);
        QCOMPARE(s->txtUserId()->text(), QStringLiteral("DEWI"));
    }

    // A new user whose id differs from an existing one only in case is
    // refused as already there, nothing written: the store refuses it, and
    // the window, as for any user already there, shows the one its look-up
    // finds (ANI for "ani") or, for case twins, keeps the entry.
    void newIdDifferingOnlyInCaseIsRefused_data()
    {
        QTest::addColumn<QString>("typed");
        // "shown" holds the number of the user the window moves to after the refusal; an empty
        // value means the entry is kept instead. "saved" marks rows where a new user is expected.
        QTest::addColumn<QString>("shown"); // the user the window shows after; "": the entry kept
        QTest::addColumn<bool>("saved");
        QTest::newRow("ani beside ANI") << "ani" << "05" << false;
        QTest::newRow("Ani beside ANI") << "Ani" << "05" << false;
        QTest::newRow("aNI with blanks around") << " aNI " << "05" << false;
        // TW1 matches both Tw1 and tW1 when case is ignored, so the look-up names no one and the
        // typed entry stays in place.
        QTest::newRow("TW1 beside the twins Tw1 and tW1") << "TW1" << "" << false;
        // ANIS is not ANI in any case, so it is saved as a new user.
        QTest::newRow("ANIS is another user") << "ANIS" << "" << true;
    }
    void newIdDifferingOnlyInCaseIsRefused()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(bool, saved);
        LUMERAK_TEST_DB(t);
        prepare(t.db());
        addUser(t.db(), QStringLiteral("ANI"), QStringLiteral("05"), QStringLiteral("Besar1"), QStringLiteral("01"));
        addUser(t.db(), QStringLiteral("Tw1"), QStringLiteral("21"), QStringLiteral("Satu1"), QStringLiteral("01"));
        addUser(t.db(), QStringLiteral("tW1"), QStringLiteral("22"), QStringLiteral("Dua2"), QStringLiteral("01"));
        const QString aniPassword = storedPassword(t.db(), QStringLiteral("ANI"));
        const int before = count(t.db(), QStringLiteral("SELECT COUNT(*) FROM T_User"));
        auto untouched = [&] {
            QCOMPARE(Db::toText(t.db().scalar(QStringLiteral("SELECT NoUser FROM T_User WHERE UserID = 'ANI'"))),
                     QStringLiteral("05"));
            QCOMPARE(storedPassword(t.db(), QStringLiteral("ANI")), aniPassword);
        };
        PrompterScope prompts;
        UserStore::Entry entry;
        entry.userId = typed;
        // Number 09 is held by no user, so any refusal in these rows comes from the id alone.
        entry.noUser = QStringLiteral("09");
        entry.password = QStringLiteral("Kecil1");
        // The store is called directly only where a refusal is expected. In the ANIS row a direct
        // save would add the user before the screen's own Save got its turn.
        if (!saved) {
            // The store alone, as any caller reaches it.
            QCOMPARE(UserStore(t.db()).save(entry, {}, QStringLiteral("001")), UserStore::SameIdOtherCase);
            QCOMPARE(count(t.db(), QStringLiteral("SELECT COUNT(*) FROM T_User")), before);
            untouched();
        }

        auto s = open(t.db());
        s->New();
        // Save is pressed without leaving the id box, so no look-up on leaving the box has run;
        // the refusal has to come from Save itself.
        s->txtUserId()->setText(typed); // Save pressed with the box never left
        s->TxtNoUser()->setText(QStringLiteral("09"));
        s->txtPass()->setText(QStringLiteral("Kecil1"));
        s->setTick(QStringLiteral("F02"), fuser::ColSelect, true);
        s->Save();
        const int users = count(t.db(), QStringLiteral("SELECT COUNT(*) FROM T_User"));
        untouched();
        if (saved) {
            QVERIFY2(prompts->asked.isEmpty(), qPrintable(prompts->lastText()));
            QCOMPARE(users, before + 1);
            QCOMPARE(s->ModeForm(), MasterScreen::Browse);
            return;
        }
        QCOMPARE(prompts->asked.size(), 1);
        QCOMPARE(prompts->asked[0].text, QStringLiteral("Record(s) already exits ..."));
        QCOMPARE(users, before);
        // The grants for F02 under number 09 were not written either.
        QCOMPARE(count(t.db(), QStringLiteral("SELECT COUNT(*) FROM SecurityUser WHERE UserID = '09'")), 0);
        if (shown.isEmpty()) {
            QCOMPARE(s->ModeForm(), MasterScreen::Adding);
            QCOMPARE(s->txtUserId()->text(), typed);
        } else {
            QCOMPARE(s->ModeForm(), MasterScreen::Browse);
            QCOMPARE(s->TxtNoUser()->text(), shown);
        }
    }

    // The user box finds a user by the look-up rule: the exact id, else the
    // one in any case (edited under its own id); case twins name no one.
    void userFoundByTheLookUpRule()
    {
        LUMERAK_TEST_DB(t);
        prepare(t.db());
        addUser(t.db(), QStringLiteral("Tw1"), QStringLiteral("21"), QStringLiteral("Satu1"), QStringLiteral("01"));
        addUser(t.db(), QStringLiteral("tW1"), QStringLiteral("22"), QStringLiteral("Dua2"), QStringLiteral("01"));
        const int users = count(t.db(), QStringLiteral("SELECT COUNT(*) FROM T_User"));
        UserStore store(t.db());
        // An exact id wins outright.
        QCOMPARE(UserStore::storedUserId(t.db(), QStringLiteral("Tw1")), std::optional<QString>(QStringLiteral("Tw1")));
        // Blanks are trimmed first, then " tW1 " matches tW1 exactly.
        QCOMPARE(UserStore::storedUserId(t.db(), QStringLiteral(" tW1 ")), std::optional<QString>(QStringLiteral("tW1")));
        // "budi" has no exact match but exactly one match ignoring case, BUDI, so BUDI is
        // returned.
        QCOMPARE(UserStore::storedUserId(t.db(), QStringLiteral("budi")), std::optional<QString>(QStringLiteral("BUDI")));
        // TW1 has no exact match and two case twins, so the result is empty; find and remove
        // refuse it the same way, and no row is deleted.
        QVERIFY(!UserStore::storedUserId(t.db(), QStringLiteral("TW1")));
        QVERIFY(!store.find(QStringLiteral("tw1")));
        QCOMPARE(store.find(QStringLiteral("tW1"))->noUser, QStringLiteral("22"));
        QVERIFY(!store.remove(QStringLiteral("TW1")));
        QCOMPARE(count(t.db(), QStringLiteral("SELECT COUNT(*) FROM T_User")), users);

        // "budi" typed shows BUDI, and Save edits BUDI.
        PrompterScope prompts;
        auto s = open(t.db());
        // Found through the case rule, BUDI is edited under its own id, so no new row appears.
        QTest::keyClicks(s->txtUserId(), QStringLiteral("budi"));
        QCOMPARE(s->TxtNoUser()->text(), QStringLiteral("07"));
        s->EditRecord();
        QCOMPARE(s->ModeForm(), MasterScreen::Editing);
        s->UbahHarga()->setChecked(false);
        s->Save();
        QVERIFY2(prompts->asked.isEmpty(), qPrintable(prompts->lastText()));
        QVERIFY(!Db::toBool(t.db().scalar(QStringLiteral("SELECT UbahHarga FROM T_User WHERE UserID = 'BUDI'"))));
        QCOMPARE(count(t.db(), QStringLiteral("SELECT COUNT(*) FROM T_User")), users);
    }

    void changedNumberTakesItsRights()
    {
        LUMERAK_TEST_DB(t);
        prepare(t.db());
        PrompterScope prompts;
        auto s = open(t.db());
        s->txtUserId()->setText(QStringLiteral("BUDI"));
        s->EditRecord();
        // The number moves from 07 to 12 and F01 is unticked. After the save, 07 has no grants
        // left and 12 has only T03.
        s->TxtNoUser()->setText(QStringLiteral("12"));
        s->setTick(QStringLiteral("F01"), fuser::ColSelect, false);
        s->Save();
        QVERIFY2(prompts->asked.isEmpty(), qPrintable(prompts->lastText()));
        QCOMPARE(grants(t.db(), QStringLiteral("07")), QStringList());
        QCOMPARE(grants(t.db(), QStringLiteral("12")), (QStringList{"T03:11111"}));
        QCOMPARE(Db::toText(t.db().scalar(QStringLiteral("SELECT NoUser FROM T_User WHERE UserID = 'BUDI'"))),
                 QStringLiteral("12"));
        // Numbers stay unique: the count of users equals the count of distinct numbers.
        QCOMPARE(count(t.db(), QStringLiteral("SELECT COUNT(*) FROM T_User")),
                 count(t.db(), QStringLiteral("SELECT COUNT(DISTINCT NoUser) FROM T_User")));
    }

    void deleteRemovesUserAndRights()
    {
        LUMERAK_TEST_DB(t);
        prepare(t.db());
        PrompterScope prompts;
        auto s = open(t.db());
        s->txtUserId()->setText(QStringLiteral("BUDI"));
        // Queues the Yes answer to the delete confirmation, which is the only question asked.
        prompts->queue({Prompter::AnswerYes});
        s->Delete();
        QCOMPARE(prompts->asked.size(), 1);
        QCOMPARE(prompts->asked[0].text, QStringLiteral("Are you sure to delete this record(s)... ?"));
        QCOMPARE(count(t.db(), QStringLiteral("SELECT COUNT(*) FROM T_User WHERE UserID = 'BUDI'")), 0);
        QCOMPARE(grants(t.db(), QStringLiteral("07")), QStringList());
    }

    void toolbarAndHandlersFollowTheWindowsRights()
    {
        LUMERAK_TEST_DB(t);
        prepare(t.db());
        PrompterScope prompts;
        // The rights are View and Print only. New, Edit and Delete must stay visible but disabled
        // and without icons, and calling their handlers directly must do nothing.
        auto s = open(t.db(), Rights{true, false, false, false, true});
        ScreenToolbar *bar = s->toolbar();
        // Withheld commands stay as grey captions without their pictures.
        for (auto c : {ScreenToolbar::New, ScreenToolbar::Edit, ScreenToolbar::Delete}) {
            QToolButton *b = bar->button(c);
            QVERIFY(b->isVisibleTo(s.get()) && !b->isEnabled() && b->icon().isNull());
        }
        QVERIFY(bar->button(ScreenToolbar::Find)->isVisibleTo(s.get()));
        QVERIFY(!bar->button(ScreenToolbar::Print)->isVisibleTo(s.get())); // no list of users to print
        QVERIFY(bar->button(ScreenToolbar::Exit)->isVisibleTo(s.get()));
        // Called directly, New and EditRecord leave the screen in Browse, and Delete asks nothing
        // and leaves BUDI's row in place.
        s->New();
        QCOMPARE(s->ModeForm(), MasterScreen::Browse);
        s->txtUserId()->setText(QStringLiteral("BUDI"));
        s->EditRecord();
        QCOMPARE(s->ModeForm(), MasterScreen::Browse);
        s->Delete();
        QVERIFY(prompts->asked.isEmpty());
        QCOMPARE(count(t.db(), QStringLiteral("SELECT COUNT(*) FROM T_User WHERE UserID = 'BUDI'")), 1);
    }
};

// Creates the application and runs each private slot in turn. The moc include below is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestUserScreen)
#include "tst_userscreen.moc"
