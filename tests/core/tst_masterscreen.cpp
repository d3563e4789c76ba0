// LUMERAK_BOTH_ENGINES
// The master-screen frame every master-data screen is built on, driven through
// a small department screen: browse, new, save, duplicate codes, edit, delete,
// and the window's own rights deciding what each command may do.
#include "core/AppState.h"
#include "core/MasterScreen.h"
#include "core/UnitOfWork.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestDatabase.h"

#include <QFormLayout>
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
    explicit DeptScreen(const ScreenContext &c) : MasterScreen(c)
    {
        auto *form = new QFormLayout(dataArea());
        code = new QLineEdit(dataArea());
        name = new QLineEdit(dataArea());
        form->addRow(QStringLiteral("Code"), code);
        form->addRow(QStringLiteral("Name"), name);
        setCodeField(code);
        addField(name);
        setGridColumns({QStringLiteral("Code"), QStringLiteral("Name")});
    }
    QLineEdit *code, *name;

protected:
    bool CetakData() override
    {
        QSqlQuery q = db().query(QStringLiteral("SELECT NamaDept FROM Departement WHERE KodeDept = ?"),
                                 {code->text().trimmed()});
        if (!q.next())
            return false;
        name->setText(Db::toText(q.value(0)));
        return true;
    }
    bool codeExists(const QString &c) override
    {
        return db().scalar(QStringLiteral("SELECT KodeDept FROM Departement WHERE KodeDept = ?"), {c}).isValid();
    }
    bool validate() override
    {
        if (!name->text().trimmed().isEmpty())
            return true;
        Prompter::get().tell(AppState::instance().PesanIsikan + QStringLiteral("Name"));
        return false;
    }
    bool RekamData() override
    {
        return UnitOfWork::run(db(), [&](UnitOfWork &u) {
            u.exec(QStringLiteral("INSERT INTO Departement (KodeDept, NamaDept) VALUES (?, ?)"),
                   {code->text().trimmed(), name->text()});
        });
    }
    bool RekamData2() override
    {
        return UnitOfWork::run(db(), [&](UnitOfWork &u) {
            u.exec(QStringLiteral("UPDATE Departement SET NamaDept = ? WHERE KodeDept = ?"),
                   {name->text(), code->text().trimmed()});
        });
    }
    bool HapusData() override
    {
        return UnitOfWork::run(db(), [&](UnitOfWork &u) {
            u.exec(QStringLiteral("DELETE FROM Departement WHERE KodeDept = ?"), {code->text().trimmed()});
        });
    }
    void LoadGrid() override
    {
        QSqlQuery q = db().query(QStringLiteral("SELECT KodeDept, NamaDept FROM Departement ORDER BY KodeDept"));
        fillGrid(q);
    }
    QString NomorKode() override
    {
        const int last = db().scalar(QStringLiteral("SELECT MAX(KodeDept) FROM Departement")).toInt();
        return QStringLiteral("%1").arg(last + 1, 3, 10, QLatin1Char('0'));
    }
};

QString deptName(Db &db, const QString &code)
{
    return Db::toText(db.scalar(QStringLiteral("SELECT NamaDept FROM Departement WHERE KodeDept = ?"), {code}));
}

} // namespace

class TestMasterScreen : public QObject {
    Q_OBJECT
private:
    static std::unique_ptr<DeptScreen> open(Db &db, Rights rights = Rights::all())
    {
        AppState &st = AppState::instance();
        st.PesanSudahAda = QStringLiteral("Record(s) already exits ...");
        st.PesanTidakAda = QStringLiteral("Record(s) not found ...");
        st.PesanHapus = QStringLiteral("Are you sure to delete this record(s)... ?");
        st.PesanIsikan = QStringLiteral("Please enter value of  ");
        db.exec(QStringLiteral("DELETE FROM Departement"));
        db.exec(QStringLiteral("INSERT INTO Departement (KodeDept, NamaDept) VALUES ('001', 'Sales')"));
        db.exec(QStringLiteral("INSERT INTO Departement (KodeDept, NamaDept) VALUES ('002', 'Gudang')"));
        auto s = std::make_unique<DeptScreen>(ScreenContext{&db, rights, QStringLiteral("F07"), QStringLiteral("Department")});
        s->Load();
        return s;
    }

private slots:
    void newRecordIsSavedAndListed()
    {
        LUMERAK_TEST_DB(t);
        PrompterScope prompts;
        auto s = open(t.db());
        QCOMPARE(s->gridModel()->rowCount(), 2);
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

    // Each command checks the window's own rights, whatever the buttons show.
    void commandsCheckTheWindowsRights_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("new") << "new";
        QTest::newRow("edit") << "edit";
        QTest::newRow("delete") << "delete";
    }
    void commandsCheckTheWindowsRights()
    {
        QFETCH(QString, command);
        LUMERAK_TEST_DB(t);
        PrompterScope prompts;
        auto s = open(t.db(), Rights{true, false, false, false, false});
        // Withheld commands stay as grey captions without their pictures.
        for (auto c : {ScreenToolbar::New, ScreenToolbar::Edit, ScreenToolbar::Delete, ScreenToolbar::Print}) {
            QToolButton *b = s->toolbar()->button(c);
            QVERIFY(b->isVisibleTo(s.get()) && !b->isEnabled() && b->icon().isNull());
        }
        QVERIFY(s->toolbar()->button(ScreenToolbar::Find)->isVisibleTo(s.get()));
        s->code->setText(QStringLiteral("001"));
        prompts->queue({Prompter::AnswerYes});
        if (command == QLatin1String("new"))
            s->New();
        else if (command == QLatin1String("edit"))
            s->EditRecord();
        else
            s->Delete();
        QCOMPARE(s->ModeForm(), MasterScreen::Browse);
        QVERIFY(prompts->asked.isEmpty());
        QCOMPARE(deptName(t.db(), QStringLiteral("001")), QStringLiteral("Sales"));
        // Rights given later (the command chosen again) show the buttons.
        s->setRights(Rights::all());
        QVERIFY(s->toolbar()->button(ScreenToolbar::Delete)->isVisibleTo(s.get()));
    }
};

QTEST_MAIN(TestMasterScreen)
#include "tst_masterscreen.moc"
