#include "core/ChildScreen.h"
#include "core/Db.h"
#include "core/Prompter.h"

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
    try {
        command();
    } catch (const DbError &e) {
        Prompter::get().tell(e.text(), Prompter::defaultTitle(), Prompter::Critical);
    }
}

} // namespace lumerak
