/*
 * Implements the shared parts of the cost voucher windows: wiring the header boxes once a window
 * has made them, clearing the header, and checking a stored voucher before change and print.
 * wireHeader sends the voucher number's leaving through guarded to the window's voucherNumberLeft,
 * and the payment method's leaving to paymentMethodLeft. Both mayChange and CetakLaporan ask the
 * window's stored() first and tell PesanTidakAda when nothing is stored under the number.
 */
#include "cash/CostVoucherScreen.h"
#include "cash/CashBankPicker.h"
#include "cash/CostLineEditor.h"
#include "cash/VoucherKit.h"
#include "core/AppState.h"
#include "documents/LookUpBox.h"
#include "report/CetakLaporan.h"

#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

namespace lumerak {

QLabel *CostVoucherScreen::label(const QString &objectName) const { return findChild<QLabel *>(objectName); }
// The total label belongs to the line editor, so it is asked of m_lines rather than found among
// the screen's own labels.
QLabel *CostVoucherScreen::lblJumBAYAR() const { return m_lines->totalLabel(); }

QString CostVoucherScreen::caption(const QString &labelName) const
{
    const QLabel *l = label(labelName);
    return l ? l->text() : QString();
}

void CostVoucherScreen::tellPlain(const QString &text) { VoucherCommon::tellPlain(text); }

void CostVoucherScreen::wireHeader()
{
    // Runs before a line is added: notes holding only spaces are emptied, so blank notes are not
    // carried.
    m_lines->beforeAdd = [this] {
        if (m_memo->text().trimmed().isEmpty())
            m_memo->clear();
    };
    // Leaving the typed text and picking from the list both lead to the same rule.
    connect(m_caraBayar->lineEdit(), &QLineEdit::editingFinished, this, [this] { paymentMethodLeft(); });
    connect(m_caraBayar, &QComboBox::activated, this, [this] { paymentMethodLeft(); });
    connect(m_noBukti, &QLineEdit::editingFinished, this, [this] { guarded([this] { voucherNumberLeft(); }); });
    VoucherFields::upperCase(m_penerima->lineEdit());
    // An employee's code typed and the box left (or Enter) gives that
    // employee's entry; any other payee stays as typed.
    LookUpBox::takeTypedCodes(m_penerima);
    // Enter in the memo goes on to the grid.
    connect(m_memo, &QLineEdit::returnPressed, this, [this] {
        // Enter moves on only while the grid is shown; otherwise the focus stays in the notes.
        if (lineGrid()->isVisible())
            lineGrid()->setFocus();
    });
}

void CostVoucherScreen::paymentMethodLeft()
{
    // The voucher being browsed is not changed.
    if (mode() == Browse)
        return;
    // For a cash payment the cheque due date follows the voucher date; any other method keeps the
    // due date as keyed.
    if (VoucherCommon::isCash(m_caraBayar->currentText()))
        m_tglJtp->setDate(m_tgl->date());
}

void CostVoucherScreen::blankHeader()
{
    m_tgl->setDate(QDate::currentDate());
    m_tglJtp->setDate(QDate::currentDate());
    m_caraBayar->setCurrentText(QString());
    // A cleared screen has no account: none is charged by a later save.
    m_rekening->clearAccount();
    m_penerima->setCurrentIndex(-1);
    m_penerima->setCurrentText(QString());
    for (QLineEdit *e : {m_noCek, m_memo, m_bankCek})
        e->clear();
    m_lines->blank();
}

ReportRequest CostVoucherScreen::titled(ReportRequest request) const
{
    // An empty window title leaves the request's own title.
    if (!title().isEmpty())
        request.windowTitle = title();
    return request;
}

bool CostVoucherScreen::mayChange(const QString &number)
{
    if (stored(number))
        return true;
    tellPlain(AppState::instance().PesanTidakAda);
    return false;
}

void CostVoucherScreen::CetakLaporan()
{
    // An unsaved New has no stored voucher, so nothing is printed.
    if (!stored(m_noBukti->text())) {
        tellPlain(AppState::instance().PesanTidakAda);
        return;
    }
    lumerak::CetakLaporan::launchOrTell(db(), printRequest(), this);
}

} // namespace lumerak
