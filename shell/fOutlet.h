// fOutlet: the branch screen. It lists the branches, and adds, changes,
// deletes, looks up and prints the branches (outlets) of the signed-in
// company. The head office is branch "01" and is kept on the company screen;
// a new branch is proposed the next number after the company's highest
// ("100" after "99").
#pragma once

#include "core/BranchStore.h"
#include "core/MasterScreen.h"
#include "report/ReportRequest.h"

class QLabel;

namespace lumerak {

class fOutlet : public MasterScreen {
    Q_OBJECT
public:
    explicit fOutlet(const ScreenContext &context, QWidget *parent = nullptr);

    QLineEdit *txtKode() const { return m_kode; }
    QLineEdit *txtNama() const { return m_nama; }
    QLineEdit *txtALamat1() const { return m_alamat1; }
    QLineEdit *txtALamat2() const { return m_alamat2; }
    QLineEdit *txtKota() const { return m_kota; }
    QLineEdit *txtTelp() const { return m_telp; }
    QLineEdit *txtFax() const { return m_fax; }
    QLineEdit *txtKodePos() const { return m_kodePos; }
    QLineEdit *txtEmail() const { return m_email; }

    // What Print hands to the report module: the branch list under the header lines.
    ReportRequest reportRequest() const;

protected:
    bool CetakData() override;
    bool codeExists(const QString &code) override;
    bool RekamData() override;
    bool RekamData2() override;
    bool HapusData() override;
    void LoadGrid() override;
    QString NomorKode() override;
    void FindRecord() override;
    void CetakLaporan() override;

private:
    Branch shown() const;

    BranchStore m_store;
    QLineEdit *m_kode, *m_nama, *m_alamat1, *m_alamat2, *m_kota, *m_telp, *m_fax, *m_kodePos, *m_email;
};

} // namespace lumerak
