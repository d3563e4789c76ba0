// fKonstanta: the global-parameter screen. It shows the numbered parameters
// (posting accounts, the active period, the ledger and auto-posting switches,
// currency, costing method, language, tax modes and rates) and changes the
// value of an existing one; a save reloads the parameters at once, and a new
// language re-captions the menus and sends later reports to its folder.
//   "10" active period -> typed "032025", refused when not MMYYYY
//   "16" costing method -> "2 - FIFO", stored as "2"; "FIFO" refused, naming the choices
//   "23" tax percent -> "11"; "abc", "1O" or "-1" refused with PesanNumerik
#pragma once

#include "core/MasterScreen.h"
#include "core/ParameterStore.h"

class QComboBox;
class QLabel;

namespace lumerak {

class fKonstanta : public MasterScreen {
    Q_OBJECT
public:
    explicit fKonstanta(const ScreenContext &context, QWidget *parent = nullptr);

    QLineEdit *txtKode() const { return m_kode; }
    QLineEdit *txtNama() const { return m_nama; }
    QComboBox *TxtKodeAcc() const { return m_value; }

    // The value box's list: the detail accounts, only while the ledger is in use.
    void LoadAccount();
    // Leaving the value box: the typed value as the row's kind shows it.
    void normaliseValue();

protected:
    void SetBahasa() override;
    void BlankForm() override;
    bool CetakData() override;
    bool codeExists(const QString &code) override;
    bool RekamData() override { return false; } // parameters are never added
    bool RekamData2() override;
    bool HapusData() override { return false; } // nor deleted
    void LoadGrid() override;
    Rights toolbarCommands() const override;
    QWidget *firstField() const override;

private:
    void selectGridLine(const QString &noUrut);
    void languageSaved();

    ParameterStore m_store;
    QLineEdit *m_kode, *m_nama;
    QComboBox *m_value;
    QLabel *m_labels[3] = {};
};

} // namespace lumerak
