// PlaceholderScreen: the window of a menu command whose screen is not in the
// program yet. It names the command so the user knows what was chosen.
#pragma once

#include "core/ChildScreen.h"

namespace lumerak {

class PlaceholderScreen : public ChildScreen {
    Q_OBJECT
public:
    PlaceholderScreen(const ScreenContext &context, const QString &windowClass, QWidget *parent = nullptr);
    QString text() const { return m_text; }

private:
    QString m_text;
};

} // namespace lumerak
