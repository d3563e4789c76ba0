// CostLineEditor: the cost lines of the cost voucher windows (cost payments,
// cost advance settlements). It owns the line editor frame FrameIsiBarang —
// cost item TxtBiaya, category TxtJenisBiaya (following the item), amount
// TxtJumlah, bttnAddLine ("&Add" / "&Edit") and cmdBatalLine — and works the
// window's line grid (code, category, description, amount; the last row is
// the entry row) and its total lblJumBAYAR. A double click or Enter on a grid
// row opens it (only while the window says it is keying); Add asks before a
// repeated item and category, warns when the amount goes beyond the expense
// account's budget (Akuntansi::CekAnggaran, never blocks) and writes the row.
//   m_lines = new CostLineEditor(totalsArea(), lineGrid(), db(), [this] { return mode() == NewDocument; },
//                                CostLineEditor::BudgetWarning{...});
//   m_lines->loadLists();            // at the window's load
//   m_lines->blank();                // BlankForm
//   for (auto &l : m_lines->lines()) // Save
#pragma once

#include "core/Prompter.h"

#include <QList>
#include <QObject>
#include <QString>
#include <functional>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QWidget;

namespace lumerak {

class Db;

class CostLineEditor : public QObject {
    Q_OBJECT
public:
    // The budget warning's icon and text; its buttons are OK and Cancel, its title "Warning".
    struct BudgetWarning {
        Prompter::Icon icon = Prompter::Warning;
        QString text;
    };
    struct Line {
        QString kodeBiaya;
        QString kodeJenisBiaya;
        double amount = 0;
    };

    CostLineEditor(QWidget *area, QTableWidget *grid, Db &db, std::function<bool()> keying, BudgetWarning warning);

    QFrame *frame() const { return m_editor; }
    QComboBox *biaya() const { return m_biaya; }
    QComboBox *jenisBiaya() const { return m_jenisBiaya; }
    QLineEdit *jumlah() const { return m_jumlah; }
    QPushButton *addButton() const { return m_addLine; }
    QPushButton *cancelButton() const { return m_batalLine; }
    QLabel *totalLabel() const { return m_total; }
    QLabel *totalCaption() const { return m_totalCaption; }

    // The cost items and categories, read when the window loads.
    void loadLists();
    // Column captions by language.
    void setHeaders(const QStringList &captions);
    // An empty grid (the entry row only), no total, the editor closed.
    void blank();
    // A stored line appended (a load); the total is the caller's.
    void appendLine(const QString &kodeBiaya, const QString &kodeJenisBiaya, const QString &diskripsi, double amount);
    void showTotal(double amount);
    int lineCount() const;
    double total() const { return m_sum; }
    QList<Line> lines() const;
    // Run by Add once the amount is read, before the line is checked further.
    std::function<void()> beforeAdd;

    // The handlers, as the fields, the grid and the buttons drive them.
    void open();          // double click or Enter in the grid
    void add();           // bttnAddLine
    void close();         // cmdBatalLine
    void costItemLeft();  // leaving TxtBiaya
    void categoryLeft();  // leaving TxtJenisBiaya
    void amountLeft();    // leaving TxtJumlah: a plain amount of 0 or more, else PesanNumerik

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void recomputeTotal();
    void tell(const QString &text);
    QString caption(const char *labelName) const;
    void showCategoryOf(const QString &kodeBiaya);
    // The code of the row a list box holds; empty when none.
    static QString rowCode(const QComboBox *box);

    QTableWidget *m_grid;
    Db &m_db;
    std::function<bool()> m_keying;
    BudgetWarning m_warning;
    QFrame *m_editor;
    QComboBox *m_biaya, *m_jenisBiaya;
    QLineEdit *m_jumlah;
    QPushButton *m_addLine, *m_batalLine;
    QLabel *m_total, *m_totalCaption;
    double m_sum = 0;
    int m_editRow = -1; // the grid row the editor writes over ("&Edit")
    bool m_amountTelling = false;
};

} // namespace lumerak
