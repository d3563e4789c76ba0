// SaldoAcc: the balances and budgets screen (menu T16, "Budgeting And Account
// Balances"). It lists the active period's balance rows with their beginning
// balance, current balance and budget. Edit sets the three amounts of a detail
// account — its header accounts and, for income and expense accounts, the
// current-year profit rows follow, moved only by what the user typed: a box
// not typed in since the row was shown (core/ShownFigures) keeps the figure
// stored when Save runs, so what was posted meanwhile stays. Delete removes
// an empty row of an account no longer in the chart; Print prints the
// period's balances and budgets.
// A save refused because the month was closed meanwhile (on this workstation
// or another) leaves the window on the open period's row of the same
// account: what the user changed since the row was shown stays, every other
// box takes the open period's figure and the list shows the open period's
// rows, so Save again writes into the open month nothing of the closed one.
// A refused Delete shows the open period's row the same way.
#pragma once

#include "core/MasterScreen.h"
#include "core/ShownFigures.h"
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
    void showFigures(const QString &awal, const QString &akhir, const QString &anggaran);
    // After a refusal that took the open period: the account's row of it,
    // over the boxes the user left as they were shown.
    void followOpenPeriod();

    BalanceStore m_store;
    QLineEdit *m_kode, *m_nama, *m_awal, *m_akhir, *m_anggaran;
    ShownFigures m_figures; // the three amounts as shown
    QLabel *m_labels[5] = {};
};

} // namespace lumerak
