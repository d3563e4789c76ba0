/*
 * Fills an editable combo box with cash/bank accounts and turns the typed or picked text into a
 * chosen RekID. The constructor sets up a four-column table popup over a QStandardItemModel;
 * reload() refills that model from accounts() for the box's Choice, and keeps each account's RekID
 * as the item data of column 0. complete(), called on leaving the box or by Save, looks up the
 * typed code and shows the account as "code | name". rekId() reads the choice back only while the
 * text still matches that form exactly.
 */
#include "cash/CashBankPicker.h"
#include "core/PickBox.h"
#include "core/TextLimit.h"
#include "core/AppState.h"
#include "core/Db.h"
#include "core/Prompter.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>

namespace lumerak {

namespace {
constexpr int kColumns = 4;
const char *const kHeadings[kColumns] = {"Code#", "Name of Cash or Bank", "Account No", "Owner"};
} // namespace

CashBankPicker::CashBankPicker(QWidget *parent, Choice choice)
    : QComboBox(parent)
    , m_choice(choice)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    PickBox::typedStays(this); // the code typed is the code looked up
    TextLimit::fit(lineEdit(), TextLimit::pickCharacters);
    auto *model = new QStandardItemModel(0, kColumns, this);
    for (int c = 0; c < kColumns; ++c)
        model->setHeaderData(c, Qt::Horizontal, QString::fromLatin1(kHeadings[c]));
    setModel(model);
    auto *view = new QTableView(this);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->verticalHeader()->hide();
    view->horizontalHeader()->setStretchLastSection(true);
    view->setMinimumWidth(520);
    setView(view);
    setModelColumn(0);
    // Codes are typed in capitals.
    QLineEdit *e = lineEdit();
    // textEdited fires only on user edits, so the setText below does not fire it again; the cursor
    // is put back because setText moves it to the end.
    connect(e, &QLineEdit::textEdited, this, [e](const QString &t) {
        const QString upper = t.toUpper();
        if (upper != t) {
            const int pos = e->cursorPosition();
            e->setText(upper);
            e->setCursorPosition(pos);
        }
    });
    // A row picked from the list is shown as a chosen account at once.
    connect(this, QOverload<int>::of(&QComboBox::activated), this, [this](int row) {
        // A row of -1 comes with no pick and leaves the text as typed.
        if (row >= 0)
            setEditText(itemData(row).toString() + QStringLiteral(" | ") +
                        static_cast<QStandardItemModel *>(this->model())->item(row, 1)->text());
    });
}

QList<CashBankPicker::Account> CashBankPicker::accounts(Db &db, Choice choice)
{
    QList<Account> out;
    auto q = db.query(QStringLiteral("SELECT RekID, NamaBank, NoRek, NamaPemilik, Prepaid FROM QryDaftarKasBank "
                                     "ORDER BY RekID"));
    while (q.next()) {
        Account a{Db::toText(q.value(0)), Db::toText(q.value(1)), Db::toText(q.value(2)), Db::toText(q.value(3)),
                  Db::toBool(q.value(4))};
        // Choice All keeps every row; PrepaidOnly keeps rows with prepaid true; NonPrepaid
        // compares false with the flag, so it keeps only rows with prepaid false.
        if (choice == All || (choice == PrepaidOnly) == a.prepaid)
            out << a;
    }
    return out;
}

bool CashBankPicker::stored(Db &db, const QString &rekId)
{
    return !db.scalar(QStringLiteral("SELECT RekID FROM Bank WHERE RekID = ?"), {rekId}).isNull();
}

QString CashBankPicker::shownText(const Account &a) { return a.rekId + QStringLiteral(" | ") + a.namaBank; }

void CashBankPicker::reload(Db &db)
{
    const QList<Account> list = accounts(db, m_choice);
    auto *m = static_cast<QStandardItemModel *>(model());
    const QString text = currentText();
    // Signals are blocked while the model is emptied and refilled, so no index or text change is
    // reported for the rows passing through.
    blockSignals(true);
    m->removeRows(0, m->rowCount());
    for (const Account &a : list) {
        QList<QStandardItem *> row{new QStandardItem(a.rekId), new QStandardItem(a.namaBank), new QStandardItem(a.noRek),
                                   new QStandardItem(a.namaPemilik)};
        row.first()->setData(a.rekId, Qt::UserRole);
        m->appendRow(row);
    }
    // The text typed before the reload stays, but no row is chosen, so rekId() is empty until
    // complete() or showAccount() picks a row again.
    setCurrentIndex(-1);
    setEditText(text);
    blockSignals(false);
}

int CashBankPicker::accountCount() const { return count(); }

int CashBankPicker::rowOf(const QString &code) const
{
    // The account whose code is the one typed, else the one matching in any case.
    return PickBox::rowOfCode(this, code);
}

bool CashBankPicker::complete()
{
    // The message box shown below takes the focus, and focusOutEvent would call complete() again;
    // the flag makes that nested call do nothing.
    if (m_completing)
        return true;
    const QString text = currentText().trimmed();
    if (text.isEmpty()) {
        clearAccount();
        return true;
    }
    // A row already chosen whose text still matches needs no lookup.
    if (!rekId().isEmpty())
        return true;
    const int bar = text.indexOf(u'|');
    QList<int> several;
    // Only the part before a "|" is looked up, so a shown "code | name" text finds its own code
    // again.
    const int row = PickBox::rowOfCode(this, bar >= 0 ? text.left(bar) : text, &several);
    if (row < 0 && !several.isEmpty()) {
        // Accounts whose codes differ only in case: the list opens on them.
        PickBox::openOn(this, several);
        return false;
    }
    if (row < 0) {
        m_completing = true; // the box about to open takes the focus from this one
        // Clearing the index can change the edit text, so the typed text is put back after it.
        setCurrentIndex(-1);
        setEditText(text);
        Prompter::get().tell(AppState::instance().PesanTidakAda, AppState::instance().NamaAplikasi);
        m_completing = false;
        return false;
    }
    setCurrentIndex(row);
    setEditText(itemData(row).toString() + QStringLiteral(" | ") +
                static_cast<QStandardItemModel *>(model())->item(row, 1)->text());
    return true;
}

QString CashBankPicker::rekId() const
{
    const int row = currentIndex();
    if (row < 0)
        return QString();
    const QString code = itemData(row).toString();
    const QString shown = code + QStringLiteral(" | ") + static_cast<QStandardItemModel *>(model())->item(row, 1)->text();
    // For example, a row with code BCA1 and name "Bank X" shows "BCA1 | Bank X"; editing the text
    // to "BCA1 | Bank" makes this return empty even though the row is still current.
    return currentText().trimmed() == shown.trimmed() ? code : QString();
}

bool CashBankPicker::showAccount(const QString &rekId)
{
    const int row = rowOf(rekId);
    if (row < 0) {
        setCurrentIndex(-1);
        // An unknown RekID still shows, trimmed, but chooses nothing.
        setEditText(rekId.trimmed());
        return false;
    }
    setCurrentIndex(row);
    setEditText(itemData(row).toString() + QStringLiteral(" | ") +
                static_cast<QStandardItemModel *>(model())->item(row, 1)->text());
    return true;
}

void CashBankPicker::clearAccount()
{
    setCurrentIndex(-1);
    setEditText(QString());
}

void CashBankPicker::focusOutEvent(QFocusEvent *e)
{
    QComboBox::focusOutEvent(e);
    // Leaving for the box's own list is not leaving the box, nor is a message
    // box or another window taking the focus, nor the window closing.
    if (view()->isVisible())
        return;
    switch (e->reason()) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::MouseFocusReason:
    case Qt::ShortcutFocusReason:
        // Only focus moved by Tab, Backtab, mouse or shortcut runs the lookup; other reasons leave
        // the text as it is.
        complete();
        break;
    default:
        break;
    }
}

} // namespace lumerak
