// CostVoucherScreen: what the cost voucher windows share, cost payments
// (CostPayment, T09) and cost advances (AdvancePayment, T10): the payment
// header (voucher number, date, payment method, cash/bank account, payee,
// notes and the cheque frame) and its rules, the cost lines, the plain
// messages, and the change and print of the voucher shown. A window makes
// the boxes in its own order and layout, then calls wireHeader(); it answers
// for its store (stored, printRequest).
#pragma once

#include "core/DocumentScreen.h"
#include "report/ReportRequest.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QTableWidget;

namespace lumerak {

class CashBankPicker;
class CostLineEditor;

class CostVoucherScreen : public DocumentScreen {
    Q_OBJECT
public:
    QLineEdit *txtNoBukti() const { return m_noBukti; }
    QDateEdit *txtTglJurnal() const { return m_tgl; }
    QComboBox *TxtCaraBayar() const { return m_caraBayar; }
    CashBankPicker *TxtRekening() const { return m_rekening; }
    QComboBox *TxtNamaPenerima() const { return m_penerima; }
    QLineEdit *TxtMemo() const { return m_memo; }
    QLineEdit *TxtNoCek() const { return m_noCek; }
    QLineEdit *TxtBankCek() const { return m_bankCek; }
    QDateEdit *TxtTglJTP() const { return m_tglJtp; }
    QTableWidget *OrderGrid() const { return lineGrid(); }
    QLabel *lblJumBAYAR() const;
    QLabel *label(const QString &objectName) const;

    // Leaving TxtCaraBayar while keying: a cash payment's cheque date is the voucher's date.
    void paymentMethodLeft();
    // The print of the voucher shown, under the window's title.
    virtual ReportRequest printRequest() const = 0;

protected:
    // Delete asks PesanHapus with OK and Cancel in both windows; the search
    // criterion may be typed.
    CostVoucherScreen(const ScreenContext &context, QWidget *parent = nullptr) : DocumentScreen(context, parent)
    {
        setDeleteAsksOkCancel(true);
        setCriterionTyped(true);
    }

    // The handlers of the header boxes and the lines, once they are made:
    // the payment method, the voucher number (voucherNumberLeft), the payee
    // in capitals (an employee's code typed gives that employee's entry,
    // LookUpBox; nothing completed from the list), Enter in the notes on to
    // the grid, blank notes dropped on Add.
    void wireHeader();
    virtual void voucherNumberLeft() = 0;
    // The header as a cleared screen has it (the voucher number aside) and no lines.
    void blankHeader();
    // The window's title on a print request.
    ReportRequest titled(ReportRequest request) const;
    // A voucher of this window stored under the number.
    virtual bool stored(const QString &number) = 0;

    QString caption(const QString &labelName) const;
    void tellPlain(const QString &text);

    bool mayChange(const QString &number) override;
    void CetakLaporan() override;

    QLineEdit *m_noBukti = nullptr, *m_memo = nullptr, *m_noCek = nullptr, *m_bankCek = nullptr;
    QDateEdit *m_tgl = nullptr, *m_tglJtp = nullptr;
    CashBankPicker *m_rekening = nullptr;
    QComboBox *m_caraBayar = nullptr, *m_penerima = nullptr;
    CostLineEditor *m_lines = nullptr;
    QString m_proposal; // the number New (or a settlement's Edit) proposed
};

} // namespace lumerak
