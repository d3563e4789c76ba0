// DocumentScreen: the frame the document and voucher screens share (orders,
// invoices, receipts, returns, payments ...): a header, a line grid, totals, a
// toolbar that follows the window's own rights, and a search frame that finds
// saved documents. A document is shown by its number; New draws the next
// number and reads the window's look-up lists again (LoadLists), Save writes
// the whole document in one unit of work, Cancel drops the entry and shows the
// saved document of the number again. A delete the screen refuses is followed
// by the document shown again as stored (showAgain): the refusal may come from
// what another workstation stored meanwhile.
//
// A concrete screen lays out headerArea(), the columns of lineGrid() and
// totalsArea(), names its number field, and fills in BlankForm, CetakData
// (show by number), NomorDokumen, RekamData, HapusData, the search and the
// print. It answers mayChange(number) before Edit and Delete (a journalled
// voucher says why it may not), searchValueOk before a search clears its
// results and searchNumberColumn for the column a pick takes the number from.
// Commands of its own (Paid, Letter, a document's Cancel) are added with
// addCommand and checked against the window's rights when pressed. Options:
// Delete's question with OK/Cancel (setDeleteAsksOkCancel) and the number
// kept after a delete (setNumberKeptAfterDelete).
#pragma once

#include "core/ChildScreen.h"
#include "core/ScreenToolbar.h"
#include "core/SearchRowsModel.h"
#include <functional>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QTableView;
class QTableWidget;
class QToolButton;
class QVBoxLayout;

namespace lumerak {

class KeyedEntry;

class DocumentScreen : public ChildScreen {
    Q_OBJECT
public:
    enum Mode { Browse = 0, NewDocument = 1, Editing = 2 };

    explicit DocumentScreen(const ScreenContext &context, QWidget *parent = nullptr);

    Mode mode() const { return m_mode; }
    ScreenToolbar *toolbar() const { return m_toolbar; }
    QTableWidget *lineGrid() const { return m_lines; }
    QFrame *frmCari() const { return m_searchFrame; }
    QTableView *grdCari() const { return m_searchGrid; }
    // The rows found; a screen appends them all, or gives the model a feed
    // that reads them a page at a time (SearchRowsModel::setFeed).
    SearchRowsModel *searchModel() const { return m_searchModel; }
    QComboBox *txtKreteria() const { return m_criteria; }
    // The criterion the search runs with: the one chosen, or the one the typed text names.
    int criterionIndex() const;
    QLineEdit *txtValue() const { return m_value; }
    QLineEdit *numberField() const { return m_numberField; }
    // The captions over the search frame's criterion and value.
    QLabel *lblCari1() const { return m_criteriaCaption; }
    QLabel *lblCari2() const { return m_valueCaption; }
    // Columns of the search frame's grid layout the frame itself uses (a
    // screen adds its own boxes in the column after them).
    static constexpr int kSearchColumns = 4;

    bool Load();
    bool isLoaded() const { return m_loaded; }
    // Whether Delete asks PesanHapus with OK and Cancel (else Yes and No).
    bool deleteAsksOkCancel() const { return m_deleteOkCancel; }

    // Toolbar commands; each checks the window's own rights. A screen whose New
    // or Delete is a command of its own (a packing started from the invoice
    // shown, an undo frame) overrides them.
    virtual void New();
    virtual void EditDocument();
    void Save();
    void Cancel();
    virtual void Delete();
    void Find();
    void Print();
    void Exit();
    // The search frame's two buttons.
    void cmdExecute();
    void cmdTutup();

protected:
    QWidget *headerArea() const { return m_header; }
    QWidget *totalsArea() const { return m_totals; }
    // showOnEnter: Enter in the number box while browsing shows the document of
    // the number (screens that show it as it is typed pass false).
    void setNumberField(QLineEdit *field, bool showOnEnter = true);
    // A command of the screen's own, shown in browse state when shownWhen holds
    // and refused when pressed unless shownWhen still holds for the window's rights.
    // With usableWhen, a command shown but denied stays as a grey caption.
    QToolButton *addCommand(const QString &objectName, const QString &caption, const QString &iconFile,
                            std::function<bool(const Rights &)> shownWhen, std::function<void()> handler,
                            std::function<bool(const Rights &)> usableWhen = {});
    void setMode(Mode m) { m_mode = m; }
    // Browse state's toolbar by the window's rights; a screen that also greys a
    // command by the document shown (nothing left to deliver) does so after it.
    virtual void ShowButtons();
    // Delete's PesanHapus with OK and Cancel instead of Yes and No.
    void setDeleteAsksOkCancel(bool okCancel) { m_deleteOkCancel = okCancel; }
    // After a delete the number box keeps the number deleted (the form is blanked).
    void setNumberKeptAfterDelete(bool kept) { m_numberKeptAfterDelete = kept; }
    // The search criterion box takes typed text too: the criterion is the
    // listed one it names whatever its case and surrounding blanks, and none
    // (-1) when it names none.
    void setCriterionTyped(bool typed);
    void Hidebuttons();
    void rightsChanged() override;
    void showEvent(QShowEvent *e) override;

    // The members a screen fills in.
    virtual void SetBahasa() {}
    virtual void LoadLists() {}                       // look-up lists read when the window loads and at New
    virtual void BlankForm() = 0;                     // the blank document
    virtual bool CetakData(const QString &number) = 0; // show the saved document; false when none
    // What Cancel shows again of the number on screen (a window whose number
    // may stand for another document than its own says so here).
    virtual bool showAgain(const QString &number) { return CetakData(number); }
    virtual QString NomorDokumen() { return QString(); }
    virtual bool canEdit() const { return false; }    // screens whose saved documents may be changed
    // Whether the toolbar shows Edit (by the edit right); a window may show it
    // without editing anything, and its Edit then does nothing.
    virtual bool offersEdit() const { return canEdit(); }
    virtual bool validate() { return true; }
    virtual bool RekamData() = 0;                     // one unit of work; false when nothing was written
    virtual bool HapusData(const QString &number) = 0;
    virtual QStringList searchCriteria() const { return {}; }
    // The column headings of the search grid, set before the first search.
    virtual void searchHeadings() {}
    // The column of the search grid that holds the document number Take reads.
    virtual int searchNumberColumn() const { return 0; }
    // Take of a search row that is not a document of the screen's own (an
    // order taken into an invoice); true when the screen took it itself.
    virtual bool takeSearchRow(int row) { Q_UNUSED(row) return false; }
    virtual void CariData(int criterion, const QString &value) { Q_UNUSED(criterion) Q_UNUSED(value) }
    virtual void CetakLaporan() {}
    // Whether the shown document may be edited or deleted; a screen that
    // refuses says why itself. Asked after the document was shown again.
    virtual bool mayChange(const QString &number) { Q_UNUSED(number) return true; }
    // Whether the search may run with this value; a refusal keeps the results
    // shown (the screen says why).
    virtual bool searchValueOk(int criterion, const QString &value) { Q_UNUSED(criterion) Q_UNUSED(value) return true; }

private:
    void onCommand(ScreenToolbar::Command c);

    ScreenToolbar *m_toolbar;
    KeyedEntry *m_keyed = nullptr;
    QWidget *m_header;
    QTableWidget *m_lines;
    QWidget *m_totals;
    QFrame *m_searchFrame;
    QComboBox *m_criteria;
    QLabel *m_criteriaCaption;
    QLabel *m_valueCaption;
    QLineEdit *m_value;
    QTableView *m_searchGrid;
    SearchRowsModel *m_searchModel;
    QLineEdit *m_numberField = nullptr;
    struct Extra { std::function<bool(const Rights &)> allowed; std::function<void()> handler; };
    QHash<QString, Extra> m_extras;
    Mode m_mode = Browse;
    bool m_loaded = false;
    bool m_deleteOkCancel = false;
    bool m_numberKeptAfterDelete = false;
};

} // namespace lumerak
