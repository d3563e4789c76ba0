#include "core/GuardedApplication.h"
#include "core/AppState.h"
#include "core/Db.h"
#include "core/Prompter.h"
#include "core/UnitOfWork.h"

namespace lumerak {

void tellException(std::exception_ptr e)
{
    QString text;
    try {
        std::rethrow_exception(e);
    } catch (const UnitAborted &) {
        return; // the unit told the user why it was given up
    } catch (const DbError &d) {
        if (d.told())
            return; // shown already in its lost-connection box
        text = d.text();
    } catch (const std::exception &x) {
        text = QString::fromLocal8Bit(x.what());
    } catch (...) {
    }
    if (text.trimmed().isEmpty())
        text = QStringLiteral("Unexpected error");
    const QString title = AppState::instance().NamaAplikasi.isEmpty() ? Prompter::defaultTitle()
                                                                       : AppState::instance().NamaAplikasi;
    try {
        Prompter::get().tell(text, title, Prompter::Critical);
    } catch (...) {
        // A box that cannot be shown must not end the program either.
    }
}

GuardedApplication::GuardedApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
}

bool GuardedApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        tellException(std::current_exception());
        return false;
    }
}

} // namespace lumerak
