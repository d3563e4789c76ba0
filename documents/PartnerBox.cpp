/*
 * Builds and drives an editable four-column partner combo whose list is a plain item model filled
 * whole or, once setPages is called, a LookupList read page by page. The event filter turns
 * leaving the box and Enter into look-ups and F2 and Down into opening the list, and activated
 * rows go to onPicked. fill, setPages and append each leave no row current and set the edit text
 * afterwards, so changing the rows never replaces what the box shows.
 */
#include "documents/PartnerBox.h"
#include "core/PickBox.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>

namespace lumerak {

QComboBox *PartnerBox::make(QWidget *parent, const QString &objectName)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(objectName);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    // Columns are 0 phone, 1 name, 2 code and 3 address; codeAt reads column 2 when no paged list
    // is set.
    c->setModel(new QStandardItemModel(0, 4, c));
    auto *view = new QTableView(c);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->horizontalHeader()->hide();
    view->verticalHeader()->hide();
    c->setView(view);
    c->setModelColumn(1);
    return c;
}

PartnerBox::PartnerBox(QComboBox *combo, QObject *parent)
    : QObject(parent)
    , m_combo(combo)
{
    m_combo->installEventFilter(this);
    // Keys reach the line edit while typing, so both are filtered; leaving the box is acted on
    // only for the combo itself.
    m_combo->lineEdit()->installEventFilter(this);
    connect(m_combo, qOverload<int>(&QComboBox::activated), this, [this](int row) {
        if (onPicked)
            onPicked(row);
    });
}

void PartnerBox::fill(const QList<Row> &rows)
{
    const QString text = m_combo->currentText();
    auto *model = static_cast<QStandardItemModel *>(m_combo->model());
    model->removeRows(0, model->rowCount());
    for (const Row &r : rows)
        model->appendRow({new QStandardItem(r.phone), new QStandardItem(r.name), new QStandardItem(r.code),
                          new QStandardItem(r.address)});
    // With no row current, the saved text goes back, so the box keeps what was typed while its
    // rows change.
    m_combo->setCurrentIndex(-1);
    m_combo->setEditText(text);
}

void PartnerBox::setPages(const Pages &pages)
{
    m_pages = pages;
    if (m_list) {
        // setPrefix skips an unchanged prefix, so reload still makes the list restart from its
        // first row, read when wanted.
        m_list->setPrefix(QString());
        m_list->reload();
        return;
    }
    m_list = new LookupList(4, [this](const QString &prefix, int offset, int limit) {
        QList<LookupRow> rows;
        // m_pages is read at each page, so a later setPages takes effect without a new list.
        if (!m_pages)
            return rows;
        for (const Row &r : m_pages(prefix, offset, limit))
            rows.append({{r.phone, r.name, r.code, r.address}, r.code});
        return rows;
    }, this);
    const QString text = m_combo->currentText();
    // The shown column is saved before attach sets the model and set again after it.
    const int column = m_combo->modelColumn();
    m_list->attach(m_combo);
    m_combo->setModelColumn(column);
    m_combo->setCurrentIndex(-1);
    m_combo->setEditText(text);
}

void PartnerBox::append(const Row &r)
{
    if (m_list) {
        m_list->append({{r.phone, r.name, r.code, r.address}, r.code});
        m_combo->setCurrentIndex(-1);
        m_combo->setEditText(r.code);
        return;
    }
    auto *model = static_cast<QStandardItemModel *>(m_combo->model());
    model->appendRow({new QStandardItem(r.phone), new QStandardItem(r.name), new QStandardItem(r.code),
                      new QStandardItem(r.address)});
    m_combo->setCurrentIndex(-1);
    m_combo->setEditText(r.code);
}

QString PartnerBox::codeAt(int row) const
{
    if (m_list)
        return m_list->codeAt(row);
    return m_combo->model()->index(row, 2).data().toString();
}

void PartnerBox::openOn(const QStringList &codes)
{
    if (codes.isEmpty() || m_combo->view()->isVisible())
        return;
    auto held = [this, &codes] {
        QList<int> rows;
        for (int i = 0; i < m_combo->count(); ++i)
            if (codes.contains(codeAt(i)))
                rows << i;
        return rows;
    };
    if (m_list) {
        m_list->setPrefix(m_combo->currentText());
        m_list->ensureRead();
        // Pages are fetched until every given code's row is held or no page follows.
        while (held().size() < codes.size() && m_list->canFetchMore(QModelIndex()))
            m_list->fetchMore(QModelIndex());
    }
    PickBox::openOn(m_combo, held());
}

bool PartnerBox::eventFilter(QObject *watched, QEvent *event)
{
    const auto *k = event->type() == QEvent::KeyPress ? static_cast<QKeyEvent *>(event) : nullptr;
    const bool enter = k && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter);
    // Losing focus, unless the popup took it, runs the look-up; returning false lets the combo
    // handle the event too.
    if (event->type() == QEvent::FocusOut && watched == m_combo) {
        // The list opening takes the focus for itself: the box is not left.
        if (static_cast<QFocusEvent *>(event)->reason() == Qt::PopupFocusReason)
            return false;
        if (onLookUp)
            onLookUp();
        return false;
    }
    // Enter is consumed only while keying() returns true; otherwise the combo sees it.
    if (enter && keying && keying()) {
        if (onLookUp)
            onLookUp();
        return true;
    }
    if (k && k->key() == Qt::Key_F2) {
        if (onReload)
            onReload();
        if (m_list)
            m_list->ensureRead();
        m_combo->showPopup();
        return true;
    }
    // Down without Alt opens the list instead of being passed to the combo.
    if (k && k->key() == Qt::Key_Down && !(k->modifiers() & Qt::AltModifier)) {
        if (m_list)
            m_list->ensureRead();
        m_combo->showPopup();
        return true;
    }
    return false;
}

} // namespace lumerak
