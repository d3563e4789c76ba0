#include "core/ChildScreen.h"
#include "core/DatePattern.h"
#include "core/GuardedApplication.h"
#include "core/AppState.h"
#include "core/ChildForms.h"
#include "core/Db.h"
#include "core/ParameterLoader.h"
#include "core/Prompter.h"
#include "core/TextLimit.h"

#include <QEvent>
#include <QPushButton>

#include <QTimer>

namespace lumerak {

ChildScreen::ChildScreen(const ScreenContext &context, QWidget *parent)
    : QWidget(parent)
    , m_db(context.db)
    , m_rights(context.rights)
    , m_menuId(context.menuId)
    , m_title(context.title)
{
    setWindowTitle(Prompter::defaultTitle());
}

void ChildScreen::setRights(const Rights &rights)
{
    m_rights = rights;
    rightsChanged();
}

void ChildScreen::guarded(const std::function<void()> &command)
{
    // Whatever the command throws is told, and the window stays as the
    // command left it: no exception of a command ends the program.
    try {
        command();
    } catch (...) {
        tellException(std::current_exception());
    }
}

void ChildScreen::failedToLoad(const QString &reason)
{
    Prompter::get().tell(ParameterLoader::connectionErrorText(reason),
                         AppState::instance().NamaAplikasi, Prompter::Critical);
    QTimer::singleShot(0, this, [this] { CloseChildForm(this); });
}

void ChildScreen::failedToLoad(const QString &reason, const QString &firstLine)
{
    if (firstLine.isEmpty()) {
        failedToLoad(reason);
        return;
    }
    Prompter::get().tell(firstLine + QLatin1Char('\n') + reason, AppState::instance().NamaAplikasi, Prompter::Critical);
    QTimer::singleShot(0, this, [this] { CloseChildForm(this); });
}

void ChildScreen::failedToLoad(const DbError &e, const QString &firstLine)
{
    if (!e.told()) {
        failedToLoad(e.text(), firstLine);
        return;
    }
    QTimer::singleShot(0, this, [this] { CloseChildForm(this); });
}

void ChildScreen::pressedByEnter(QWidget *form)
{
    // Enter on a command button that has the focus presses it, as the space
    // bar does (outside a dialog Qt leaves Enter to the button's parent). A
    // dialog's buttons keep the dialog's own rule.
    for (QPushButton *b : form->findChildren<QPushButton *>())
        if (b->window() == form->window())
            b->setAutoDefault(true);
}

bool ChildScreen::event(QEvent *e)
{
    const bool handled = QWidget::event(e);
    if (e->type() == QEvent::Show) {
        TextLimit::keepAllWhole(this);
        DatePattern::applyToBoxes(this, AppState::instance().FormatTanggal);
        pressedByEnter(this);
    }
    return handled;
}

} // namespace lumerak
