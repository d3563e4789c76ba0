// DafAcc: the chart-of-accounts screen (menu F11, "Account Setup"). The
// bookkeeper types a four-digit account code: an account of the chart is
// shown, a new code gets the class's name, its normal side and a detail tick
// proposed. New needs the add right and Edit the edit right; Save writes the
// account and its balance row of the active period; Delete removes an account
// nothing refers to any more; Print prints the list of accounts.
#pragma once

#include "core/MasterScreen.h"
#include "ledger/AccountStore.h"
#include "report/ReportRequest.h"

class QCheckBox;
class QLabel;
class QLineEdit;

namespace lumerak {

class DafAcc : public MasterScreen {
    Q_OBJECT
public:
    explicit DafAcc(const ScreenContext &context, QWidget *parent = nullptr);

    QLineEdit *TxtKodeAcc() const { return m_kode; }
    QLineEdit *TxtNamaAcc() const { return m_nama; }
    QLineEdit *txtDK() const { return m_dk; }
    QCheckBox *Check1() const { return m_detail; }
    QLabel *lblKelAcc() const { return m_kelas; }

    // The print of the account list as the Print button launches it.
    ReportRequest printRequest() const;

    void codeLookUp() override;

protected:
    void SetBahasa() override;
    void BlankForm() override;
    bool CetakData() override;
    bool codeExists(const QString &code) override;
    bool validate() override;
    bool RekamData() override;
    bool RekamData2() override;
    bool HapusData() override;
    bool confirmDelete(const QString &code) override;
    void LoadGrid() override;
    QString NomorKode() override;
    void CetakLaporan() override;
    Rights toolbarCommands() const override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The class label, and in entry of a new account the proposed side and detail tick.
    void showClass();
    void sideCheck();
    bool writeAccount();

    AccountStore m_store;
    QLineEdit *m_kode, *m_nama, *m_dk;
    QCheckBox *m_detail;
    QLabel *m_kelas, *m_lblKode, *m_lblNama, *m_lblDK;
};

} // namespace lumerak
