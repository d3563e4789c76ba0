// fDept: the department screen (menu F07, "Department"). The bookkeeper keys
// departments one after another: New proposes the next three-digit code, Enter
// in the name (or leaving it) asks before saving and, after a new department,
// goes on with the next one. Codes and names are kept in capitals; a
// department that employees or write-off requests name is not deleted.
#pragma once

#include "core/MasterScreen.h"
#include "masterdata/DepartementStore.h"
#include "report/ReportRequest.h"

class QLabel;

namespace lumerak {

class fDept : public MasterScreen {
    Q_OBJECT
public:
    explicit fDept(const ScreenContext &context, QWidget *parent = nullptr);

    QLineEdit *txtKode() const { return m_kode; }
    QLineEdit *txtNama() const { return m_nama; }
    ReportRequest printRequest() const;

protected:
    void SetBahasa() override;
    bool CetakData() override;
    bool codeExists(const QString &code) override;
    bool validate() override;
    bool RekamData() override;
    bool RekamData2() override;
    bool HapusData() override;
    bool deleteRefused() override;
    void LoadGrid() override;
    QString NomorKode() override;
    void CetakLaporan() override;

private:
    bool tell(DepartementStore::SaveResult r);

    DepartementStore m_store;
    QLineEdit *m_kode, *m_nama;
    QLabel *m_lblKode, *m_lblNama;
};

} // namespace lumerak
