// SaldoAcc: the balances and budgets screen (menu T16, "Budgeting And Account
// Balances"). It lists the active period's balance rows with their beginning
// balance, current balance and budget. Edit sets the three amounts of a detail
// account — its header accounts and, for income and expense accounts, the
// current-year profit rows follow; Delete removes an empty row of an account
// no longer in the chart; Print prints the period's balances and budgets.
#pragma once

#include "core/MasterScreen.h"
#include "ledger/BalanceStore.h"

class QLabel;
class QLineEdit;

namespace lumerak {

class SaldoAcc : public MasterScreen {
    Q_OBJECT
public:
    explicit SaldoAcc(const ScreenContext &context, QWidget *parent = nullptr);

    QLineEdit *TxtKodeAcc() const { return m_kode; }
    QLineEdit *TxtNamaAcc() const { return m_nama; }
    QLineEdit *TxtSaldoAwal() const { return m_awal; }
    QLineEdit *TxtSaldoAkhir() const { return m_akhir; }
    QLineEdit *txtAnggaran() const { return m_anggaran; }

    ReportRequest printRequest() const;
    void codeLookUp() override;

protected:
    void SetBahasa() override;
    bool CetakData() override;
    bool codeExists(const QString &code) override;
    bool validate() override;
    bool RekamData() override { return false; } // the window adds no rows
    bool RekamData2() override;
    bool HapusData() override;
    void LoadGrid() override;
    void CetakLaporan() override;
    Rights toolbarCommands() const override;
    QWidget *firstField() const override;

private:
    void showRow(const BalanceStore::Row &row);

    BalanceStore m_store;
    QLineEdit *m_kode, *m_nama, *m_awal, *m_akhir, *m_anggaran;
    QLabel *m_labels[5] = {};
};

} // namespace lumerak
