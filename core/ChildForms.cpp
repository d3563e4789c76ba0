#include "core/ChildForms.h"
#include "core/Prompter.h"
#include "core/TitleBand.h"

#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTableView>
#include <QVBoxLayout>

namespace lumerak {

namespace {
QPointer<QMdiArea> g_area;
const QColor kDarkGrey(0x40, 0x40, 0x40);

void sizeToMainWindow(QMdiSubWindow *sub, QMdiArea *area)
{
    QWidget *main = area->window();
    QSize size(main->width() - TitleBand::twips(300), main->height() - TitleBand::twips(1300));
    // Never larger than the working area itself, so the window's frame stays reachable.
    const QSize room = area->viewport()->size();
    if (room.isValid() && !room.isEmpty())
        size = size.boundedTo(room);
    sub->resize(size.expandedTo(QSize(200, 150)));
}
} // namespace

void setChildFormArea(QMdiArea *area) { g_area = area; }
QMdiArea *childFormArea() { return g_area; }

QMdiSubWindow *childWindowOf(const QWidget *form)
{
    for (QWidget *w = form ? form->parentWidget() : nullptr; w; w = w->parentWidget())
        if (auto *sub = qobject_cast<QMdiSubWindow *>(w))
            return sub;
    return nullptr;
}

QMdiSubWindow *ShowChildForm(QWidget *form, const QString &title, QMdiArea *area)
{
    if (!area)
        area = g_area;
    if (!area || !form)
        return nullptr;
    area->setBackground(kDarkGrey);

    QMdiSubWindow *sub = childWindowOf(form);
    if (!sub) {
        auto *holder = new QWidget;
        holder->setObjectName(QStringLiteral("ChildFormHolder"));
        holder->setAutoFillBackground(true);
        QPalette p = holder->palette();
        p.setColor(QPalette::Window, Qt::white);
        holder->setPalette(p);
        auto *layout = new QVBoxLayout(holder);
        layout->setContentsMargins(1, 1, 1, 1);
        layout->setSpacing(4);
        layout->addWidget(new TitleBand(title, holder));
        layout->addWidget(form, 1);
        sub = area->addSubWindow(holder);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->setWindowTitle(form->windowTitle().isEmpty() ? Prompter::defaultTitle() : form->windowTitle());
        sub->move(0, 0);
    }
    sizeToMainWindow(sub, area);
    sub->showNormal();
    area->setActiveSubWindow(sub);
    form->setFocus();
    return sub;
}

QMdiSubWindow *ShowChildWindow(QWidget *form, QMdiArea *area)
{
    if (!area)
        area = g_area;
    if (!area || !form)
        return nullptr;
    QMdiSubWindow *sub = childWindowOf(form);
    if (!sub) {
        sub = area->addSubWindow(form);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->setWindowTitle(form->windowTitle().isEmpty() ? Prompter::defaultTitle() : form->windowTitle());
        sub->adjustSize();
        sub->move(0, 0);
    }
    sub->showNormal();
    area->setActiveSubWindow(sub);
    form->setFocus();
    return sub;
}

void CloseChildForm(QWidget *form)
{
    if (QMdiSubWindow *sub = childWindowOf(form))
        sub->close();
    else if (form)
        form->close();
}

void FormatGrid(QTableView *grid)
{
    if (!grid)
        return;
    QPalette p = grid->palette();
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::AlternateBase, Qt::white);
    p.setColor(QPalette::Text, Qt::black);
    p.setColor(QPalette::WindowText, Qt::black);
    grid->setPalette(p);
    grid->setAlternatingRowColors(false);
    grid->setShowGrid(true);
    grid->setGridStyle(Qt::SolidLine);
    grid->setFrameShape(QFrame::Box);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->verticalHeader()->setDefaultSectionSize(TitleBand::twips(400));
    grid->verticalHeader()->setMinimumSectionSize(TitleBand::twips(400));
    QHeaderView *head = grid->horizontalHeader();
    head->setDefaultAlignment(Qt::Alignment(Qt::AlignCenter) | Qt::Alignment(Qt::TextWordWrap));
    // Two text lines in the column heads.
    head->setMinimumHeight(2 * grid->fontMetrics().lineSpacing() + 8);
    grid->viewport()->update();
}

} // namespace lumerak
