/*
 * Builds a row of eight command buttons plus extra buttons, emitting command() or extraCommand()
 * when one is clicked. Two states drive it: ShowButtons lays out the browsing state from the
 * user's rights and the window's commands, and Hidebuttons switches to the entry state with only
 * Save and Cancel. m_entry records the state so greyOut cannot grey a button during entry.
 * m_pictures keeps each command's icon, because a greyed button loses its icon and must get it
 * back later.
 */
#include "core/ScreenToolbar.h"
#include "core/ButtonPicture.h"
#include "core/AppPaths.h"

#include <QFile>
#include <QHBoxLayout>
#include <QIcon>
#include <QToolButton>

namespace lumerak {

ScreenToolbar::ScreenToolbar(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ScreenToolbar"));
    m_layout = new QHBoxLayout(this);
    m_layout->setContentsMargins(4, 2, 4, 2);
    m_layout->setSpacing(2);
    // Layout order puts Save in New's place and Cancel in Edit's place: in each
    // state only one of a pair is shown.
    m_buttons[New] = make(QStringLiteral("bttnAdd"), QStringLiteral("&New"), QStringLiteral("New"), QStringLiteral("add.bmp"));
    m_buttons[Save] = make(QStringLiteral("bttnOk"), QStringLiteral("&Save"), QStringLiteral("Save"), QStringLiteral("ok.bmp"));
    m_buttons[Edit] = make(QStringLiteral("bttnEdit"), QStringLiteral("&Edit"), QStringLiteral("Edit"), QStringLiteral("edit.bmp"));
    m_buttons[Cancel] = make(QStringLiteral("bttnCancel"), QStringLiteral("&Cancel"), QStringLiteral("Cancel"), QStringLiteral("cancel.bmp"));
    m_buttons[Delete] = make(QStringLiteral("bttnDelete"), QStringLiteral("&Delete"), QStringLiteral("Delete"), QStringLiteral("delete.bmp"));
    m_buttons[Find] = make(QStringLiteral("bttnFind"), QStringLiteral("&Find"), QStringLiteral("Find"), QStringLiteral("search.bmp"));
    m_buttons[Print] = make(QStringLiteral("bttnPrint"), QStringLiteral("&Print"), QStringLiteral("Print"), QStringLiteral("print.bmp"));
    m_buttons[Exit] = make(QStringLiteral("bttnClose"), QStringLiteral("E&xit"), QStringLiteral("Exit"), QStringLiteral("close.bmp"));
    m_layout->addStretch(1);
    // The icons are saved before any greying, since ShowButtons and Hidebuttons clear a greyed
    // button's icon and restore it from m_pictures.
    for (int c = New; c <= Cancel; ++c) {
        m_pictures[c] = m_buttons[c]->icon();
        const auto cmd = static_cast<Command>(c);
        connect(m_buttons[c], &QToolButton::clicked, this, [this, cmd] { emit command(cmd); });
    }
    // The toolbar starts with no user rights granted, so a button whose entry in ShowButtons'
    // second table is not fixed true stays disabled until the window applies its own rights.
    ShowButtons(Rights::none());
}

QToolButton *ScreenToolbar::make(const QString &objectName, const QString &caption, const QString &tip,
                                 const QString &iconFile)
{
    auto *b = new QToolButton(this);
    b->setObjectName(objectName);
    b->setText(caption);
    b->setToolTip(tip);
    const QIcon picture = buttonPicture(iconFile);
    if (!picture.isNull()) {
        b->setIcon(picture);
        b->setIconSize(QSize(32, 32));
    }
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setAutoRaise(true);
    m_layout->addWidget(b);
    return b;
}

void ScreenToolbar::colour(QToolButton *b, bool usable)
{
    // Black for a command that may be used, light grey (192,192,192) otherwise.
    b->setStyleSheet(usable ? QStringLiteral("QToolButton { color: black; }")
                            : QStringLiteral("QToolButton { color: rgb(192,192,192); }"));
}

void ScreenToolbar::ShowButtons(const Rights &rights, const Rights &commands)
{
    m_entry = false;
    // Both tables are indexed by the Command value, so their order must follow the Command enum.
    // The fixed entries (one true, the last two false) keep a button always usable or always
    // hidden outside entry, whatever the rights say.
    const bool has[8] = {commands.add, commands.edit, commands.hapus, commands.view, commands.print, true, false, false};
    const bool allowed[8] = {rights.add, rights.edit, rights.hapus, rights.view, rights.print, true, false, false};
    for (int c = New; c <= Cancel; ++c) {
        // A command marked unused stays hidden in every state, whatever the rights.
        if (m_unused[c]) {
            m_buttons[c]->hide();
            m_buttons[c]->setEnabled(false);
            continue;
        }
        const bool usable = has[c] && allowed[c];
        // A command the window offers stays visible even without the right, so it shows greyed
        // rather than vanishing.
        m_buttons[c]->setVisible(has[c]);
        m_buttons[c]->setEnabled(usable);
        m_buttons[c]->setIcon(usable ? m_pictures[c] : QIcon());
        colour(m_buttons[c], usable);
    }
    for (const Extra &e : m_extras) {
        const bool on = e.shownWhen ? e.shownWhen(rights) : true;
        const bool usable = on && (!e.usableWhen || e.usableWhen(rights));
        e.button->setVisible(on);
        e.button->setEnabled(usable);
        // An extra with no usableWhen keeps its picture when unusable; only its text colour
        // changes.
        if (e.usableWhen)
            e.button->setIcon(usable ? e.picture : QIcon());
        colour(e.button, usable);
    }
}

void ScreenToolbar::greyOut(Command c)
{
    // During entry, Save and Cancel must stay usable, so greying is ignored until ShowButtons ends
    // the entry state.
    if (m_entry)
        return;
    m_buttons[c]->setEnabled(false);
    m_buttons[c]->setIcon(QIcon());
    colour(m_buttons[c], false);
}

void ScreenToolbar::Hidebuttons()
{
    m_entry = true;
    for (int c = New; c <= Cancel; ++c) {
        // Entry shows only Save and Cancel, each unless marked unused, and restores their icons if
        // a greying had cleared them.
        const bool entry = (c == Save || c == Cancel) && !m_unused[c];
        m_buttons[c]->setVisible(entry);
        m_buttons[c]->setEnabled(entry);
        if (entry)
            m_buttons[c]->setIcon(m_pictures[c]);
        // Find keeps whatever text colour it had before entry began.
        if (c != Find)
            colour(m_buttons[c], entry);
    }
    for (const Extra &e : m_extras) {
        e.button->setVisible(false);
        e.button->setEnabled(false);
    }
}

void ScreenToolbar::setUnused(Command c)
{
    m_unused[c] = true;
    m_buttons[c]->hide();
    m_buttons[c]->setEnabled(false);
}

void ScreenToolbar::setPicture(Command c, const QString &iconFile)
{
    // The new picture is stored for later restores, so a greyed button takes it when the rights
    // next allow it.
    m_pictures[c] = buttonPicture(iconFile);
    m_buttons[c]->setIconSize(QSize(32, 32));
    // Shown as the rights left it: a greyed command keeps no picture.
    if (!m_buttons[c]->icon().isNull())
        m_buttons[c]->setIcon(m_pictures[c]);
}

QToolButton *ScreenToolbar::addExtra(const QString &objectName, const QString &caption, const QString &iconFile,
                                     std::function<bool(const Rights &)> shownWhen,
                                     std::function<bool(const Rights &)> usableWhen)
{
    QToolButton *b = make(objectName, caption, caption, iconFile);
    // Keep the stretch last.
    m_layout->removeWidget(b);
    // make() appended the button after the stretch, so it is reinserted just before it, after
    // every earlier button.
    m_layout->insertWidget(m_layout->count() - 1, b);
    m_extras.append({b, std::move(shownWhen), std::move(usableWhen), b->icon()});
    connect(b, &QToolButton::clicked, this, [this, objectName] { emit extraCommand(objectName); });
    // An extra stays hidden until the next ShowButtons decides from its shownWhen.
    b->setVisible(false);
    return b;
}

} // namespace lumerak
