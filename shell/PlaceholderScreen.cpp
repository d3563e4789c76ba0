/*
 * Stands in for a screen that has no factory: a centred label names the command, and an Exit
 * button closes the child form.
 */
#include "shell/PlaceholderScreen.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include "core/ChildForms.h"

namespace lumerak {

PlaceholderScreen::PlaceholderScreen(const ScreenContext &context, const QString &windowClass, QWidget *parent)
    : ChildScreen(context, parent)
{
    // For example, title "Vendor" with id "F01" gives "Vendor (F01) is not available in this
    // version yet."; an empty id shows the window class instead.
    m_text = context.title + QStringLiteral(" (") + (context.menuId.isEmpty() ? windowClass : context.menuId)
        + QStringLiteral(") is not available in this version yet.");
    auto *layout = new QVBoxLayout(this);
    auto *label = new QLabel(m_text, this);
    label->setObjectName(QStringLiteral("lblCommand"));
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label, 1);
    auto *close = new QPushButton(QStringLiteral("E&xit"), this);
    close->setObjectName(QStringLiteral("bttnClose"));
    layout->addWidget(close, 0, Qt::AlignCenter);
    connect(close, &QPushButton::clicked, this, [this] { CloseChildForm(this); });
}

} // namespace lumerak
