// OtherVoucherScreen: the window of other payments (OtherPaymet, T21) and
// other receipts (OtherReceipt, T20). A voucher is keyed only as a new one and
// is then shown, printed ("BKK3", "BKM2") or deleted whole:
//   Voucher No. 000000000701   Date 15/03/2024     Cheque No.  ...
//   Payment Method  CASH       Cash/Bank  101 | KAS BESAR
//   [ Credit Account ]  Ledger ID | Account Name | Total      (the ledger in use)
//        5110  SALARIES   100.00
//        8110  BANK CHARGES 250.00                              350.00
// With the ledger in use the amount is the lines' total; without it the line
// frame is hidden and the amount is typed. The account name box takes a pick
// "code | name" or a listed code typed alone; it completes nothing from its
// list (PickBox). A repeated account is asked about;
// Edit on a line writes back the row taken. The receipt window's "Prepaid"
// makes the voucher a customer's advance: its lines are prepaid cash/bank
// accounts and it names the customer. Saving and deleting go through
// OtherPaymentStore (BKK "14", one row per line) / OtherReceiptStore (BKM
// "10" + BKMDetail): each one unit; a delete holds the voucher's rows first,
// takes back exactly the stored figures and is refused when journalled.
#pragma once

#include "cash/OtherPaymentStore.h"
#include "cash/OtherReceiptStore.h"
#include "core/DocumentScreen.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;
class QToolButton;

namespace lumerak {

class CashBankPicker;
class AmountField;

class OtherVoucherScreen : public DocumentScreen {
    Q_OBJECT
public:
    enum Kind { Payment, Receipt };

    OtherVoucherScreen(Kind kind, const ScreenContext &context, QWidget *parent = nullptr);
    ~OtherVoucherScreen() override;

    Kind kind() const { return m_kind; }
    // Header
    QLineEdit *txtNoBukti() const { return m_noBukti; }
    QDateEdit *txtTglJurnal() const { return m_tgl; }
    QComboBox *TxtCaraBayar() const { return m_caraBayar; }
    CashBankPicker *TxtRekening() const { return m_rekening; }
    QLineEdit *TxtNamaPenerima() const { return m_penerima; }
    QLineEdit *TxtMemo() const { return m_memo; }
    QLineEdit *TxtJumlah() const { return m_jumlah; }
    QLineEdit *TxtNoCek() const { return m_noCek; }
    QLineEdit *TxtBankCek() const { return m_bankCek; }
    QDateEdit *TxtTglJTP() const { return m_tglJtp; }
    // Receipt only (null in the payment window)
    QCheckBox *CheckUangMuka() const { return m_prepaid; }
    QLineEdit *TxtKodeCus() const { return m_kodeCus; }
    QLineEdit *txtNamaCus() const { return m_namaCus; }
    // Lines
    QFrame *FrameAcc() const { return m_frameAcc; }
    QTableWidget *OrderGrid() const { return lineGrid(); }
    QLineEdit *txtKodeAcc() const { return m_kodeAcc; }
    QComboBox *TxtNamaAcc() const { return m_namaAcc; }
    QLineEdit *txtDebit() const { return m_debit; }
    QPushButton *bttnAddLine() const { return m_addLine; }
    QPushButton *cmdBatalLine() const { return m_batalLine; }
    QLineEdit *lblDebit() const { return m_lblDebit; }
    double TotalDebit() const { return m_total; }
    int lineCount() const;
    QLabel *label(const QString &objectName) const;

    // The handlers, as the fields, the grid and the buttons drive them.
    void voucherNumberStep();    // leaving txtNoBukti
    void paymentMethodStep();    // leaving TxtCaraBayar
    void codeLookUp();           // leaving txtKodeAcc
    void nameStep();             // leaving TxtNamaAcc
    void openLine(int row);      // double click or Enter on a grid row
    void AddLine();              // bttnAddLine
    void closeLine();            // cmdBatalLine
    void prepaidClicked();       // CheckUangMuka
    void customerLookUp();       // leaving TxtKodeCus
    void showCustomerSearch();   // SearchCus
    void customerFind();         // the customer search's Find
    void customerTake();         // the customer search's Close
    QFrame *FrameCariCus() const { return m_cusFrame; }
    QComboBox *Combo1() const { return m_cusCriteria; }
    QLineEdit *Text1() const { return m_cusValue; }
    QStandardItemModel *customerModel() const { return m_cusModel; }
    QTableView *SSOleDBGrid1() const { return m_cusGrid; }

    ReportRequest printRequest() const;
    void Delete() override;

protected:
    void SetBahasa() override;
    void LoadLists() override;
    void BlankForm() override;
    bool CetakData(const QString &number) override;
    QString NomorDokumen() override;
    bool validate() override;
    bool RekamData() override;
    bool HapusData(const QString &number) override;
    bool mayChange(const QString &number) override;
    // Edit stands in the toolbar by the edit right and does nothing: a saved voucher is never changed.
    bool offersEdit() const override { return true; }
    QStringList searchCriteria() const override;
    bool searchValueOk(int criterion, const QString &value) override;
    void CariData(int criterion, const QString &value) override;
    void CetakLaporan() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Entry { QString kode; QString nama; };
    void BlankGrid();
    void OrderControls();
    void recomputeTotal();
    void setLine(int row, const QString &kode, const QString &nama, double amount);
    void appendEntryRow();
    void fillAccountList();
    std::optional<Entry> listed(const QString &code) const;
    void tell(const QString &text);
    void tellOutcome(const VoucherOutcome &out);
    int criterionOf(const QString &text) const;
    bool cashMethod() const;
    void showCustomer(bool shown);

    Kind m_kind;
    OtherPaymentStore m_payments;
    OtherReceiptStore m_receipts;
    QLineEdit *m_noBukti, *m_penerima, *m_memo, *m_jumlah, *m_noCek, *m_bankCek;
    QDateEdit *m_tgl, *m_tglJtp;
    QComboBox *m_caraBayar;
    CashBankPicker *m_rekening;
    AmountField *m_amount;
    QCheckBox *m_prepaid = nullptr;
    QLabel *m_lblCus = nullptr;
    QToolButton *m_searchCus = nullptr;
    QLineEdit *m_kodeCus = nullptr, *m_namaCus = nullptr;
    QFrame *m_cusFrame = nullptr;
    QComboBox *m_cusCriteria = nullptr;
    QLineEdit *m_cusValue = nullptr;
    QTableView *m_cusGrid = nullptr;
    QStandardItemModel *m_cusModel = nullptr;
    QFrame *m_frameAcc;
    QLineEdit *m_kodeAcc, *m_debit, *m_lblDebit;
    QComboBox *m_namaAcc;
    AmountField *m_debitAmount;
    QPushButton *m_addLine, *m_batalLine;
    QList<Entry> m_list;  // the line editor's accounts
    double m_total = 0;
    int m_editRow = -1;   // the row the editor took back ("&Edit")
    QString m_proposal;   // the number New proposed
};

class OtherPaymet : public OtherVoucherScreen {
    Q_OBJECT
public:
    explicit OtherPaymet(const ScreenContext &context, QWidget *parent = nullptr)
        : OtherVoucherScreen(Payment, context, parent) {}
};

class OtherReceipt : public OtherVoucherScreen {
    Q_OBJECT
public:
    explicit OtherReceipt(const ScreenContext &context, QWidget *parent = nullptr)
        : OtherVoucherScreen(Receipt, context, parent) {}
};

} // namespace lumerak
