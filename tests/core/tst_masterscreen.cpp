// LUMERAK_BOTH_ENGINES
// The master-screen frame every master-data screen is built on, driven through
// a small department screen: browse, new, save, duplicate codes, edit, delete,
// each setting of the frame, the fixed code of a record being edited, and the
// window's own rights deciding what each command may do.
#include "core/AppState.h"
#include "core/MasterScreen.h"
#include "core/OdbcSetup.h"
#include "core/UnitOfWork.h"
#include "tests/support/CommitCutRelay.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/Waits.h"

#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

using namespace lumerak;
using namespace lumerak::test;

namespace {

// A department screen as a concrete screen fills the frame in.
class DeptScreen : public MasterScreen {
public:
    // Builds the concrete screen on the frame: optional settings first, then the two edits in the
    // frame's data area, registered as code field, plain field and confirm field, then grid
    // columns, search criteria and one extra command. Passing no settings keeps the frame's
    // defaults.
    explicit DeptScreen(const ScreenContext &c, const MasterSettings *settings = nullptr) : MasterScreen(c)
    {
        if (settings)
            setSettings(*settings);
        auto *form = new QFormLayout(dataArea());
        code = new QLineEdit(dataArea());
        name = new QLineEdit(dataArea());
        form->addRow(QStringLiteral("Code"), code);
        form->addRow(QStringLiteral("Name"), name);
        // Without settings the code box upper-cases typed text; with settings it follows
        // codeUpperCase. The code.width row relies on this: typing ab1x with a width of 3 must
        // leave AB1.
        setCodeField(code, settings ? settings->codeUpperCase : true);
        addField(name);
        // The name box is the field whose Return or focus loss raises the save question in the
        // confirm.* rows of frameSettings.
        setConfirmField(name);
        setGridColumns({QStringLiteral("Code"), QStringLiteral("Name")});
        // Criteria are set only when frmCari() returns a frame, as in the search.frame row; their
        // order gives the criterion index searchRows receives, so index 1 means the name column.
        if (frmCari())
            setSearchCriteria({QStringLiteral("ID"), QStringLiteral("Description")});
        // The predicate ties the extra command to the edit right; with that right withheld the
        // stamped counter must stay 0, which commandsCheckTheWindowsRights checks.
        addCommand(QStringLiteral("bttnStamp"), QStringLiteral("S&tamp"), QStringLiteral("stamp.bmp"),
                   [](const Rights &r) { return r.edit; }, [this] { ++stamped; });
    }
    QLineEdit *code, *name;
    // Counters the rights test reads to show that the stamp command and CetakLaporan never ran.
    int stamped = 0;
    int printed = 0;

protected:
    // Returns the rows for the search grid. Criterion 0 searches the code column and any other
    // value searches the name column; only these two fixed names are spliced into the SQL, while
    // the typed value is a bound parameter built by Db::containsPattern. UPPER on both sides makes
    // the match ignore case, so criterion 1 with gud finds only Gudang among the two seeded rows.
    QList<QStringList> searchRows(int criterion, const QString &value) override
    {
        const QString column = criterion == 0 ? QStringLiteral("KodeDept") : QStringLiteral("NamaDept");
        QSqlQuery q = db().query(QStringLiteral("SELECT KodeDept, NamaDept FROM Departement WHERE UPPER(%1) LIKE UPPER(?)").arg(column) +
                                     Db::likeEscape() + QStringLiteral(" ORDER BY NamaDept"),
                                 {Db::containsPattern(value)});
        QList<QStringList> rows;
        while (q.next())
            rows.append({Db::toText(q.value(0)), Db::toText(q.value(1))});
        return rows;
    }
    // Only counts calls, so a print that gets past a withheld right shows as printed above 0.
    void CetakLaporan() override { ++printed; }
    // Looks up the trimmed code in the box and fills the name. It returns false when no row
    // matches; the tests expect the not-found message then, for example for 009 or 077.
    bool CetakData() override
    {
        QSqlQuery q = db().query(QStringLiteral("SELECT NamaDept FROM Departement WHERE KodeDept = ?"),
                                 {code->text().trimmed()});
        if (!q.next())
            return false;
        name->setText(Db::toText(q.value(0)));
        return true;
    }
    // True when the code already has a row: scalar gives an invalid value when the query returns
    // nothing. The duplicate checks while adding and on save rest on this result.
    bool codeExists(const QString &c) override
    {
        return db().scalar(QStringLiteral("SELECT KodeDept FROM Departement WHERE KodeDept = ?"), {c}).isValid();
    }
    // Refuses a blank or all-space name and tells which field is missing; the text is PesanIsikan
    // with Name appended, which gives the double space in Please enter value of  Name.
    bool validate() override
    {
        if (!name->text().trimmed().isEmpty())
            return true;
        Prompter::get().tell(AppState::instance().PesanIsikan + QStringLiteral("Name"));
        return false;
    }
    // Inserts the new record inside one unit of work and returns whether it succeeded. The code is
    // trimmed but the name is written as typed, and both are bound parameters, so a name with an
    // apostrophe such as Keuangan's is stored unchanged.
    bool RekamData() override
    {
        return UnitOfWork::run(db(), [&](UnitOfWork &u) {
            u.exec(QStringLiteral("INSERT INTO Departement (KodeDept, NamaDept) VALUES (?, ?)"),
                   {code->text().trimmed(), name->text()});
        });
    }
    // Updates the name of the record whose code is in the box; the code box is read-only while
    // editing, so this is the record EditRecord loaded, as editKeepsTheLoadedCode checks.
    bool RekamData2() override
    {
        return UnitOfWork::run(db(), [&](UnitOfWork &u) {
            u.exec(QStringLiteral("UPDATE Departement SET NamaDept = ? WHERE KodeDept = ?"),
                   {name->text(), code->text().trimmed()});
        });
    }
    // Deletes by the trimmed code in the box, inside a unit of work like the two writes above.
    bool HapusData() override
    {
        return UnitOfWork::run(db(), [&](UnitOfWork &u) {
            u.exec(QStringLiteral("DELETE FROM Departement WHERE KodeDept = ?"), {code->text().trimmed()});
        });
    }
    // Fills the grid ordered by code, so after open() row 0 is 001 and row 1 is 002; the grid
    // tests pick row 1 and expect 002.
    void LoadGrid() override
    {
        QSqlQuery q = db().query(QStringLiteral("SELECT KodeDept, NamaDept FROM Departement ORDER BY KodeDept"));
        fillGrid(q);
    }
    // Proposes the next code from the highest stored one: MAX(KodeDept) is read as an integer,
    // increased by one and padded to three digits with zeros. With 001 and 002 stored, 2 + 1 gives
    // 003; with no rows the null maximum reads as 0 and gives 001.
    QString NomorKode() override
    {
        const int last = db().scalar(QStringLiteral("SELECT MAX(KodeDept) FROM Departement")).toInt();
        return QStringLiteral("%1").arg(last + 1, 3, 10, QLatin1Char('0'));
    }
};

// Reads a department's stored name straight from the database rather than through the screen, so
// the assertions see what was really written.
QString deptName(Db &db, const QString &code)
{
    return Db::toText(db.scalar(QStringLiteral("SELECT NamaDept FROM Departement WHERE KodeDept = ?"), {code}));
}

} // namespace

class TestMasterScreen : public QObject {
    Q_OBJECT
private:
    // Opens a fresh screen on known data: sets the shared AppState texts that the screens show,
    // reseeds the table with exactly 001 Sales and 002 Gudang, then builds and loads the screen.
    // Every test that uses it starts from these two rows, which is why New proposes 003. The
    // result of Load is not checked here.
    static std::unique_ptr<DeptScreen> open(Db &db, Rights rights = Rights::all(),
                                            const MasterSettings *settings = nullptr)
    {
        // AppState is one shared instance, so the texts the assertions compare against are set
        // again on every open.
        AppState &st = AppState::instance();
        st.NamaAplikasi = AppState::productName();
        st.PesanRekam = QStringLiteral("Are you sure to save this record(s)... ?");
        st.PesanEdit = QStringLiteral("Are you sure to edit this record(s)... ?");
        st.PesanSudahAda = QStringLiteral("Record(s) already exits ...");
        st.PesanTidakAda = QStringLiteral("Record(s) not found ...");
        st.PesanHapus = QStringLiteral("Are you sure to delete this record(s)... ?");
        st.PesanIsikan = QStringLiteral("Please enter value of  ");
        // Clearing first keeps rows written by an earlier test from changing the counts and the
        // proposed code.
        db.exec(QStringLiteral("DELETE FROM Departement"));
        db.exec(QStringLiteral("INSERT INTO Departement (KodeDept, NamaDept) VALUES ('001', 'Sales')"));
        db.exec(QStringLiteral("INSERT INTO Departement (KodeDept, NamaDept) VALUES ('002', 'Gudang')"));
        auto s = std::make_unique<DeptScreen>(
            ScreenContext{&db, rights, QStringLiteral("F07"), QStringLiteral("Department")}, settings);
        s->Load();
        return s;
    }

private slots:
    // The plain add path: Browse with two rows, New proposes the next code and shows Save in place
    // of New, a blank name is refused and the screen stays in Adding, and a valid save writes the
    // row, returns to Browse, reloads the grid and keeps the saved record on screen with its
    // fields locked.
    void newRecordIsSavedAndListed()
    {
        LUMERAK_TEST_DB(t);
        PrompterScope prompts;
        auto s = open(t.db());
        QCOMPARE(s->gridModel()->rowCount(), 2);
        // In Browse only the code box takes input; the name stays disabled until New or Edit.
        QVERIFY(!s->name->isEnabled());
        QVERIFY(s->code->isEnabled());

        s->New();
        QCOMPARE(s->ModeForm(), MasterScreen::Adding);
        QCOMPARE(s->code->text(), QStringLiteral("003"));
        QVERIFY(s->toolbar()->button(ScreenToolbar::Save)->isVisibleTo(s.get()));
        QVERIFY(!s->toolbar()->button(ScreenToolbar::New)->isVisibleTo(s.get()));
        // Required name missing: told, nothing written, still keying.
        s->Save();
        QCOMPARE(prompts->lastText(), QStringLiteral("Please enter value of  Name"));
        QCOMPARE(s->ModeForm(), MasterScreen::Adding);
        s->name->setText(QStringLiteral("Keuangan's"));
        s->Save();
        QCOMPARE(deptName(t.db(), QStringLiteral("003")), QStringLiteral("Keuangan's"));
        QCOMPARE(s->ModeForm(), MasterScreen::Browse);
        QCOMPARE(s->gridModel()->rowCount(), 3);
        QCOMPARE(s->name->text(), QStringLiteral("Keuangan's"));
        QVERIFY(!s->name->isEnabled());
    }

    // An existing code keyed while adding: the save is refused with PesanSudahAda, the stored name
    // stays Sales, and the screen falls back to Browse showing the stored record in place of the
    // typed Other.
    void duplicateCodeWritesNothing()
    {
        LUMERAK_TEST_DB(t);
        PrompterScope prompts;
        auto s = open(t.db());
        s->New();
        s->code->setText(QStringLiteral("001"));
        s->name->setText(QStringLiteral("Other"));
        s->Save();
        QCOMPARE(prompts->lastText(), QStringLiteral("Record(s) already exits ..."));
        QCOMPARE(deptName(t.db(), QStringLiteral("001")), QStringLiteral("Sales"));
        QCOMPARE(s->ModeForm(), MasterScreen::Browse);
        QCOMPARE(s->name->text(), QStringLiteral("Sales"));
    }

    // Edit of an unknown code, then edit, save and delete of 002. The answers are queued before
    // each Delete: No leaves the row in place, Yes removes it, after which one row is left and the
    // form is cleared.
    void editAndDelete()
    {
        LUMERAK_TEST_DB(t);
        PrompterScope prompts;
        auto s = open(t.db());
        s->code->setText(QStringLiteral("009"));
        s->EditRecord();
        QCOMPARE(prompts->lastText(), QStringLiteral("Record(s) not found ..."));
        QCOMPARE(s->ModeForm(), MasterScreen::Browse);

        s->code->setText(QStringLiteral("002"));
        s->EditRecord();
        QCOMPARE(s->ModeForm(), MasterScreen::Editing);
        QCOMPARE(s->name->text(), QStringLiteral("Gudang"));
        s->name->setText(QStringLiteral("Gudang Utama"));
        s->Save();
        QCOMPARE(deptName(t.db(), QStringLiteral("002")), QStringLiteral("Gudang Utama"));

        prompts->queue({Prompter::AnswerNo});
        s->Delete();
        QCOMPARE(prompts->lastText(), QStringLiteral("Are you sure to delete this record(s)... ?"));
        QCOMPARE(deptName(t.db(), QStringLiteral("002")), QStringLiteral("Gudang Utama"));
        prompts->queue({Prompter::AnswerYes});
        s->Delete();
        QVERIFY(!t.db().scalar(QStringLiteral("SELECT KodeDept FROM Departement WHERE KodeDept = '002'")).isValid());
        QCOMPARE(s->gridModel()->rowCount(), 1);
        QVERIFY(s->name->text().isEmpty());
    }

    // A double-click on any cell of a grid row loads that row's record: the cell clicked is in the
    // name column, yet the code box gets 002 and the name Gudang.
    void gridRowShowsTheRecord()
    {
        LUMERAK_TEST_DB(t);
        PrompterScope prompts;
        auto s = open(t.db());
        const QModelIndex second = s->gridModel()->index(1, 1);
        emit s->grdCari()->doubleClicked(second);
        QCOMPARE(s->code->text(), QStringLiteral("002"));
        QCOMPARE(s->name->text(), QStringLiteral("Gudang"));
    }


    // Each setting of the frame, driven through the same small screen: what
    // the user does, then the state, the code box, the name, the question or
    // message last shown and the departments stored.
    void frameSettings_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("told");
        QTest::addColumn<int>("stored");
        // Mode is carried as an int in the rows; browse and adding are the enum values converted.
        const int browse = MasterScreen::Browse, adding = MasterScreen::Adding;
        // A null QString; the test compares it with the last prompt text when no question or
        // message was shown.
        const QString none;
        const QString rekam = QStringLiteral("Are you sure to save this record(s)... ?");
        const QString sudahAda = QStringLiteral("Record(s) already exits ...");
        // After a save the frame shows the saved record, proposes the next code 004 in Browse, or
        // starts another add at 004; all three store the third row.
        QTest::newRow("after add: the saved record") << "afterAdd.show" << browse << "003" << "KEUANGAN" << none << 3;
        QTest::newRow("after add: the next code") << "afterAdd.next" << browse << "004" << "" << none << 3;
        QTest::newRow("after add: add again") << "afterAdd.again" << adding << "004" << "" << none << 3;
        // With confirmation on Enter, OK saves and a new add starts at 004; Cancel leaves the
        // entry as keyed and nothing is stored.
        QTest::newRow("enter asks, OK saves, then new") << "confirm.enter.new" << adding << "004" << "" << rekam << 3;
        QTest::newRow("enter asks, cancel keeps keying") << "confirm.enter.cancel" << adding << "003" << "KEUANGAN"
                                                       << rekam << 2;
        QTest::newRow("leaving asks yes/no, yes saves, then cancel") << "confirm.leave.yes" << browse << "004" << ""
                                                                    << rekam << 3;
        // With confirmWhenEditing off, Return in the name while editing raises no question and the
        // typed name stays in the box.
        QTest::newRow("no question while editing") << "confirm.addOnly" << 2 << "002" << "GUDANG BARU" << none << 2;
        // Return on an existing code while adding shows that record in Browse, with or without
        // PesanSudahAda depending on tellExistingWhileAdding.
        QTest::newRow("existing code while adding, told") << "existing.told" << browse << "001" << "Sales" << sudahAda
                                                         << 2;
        QTest::newRow("existing code while adding, silent") << "existing.silent" << browse << "001" << "Sales" << none
                                                           << 2;
        QTest::newRow("duplicate on save, silent") << "duplicate.silent" << browse << "001" << "Sales" << none << 2;
        // Cancel during an edit either shows the stored record again or leaves the name blank; the
        // typed text is never stored.
        QTest::newRow("cancel shows the record") << "cancel.record" << browse << "002" << "Gudang" << none << 2;
        QTest::newRow("cancel shows nothing") << "cancel.blank" << browse << "002" << "" << none << 2;
        // notFoundText replaces PesanTidakAda for a code with no row; the code stays and the name
        // is empty.
        QTest::newRow("own not-found text") << "notFound" << browse << "077" << "" << "Cost categories not found..."
                                            << 2;
        // The ways a record is picked: closing the search frame takes the selected row, Find looks
        // the typed code up or is switched off, a single click takes a grid row, and codeWidth 3
        // limits typed input to three upper-case characters.
        QTest::newRow("search frame: find, close takes the row") << "search.frame" << browse << "002" << "Gudang"
                                                                 << none << 2;
        QTest::newRow("find looks the typed code up") << "find.code" << browse << "002" << "Gudang" << none << 2;
        QTest::newRow("find does nothing") << "find.none" << browse << "002" << "" << none << 2;
        QTest::newRow("a click takes a grid row") << "grid.click" << browse << "002" << "Gudang" << none << 2;
        QTest::newRow("code width and capitals") << "code.width" << browse << "AB1" << "" << none << 2;
    }
    // Builds the settings for the row, opens the screen with them, drives the steps the row names,
    // then checks the same five results for every row.
    void frameSettings()
    {
        QFETCH(QString, setting);
        QFETCH(int, mode);
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(QString, told);
        QFETCH(int, stored);
        LUMERAK_TEST_DB(t);
        PrompterScope prompts;

        MasterSettings m;
        // Rows with no branch here (afterAdd.show, existing.told, cancel.record, find.code) run on
        // a default MasterSettings, so their expected results are the frame's defaults.
        if (setting == "afterAdd.next")
            m.afterAdd = MasterSettings::AfterAdd::NextCode;
        else if (setting == "afterAdd.again")
            m.afterAdd = MasterSettings::AfterAdd::AddAgain;
        else if (setting.startsWith("confirm.enter")) {
            // Confirmation on Enter is paired with NextCode and AfterConfirmedAdd::New, so an OK
            // ends in a new add at 004.
            m.confirmOn = MasterSettings::ConfirmOnEnter;
            m.afterAdd = MasterSettings::AfterAdd::NextCode;
            m.afterConfirmedAdd = MasterSettings::AfterConfirmedAdd::New;
        } else if (setting == "confirm.leave.yes") {
            // Confirmation on leaving asks with Yes/No buttons, and a confirmed add is followed by
            // a cancel, which the row expects as Browse with 004 in the code box.
            m.confirmOn = MasterSettings::ConfirmOnLeave;
            m.confirmButtons = Prompter::YesNo;
            m.afterAdd = MasterSettings::AfterAdd::NextCode;
            m.afterConfirmedAdd = MasterSettings::AfterConfirmedAdd::Cancel;
        } else if (setting == "confirm.addOnly") {
            m.confirmOn = MasterSettings::ConfirmOnEnter;
            m.confirmWhenEditing = false;
        } else if (setting == "existing.silent")
            m.tellExistingWhileAdding = false;
        else if (setting == "duplicate.silent")
            m.tellDuplicateOnSave = false;
        else if (setting == "cancel.blank")
            m.cancelShows = MasterSettings::CancelShows::Blank;
        else if (setting == "notFound")
            m.notFoundText = QStringLiteral("Cost categories not found...");
        else if (setting == "search.frame") {
            // Both the list and Find use the search frame; the grid then stays empty until a
            // search is run.
            m.list = MasterSettings::List::SearchFrame;
            m.find = MasterSettings::Find::SearchFrame;
        } else if (setting == "find.none")
            m.find = MasterSettings::Find::None;
        else if (setting == "grid.click")
            m.gridPick = MasterSettings::GridPick::Click;
        else if (setting == "code.width") {
            m.codeWidth = 3;
        }
        auto s = open(t.db(), Rights::all(), &m);
        // Sends a real Return key press, so the screen's own key handling on that widget runs
        // rather than a direct call.
        auto enterIn = [](QWidget *w) { QTest::keyClick(w, Qt::Key_Return); };

        // These rows all start a new add, check the proposed 003 and type the name; they differ
        // only in how the entry is ended.
        if (setting.startsWith("afterAdd") || setting.startsWith("confirm.enter") || setting == "confirm.leave.yes") {
            s->New();
            QCOMPARE(s->code->text(), QStringLiteral("003"));
            s->name->setText(QStringLiteral("KEUANGAN"));
            if (setting.startsWith("afterAdd")) {
                s->Save();
            } else if (setting == "confirm.leave.yes") {
                prompts->queue({Prompter::AnswerYes});
                // The focus-out is sent straight to the name box, and processEvents lets anything
                // it posted run before the buttons are checked. asked.value(0) yields a default
                // entry when nothing was asked, so the comparison fails instead of reading past
                // the list.
                QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
                QCoreApplication::sendEvent(s->name, &out);
                QCoreApplication::processEvents();
                QCOMPARE(prompts->asked.value(0).buttons, Prompter::YesNo);
            } else {
                // The cancel row answers Cancel and the new row answers OK; either way the
                // question must come with OK/Cancel buttons.
                prompts->queue({setting.endsWith("cancel") ? Prompter::AnswerCancel : Prompter::AnswerOk});
                enterIn(s->name);
                QCOMPARE(prompts->asked.value(0).buttons, Prompter::OkCancel);
            }
        } else if (setting == "confirm.addOnly") {
            // Edit 002 and press Return in the name; with confirmWhenEditing off no question may
            // appear.
            s->code->setText(QStringLiteral("002"));
            s->EditRecord();
            s->name->setText(QStringLiteral("GUDANG BARU"));
            enterIn(s->name);
        } else if (setting.startsWith("existing")) {
            // Return in the code box while adding makes the screen check 001, which already
            // exists.
            s->New();
            s->code->setText(QStringLiteral("001"));
            enterIn(s->code);
        } else if (setting == "duplicate.silent") {
            s->New();
            s->code->setText(QStringLiteral("001"));
            s->name->setText(QStringLiteral("Other"));
            s->Save();
        } else if (setting.startsWith("cancel")) {
            s->code->setText(QStringLiteral("002"));
            s->EditRecord();
            s->name->setText(QStringLiteral("typed"));
            s->Cancel();
        } else if (setting == "notFound") {
            s->code->setText(QStringLiteral("077"));
            s->EditRecord();
        } else if (setting == "search.frame") {
            // With the list set to the search frame the grid starts empty and the frame stays
            // hidden until Find opens it.
            QCOMPARE(s->gridModel()->rowCount(), 0); // empty until the first search
            QVERIFY(!s->frmCari()->isVisibleTo(s.get()));
            s->Find();
            QVERIFY(s->frmCari()->isVisibleTo(s.get()));
            // Criterion 1 is the name column in searchRows; gud matches only Gudang, giving one
            // row.
            s->txtKreteria()->setCurrentIndex(1);
            s->txtValue()->setText(QStringLiteral("gud"));
            s->cmdExecute();
            QCOMPARE(s->gridModel()->rowCount(), 1);
            // Selecting a cell and then closing the frame is what takes the row into the form,
            // giving 002 Gudang.
            s->grdCari()->setCurrentIndex(s->gridModel()->index(0, 1));
            s->cmdTutup();
            QVERIFY(!s->frmCari()->isVisibleTo(s.get()));
        } else if (setting.startsWith("find")) {
            s->code->setText(QStringLiteral("002"));
            s->Find();
        } else if (setting == "grid.click") {
            // The signal is emitted directly, without mouse events; with gridPick set to Click a
            // single click on row 1 loads 002.
            emit s->grdCari()->clicked(s->gridModel()->index(1, 0));
        } else if (setting == "code.width") {
            s->code->setFocus();
            // Types four characters; with codeWidth 3 and upper-casing the box must end as AB1.
            QTest::keyClicks(s->code, QStringLiteral("ab1x"));
        }

        // Checks shared by every row: mode, code, name, the last question or message (null when
        // none was shown) and the stored row count.
        QCOMPARE(int(s->ModeForm()), mode);
        QCOMPARE(s->code->text(), code);
        QCOMPARE(s->name->text(), name);
        QCOMPARE(prompts->asked.isEmpty() ? QString() : prompts->asked.last().text, told);
        QCOMPARE(t.db().scalar(QStringLiteral("SELECT COUNT(*) FROM Departement")).toInt(), stored);
    }

    // While a record is edited its code box is fixed: a typed code is not
    // looked up (which would show another record and drop the typed name),
    // and Save updates the record Edit loaded.
    void editKeepsTheLoadedCode()
    {
        LUMERAK_TEST_DB(t);
        PrompterScope prompts;
        auto s = open(t.db());
        s->code->setText(QStringLiteral("002"));
        s->EditRecord();
        QCOMPARE(s->ModeForm(), MasterScreen::Editing);
        // The code box is read-only while editing, so typing 1 and pressing Return must leave 002
        // and the typed name in place.
        QVERIFY(s->code->isReadOnly());
        s->name->setText(QStringLiteral("Gudang Utama"));
        s->code->setFocus();
        QTest::keyClicks(s->code, QStringLiteral("1"));
        QTest::keyClick(s->code, Qt::Key_Return);
        // codeLookUp is also called directly, so the lookup itself must honour the edit, not just
        // the key handling.
        s->codeLookUp();
        QCOMPARE(s->code->text(), QStringLiteral("002"));
        QCOMPARE(s->name->text(), QStringLiteral("Gudang Utama"));
        // Save must update 002 and leave 001 untouched; after it the screen is in Browse and the
        // code box accepts input again.
        s->Save();
        QCOMPARE(deptName(t.db(), QStringLiteral("002")), QStringLiteral("Gudang Utama"));
        QCOMPARE(deptName(t.db(), QStringLiteral("001")), QStringLiteral("Sales"));
        QCOMPARE(s->ModeForm(), MasterScreen::Browse);
        QVERIFY(!s->code->isReadOnly());
    }

    // A load that fails tells the screen's own first line and closes the window.
    void loadFailureIsTold()
    {
        LUMERAK_TEST_DB(t);
        PrompterScope prompts;
        // PostgreSQL refuses to drop a table that other objects depend on unless CASCADE is given;
        // without the table, Load has to fail.
        t.db().exec(t.db().isPostgres() ? QStringLiteral("DROP TABLE Departement CASCADE")
                                        : QStringLiteral("DROP TABLE Departement"));
        MasterSettings m;
        m.loadFailureText = QStringLiteral("Error...");
        // Built directly, because open() reseeds the table that was just dropped; loadFailureText
        // is the text the message must start with.
        auto s = std::make_unique<DeptScreen>(ScreenContext{&t.db(), Rights::all(), "F07", "Department"}, &m);
        // Exactly one Critical message whose text starts with loadFailureText and a newline; the
        // text after the newline is not checked.
        QVERIFY(!s->Load());
        QCOMPARE(prompts->asked.size(), 1);
        QVERIFY(prompts->asked[0].text.startsWith(QStringLiteral("Error...\n")));
        QCOMPARE(prompts->asked[0].icon, Prompter::Critical);
    }

    // Each command checks the window's own rights, whatever the buttons show.
    void commandsCheckTheWindowsRights_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("new") << "new";
        QTest::newRow("edit") << "edit";
        QTest::newRow("delete") << "delete";
        QTest::newRow("print") << "print";
        QTest::newRow("own command") << "stamp";
        QTest::newRow("save of a record being edited") << "save";
    }
    void commandsCheckTheWindowsRights()
    {
        QFETCH(QString, command);
        LUMERAK_TEST_DB(t);
        PrompterScope prompts;
        // Rights with only the first flag set; the loop below expects New, Edit, Delete and Print
        // withheld while Find stays visible.
        auto s = open(t.db(), Rights{true, false, false, false, false});
        // Withheld commands stay as grey captions without their pictures.
        for (auto c : {ScreenToolbar::New, ScreenToolbar::Edit, ScreenToolbar::Delete, ScreenToolbar::Print}) {
            QToolButton *b = s->toolbar()->button(c);
            // Withheld buttons stay visible but are disabled and have no icon.
            QVERIFY(b->isVisibleTo(s.get()) && !b->isEnabled() && b->icon().isNull());
        }
        QVERIFY(s->toolbar()->button(ScreenToolbar::Find)->isVisibleTo(s.get()));
        // A valid code and a queued Yes give each command what it would need to go ahead, so only
        // the rights check can stop it; the checks below then expect no question at all.
        s->code->setText(QStringLiteral("001"));
        prompts->queue({Prompter::AnswerYes});
        if (command == QLatin1String("new"))
            s->New();
        else if (command == QLatin1String("edit"))
            s->EditRecord();
        else if (command == QLatin1String("print"))
            s->Print();
        else if (command == QLatin1String("stamp"))
            emit s->toolbar()->extraCommand(QStringLiteral("bttnStamp"));
        else if (command == QLatin1String("save")) {
            // Rights taken away while the record is open: the save needs them still.
            s->setRights(Rights::all());
            // Full rights open the record for editing; after they are taken away Save must be
            // refused and the screen must stay in Editing, and Cancel returns to Browse for the
            // shared checks.
            s->EditRecord();
            s->name->setText(QStringLiteral("Changed"));
            s->setRights(Rights{true, false, false, false, false});
            s->Save();
            QCOMPARE(s->ModeForm(), MasterScreen::Editing);
            s->Cancel();
        } else
            s->Delete();
        // Shared checks: no question shown, nothing printed or stamped, and 001 still Sales,
        // whatever the command.
        QCOMPARE(s->ModeForm(), MasterScreen::Browse);
        QVERIFY(prompts->asked.isEmpty());
        QCOMPARE(s->printed, 0);
        QCOMPARE(s->stamped, 0);
        QCOMPARE(deptName(t.db(), QStringLiteral("001")), QStringLiteral("Sales"));
        // Rights given later (the command chosen again) show the buttons.
        s->setRights(Rights::all());
        // setRights updates the toolbar at once: Delete is visible again.
        QVERIFY(s->toolbar()->button(ScreenToolbar::Delete)->isVisibleTo(s.get()));
    }

    // A master record saved, the COMMIT's answer lost on its way back (a
    // relay cuts the connection): stored, the window goes on as after a save,
    // without a word; not stored, today's text and the entry kept.
    void saveWhoseCommitAnswerWasLost_data()
    {
        QTest::addColumn<bool>("stored");
        QTest::newRow("stored") << true;
        QTest::newRow("not stored") << false;
    }
    void saveWhoseCommitAnswerWasLost()
    {
        QFETCH(bool, stored);
        LUMERAK_TEST_DB(t);
        // The relay and the DSN's port setting need the PostgreSQL server, so other engines skip.
        if (t.engine() != Engine::PostgreSQL)
            QSKIP("the server's connection");
        Db &db = t.db();
        // The relay listens on its own port and forwards to the server named in the environment;
        // pointing the DSN's Port at it and reconnecting sends the session through it.
        CommitCutRelay relay(qEnvironmentVariable("LUMERAK_PG_HOST"), qEnvironmentVariableIntValue("LUMERAK_PG_PORT"));
        QVERIFY(OdbcSetup::setAttribute(OdbcSetup::System, t.dsnName(), "Port", QString::number(relay.port())));
        db.disconnect();
        QVERIFY(db.reconnect());
        PrompterScope prompts;
        auto s = open(db);
        s->New();
        QCOMPARE(s->code->text(), QStringLiteral("003"));
        s->name->setText(QStringLiteral("Keuangan"));
        // The stored row cuts after the server has answered, so the insert is committed; the other
        // row cuts before the server, so it is not.
        relay.cutAtNextCommit(stored ? CommitCutRelay::AfterServerAnswer : CommitCutRelay::BeforeServer);
        s->Save();
        // Exactly one COMMIT was cut, so the save really met the lost answer.
        QCOMPARE(relay.commitsCut(), 1);
        if (stored) {
            // QVERIFY2 prints the last text if any prompt was shown.
            QVERIFY2(prompts->asked.isEmpty(), qPrintable(prompts->lastText()));
            QCOMPARE(s->ModeForm(), MasterScreen::Browse);
            QCOMPARE(s->gridModel()->rowCount(), 3);
            QCOMPARE(deptName(db, QStringLiteral("003")), QStringLiteral("Keuangan"));
        } else {
            // Exactly one prompt, with Db::connectionMadeAgainText; the screen stays in Adding,
            // the name is kept and two rows are still stored.
            QCOMPARE(prompts->asked.size(), 1);
            QCOMPARE(prompts->lastText(), Db::connectionMadeAgainText());
            QCOMPARE(s->ModeForm(), MasterScreen::Adding);
            QCOMPARE(s->name->text(), QStringLiteral("Keuangan"));
            QCOMPARE(db.scalar("SELECT COUNT(*) FROM Departement").toInt(), 2);
        }
    }

    // A window opened while the books cannot be reached (the server
    // restarted and is not back): one box, which says nothing of saving
    // (nothing was being saved); its Cancel closes the window without the
    // same text a second time.
    void windowOpenedWithoutTheBooksIsToldOnce()
    {
        LUMERAK_TEST_DB(t);
        if (t.engine() != Engine::PostgreSQL)
            QSKIP("the server's connection");
        Db &db = t.db();
        // Ends the server connection and points the DSN at port 1, so no reconnect can succeed
        // while the window opens.
        QVERIFY(endServerConnection(t, db));
        QVERIFY(OdbcSetup::setAttribute(OdbcSetup::System, t.dsnName(), "Port", "1"));
        PrompterScope prompts;
        // Built on the stack without open(), which would run its own statements on the database
        // first.
        DeptScreen s(ScreenContext{&db, Rights::all(), QStringLiteral("F07"), QStringLiteral("Department")});
        QVERIFY(!s.Load());
        // Runs posted events, so a second prompt, if one was posted, is counted before the size
        // check.
        QCoreApplication::processEvents();
        QCOMPARE(prompts->asked.size(), 1);
        // The single question offers Retry and Cancel; its text must not mention saving.
        QCOMPARE(prompts->asked[0].buttons, Prompter::RetryCancel);
        QVERIFY2(prompts->asked[0].text.startsWith(QStringLiteral("The connection to the books was lost and cannot be "
                                                                  "made again now. Retry tries to connect again.\n")),
                 qPrintable(prompts->asked[0].text));
        QVERIFY(!prompts->asked[0].text.contains(QStringLiteral("saving")));
    }
};

// QTEST_MAIN creates the application and runs each private slot; a slot with a _data partner runs
// once per row.
QTEST_MAIN(TestMasterScreen)
#include "tst_masterscreen.moc"
