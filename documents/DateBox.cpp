/*
 * Builds the calendar-popup date box, named objectName; with an empty FormatTanggal it keeps
 * QDateEdit's default display format.
 */
#include "documents/DateBox.h"
#include "core/AppState.h"
#include "core/DatePattern.h"

#include <QDateEdit>

namespace lumerak {

QDateEdit *userDateBox(QWidget *parent, const char *objectName)
{
    auto *d = new QDateEdit(parent);
    d->setObjectName(QLatin1String(objectName));
    d->setCalendarPopup(true);
    const QString pattern = AppState::instance().FormatTanggal;
    if (!pattern.isEmpty())
        d->setDisplayFormat(DatePattern::toQtFormat(pattern));
    return d;
}

} // namespace lumerak
