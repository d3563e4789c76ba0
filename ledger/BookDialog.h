// The dialog of a month book (cash/bank, customer or vendor): an account or
// partner, a month and a year; prints the month's movements with the balance
// at its start and at its end.
#pragma once

#include "ledger/BookBalances.h"
#include "ledger/ReportDialog.h"

class QComboBox;
class QLabel;

namespace lumerak {

class BookDialog : public ReportDialog {
    Q_OBJECT
public:
    BookDialog(const ScreenContext &context, BookBalances::Book book, QWidget *parent = nullptr);

    QLabel *LblPilihan1 = nullptr;
    QComboBox *Combo1 = nullptr;
    QLabel *LblPilihan2 = nullptr;
    QComboBox *Text1 = nullptr; // month
    QLabel *LblPilihan3 = nullptr;
    QComboBox *Text2 = nullptr; // year

protected:
    std::optional<ReportRequest> buildRequest() override;

private:
    BookBalances::Book m_book;
};

} // namespace lumerak
