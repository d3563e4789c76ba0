#include "documents/LookupList.h"
#include "core/Db.h"
#include "core/PickBox.h"
#include "core/Prompter.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

namespace lumerak {

LookupList::LookupList(int columns, Page page, QObject *parent)
    : QAbstractTableModel(parent)
    , m_columns(columns)
    , m_page(std::move(page))
{
}

void LookupList::attach(QComboBox *combo)
{
    m_combo = combo;
    // The combo's completer reads a page as it takes the list: nothing is read yet.
    m_reading = true;
    combo->setModel(this);
    m_reading = false;
    // The box holds the code typed. A row's text is no code (an item's row
    // begins with its name, a partner box shows the name), so the box
    // completes nothing from the rows, and the combo never takes the row whose
    // text equals the box's as the box is left or Enter is pressed: a row is
    // chosen (activated) only from the open list.
    PickBox::typedStays(combo);
    QObject::disconnect(combo->lineEdit(), &QLineEdit::editingFinished, combo, nullptr);
    QObject::disconnect(combo->lineEdit(), &QLineEdit::returnPressed, combo, nullptr);
    // Connected after the combo's own handlers: a combo whose list empties
    // clears its text, and one whose empty list gets rows picks the first and
    // shows it. The typed text, its cursor and "no row chosen" come back at once.
    const auto keep = [this] {
        if (!m_combo || !m_combo->isEditable() || m_kept.on)
            return;
        QLineEdit *e = m_combo->lineEdit();
        m_kept = {true, e->text(), e->cursorPosition(), e->selectionStart(), int(e->selectedText().size()),
                  m_combo->currentIndex()};
    };
    const auto restore = [this] {
        if (!m_kept.on || !m_combo)
            return;
        const Kept k = m_kept;
        m_kept.on = false;
        QLineEdit *e = m_combo->lineEdit();
        if (e->text() == k.text && (k.index >= 0 || m_combo->currentIndex() < 0))
            return;
        m_combo->setCurrentIndex(-1);
        m_combo->setEditText(k.text);
        if (k.selectionStart >= 0)
            e->setSelection(k.selectionStart, k.selectionLength);
        else
            e->setCursorPosition(k.cursor);
    };
    connect(this, &QAbstractItemModel::rowsAboutToBeInserted, combo, keep);
    connect(this, &QAbstractItemModel::rowsInserted, combo, restore);
    connect(this, &QAbstractItemModel::rowsAboutToBeRemoved, combo, keep);
    connect(this, &QAbstractItemModel::rowsRemoved, combo, restore);
    combo->installEventFilter(this);
    // What the user types narrows the list (after the box's own handling of the
    // keystroke, such as the item box's capitals).
    connect(combo->lineEdit(), &QLineEdit::textEdited, this, [this] {
        if (m_combo)
            setPrefix(m_combo->lineEdit()->text());
    });
    // A box emptied (a new line, a new document) lists everything again, read when wanted.
    // (Not while rows come and go: the combo empties its text then, and it comes back.)
    connect(combo->lineEdit(), &QLineEdit::textChanged, this, [this](const QString &text) {
        if (!m_changing && text.trimmed().isEmpty())
            setPrefix(QString());
    });
}

void LookupList::clearRows()
{
    if (m_rows.isEmpty()) {
        m_read = 0;
        return;
    }
    m_changing = true;
    beginRemoveRows(QModelIndex(), 0, int(m_rows.size()) - 1);
    m_rows.clear();
    m_read = 0;
    endRemoveRows();
    m_changing = false;
}

void LookupList::setPrefix(const QString &prefix)
{
    const QString p = prefix.trimmed();
    if (p == m_prefix)
        return; // the same rows (read, or to be read when wanted)
    m_prefix = p;
    reload();
}

void LookupList::reload()
{
    clearRows();
    m_more = true;
    if (!m_prefix.isEmpty())
        readPage();
}

void LookupList::ensureRead()
{
    if (m_read == 0 && m_more && !m_reading)
        readPage();
}

bool LookupList::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_combo)
        return false;
    if (event->type() == QEvent::MouseButtonPress) {
        ensureRead();
    } else if (event->type() == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(event);
        // Down opens the list; the combo would take its first row into the box.
        if (k->key() == Qt::Key_Down && !(k->modifiers() & Qt::ControlModifier)) {
            ensureRead();
            m_combo->showPopup();
            return true;
        }
        // A key that types text leaves the reading to the typing (the list narrowed).
        if (k->text().trimmed().isEmpty())
            ensureRead();
    }
    return false;
}

void LookupList::append(const LookupRow &row)
{
    const int at = int(m_rows.size());
    m_changing = true;
    beginInsertRows(QModelIndex(), at, at);
    m_rows.append(row);
    endInsertRows();
    m_changing = false;
}

QString LookupList::codeAt(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows.at(row).code : QString();
}

int LookupList::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int LookupList::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_columns;
}

QVariant LookupList::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const LookupRow &r = m_rows.at(index.row());
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return index.column() < r.cells.size() ? r.cells.at(index.column()) : QString();
    if (role == Qt::UserRole)
        return r.code;
    return {};
}

bool LookupList::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && m_more && !m_reading;
}

void LookupList::fetchMore(const QModelIndex &parent)
{
    if (canFetchMore(parent))
        readPage();
}

bool LookupList::removeRows(int row, int count, const QModelIndex &parent)
{
    // The combo's clear(): the list starts again, read when wanted.
    if (parent.isValid() || row != 0 || count != m_rows.size())
        return false;
    clearRows();
    m_more = true;
    return true;
}

void LookupList::readPage()
{
    m_reading = true;
    QList<LookupRow> rows;
    try {
        // One row more than a page tells whether another page follows.
        rows = m_page(m_prefix, m_read, kPageRows + 1);
    } catch (const DbError &e) {
        m_reading = false;
        m_more = false;
        const QString text = e.text();
        QTimer::singleShot(0, this, [text] { Prompter::get().tell(text, Prompter::defaultTitle(), Prompter::Critical); });
        return;
    }
    m_more = rows.size() > kPageRows;
    if (m_more)
        rows.resize(kPageRows);
    if (!rows.isEmpty()) {
        m_changing = true;
        beginInsertRows(QModelIndex(), m_read, m_read + int(rows.size()) - 1);
        for (int k = 0; k < rows.size(); ++k)
            m_rows.insert(m_read + k, rows.at(k));
        m_read += int(rows.size());
        endInsertRows();
        m_changing = false;
    }
    m_reading = false;
}

} // namespace lumerak
