#include "documents/LookUpBox.h"
#include "core/PickBox.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace lumerak::LookUpBox {

namespace {

// Enter in the box and leaving it: the typed code chooses its entry.
class TypedCodes : public QObject {
public:
    TypedCodes(QComboBox *box, std::function<void(int)> picked)
        : QObject(box)
        , m_box(box)
        , m_picked(std::move(picked))
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !m_box->view()->isVisible()) {
                // Chosen here, the combo's own Enter finds the entry's text and
                // takes it as a pick from the list.
                choose(m_box);
            }
        } else if (event->type() == QEvent::FocusOut) {
            const auto why = static_cast<QFocusEvent *>(event)->reason();
            if (why != Qt::PopupFocusReason)
                choose(m_box, m_picked);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QComboBox *m_box;
    std::function<void(int)> m_picked;
};

} // namespace

QString shown(const QString &code, const QString &name)
{
    const QString c = code.trimmed();
    if (c.isEmpty())
        return QString();
    return name.trimmed().isEmpty() ? c : c + QStringLiteral(" | ") + name;
}

QString codeOf(const QString &text)
{
    return text.section(QLatin1Char('|'), 0, 0).trimmed();
}

bool choose(QComboBox *box, const std::function<void(int)> &picked)
{
    const QString text = box->currentText();
    const int row = PickBox::rowOfCode(box, codeOf(text));
    if (row < 0)
        return false;
    if (box->itemText(row) != text || box->currentIndex() != row) {
        box->setCurrentIndex(row);
        box->setEditText(box->itemText(row));
    }
    if (picked)
        picked(row);
    return true;
}

void takeTypedCodes(QComboBox *box, std::function<void(int)> picked)
{
    if (!box->isEditable())
        return;
    // What is typed stays the code typed until it chooses its entry here.
    PickBox::typedStays(box);
    // The combo holds the focus and hands its keys to its line itself.
    box->installEventFilter(new TypedCodes(box, std::move(picked)));
}

} // namespace lumerak::LookUpBox
