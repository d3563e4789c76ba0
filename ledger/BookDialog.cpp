/*
 * Builds the month-book dialog for one of the three books and turns its choices into a print. The
 * constructor fills an account or partner pick list and month and year lists from BookBalances, so
 * only months and years with movements are offered. At Print, buildRequest checks the month and
 * year and passes the code that BookBalances::codeOf cuts from the entry to BookBalances::request,
 * which supplies the SQL and the opening and closing balances. The book given at construction is
 * kept in m_book, so the lists and the request always read the same book.
 */
#include "ledger/BookDialog.h"
#include "core/TextLimit.h"
#include "core/Prompter.h"

#include "core/Db.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace lumerak {

BookDialog::BookDialog(const ScreenContext &context, BookBalances::Book book, QWidget *parent)
    : ReportDialog(context, parent), m_book(book)
{
    const bool id = indonesian();
    QString first;
    // The first label names the book; Stock leaves it empty.
    switch (book) {
    case BookBalances::CashBank: first = id ? QStringLiteral("Akun Kas/Bank") : QStringLiteral("Cash/Bank Account"); break;
    case BookBalances::Customer: first = id ? QStringLiteral("Pelanggan") : QStringLiteral("Customer"); break;
    case BookBalances::Vendor: first = id ? QStringLiteral("Suplier") : QStringLiteral("Vendor"); break;
    case BookBalances::Stock: break; // not one of this dialog's books
    }
    LblPilihan1 = new QLabel(first, this);
    LblPilihan2 = new QLabel(id ? QStringLiteral("Bulan") : QStringLiteral("Month"), this);
    LblPilihan3 = new QLabel(id ? QStringLiteral("Tahun") : QStringLiteral("Year"), this);
    Combo1 = new QComboBox(this);
    Combo1->setEditable(true);
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    looksUpTypedCode(Combo1); // a typed code takes its own row as the box is left and at Print
    TextLimit::fit(Combo1->lineEdit(), TextLimit::pickCharacters);
    Text1 = new QComboBox(this);
    Text2 = new QComboBox(this);
    digitsOnly(Text1);
    digitsOnly(Text2);
    TextLimit::fit(Text1->lineEdit(), 2); // a month
    TextLimit::fit(Text2->lineEdit(), 4); // a year
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Text1->setObjectName(QStringLiteral("Text1"));
    Text2->setObjectName(QStringLiteral("Text2"));

    auto *grid = new QGridLayout;
    grid->addWidget(LblPilihan1, 0, 0);
    grid->addWidget(Combo1, 0, 1, 1, 3);
    grid->addWidget(LblPilihan2, 1, 0);
    grid->addWidget(Text1, 1, 1);
    grid->addWidget(LblPilihan3, 1, 2);
    grid->addWidget(Text2, 1, 3);
    grid->setColumnStretch(4, 1);
    choicesLayout()->addLayout(grid);

    // A book that cannot be read leaves the lists as far as they got.
    try {
        // The entries, months and years are read in turn, so a DbError in the months leaves the
        // entries filled and both number lists empty.
        Combo1->addItems(BookBalances::entries(db(), book));
        for (int m : BookBalances::months(db(), book))
            Text1->addItem(QString::number(m));
        for (int y : BookBalances::years(db(), book))
            Text2->addItem(QString::number(y));
    } catch (const DbError &) {
    }
    // All three boxes start with no selection and no text, so a print needs an entry chosen or
    // typed in each.
    for (QComboBox *box : {Combo1, Text1, Text2}) {
        box->setCurrentIndex(-1);
        box->setEditText(QString());
    }
}

std::optional<ReportRequest> BookDialog::buildRequest()
{
    bool okMonth = false, okYear = false;
    // An empty or non-numeric box makes toInt report failure, so a missing month or year is caught
    // by the same check as a wrong one.
    const int month = Text1->currentText().trimmed().toInt(&okMonth);
    const int year = Text2->currentText().trimmed().toInt(&okYear);
    // A month the calendar does not have cannot be printed.
    if (!okMonth || !okYear || month < 1 || month > 12 || year < 1 || year > 9999) {
        Prompter::get().ask(Prompter::Ok, Prompter::Critical, QString(),
                            QStringLiteral("Please enter month and year to print..."));
        return std::nullopt;
    }
    // The entry is cut to its code for this book, before the bar for cash/bank and the first ten
    // characters for a partner.
    return BookBalances::request(db(), m_book, BookBalances::codeOf(m_book, Combo1->currentText()), month, year);
}

} // namespace lumerak
