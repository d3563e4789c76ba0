// JurnalUmum: the general journal screen (menu T12, "General Journal"). The
// bookkeeper keys a journal — id, date, two references, type, memo — and its
// lines one at a time in the line editor below the grid: an account (typed or
// picked from the detail accounts) and a debit or a credit. Save writes and
// posts the journal; a stored journal is shown by its id or found with Find,
// posted with Posting when it is not yet, printed, or deleted (never changed:
// a wrong journal is deleted and keyed again).
// Amounts keep their cents everywhere ("#,##0.00": the lines, the totals, the
// proposed balancing amount, the search list, the print), as every other
// window does; the balance check compares cents. The debit and credit boxes
// are checked as they are left (NumberBoxCheck: a plain number of 0 or more)
// before they are written back to the cent.
#pragma once

#include "core/DocumentScreen.h"
#include "ledger/GeneralJournalStore.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QToolButton;

namespace lumerak {

class DbError;

class JurnalUmum : public DocumentScreen {
    Q_OBJECT
public:
    explicit JurnalUmum(const ScreenContext &context, QWidget *parent = nullptr);

    // Header
    QLineEdit *TxtNoJurnal() const { return m_noJurnal; }
    QLineEdit *TxtTglJurnal() const { return m_tgl; }
    QLineEdit *TxtNoREF() const { return m_noRef; }
    QLineEdit *txtNoBukti() const { return m_noBukti; }
    QComboBox *TxtTipeNoBukti() const { return m_tipe; }
    QLineEdit *TxtMemo() const { return m_memo; }
    QLabel *lblPosting() const { return m_posting; }
    QLabel *lblRef() const { return m_lblRef; }
    QTableWidget *OrderGrid() const { return lineGrid(); }
    QLineEdit *lblDebit() const { return m_totalDebit; }
    QLineEdit *lblKredit() const { return m_totalKredit; }
    QToolButton *cmdPosted() const { return m_cmdPosted; }
    // Line editor and account picker
    QFrame *FrameIsiBarang() const { return m_editor; }
    QLineEdit *txtKodeAcc() const { return m_lineKode; }
    QLineEdit *TxtNamaAcc() const { return m_lineNama; }
    QLineEdit *txtDebit() const { return m_lineDebit; }
    QLineEdit *txtKredit() const { return m_lineKredit; }
    QPushButton *bttnAddLine() const { return m_addLine; }
    QPushButton *bttnSearch() const { return m_search; }
    QFrame *FrameCari() const { return m_picker; }
    QTableWidget *GridCari() const { return m_pickerGrid; }

    double debitTotal() const { return m_debitTotal; }
    double creditTotal() const { return m_creditTotal; }

    // The line editor, as the grid, the buttons and the fields drive it.
    static void dbErrorBox(const DbError &e);
    void openEditor(int row);   // double click or Enter on a grid row
    void accountLookUp();       // leaving the account code
    void reformatAmount(QLineEdit *field);
    void writeLine();           // bttnAddLine
    void closeEditor();         // cmdBatalLine
    void togglePicker();        // bttnSearch
    void takePicked(int row);   // a row of the picker
    void journalIdLookUp();     // leaving the journal id
    void Posting();             // cmdPosted

    ReportRequest printRequest() const;

protected:
    void SetBahasa() override;
    void LoadLists() override;
    void BlankForm() override;
    bool CetakData(const QString &number) override;
    QString NomorDokumen() override;
    bool validate() override;
    bool RekamData() override;
    bool HapusData(const QString &number) override;
    QStringList searchCriteria() const override;
    void CariData(int criterion, const QString &value) override;
    void CetakLaporan() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void BlankGrid();
    void BlankLine();
    void recomputeTotals();
    void referenceCaption();
    void dateCheck();
    QDate parseDate(const QString &text) const;
    QList<GeneralJournalStore::Line> gridLines() const;
    void setLineRow(int row, const QString &kode, const QString &nama, double debit, double kredit);
    int entryRow() const;

    GeneralJournalStore m_store;
    QLineEdit *m_noJurnal, *m_tgl, *m_noRef, *m_noBukti, *m_memo;
    QComboBox *m_tipe;
    QLabel *m_posting;
    QLabel *m_lblJournalID, *m_lblTanggal, *m_lblTipe, *m_lblRef, *m_lblRef2, *m_lblMemo;
    QFrame *m_totalsFrame;
    QLineEdit *m_totalDebit, *m_totalKredit;
    QFrame *m_editor;
    QLabel *m_lblKodeAcc, *m_lblDiskripsi, *m_lblDebt, *m_lblCredit;
    QLineEdit *m_lineKode, *m_lineNama, *m_lineDebit, *m_lineKredit;
    QPushButton *m_search, *m_addLine, *m_cancelLine;
    QFrame *m_picker;
    QTableWidget *m_pickerGrid;
    QToolButton *m_cmdPosted = nullptr;

    double m_debitTotal = 0;
    double m_creditTotal = 0;
    int m_editRow = -1;          // the grid row the editor was opened on
    bool m_unpostedShown = false; // an unposted stored journal is on screen
    QString m_shownId;            // id of the stored journal on screen
};

} // namespace lumerak
