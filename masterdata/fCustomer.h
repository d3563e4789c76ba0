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
// customer back to that document alone (CustomerLookUpTarget).
#pragma once

#include "core/MasterScreen.h"
#include "masterdata/CustomerStore.h"
#include "report/ReportRequest.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QToolButton;

namespace lumerak {

class AmountBox;
class TermBoxes;

class fCustomer : public MasterScreen {
    Q_OBJECT
public:
    explicit fCustomer(const ScreenContext &context, QWidget *parent = nullptr);

    QLineEdit *txtKode() const { return m_kode; }
    QCheckBox *Check1() const { return m_standard; }
    QCheckBox *Check2() const { return m_premium; }
    QLineEdit *txtNama() const { return m_nama; }
    QLineEdit *txtAlamat(int i) const { return m_alamat[i]; }
    QLineEdit *txtKota() const { return m_kota; }
    QLineEdit *txtTelp() const { return m_telp; }
    QLineEdit *txtFax() const { return m_fax; }
    QLineEdit *txtContax() const { return m_contax; }
    QLineEdit *txtJabatan() const { return m_jabatan; }
    QLineEdit *TxtNPWP() const { return m_npwp; }
    QLineEdit *txtnDis() const;
    QLineEdit *txtnwDis() const;
    QLineEdit *txtnJTP() const;
    QLineEdit *txtCreditLimit() const { return m_creditLimit; }
    QLineEdit *txtSaldoAwal() const { return m_saldoAwal; }
    QLineEdit *txtSaldoAkhir() const { return m_saldoAkhir; }
    QLineEdit *TxtJenis() const { return m_jenis; }
    QComboBox *Combo1() const { return m_jenisNama; }
    QComboBox *TxtKodeAcc() const { return m_kodeAcc; }
    QLabel *LblAcc() const { return m_lblAcc; }
    QComboBox *txtPIC() const { return m_pic; }
    QPlainTextEdit *TxtKet() const { return m_ket; }
    QLineEdit *txtCardID() const { return m_card; }
    QLabel *LblCardMember() const { return m_lblCard; }
    QToolButton *bttnMarker() const { return m_letter; }

    ReportRequest printRequest() const;
    ReportRequest letterRequest() const;
    // The field rules: the category code to its name and back, a typed
    // account code to "code | name", a picked employee to "code | name".
    void categoryCodeRule();
    void categoryNameRule();
    void accountLookUp();
    void pickManager(int row);
    void Letter();
    void Exit() override;

protected:
    void SetBahasa() override;
    void BlankForm() override;
    void formHidup() override;
    void formMati() override;
    bool CetakData() override;
    bool codeExists(const QString &code) override;
    bool validate() override;
    bool RekamData() override;
    bool RekamData2() override;
    bool HapusData() override;
    bool deleteRefused() override;
    QString NomorKode() override;
    void CetakLaporan() override;
    QList<QStringList> searchRows(int criterion, const QString &value) override;
    void showEvent(QShowEvent *e) override;

private:
    CustomerStore::Customer typed() const;
    void showAccountBox();
    void cardRule();
    void LoadPIC();
    bool tell(CustomerStore::SaveResult r);

    CustomerStore m_store;
    QLineEdit *m_kode, *m_nama, *m_alamat[3], *m_kota, *m_telp, *m_fax, *m_contax, *m_jabatan, *m_npwp,
        *m_creditLimit, *m_saldoAwal, *m_saldoAkhir, *m_jenis, *m_card;
    QCheckBox *m_standard, *m_premium;
    TermBoxes *m_terms;
    AmountBox *m_limit, *m_awal, *m_akhir;
    QComboBox *m_jenisNama, *m_kodeAcc, *m_pic;
    QPlainTextEdit *m_ket;
    QToolButton *m_letter = nullptr;
    QLabel *m_lblCode, *m_lblName, *m_lblAdress, *m_lblEmail, *m_lblPhone, *m_lblZip, *m_lblCP, *m_lblPekerjaan,
        *m_lblNPWP, *m_lblTerm, *m_lblCreditLimit, *m_lblSaldo1, *m_lblSaldo2, *m_lblJenisCus, *m_lblAcc, *m_lblPIC,
        *m_lblCard, *m_lblKet;
    bool m_lookUpStarted = false;
    QString m_shown; // the code of the stored customer the form shows, empty when blank
};

} // namespace lumerak
