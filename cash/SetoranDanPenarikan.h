// SetoranDanPenarikan: the transfer window (menu T15, "Withdrawl and Deposit").
// A transfer is keyed only as a new one, then shown, printed or deleted whole:
//   Voucher Number 000000000301   Date 15/03/2024   Reference ID  TRF-7
//   Paid Method    Withdrawl      From Account 101 | KAS BESAR   To 102 | BANK BCA
//   Amount         2,500.00       Posted Date 15/03/2024        Prepared By ANI
// The method text is stored as typed and changes no direction: the money
// always leaves the From account and enters the To account. Saving and
// deleting go through TransferStore.
#pragma once

#include "cash/TransferStore.h"
#include "core/DocumentScreen.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;

namespace lumerak {

class AmountField;
class CashBankPicker;

class SetoranDanPenarikan : public DocumentScreen {
    Q_OBJECT
public:
    explicit SetoranDanPenarikan(const ScreenContext &context, QWidget *parent = nullptr);
    ~SetoranDanPenarikan() override;

    QLineEdit *txtNoBukti() const { return m_noBukti; }
    QDateEdit *txtTglJurnal() const { return m_tgl; }
    QLineEdit *TxtNoCek() const { return m_noCek; }
    QComboBox *TxtCaraBayar() const { return m_caraBayar; }
    CashBankPicker *TxtRekening() const { return m_from; }
    CashBankPicker *TxtRekening2() const { return m_to; }
    QLineEdit *TxtJumlah() const { return m_jumlah; }
    QDateEdit *TxtTglJTP() const { return m_tglJtp; }
    QLineEdit *TxtNamaPenerima() const { return m_penerima; }
    QLineEdit *TxtMemo() const { return m_memo; }
    QLabel *label(const QString &objectName) const;

    void voucherNumberStep(); // leaving txtNoBukti
    void paymentMethodStep(); // leaving TxtCaraBayar

    ReportRequest printRequest() const;

protected:
    void SetBahasa() override;
    void LoadLists() override;
    void BlankForm() override;
    bool CetakData(const QString &number) override;
    QString NomorDokumen() override;
    bool validate() override;
    bool RekamData() override;
    bool HapusData(const QString &number) override;
    bool mayChange(const QString &number) override;
    QStringList searchCriteria() const override;
    bool searchValueOk(int criterion, const QString &value) override;
    void CariData(int criterion, const QString &value) override;
    void CetakLaporan() override;

private:
    void tell(const QString &text, int icon = -1);
    int criterionOf(const QString &text) const;

    TransferStore m_store;
    QLineEdit *m_noBukti, *m_noCek, *m_jumlah, *m_penerima, *m_memo;
    QDateEdit *m_tgl, *m_tglJtp;
    QComboBox *m_caraBayar;
    CashBankPicker *m_from, *m_to;
    AmountField *m_amount;
    QString m_proposal;
};

} // namespace lumerak
