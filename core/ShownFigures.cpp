#include "core/ShownFigures.h"
#include "core/AppState.h"

#include <QLineEdit>

namespace lumerak {

void ShownFigures::remember(QLineEdit *box)
{
    m_shown.insert(box, box->text());
}

bool ShownFigures::untouched(QLineEdit *box) const
{
    const auto it = m_shown.constFind(box);
    return it != m_shown.constEnd() && *it == box->text();
}

void ShownFigures::follow(QLineEdit *box, const QString &stored)
{
    if (!untouched(box))
        return;
    box->setText(stored);
    remember(box);
}

bool ShownFigures::periodMoved(const QString &periode)
{
    return AppState::instance().PeriodeAktif.trimmed() != periode.trimmed();
}

} // namespace lumerak
