// BayarInvoice: the customer receipt voucher screen (menu T04, "Customer
// Receipt"). One voucher takes a customer's money into a cash or bank account
// (or off a prepaid account) and settles one or more open invoices, one line
// per invoice paid:
//   000000004201  15/03/2024  BANK  102 | BANK BCA ...
//     I-0001   1,000.00  C01  TOKO ABADI
//     I-0007     250.00  C02  CV MAJU
// Each line is checked against the invoice's open balance when it is added
// and again when the voucher is saved; a stored voucher is edited (reversed
// and written again on its own account) or deleted until it is journalled,
// deposited or cleared. Two searches: saved vouchers (toolbar Find) and open
// invoices (the "..." buttons of the line editor).
#pragma once

#include "core/DocumentScreen.h"
#include "report/ReportRequest.h"
#include "sales/ReceiptStore.h"

class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;
class QTableWidget;

namespace lumerak {

class BayarInvoice : public DocumentScreen {
    Q_OBJECT
public:
    explicit BayarInvoice(const ScreenContext &context, QWidget *parent = nullptr);

    // Header
    QLineEdit *txtNoBukti() const { return m_noBukti; }
    QDateEdit *txtTglJurnal() const { return m_tgl; }
    QComboBox *TxtCaraBayar() const { return m_caraBayar; }
    QComboBox *TxtRekening() const { return m_rekening; }
    QLineEdit *TxtNamaPenerima() const { return m_penerima; }
    QLineEdit *TxtMemo() const { return m_memo; }
    QLineEdit *TxtNoCek() const { return m_noCek; }
    QLineEdit *TxtNamaBank() const { return m_namaBank; }
    QLineEdit *TxtPemilik() const { return m_pemilik; }
    QDateEdit *TxtTglJTP() const { return m_tglJtp; }
    // Lines
    QTableWidget *OrderGrid() const { return lineGrid(); }
    QLineEdit *TxtNoInvoice() const { return m_noInvoice; }
    QLineEdit *TxtJumlah() const { return m_jumlah; }
    QLineEdit *TxtKodeCus() const { return m_kodeCus; }
    QLineEdit *TxtNamaCus() const { return m_namaCus; }
    QPushButton *bttnAddLine() const { return m_addLine; }
    QPushButton *Command1() const { return m_command1; }
    QLabel *lblJumBAYAR() const { return m_total; }
    double TotalBayar() const { return m_totalBayar; }
    QLabel *label(const QString &objectName) const;
    // The invoice search
    QFrame *invoiceSearchFrame() const { return m_invFrame; }
    QComboBox *invoiceCriteria() const { return m_invCriteria; }
    QLineEdit *invoiceValue() const { return m_invValue; }
    QTableView *invoiceGrid() const { return m_invGrid; }
    QStandardItemModel *invoiceModel() const { return m_invModel; }

    // The handlers, as the fields, the grid and the buttons drive them.
    void AddLine();                 // bttnAddLine
    void takeLine(int row);         // a click on a grid row
    void removeLine(int row);       // double click or Delete on a line
    void invoiceLookUp();           // leaving TxtNoInvoice
    void customerLookUp();          // leaving TxtKodeCus
    void paymentMethodStep();       // leaving TxtCaraBayar
    void accountLookUp();           // leaving TxtRekening
    void voucherNumberStep();       // leaving txtNoBukti
    void showInvoiceSearch();       // Command1
    void invoiceSearch();           // the invoice search's Find
    void invoiceTake();             // the invoice search's Close, or a row activated

    ReportRequest printRequest() const;

protected:
    void SetBahasa() override;
    void LoadLists() override;
    void BlankForm() override;
    bool CetakData(const QString &number) override;
    QString NomorDokumen() override;
    bool canEdit() const override { return true; }
    bool validate() override;
    bool RekamData() override;
    bool HapusData(const QString &number) override;
    QStringList searchCriteria() const override;
    void CariData(int criterion, const QString &value) override;
    bool searchValueOk(int criterion, const QString &value) override;
    int searchNumberColumn() const override { return 2; }
    bool mayChange(const QString &number) override;
    void CetakLaporan() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void BlankGrid();
    void recomputeTotal();
    int entryRow() const { return lineCount(); }
    int lineCount() const;
    void setRow(int row, const QString &inv, double amount, const QString &kode, const QString &nama);
    void tellPlain(const QString &text);
    void tellOutcome(const ReceiptStore::Outcome &out);
    QString overBalanceText(const QString &invoice) const;
    void modeChanged();

    ReceiptStore m_store;
    QLineEdit *m_noBukti, *m_penerima, *m_memo, *m_noCek, *m_namaBank, *m_pemilik;
    QDateEdit *m_tgl, *m_tglJtp;
    QComboBox *m_caraBayar, *m_rekening;
    QLineEdit *m_noInvoice, *m_jumlah, *m_kodeCus, *m_namaCus;
    QPushButton *m_addLine, *m_command1;
    QLabel *m_total;
    QFrame *m_invFrame;
    QComboBox *m_invCriteria;
    QLineEdit *m_invValue;
    QTableView *m_invGrid;
    QStandardItemModel *m_invModel;

    double m_totalBayar = 0;
    int m_editRow = -1;            // the grid row the editor holds ("&Edit")
    QString m_proposal;            // the number New proposed
    std::optional<ReceiptStore::Voucher> m_stored; // the stored voucher being edited
};

} // namespace lumerak
