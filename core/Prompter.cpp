/*
 * Every question and notice goes through ask() on one process-wide prompter held in current();
 * install() swaps it, and tell() and confirm() fill in the buttons and default title.
 * MessageBoxPrompter shows a modal AskingBox parented to the active window. When that window holds
 * the child-form area, the box first lets QMessageBox place it, then re-centres itself over the
 * active child window and stays inside that screen's free room.
 */
#include "Prompter.h"
#include "ChildForms.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>

namespace lumerak {

namespace {

// A box the main window shows comes up over the child window in use, the
// window that asked (or whose command told), not in the middle of the main
// window over another child window; inside the screen's free room.
class AskingBox : public QMessageBox {
public:
    explicit AskingBox(QWidget *parent) : QMessageBox(parent)
    {
        QMdiArea *area = childFormArea();
        // Only a box parented to the window that owns the child-form area looks for a child
        // window; the QPointer lets a child closed before the box shows be ignored.
        if (parent && area && area->window() == parent)
            if (QMdiSubWindow *sub = area->activeSubWindow(); sub && sub->isVisible())
                m_over = sub;
    }

protected:
    void showEvent(QShowEvent *event) override
    {
        QMessageBox::showEvent(event); // sized, and placed over its parent
        // Spontaneous show events come from the window system, for example on restore, so only the
        // program's own show moves the box.
        if (event->spontaneous() || !m_over || !m_over->isVisible())
            return;
        QRect frame = frameGeometry();
        frame.moveCenter(m_over->mapToGlobal(m_over->rect().center()));
        if (QScreen *screen = m_over->screen()) {
            const QRect room = screen->availableGeometry();
            // The upper bound is the last left edge that keeps the box on screen, but never less
            // than the room's left edge. For example, with room 0..1919 and a box 400 wide, a left
            // of 1700 becomes 1520; a box 2000 wide gets qMax(0, -80), so its left is pinned at 0.
            frame.moveLeft(qBound(room.left(), frame.left(), qMax(room.left(), room.right() - frame.width() + 1)));
            frame.moveTop(qBound(room.top(), frame.top(), qMax(room.top(), room.bottom() - frame.height() + 1)));
        }
        move(frame.topLeft());
    }

private:
    QPointer<QMdiSubWindow> m_over;
};

std::shared_ptr<Prompter> &current()
{
    static std::shared_ptr<Prompter> p = std::make_shared<MessageBoxPrompter>();
    return p;
}
} // namespace

QString Prompter::defaultTitle() { return QStringLiteral("Lumerak Accounting"); }

Prompter &Prompter::get() { return *current(); }

std::shared_ptr<Prompter> Prompter::install(std::shared_ptr<Prompter> p)
{
    auto previous = current();
    // Installing null restores a fresh MessageBoxPrompter, and the previous one is handed back so
    // tests can put it back.
    current() = p ? std::move(p) : std::make_shared<MessageBoxPrompter>();
    return previous;
}

void Prompter::tell(const QString &text, const QString &title, Icon icon)
{
    ask(Ok, icon, title.isEmpty() ? defaultTitle() : title, text);
}

bool Prompter::confirm(const QString &text, const QString &title, Icon icon)
{
    return ask(YesNo, icon, title.isEmpty() ? defaultTitle() : title, text) == AnswerYes;
}

Prompter::Answer MessageBoxPrompter::ask(Buttons buttons, Icon icon, const QString &title, const QString &text)
{
    // activeWindow() may be null, and then the box has no parent and no child window to centre
    // over.
    AskingBox box(QApplication::activeWindow());
    box.setWindowTitle(title.isEmpty() ? defaultTitle() : title);
    box.setText(text);
    switch (icon) {
    case Information: box.setIcon(QMessageBox::Information); break;
    case Warning: box.setIcon(QMessageBox::Warning); break;
    case Critical: box.setIcon(QMessageBox::Critical); break;
    case Question: box.setIcon(QMessageBox::Question); break;
    case NoIcon: break;
    }
    switch (buttons) {
    case Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case YesNoCancel: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel); break;
    case AbortRetryIgnore:
        box.setStandardButtons(QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore);
        break;
    case RetryCancel: box.setStandardButtons(QMessageBox::Retry | QMessageBox::Cancel); break;
    case RetryQuit: {
        box.setStandardButtons(QMessageBox::Retry);
        // Quit ends the program: the box's Escape answers it.
        QPushButton *quit = box.addButton(QObject::tr("&Quit"), QMessageBox::RejectRole);
        box.setEscapeButton(quit);
        // With a custom RejectRole button, exec()'s result does not name the choice, so the
        // clicked button decides: anything but Retry, Escape included, answers Quit.
        box.exec();
        return box.clickedButton() == box.button(QMessageBox::Retry) ? AnswerRetry : AnswerQuit;
    }
    }
    switch (box.exec()) {
    case QMessageBox::Ok: return AnswerOk;
    case QMessageBox::Yes: return AnswerYes;
    case QMessageBox::No: return AnswerNo;
    case QMessageBox::Abort: return AnswerAbort;
    case QMessageBox::Retry: return AnswerRetry;
    case QMessageBox::Ignore: return AnswerIgnore;
    // Any other result, such as Cancel or a close by Escape, counts as Abort for the
    // Abort/Retry/Ignore box and as Cancel for every other box.
    default: return buttons == AbortRetryIgnore ? AnswerAbort : AnswerCancel;
    }
}

} // namespace lumerak
