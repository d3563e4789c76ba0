// fJenisBiaya: the cost-category screen (menu F09, "Cost Category"). The
// bookkeeper keys categories one after another: New proposes the next
// three-digit code, Enter in the name (or leaving it) asks before saving and,
// after a new category, goes on with the next one. Codes and names are kept in
// capitals; a category that cost items use is not deleted.
#pragma once

#include "core/MasterScreen.h"
#include "masterdata/JenisBiayaStore.h"
#include "report/ReportRequest.h"

class QLabel;

namespace lumerak {

class fJenisBiaya : public MasterScreen {
    Q_OBJECT
public:
    explicit fJenisBiaya(const ScreenContext &context, QWidget *parent = nullptr);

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
    bool tell(JenisBiayaStore::SaveResult r);

    JenisBiayaStore m_store;
    QLineEdit *m_kode, *m_nama;
    QLabel *m_lblKode, *m_lblNama;
};

} // namespace lumerak
