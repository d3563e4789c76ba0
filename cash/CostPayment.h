// CostPayment: the cost payment window (menu T09, "Cost Payment"). One voucher
// pays one or more cost items out of one cash or bank account:
//   000000004201  15/03/2024  101 | KAS BESAR  CASH  paid to E01 | ANI
//     B01  K01  GAJI       1,500.00
//     B02  K02  ADM BANK      25.50                     TOTAL 1,525.50
// Lines are keyed in the line editor (FrameIsiBarang), opened from the grid:
// a cost item, its category (following the item) and an amount, with a
// warning when the amount goes beyond the expense account's budget. A saved
// voucher is shown, printed ("BKK2") and deleted, never changed: the Edit
// command is not offered. Everything is written through CostPaymentStore.
#pragma once

#include "cash/CostPaymentStore.h"
#include "core/DocumentScreen.h"

class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace lumerak {

class CashBankPicker;
class CostLineEditor;

class CostPayment : public DocumentScreen {
    Q_OBJECT
public:
    explicit CostPayment(const ScreenContext &context, QWidget *parent = nullptr);

    QLineEdit *txtNoBukti() const { return m_noBukti; }
    QDateEdit *txtTglJurnal() const { return m_tgl; }
    CashBankPicker *TxtRekening() const { return m_rekening; }
    QComboBox *TxtCaraBayar() const { return m_caraBayar; }
    QComboBox *TxtNamaPenerima() const { return m_penerima; }
    QLineEdit *TxtMemo() const { return m_memo; }
    QLineEdit *TxtNoCek() const { return m_noCek; }
    QLineEdit *TxtBankCek() const { return m_bankCek; }
    QDateEdit *TxtTglJTP() const { return m_tglJtp; }
    QFrame *FrameIsiBarang() const;
    QComboBox *TxtBiaya() const;
    QComboBox *TxtJenisBiaya() const;
    QLineEdit *TxtJumlah() const;
    QPushButton *bttnAddLine() const;
    QPushButton *cmdBatalLine() const;
    QTableWidget *OrderGrid() const { return lineGrid(); }
    QLabel *lblJumBAYAR() const;
    double JumBayar() const;
    QLabel *label(const QString &objectName) const;

    // The handlers, as the fields, the grid and the buttons drive them.
    void openLineEditor();      // double click or Enter in the grid
    void AddLine();             // bttnAddLine
    void closeLineEditor();     // cmdBatalLine
    void costItemLeft();        // leaving TxtBiaya
    void categoryLeft();        // leaving TxtJenisBiaya
    void amountLeft();          // leaving TxtJumlah
    void paymentMethodLeft();   // leaving TxtCaraBayar
    void voucherNumberLeft();   // leaving txtNoBukti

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
    bool mayChange(const QString &number) override;
    QStringList searchCriteria() const override;
    void CariData(int criterion, const QString &value) override;
    bool searchValueOk(int criterion, const QString &value) override;
    void CetakLaporan() override;

private:
    void tellPlain(const QString &text);
    void tellOutcome(const CostPaymentStore::Outcome &out);
    QString caption(const QString &labelName) const;

    CostPaymentStore m_store;
    QLineEdit *m_noBukti, *m_memo, *m_noCek, *m_bankCek;
    QDateEdit *m_tgl, *m_tglJtp;
    CashBankPicker *m_rekening;
    QComboBox *m_caraBayar, *m_penerima;
    CostLineEditor *m_lines;
    QString m_proposal;      // the number New proposed
};

} // namespace lumerak
