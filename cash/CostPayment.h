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
#include "cash/CostVoucherScreen.h"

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

class CostPayment : public CostVoucherScreen {
    Q_OBJECT
public:
    explicit CostPayment(const ScreenContext &context, QWidget *parent = nullptr);

    QFrame *FrameIsiBarang() const;
    QComboBox *TxtBiaya() const;
    QComboBox *TxtJenisBiaya() const;
    QLineEdit *TxtJumlah() const;
    QPushButton *bttnAddLine() const;
    QPushButton *cmdBatalLine() const;
    double JumBayar() const;

    // The handlers, as the fields, the grid and the buttons drive them.
    void openLineEditor();      // double click or Enter in the grid
    void AddLine();             // bttnAddLine
    void closeLineEditor();     // cmdBatalLine
    void costItemLeft();        // leaving TxtBiaya
    void categoryLeft();        // leaving TxtJenisBiaya
    void amountLeft();          // leaving TxtJumlah
    void voucherNumberLeft() override; // leaving txtNoBukti

    ReportRequest printRequest() const override;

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
    bool searchValueOk(int criterion, const QString &value) override;
    bool stored(const QString &number) override;

private:
    void tellOutcome(const CostPaymentStore::Outcome &out);

    CostPaymentStore m_store;
};

} // namespace lumerak
