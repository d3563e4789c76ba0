// MasterScreen: the frame every master-data screen shares (departments, cost
// items, units, vendors, users ...). One record is shown at a time; the user
// browses by typing a code, starts a new record, edits the shown one, saves or
// cancels, deletes, finds and prints a list. The toolbar follows the window's
// own rights and each command checks them again when it runs.
//
// A concrete screen puts its fields into dataArea(), names its code field and
// fields, and fills in the members below: BlankForm, CetakData, codeExists,
// RekamData (new row), RekamData2 (update), HapusData, LoadGrid, and where it
// has them NomorKode (code proposal), FindRecord and CetakLaporan (print).
#pragma once

#include "core/ChildScreen.h"
#include "core/ScreenToolbar.h"

class QLineEdit;
class QTableView;
class QStandardItemModel;
class QSqlQuery;
class QVBoxLayout;

namespace lumerak {

class MasterScreen : public ChildScreen {
    Q_OBJECT
public:
    enum Mode { Browse = 0, Adding = 1, Editing = 2 };

    explicit MasterScreen(const ScreenContext &context, QWidget *parent = nullptr);

    Mode ModeForm() const { return m_mode; }
    ScreenToolbar *toolbar() const { return m_toolbar; }
    QTableView *grdCari() const { return m_grid; }
    QStandardItemModel *gridModel() const { return m_gridModel; }
    QLineEdit *codeField() const { return m_codeField; }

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
    void Exit();
    // A code was typed (Enter, leaving the code field, a grid row taken).
    virtual void codeLookUp();

protected:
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
    void setMode(Mode m) { m_mode = m; }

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
    virtual void LoadGrid() {}
    virtual QString NomorKode() { return QString(); }
    virtual void FindRecord();                     // default: look the typed code up
    virtual void CetakLaporan() {}
    virtual QWidget *firstField() const { return m_fields.value(0); }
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

    ScreenToolbar *m_toolbar;
    QWidget *m_dataArea;
    QTableView *m_grid;
    QStandardItemModel *m_gridModel;
    QVBoxLayout *m_layout;
    QLineEdit *m_codeField = nullptr;
    bool m_codeUpper = true;
    QList<QWidget *> m_fields;
    Mode m_mode = Browse;
    bool m_loaded = false;
    bool m_lookingUp = false;
};

} // namespace lumerak
