// MasterScreen: the frame every master-data screen shares (departments, cost
// items, units, vendors, users ...). One record is shown at a time; the user
// browses by typing a code, starts a new record, edits the shown one, saves or
// cancels, deletes, finds and prints a list. The toolbar follows the window's
// own rights and each command checks them again when it runs. While a record
// is edited its code box is read-only: Save updates the record Edit loaded
// (editedCode()).
//
// A concrete screen puts its fields into dataArea(), names its code field and
// fields, and fills in the members below: BlankForm, CetakData, codeExists,
// RekamData (new row), RekamData2 (update), HapusData, LoadGrid, and where it
// has them NomorKode (code proposal), FindRecord and CetakLaporan (print).
//
// Where screens differ in the frame itself (a whole-table grid or the search
// frame frmCari, what Find does, code width and case, the confirmation field,
// what follows the save of a new record, the not-found texts ...), the
// difference is a MasterSettings value the screen gives in its constructor,
// never a copy of the frame; addCommand adds a command of the screen's own.
//   MasterSettings s;
//   s.afterAdd = MasterSettings::AfterAdd::NextCode;
//   s.confirmOn = MasterSettings::ConfirmOnEnter | MasterSettings::ConfirmOnLeave;
//   setSettings(s); setConfirmField(txtNama);
#pragma once

#include "core/ChildScreen.h"
#include "core/Prompter.h"
#include "core/ScreenToolbar.h"

#include <QHash>
#include <functional>

class QComboBox;
class QFrame;
class QLineEdit;
class QTableView;
class QToolButton;
class QStandardItemModel;
class QSqlQuery;
class QVBoxLayout;

namespace lumerak {

class ColumnGroupBand;
class KeyedEntry;

struct MasterSettings {
    // How the records are listed: the whole table in the grid under the record
    // (refilled after every save and delete), or a search frame that lists the
    // rows of the screen's own search when the user asks for them.
    enum class List { WholeTable, SearchFrame };
    List list = List::WholeTable;
    // What Find does: look the typed code up, bring up the search frame, or nothing.
    enum class Find { LookUpCode, SearchFrame, None };
    Find find = Find::LookUpCode;
    // Which gesture on a row of the whole-table grid takes it; in the search
    // frame a double click acts as its Close unless rows take no pick (None).
    enum class GridPick { DoubleClick, Click, None };
    GridPick gridPick = GridPick::DoubleClick;

    // The code box: most characters it takes (0: no limit) and whether typed
    // letters become capitals.
    int codeWidth = 0;
    bool codeUpperCase = true;

    // The confirmation field (setConfirmField): Enter in it and/or the focus
    // leaving it asks PesanRekam (adding) or PesanEdit (editing) before Save.
    enum ConfirmTrigger { ConfirmNever = 0, ConfirmOnEnter = 1, ConfirmOnLeave = 2 };
    int confirmOn = ConfirmNever;
    bool confirmWhenAdding = true;
    bool confirmWhenEditing = true;
    // Edit refuses a code without a record (notFoundText); false: Edit takes
    // any code and Save answers for it.
    bool editNeedsRecord = true;
    Prompter::Buttons confirmButtons = Prompter::OkCancel;
    // What follows a confirmed save of a new record.
    enum class AfterConfirmedAdd { Nothing, New, Cancel };
    AfterConfirmedAdd afterConfirmedAdd = AfterConfirmedAdd::Nothing;

    // The state after Save in add state: browse showing the record, browse
    // with the next proposed code and empty fields, or add state again.
    enum class AfterAdd { ShowRecord, NextCode, AddAgain };
    AfterAdd afterAdd = AfterAdd::ShowRecord;
    // Typing the code of an existing record while adding shows it in browse
    // state; whether PesanSudahAda is told as well.
    bool tellExistingWhileAdding = true;
    // Save in add state of a code that exists: whether PesanSudahAda is told.
    bool tellDuplicateOnSave = true;
    // What Cancel shows: the record of the code in the code box, or nothing
    // (every field but the code emptied).
    enum class CancelShows { CodeRecord, Blank };
    CancelShows cancelShows = CancelShows::CodeRecord;

    // Texts: the not-found message of Edit, Delete and Save (empty: PesanTidakAda)
    // and the first line of the box of a failed load (empty: "Error on database connection ").
    QString notFoundText;
    QString loadFailureText;
};

class MasterScreen : public ChildScreen {
    Q_OBJECT
public:
    enum Mode { Browse = 0, Adding = 1, Editing = 2 };

    explicit MasterScreen(const ScreenContext &context, QWidget *parent = nullptr);

    Mode ModeForm() const { return m_mode; }
    ScreenToolbar *toolbar() const { return m_toolbar; }
    QTableView *grdCari() const { return m_grid; }
    QStandardItemModel *gridModel() const { return m_gridModel; }
    ColumnGroupBand *gridGroups() const { return m_gridGroups; }
    QLineEdit *codeField() const { return m_codeField; }
    const MasterSettings &settings() const { return m_settings; }
    // The search frame (only with a search-frame list or Find).
    QFrame *frmCari() const { return m_searchFrame; }
    QComboBox *txtKreteria() const { return m_criteria; }
    QLineEdit *txtValue() const { return m_value; }
    QWidget *confirmField() const { return m_confirmField; }
    // The code the record being edited was loaded with; Save updates that record.
    QString editedCode() const { return m_editedCode; }

    // Runs once, on first showing or when called: captions, lists, browse state.
    // False (and the window closes) when the books cannot be read.
    bool Load();
    bool isLoaded() const { return m_loaded; }

    // The toolbar commands; each checks the window's own rights.
    void New();
    void EditRecord();
    void Delete();
    void Find();
    void Print();
    void Save();
    void Cancel();
    // Closes the window; a screen that hands something back on leaving says so here.
    virtual void Exit();
    // A code was typed (Enter, leaving the code field, a grid row taken).
    // While a record is being edited the code box is fixed and nothing is looked up.
    virtual void codeLookUp();
    // The search frame's Find (fills the grid with the screen's search) and
    // Close (hides the frame and shows the record of the picked row).
    void cmdExecute();
    void cmdTutup();
    // The question of the confirmation field, and Save on OK/Yes.
    void confirmAndSave();

protected:
    // Called from the screen's constructor, before the screen is loaded.
    void setSettings(const MasterSettings &settings);
    // The field whose Enter (and/or leaving) asks before saving (settings().confirmOn).
    void setConfirmField(QWidget *field);
    // The captions of the search frame's criteria list, in the screen's language.
    void setSearchCriteria(const QStringList &captions);
    // A command of the screen's own: shown in browse state when shownWhen holds
    // for the window's rights, which are checked again when it runs.
    QToolButton *addCommand(const QString &objectName, const QString &caption, const QString &iconFile,
                            std::function<bool(const Rights &)> shownWhen, std::function<void()> handler);
    // The rows of the search frame for a criterion (index into the captions)
    // and a typed value, each row as the grid shows it; the screen reads them
    // with a bound query.
    virtual QList<QStringList> searchRows(int criterion, const QString &value)
    {
        Q_UNUSED(criterion);
        Q_UNUSED(value);
        return {};
    }
    // Empties the grid and adds the rows as given.
    // Group headings over the grid's column headings (the grid's header gets a group row).
    void setGridColumnGroups(const QList<QPair<QString, int>> &captionsAndSpans);
    void fillGridRows(const QList<QStringList> &rows);

    QWidget *dataArea() const { return m_dataArea; }
    // The code field: stays open in every state; Enter looks the code up, Esc cancels.
    void setCodeField(QLineEdit *field, bool upperCase = true);
    // A record field: opened by formHidup, closed by formMati, emptied by BlankForm;
    // Enter moves on to the next field.
    void addField(QWidget *field);
    const QList<QWidget *> &fields() const { return m_fields; }
    void setGridColumns(const QStringList &captions);
    // Empties the search grid and adds one row per record of the query.
    void fillGrid(QSqlQuery &rows);
    void setMode(Mode m);

    // The members a screen fills in.
    virtual void SetBahasa() {}
    virtual void BlankForm();
    virtual void formHidup();
    virtual void formMati();
    virtual bool CetakData() = 0;                  // show the record of the code field; false when none
    virtual bool codeExists(const QString &code) = 0;
    virtual bool validate() { return true; }       // bad input: tell the user and return false
    virtual bool RekamData() = 0;                  // write the new record; false when nothing was written
    virtual bool RekamData2() = 0;                 // write the changes; false when nothing was written
    virtual bool HapusData() = 0;                  // delete the shown record; refusals are its own to tell
    // Before HapusData: false keeps the record. Default: the PesanHapus question.
    virtual bool confirmDelete(const QString &code);
    // Before the delete question: tells why the shown record may not be
    // deleted and returns true, or returns false when it may be.
    virtual bool deleteRefused() { return false; }
    virtual void LoadGrid() {}
    virtual QString NomorKode() { return QString(); }
    virtual void FindRecord();                     // default: look the typed code up
    virtual void CetakLaporan() {}
    virtual QWidget *firstField() const { return m_fields.value(0); }
    // What Edit tells when the code box is empty (default: the not-found text).
    virtual QString emptyCodeText() const { return notFoundText(); }
    // A row of the search grid was picked: by default its first cell is the code to show.
    virtual void gridRowTaken(int row);
    // The commands the screen has (a screen without a list to print has no
    // Print); of those, the ones the rights deny show grey.
    virtual Rights toolbarCommands() const { return Rights::all(); }

    void ShowButtons();
    void Hidebuttons();
    void rightsChanged() override;
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    QVBoxLayout *mainLayout() const { return m_layout; }

private:
    void onCommand(ScreenToolbar::Command c);
    void buildSearchFrame();
    void closeCoveringSearch();
    void applySettings();
    void finishAdd();
    QString notFoundText() const;
    bool confirmAsked() const;

    ScreenToolbar *m_toolbar;
    KeyedEntry *m_keyed = nullptr;
    QWidget *m_dataArea;
    QTableView *m_grid;
    QStandardItemModel *m_gridModel;
    ColumnGroupBand *m_gridGroups = nullptr;
    QVBoxLayout *m_layout;
    QLineEdit *m_codeField = nullptr;
    QList<QWidget *> m_fields;
    MasterSettings m_settings;
    QWidget *m_confirmField = nullptr;
    QFrame *m_searchFrame = nullptr;
    QComboBox *m_criteria = nullptr;
    QLineEdit *m_value = nullptr;
    QString m_editedCode;
    struct Extra { std::function<bool(const Rights &)> allowed; std::function<void()> handler; };
    QHash<QString, Extra> m_extras;
    bool m_confirming = false;
    Mode m_mode = Browse;
    bool m_loaded = false;
    bool m_lookingUp = false;
    // A new code moves the focus on to the record's first field only when the
    // code box was left by Enter, Tab or a command; a click elsewhere keeps it there.
    bool m_codeLeftByKey = true;
    bool m_focusAfterLookUp = true;
    bool m_frameCovers = false;
};

} // namespace lumerak
