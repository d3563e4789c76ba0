// frmJenisCustomer: the customer category screen (menu F04, "Customer
// Category"). The bookkeeper keys categories one after another under codes of
// up to three capitals that he chooses: Enter in the name asks before saving
// and the screen stays ready for the next one. A category that customers use
// is not deleted. Closing the screen reloads the category list the customer
// screen offers.
#pragma once

#include "core/MasterScreen.h"
#include "masterdata/JenisCustomerStore.h"
#include "report/ReportRequest.h"

class QLabel;

namespace lumerak {

class frmJenisCustomer : public MasterScreen {
    Q_OBJECT
public:
    explicit frmJenisCustomer(const ScreenContext &context, QWidget *parent = nullptr);
    ~frmJenisCustomer() override;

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
    void CetakLaporan() override;
    QString emptyCodeText() const override;

private:
    bool tell(JenisCustomerStore::SaveResult r);

    JenisCustomerStore m_store;
    QLineEdit *m_kode, *m_nama;
    QLabel *m_lblKode, *m_lblNama;
};

} // namespace lumerak
