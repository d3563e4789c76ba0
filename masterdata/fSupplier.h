// fSupplier: the vendor screen (menu F01, "Vendor"; the purchase windows open
// it as "Supplier" through SupplierLookUpTarget: opened while a document is
// keyed the window starts with New, and Exit in browse hands the shown stored
// vendor back to that window alone). The bookkeeper keeps each vendor with its address,
// contact, purchase terms, payables account (while the general ledger is in
// use), balances and notes. New proposes "V." and the next number; vendors
// are found through the search frame over the signed-in branch; leaving the
// notes asks before saving. Saving a balance writes its opening or reversing
// journal (SupplierStore).
#pragma once

#include "core/MasterScreen.h"
#include "masterdata/SupplierStore.h"
#include "report/ReportRequest.h"

class QComboBox;
class QLabel;
class QPlainTextEdit;

namespace lumerak {

class AmountBox;
class TermBoxes;

class fSupplier : public MasterScreen {
    Q_OBJECT
public:
    explicit fSupplier(const ScreenContext &context, QWidget *parent = nullptr);

    QLineEdit *txtKode() const { return m_kode; }
    QLineEdit *txtNama() const { return m_nama; }
    QLineEdit *txtAlamat(int i) const { return m_alamat[i]; }
    QLineEdit *txtKota() const { return m_kota; }
    QLineEdit *txtTelp() const { return m_telp; }
    QLineEdit *txtFax() const { return m_fax; }
    QLineEdit *txtContax() const { return m_contax; }
    QLineEdit *txtJabatan() const { return m_jabatan; }
    QLineEdit *txtnDis() const;
    QLineEdit *txtnwDis() const;
    QLineEdit *txtnJTP() const;
    QComboBox *TxtKodeAcc() const { return m_kodeAcc; }
    QLabel *LblAcc() const { return m_lblAcc; }
    QLineEdit *txtSaldoAwal() const { return m_saldoAwal; }
    QLineEdit *txtSaldoAkhir() const { return m_saldoAkhir; }
    QPlainTextEdit *txtket() const { return m_ket; }

    ReportRequest printRequest() const;
    // Exit: in browse, the stored vendor shown goes back to the window that opened this one.
    void Exit() override;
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
    void showEvent(QShowEvent *e) override;

private:
    SupplierStore::Vendor typed() const;
    void showAccountBox();
    bool tell(SupplierStore::SaveResult r);

    SupplierStore m_store;
    bool m_lookUpStarted = false;
    QString m_shown; // the code of the stored vendor the form shows, empty when blank
    QLineEdit *m_kode, *m_nama, *m_alamat[3], *m_kota, *m_telp, *m_fax, *m_contax, *m_jabatan, *m_saldoAwal,
        *m_saldoAkhir;
    TermBoxes *m_terms;
    AmountBox *m_awal, *m_akhir;
    QComboBox *m_kodeAcc;
    QPlainTextEdit *m_ket;
    QLabel *m_lblCode, *m_lblName, *m_lblAdress, *m_lblEmail, *m_lblPhone, *m_lblZip, *m_lblCP, *m_lblPekerjaan,
        *m_lblTerm, *m_lblAcc, *m_lblSaldo1, *m_lblSaldo2, *m_lblKet;
};

} // namespace lumerak
