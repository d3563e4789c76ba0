// MaterialDistribution: the write-off request screen (menu T11, "Inventory
// Depriciation"). A request takes stock items out to an expense account and a
// department: number (per user, drawn again at Save), date, account,
// department, notes, and the lines keyed one at a time in the line editor
// under the grid (item, description, quantity in the item's selling unit).
// Leaving the item box (or Enter in it) with a typed code fills the line from
// the item; a code that names no item leaves the line as typed, and Add
// refuses it, naming the code. The account and department boxes take the
// entry of a code typed (LookUpBox); a code that names none stays as typed.
// A stored request is shown by its number or found with Find, printed or
// deleted, never changed. Everything it stores goes through MaterialRequestStore.
#pragma once

#include "cash/MaterialRequestStore.h"
#include "core/DocumentScreen.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace lumerak {

class LookupList;

class MaterialDistribution : public DocumentScreen {
    Q_OBJECT
public:
    explicit MaterialDistribution(const ScreenContext &context, QWidget *parent = nullptr);

    // Header
    QLineEdit *TxtNoReq() const { return m_noReq; }
    QDateEdit *TxtTglReq() const { return m_tgl; }
    QComboBox *txtKodeOutput() const { return m_account; }
    QComboBox *txtDept() const { return m_dept; }
    QLineEdit *TxtKet() const { return m_ket; }
    QLabel *LblOrder() const { return m_lblOrder; }
    QLabel *LblOutputID() const { return m_lblOutput; }
    QTableWidget *OrderGrid() const { return lineGrid(); }
    // Line editor
    QFrame *FrameIsiBarang() const { return m_editor; }
    QComboBox *TxtKodeBrg() const { return m_item; }
    QLineEdit *TxtDiskripsi() const { return m_diskripsi; }
    QLineEdit *txtQty() const { return m_qty; }
    QComboBox *TxtSatuan() const { return m_satuan; }
    QCheckBox *Check2() const { return m_service; }
    QPushButton *bttnAddLine() const { return m_addLine; }
    QPushButton *cmdBatalLine() const { return m_cancelLine; }

    // The lines keyed so far (the grid without its empty last row).
    const QList<MaterialRequestLine> &lines() const { return m_lines; }

    // The line editor, as the grid, the buttons and the fields drive it.
    void openEditor(int row); // double click or Enter on a grid row
    void itemLookUp();        // leaving the item box, or Enter in it
    void writeLine();         // bttnAddLine
    void closeEditor();       // cmdBatalLine, Esc
    void dropLine(int row);   // "." on a grid row
    void numberLeft();        // leaving the number box
    void departmentLeft();    // leaving the department box: the notes

    // How a print reaches the user; the preview by default. Tests put a recorder here.
    using Printer = std::function<void(Db &, const ReportRequest &, QWidget *)>;
    void setPrinter(Printer p) { m_printer = std::move(p); }

protected:
    void SetBahasa() override;
    void LoadLists() override;
    void BlankForm() override;
    bool CetakData(const QString &number) override;
    QString NomorDokumen() override;
    bool validate() override;
    bool RekamData() override;
    bool HapusData(const QString &number) override;
    void Delete() override;
    QStringList searchCriteria() const override;
    int searchNumberColumn() const override { return 2; }
    void CariData(int criterion, const QString &value) override;
    void CetakLaporan() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void BlankLine();
    // The lines in the grid; entryRow adds the empty row a new line goes into.
    void showLines(bool entryRow = true);
    void setNotes();
    MaterialRequest gathered() const;

    MaterialRequestStore m_store;
    QLabel *m_lblOrder, *m_lblTgl, *m_lblOutput, *m_lblPic, *m_lblKet;
    QLineEdit *m_noReq;
    QDateEdit *m_tgl;
    QComboBox *m_account, *m_dept;
    QLineEdit *m_ket;
    QFrame *m_editor;
    QComboBox *m_item, *m_satuan;
    LookupList *m_items = nullptr; // the item box's list
    QLineEdit *m_diskripsi, *m_qty;
    QCheckBox *m_service;
    QPushButton *m_addLine, *m_cancelLine;

    QList<MaterialRequestLine> m_lines;
    MaterialItem m_looked;   // the item last looked up
    int m_editRow = -1;      // the line taken back into the editor; -1 adds
    QString m_shown;         // number of the stored request on screen
    Printer m_printer;
};

} // namespace lumerak
