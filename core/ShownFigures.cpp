#include "core/ShownFigures.h"
#include "core/AppState.h"

#include <QLineEdit>

namespace lumerak {

void ShownFigures::remember(QLineEdit *box)
{
    if (!m_edited.contains(box)) {
        // The box is a child of the window that owns this object, so it
        // never outlives it while the user can still type in it.
        QObject::connect(box, &QLineEdit::textEdited, box, [this, box] { m_edited.insert(box, true); });
    }
    m_edited.insert(box, false);
}

void ShownFigures::remember(std::initializer_list<QLineEdit *> boxes)
{
    for (QLineEdit *box : boxes)
        remember(box);
}

bool ShownFigures::untouched(const QLineEdit *box) const
{
    const auto it = m_edited.constFind(box);
    return it != m_edited.constEnd() && !*it;
}

void ShownFigures::follow(QLineEdit *box, const QString &stored)
{
    if (!untouched(box))
        return;
    box->setText(stored);
    box->setModified(false);
    remember(box);
}

bool ShownFigures::followAfterRefusal(const QString &periode, const std::function<void()> &reread)
{
    if (!periodMoved(periode))
        return false;
    if (reread)
        reread();
    return true;
}

bool ShownFigures::periodMoved(const QString &periode)
{
    return AppState::instance().PeriodeAktif.trimmed() != periode.trimmed();
}

} // namespace lumerak
