// fCustomer: the customer screen (menu F05, "Customer"). The bookkeeper keeps
// each customer with its address, contact, tax number, sales terms, credit
// limit, balances, category (code and name kept in step through the category
// list), receivable account (while the general ledger is in use), account
// manager (an employee), the Standard and Premium flags with a card number,
// and notes. New proposes "C." and the next number; customers are found
// through the search frame; Letter prints the letter to a new customer.
//
// A sales document opens this window as its customer look-up (through the
// dispatcher, with the user's own F05 rights): while that document is being
// keyed the window starts with New, and Exit in browse hands the shown stored
// customer back to that document alone (CustomerLookUpTarget). The boxes the
// vendor screen has too, and the window's work, are PartnerScreen's.
#pragma once

#include "masterdata/CustomerStore.h"
#include "masterdata/PartnerScreen.h"

class QCheckBox;
class QToolButton;

namespace lumerak {

class fCustomer : public PartnerScreenOf<CustomerStore, CustomerRecord> {
    Q_OBJECT
public:
    explicit fCustomer(const ScreenContext &context, QWidget *parent = nullptr);

    QCheckBox *Check1() const { return m_standard; }
    QCheckBox *Check2() const { return m_premium; }
    QLineEdit *TxtNPWP() const { return m_npwp; }
    QLineEdit *txtCreditLimit() const { return m_creditLimit; }
    QLineEdit *TxtJenis() const { return m_jenis; }
    QComboBox *Combo1() const { return m_jenisNama; }
    QComboBox *txtPIC() const { return m_pic; }
    QPlainTextEdit *TxtKet() const { return m_ket; }
    QLineEdit *txtCardID() const { return m_card; }
    QLabel *LblCardMember() const { return m_lblCard; }
    QToolButton *bttnMarker() const { return m_letter; }

    ReportRequest printRequest() const override;
    ReportRequest letterRequest() const;
    // The field rules: the category code to its name and back, a picked
    // employee to "code | name".
    void categoryCodeRule();
    void categoryNameRule();
    void pickManager(int row);
    void Letter();

protected:
    void SetBahasa() override;
    void BlankForm() override;
    void formHidup() override;
    void formMati() override;
    bool validate() override;
    QList<QStringList> searchRows(int criterion, const QString &value) override;
    void readOwn(CustomerRecord *c) const override;
    void showOwn(const CustomerRecord &c) override;
    bool openedForDocument() const override;
    void handBack(const LookedUpPartner &partner) override;

private:
    void cardRule();
    void LoadPIC();

    QLineEdit *m_npwp, *m_creditLimit, *m_jenis, *m_card;
    QCheckBox *m_standard, *m_premium;
    AmountBox *m_limit;
    QComboBox *m_jenisNama, *m_pic;
    QToolButton *m_letter = nullptr;
    QLabel *m_lblNPWP, *m_lblCreditLimit, *m_lblJenisCus, *m_lblPIC, *m_lblCard;
};

} // namespace lumerak
