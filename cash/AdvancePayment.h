// AdvancePayment: the cost advance window (menu T10, "Cost Advance"). Two modes:
//   Cost Advance   (Option1)  New pays an advance out of a cash/bank account
//                             (TxtRekening) into a prepaid account (TxtRekening2).
//   Cost Accepted  (Option2)  Edit, while an unsettled advance is shown, starts
//                             its settlement: the advance amount and prepaid
//                             account stay the advance's (read-only), the cost
//                             lines are keyed in the line editor, and Save
//                             returns the overplus into, or pays the shortage
//                             out of, the cash/bank account.
// A saved voucher is shown (in its own mode), printed ("BKKADVANCE" for an
// advance, "BKK2" for a settlement) and deleted; everything is written through
// CostAdvanceStore.
#pragma once

#include "cash/CostAdvanceStore.h"
#include "cash/CostVoucherScreen.h"

class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace lumerak {

class AmountField;
class CashBankPicker;
class CostLineEditor;

class AdvancePayment : public CostVoucherScreen {
    Q_OBJECT
public:
    explicit AdvancePayment(const ScreenContext &context, QWidget *parent = nullptr);

    CashBankPicker *TxtRekening2() const { return m_prepaid; }
    QLineEdit *TxtUangMuka() const { return m_uangMuka; }
    QRadioButton *Option1() const { return m_option1; }
    QRadioButton *Option2() const { return m_option2; }
    QRadioButton *opCari(int i) const { return m_opCari[i]; }
    CostLineEditor *lines() const { return m_lines; }
    // The advance a settlement being keyed settles (txtNoSimpan).
    QString advanceNumber() const { return m_advanceNumber; }

    void voucherNumberLeft() override; // leaving txtNoBukti
    // Edit: starts the settlement of the advance shown.
    void EditDocument() override;

    ReportRequest printRequest() const override;

protected:
    void SetBahasa() override;
    void LoadLists() override;
    void BlankForm() override;
    bool CetakData(const QString &number) override;
    QString NomorDokumen() override;
    bool canEdit() const override { return m_unsettledAdvance; }
    bool validate() override;
    bool RekamData() override;
    bool HapusData(const QString &number) override;
    QStringList searchCriteria() const override;
    void CariData(int criterion, const QString &value) override;
    bool searchValueOk(int criterion, const QString &value) override;
    bool stored(const QString &number) override;

private:
    void showMode(bool payout);
    void tellOutcome(const VoucherOutcome &out, bool deleting);
    bool accountChosen(CashBankPicker *picker, const QString &labelName);
    CostAdvanceStore::Scope searchScope() const;

    CostAdvanceStore m_store;
    QLineEdit *m_uangMuka;
    CashBankPicker *m_prepaid;
    QRadioButton *m_option1, *m_option2;
    QRadioButton *m_opCari[3];
    AmountField *m_amount;
    QWidget *m_filler;
    QString m_advanceNumber;   // the advance a settlement settles
    bool m_unsettledAdvance = false; // an advance not settled yet is shown
};

} // namespace lumerak
