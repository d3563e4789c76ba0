#include "core/PickBox.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QTableView>

namespace lumerak::PickBox {

namespace {

void hideRow(QAbstractItemView *view, int row, bool hide)
{
    if (auto *list = qobject_cast<QListView *>(view))
        list->setRowHidden(row, hide);
    else if (auto *table = qobject_cast<QTableView *>(view))
        table->setRowHidden(row, hide);
}

// The rows a narrowed list hid come back when the list closes.
class RowsBack : public QObject {
public:
    RowsBack(QComboBox *box)
        : QObject(box)
        , m_box(box)
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Hide && watched == m_box->view())
            for (int i = 0; i < m_box->count(); ++i)
                hideRow(m_box->view(), i, false);
        return QObject::eventFilter(watched, event);
    }

private:
    QComboBox *m_box;
};

QStringList codesOf(const QComboBox *box)
{
    QStringList codes;
    codes.reserve(box->count());
    for (int i = 0; i < box->count(); ++i)
        codes << codeOfRow(box, i);
    return codes;
}

// The rows a source put in the box, until the window fills the list itself.
const char *const kSourceRows = "lumerakSourceRows";

// A box holding no rows of the window's own takes its source's rows for
// the typed code; the text typed stays.
void askSource(QComboBox *box, const Source &source, const QString &code)
{
    if (!source || code.trimmed().isEmpty())
        return;
    if (box->count() > 0 && box->property(kSourceRows).toStringList() != codesOf(box))
        return;
    const QString text = box->currentText();
    source(box, code.trimmed());
    box->setProperty(kSourceRows, codesOf(box));
    if (box->currentText() != text)
        box->setEditText(text);
}

// The typed code looked up and its row shown; rows matching only in case
// open the list on them when `open`.
Typed settleBox(QComboBox *box, const std::function<void(int)> &picked, const Take &take, bool open,
                const Source &source = {})
{
    const QString text = box->currentText();
    if (text.trimmed().isEmpty())
        return Typed::Empty;
    const QString code = text.section(QLatin1Char('|'), 0, 0);
    askSource(box, source, code);
    QList<int> several;
    const int row = rowOfCode(box, code, &several);
    if (row >= 0) {
        take(box, row);
        if (picked)
            picked(row);
        return Typed::Found;
    }
    if (several.isEmpty())
        return Typed::Unknown;
    if (open)
        openOn(box, several);
    return Typed::Several;
}

// Enter in the box and leaving it settle its typed code.
class TypedCodes : public QObject {
public:
    TypedCodes(QComboBox *box, std::function<void(int)> picked, Take take, Source source)
        : QObject(box)
        , m_box(box)
        , m_picked(std::move(picked))
        , m_take(std::move(take))
        , m_source(std::move(source))
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !m_box->view()->isVisible()) {
                // Settled here, the combo's own Enter finds the entry's text and
                // takes it as a pick from the list.
                if (settleBox(m_box, {}, m_take, true, m_source) == Typed::Several)
                    return true;
            }
        } else if (event->type() == QEvent::FocusOut) {
            const auto why = static_cast<QFocusEvent *>(event)->reason();
            // The list opening takes the focus for itself; another window
            // coming to the front leaves several rows for the user's return.
            if (why != Qt::PopupFocusReason)
                settleBox(m_box, m_picked, m_take, why != Qt::ActiveWindowFocusReason, m_source);
        }
        return QObject::eventFilter(watched, event);
    }

public:
    // As the box is left: the row found taken, and handed on when that
    // changed the box (a box left before has handed its row on already).
    Typed settleNow()
    {
        const QString text = m_box->currentText();
        const int index = m_box->currentIndex();
        return settleBox(
            m_box,
            [this, text, index](int row) {
                if (m_picked && (m_box->currentText() != text || m_box->currentIndex() != index))
                    m_picked(row);
            },
            m_take, true, m_source);
    }

private:
    QComboBox *m_box;
    std::function<void(int)> m_picked;
    Take m_take;
    Source m_source;
};

} // namespace

void typedStays(QComboBox *box)
{
    // The combo's own completer, made with its line edit, completes the text
    // inline from the first row that begins with it, in any case.
    if (box && box->isEditable())
        box->setCompleter(nullptr);
}

int indexOfCode(const QStringList &codes, const QString &typed, QList<int> *several)
{
    const QString wanted = typed.trimmed();
    if (several)
        several->clear();
    if (wanted.isEmpty())
        return -1;
    QList<int> anyCase;
    for (int i = 0; i < codes.size(); ++i) {
        const QString own = codes.at(i).trimmed();
        if (own == wanted)
            return i;
        if (own.compare(wanted, Qt::CaseInsensitive) == 0)
            anyCase << i;
    }
    if (anyCase.size() == 1)
        return anyCase.first();
    if (several)
        *several = anyCase;
    return -1;
}

QString codeOfRow(const QComboBox *box, int row)
{
    const QVariant data = box->itemData(row);
    return data.isValid() && !data.toString().trimmed().isEmpty()
               ? data.toString().trimmed()
               : box->itemText(row).section(QLatin1Char('|'), 0, 0).trimmed();
}

int rowOfCode(const QComboBox *box, const QString &code, QList<int> *several)
{
    return indexOfCode(codesOf(box), code, several);
}

void openOn(QComboBox *box, const QList<int> &rows)
{
    if (rows.isEmpty() || box->view()->isVisible())
        return;
    QAbstractItemView *view = box->view();
    if (!view->property("lumerakRowsBack").toBool()) {
        view->installEventFilter(new RowsBack(box));
        view->setProperty("lumerakRowsBack", true);
    }
    const QString typed = box->currentText();
    for (int i = 0; i < box->count(); ++i)
        hideRow(view, i, !rows.contains(i));
    box->showPopup();
    view->setCurrentIndex(box->model()->index(rows.first(), box->modelColumn(), box->rootModelIndex()));
    // Opening the list takes nothing: the box keeps the text typed.
    if (box->isEditable() && box->currentText() != typed)
        box->setEditText(typed);
}

void showRow(QComboBox *box, int row)
{
    if (box->currentIndex() != row)
        box->setCurrentIndex(row);
    if (box->currentText() != box->itemText(row))
        box->setEditText(box->itemText(row));
}

Typed settle(QComboBox *box, const std::function<void(int)> &picked, const Take &take)
{
    return settleBox(box, picked, take, true);
}

bool settleAll(QWidget *window)
{
    for (QComboBox *box : window->findChildren<QComboBox *>()) {
        // A box the user cannot key into now (another page, another kind of
        // report, a locked field) holds nothing typed to settle.
        if (!box->isEnabled() || !box->isVisibleTo(window))
            continue;
        for (QObject *child : box->children())
            if (auto *typed = dynamic_cast<TypedCodes *>(child); typed && typed->settleNow() == Typed::Several)
                return false;
    }
    return true;
}

void takesTypedCodes(QComboBox *box, std::function<void(int)> picked, Take take)
{
    takesTypedCodes(box, std::move(picked), std::move(take), {});
}

void takesTypedCodes(QComboBox *box, std::function<void(int)> picked, Take take, Source source)
{
    if (!box->isEditable())
        return;
    // What is typed stays the code typed until it is settled here.
    typedStays(box);
    // The combo holds the focus and hands its keys to its line itself.
    box->installEventFilter(new TypedCodes(box, std::move(picked), std::move(take), std::move(source)));
}

} // namespace lumerak::PickBox
