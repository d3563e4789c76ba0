// fBank: the cash and bank account screen (menu F06, "Cash and Bank"). The
// bookkeeper keeps the company's cash boxes, bank accounts and cards: a
// three-digit code, name, bank account number, kind, owner, beginning and
// current balance, the default-payment and prepaid flags, the ledger account
// (shown while the general ledger is in use) and notes. Accounts are found
// through the search frame; Enter in the notes of a new account asks before
// saving. Saving a balance writes its opening or reversing journal (BankStore).
// A change writes the beginning and the current balance each only when it was
// typed since the account was shown: what a closing carried forward or a
// voucher posted meanwhile stays.
#pragma once

#include "core/MasterScreen.h"
#include "core/ShownFigures.h"
#include "masterdata/BankStore.h"
#include "report/ReportRequest.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;

namespace lumerak {

class AccountBox;
class AmountBox;

class fBank : public MasterScreen {
    Q_OBJECT
public:
    explicit fBank(const ScreenContext &context, QWidget *parent = nullptr);

    QLineEdit *txtRekID() const { return m_rekId; }
    QLineEdit *txtNamaBank() const { return m_nama; }
    QLineEdit *txtNoRek() const { return m_noRek; }
    QComboBox *txtJenisRek() const { return m_jenis; }
    QLineEdit *txtNamaPemilik() const { return m_pemilik; }
    QLineEdit *txtSaldoAwal() const;
    QLineEdit *txtSaldoAkhir() const;
    QCheckBox *Check1() const { return m_defaultKas; }
    QCheckBox *Check2() const { return m_prepaid; }
    QComboBox *TxtKodeAcc() const;
    QLabel *LblAcc() const { return m_lblAcc; }
    QPlainTextEdit *TxtKet() const { return m_ket; }

    // The list of accounts as Print launches it.
    ReportRequest printRequest() const;
    // The account box's look-up: a typed code becomes "code | name".
    void accountLookUp();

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
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    BankStore::Account typed() const;
    bool tellSaveResult(BankStore::SaveResult r);

    BankStore m_store;
    QLineEdit *m_rekId, *m_nama, *m_noRek, *m_pemilik;
    QComboBox *m_jenis;
    QCheckBox *m_defaultKas, *m_prepaid;
    QPlainTextEdit *m_ket;
    QLabel *m_lblCode, *m_lblName, *m_lblNoRek, *m_lblTipe, *m_lblPemilik, *m_lblSaldo1, *m_lblSaldo2, *m_lblAcc,
        *m_lblKet;
    AmountBox *m_awal, *m_akhir;
    AccountBox *m_account;
    ShownFigures m_figures; // the two balances as shown
};

} // namespace lumerak
