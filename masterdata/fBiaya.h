// fBiaya: the cost-item screen (menu F08, "Cost Item"). The bookkeeper keeps
// the kinds of cost the company pays: a code (New proposes the next ten-digit
// number), a description in capitals, the cost category, the expense account
// (shown while the general ledger is in use) and the cost-of-goods-sold flag.
// The list under the record groups the category's columns and the item's.
#pragma once

#include "core/MasterScreen.h"
#include "masterdata/BiayaStore.h"
#include "report/ReportRequest.h"

class QCheckBox;
class QComboBox;
class QLabel;

namespace lumerak {

class fBiaya : public MasterScreen {
    Q_OBJECT
public:
    explicit fBiaya(const ScreenContext &context, QWidget *parent = nullptr);

    QLineEdit *txtKode() const { return m_kode; }
    QLineEdit *txtNama() const { return m_nama; }
    QComboBox *TxtJenisBiaya() const { return m_jenis; }
    QComboBox *TxtKodeAcc() const { return m_kodeAcc; }
    QCheckBox *ChkCOP() const { return m_cop; }
    QLabel *LblAcc() const { return m_lblAcc; }
    ReportRequest printRequest() const;
    void accountLookUp();

    static QString categoryQuestion() { return QStringLiteral("Are sure you didn't want to fill the type of cost... ? "); }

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
    void LoadGrid() override;
    QString NomorKode() override;
    void CetakLaporan() override;
    void gridRowTaken(int row) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    BiayaStore::Item typed() const;
    void loadCategories();
    bool tell(BiayaStore::SaveResult r);

    BiayaStore m_store;
    QLineEdit *m_kode, *m_nama;
    QComboBox *m_jenis, *m_kodeAcc;
    QCheckBox *m_cop;
    QLabel *m_lblCode, *m_lblName, *m_lblAcc, *m_lblJenis;
};

} // namespace lumerak
