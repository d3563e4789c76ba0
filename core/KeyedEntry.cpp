#include "core/KeyedEntry.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>

namespace lumerak {

namespace {

// A part of a box made of parts (a list's own text box or drop-down, a date
// box's text), or a widget of another window (a dialog, a drop-down): the box
// itself stands for it.
bool partOfAnother(const QWidget *w, const QWidget *form)
{
    if (w->isWindow())
        return true;
    for (const QWidget *p = w->parentWidget(); p && p != form; p = p->parentWidget())
        if (p->isWindow() || qobject_cast<const QComboBox *>(p) || qobject_cast<const QAbstractSpinBox *>(p))
            return true;
    return false;
}

QString rowsOf(const QAbstractItemModel *model)
{
    QStringList cells;
    const int rows = model->rowCount();
    const int columns = model->columnCount();
    cells.reserve(rows * columns + 1);
    cells << QString::number(rows);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            cells << model->index(r, c).data(Qt::DisplayRole).toString();
    return cells.join(QLatin1Char('\t'));
}

} // namespace

KeyedEntry::KeyedEntry(QWidget *form, std::function<QList<QWidget *>()> notRecord)
    : QObject(form)
    , m_form(form)
    , m_notRecord(std::move(notRecord))
{
    setObjectName(QStringLiteral("keyedEntry"));
}

void KeyedEntry::start()
{
    // The command that opened the record may still fill it (a screen's own
    // New after the base's): the start is taken once it is done.
    m_settled = false;
    const quint64 run = ++m_run;
    QTimer::singleShot(0, this, [this, run] {
        if (run != m_run)
            return;
        m_start = formState();
        m_settled = true;
    });
}

bool KeyedEntry::keyed() const
{
    return m_settled && formState() != m_start;
}

void KeyedEntry::addOwnState(std::function<QString()> state)
{
    m_ownStates.append(std::move(state));
}

KeyedEntry *KeyedEntry::of(const QWidget *form)
{
    return form ? form->findChild<KeyedEntry *>(QStringLiteral("keyedEntry"), Qt::FindDirectChildrenOnly) : nullptr;
}

bool KeyedEntry::holdsKeyed(const QWidget *part)
{
    // The screen the part is in (a screen may place its toolbar in a frame of its own).
    for (const QWidget *w = part; w && !w->isWindow(); w = w->parentWidget())
        if (const KeyedEntry *k = of(w))
            return k->keyed();
    return false;
}

QStringList KeyedEntry::formState() const
{
    const QList<QWidget *> left = m_notRecord ? m_notRecord() : QList<QWidget *>();
    auto leftOut = [&left](const QWidget *w) {
        for (const QWidget *part : left)
            if (part && (part == w || part->isAncestorOf(w)))
                return true;
        return false;
    };
    QStringList out;
    for (const QWidget *w : m_form->findChildren<QWidget *>()) {
        if (partOfAnother(w, m_form) || leftOut(w))
            continue;
        if (auto *c = qobject_cast<const QComboBox *>(w))
            out << QStringLiteral("list:") + c->currentText();
        else if (auto *e = qobject_cast<const QLineEdit *>(w))
            out << QStringLiteral("box:") + e->text();
        else if (auto *s = qobject_cast<const QAbstractSpinBox *>(w))
            out << QStringLiteral("box:") + s->text();
        else if (auto *p = qobject_cast<const QPlainTextEdit *>(w))
            out << QStringLiteral("text:") + p->toPlainText();
        else if (auto *t = qobject_cast<const QTextEdit *>(w))
            out << QStringLiteral("text:") + t->toPlainText();
        else if (auto *b = qobject_cast<const QAbstractButton *>(w); b && b->isCheckable())
            out << QStringLiteral("tick:") + (b->isChecked() ? QLatin1Char('1') : QLatin1Char('0'));
        else if (auto *v = qobject_cast<const QAbstractItemView *>(w); v && v->model() && !qobject_cast<const QHeaderView *>(w))
            out << QStringLiteral("lines:") + rowsOf(v->model());
    }
    for (const auto &state : m_ownStates)
        out << QStringLiteral("own:") + state();
    return out;
}

} // namespace lumerak
