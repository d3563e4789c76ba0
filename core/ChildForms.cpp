/*
 * Places forms as child windows in one QMdiArea, which setChildFormArea records in g_area, and
 * gives grids and panes their common look. ShowChildForm wraps a form with a TitleBand in a white
 * holder inside a scroll area before adding it; ShowChildWindow adds the form bare. Both reuse the
 * sub-window a form already sits in, so a second call only resizes, restores and activates it.
 * Cover, attached by coverWhileOpen, hides the rest of a layout and disables a bar's buttons while
 * a frame shows, then restores exactly what it changed. openCovering shows such a frame so the
 * covering comes before its first layout.
 */
#include "core/ChildForms.h"
#include "core/Prompter.h"
#include "core/TitleBand.h"
#include "core/WheelGuard.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHeaderView>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScrollBar>
#include <QScrollArea>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

namespace lumerak {

namespace {
QPointer<QMdiArea> g_area;

// The frame's stand-in: hides the other widgets of the frame's layout while
// the frame is open and shows again exactly those it hid.
class Cover : public QObject {
public:
    // Parented to the frame, so the Cover is deleted with it; the property lets openCovering find
    // it from the frame alone.
    Cover(QWidget *frame, QWidget *bar, const QList<QWidget *> &stayOn)
        : QObject(frame)
        , m_frame(frame)
        , m_bar(bar)
    {
        // The stay-on widgets are held as QPointer, so one deleted later simply stops matching.
        for (QWidget *w : stayOn)
            m_stayOn.append(w);
        frame->installEventFilter(this);
        frame->setProperty(kCoverProperty, QVariant::fromValue(static_cast<QObject *>(this)));
    }

    static constexpr const char *kCoverProperty = "lumerakCover";

    // Hides the others before the frame shows: shown first, the frame would
    // be laid out with them all and the window grow to hold both.
    void coverNow()
    {
        if (!m_covering)
            cover();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_frame)
            return false;
        // Only the frame's own opening and closing count, not its window's.
        if (event->type() == QEvent::Show && !m_covering)
            cover();
        else if (event->type() == QEvent::Hide && m_covering && m_frame->isHidden())
            uncover();
        // Every event goes on to the frame unfiltered; the Cover only watches.
        return false;
    }

private:
    // Works on the parent's layout only: a frame whose parent has no layout is never covered and
    // m_covering stays false. The frame, the bar and widgets already hidden are left out of
    // m_hidden, so uncover shows only what this hid.
    void cover()
    {
        QWidget *parent = m_frame->parentWidget();
        QLayout *layout = parent ? parent->layout() : nullptr;
        if (!layout)
            return;
        m_covering = true;
        m_hidden.clear();
        for (int i = 0; i < layout->count(); ++i) {
            QWidget *w = layout->itemAt(i)->widget();
            if (!w || w == m_frame || w == m_bar || w->isHidden())
                continue;
            m_hidden.append(w);
            w->hide();
        }
        m_waiting.clear();
        if (m_bar) {
            for (QAbstractButton *b : m_bar->findChildren<QAbstractButton *>()) {
                // A button already disabled is left alone so that uncover will not enable it, and
                // the stayOn buttons keep working while the frame is open.
                bool stays = !b->isEnabled();
                for (const QPointer<QWidget> &k : std::as_const(m_stayOn))
                    stays = stays || k == b;
                if (stays)
                    continue;
                m_waiting.append(b);
                b->setEnabled(false);
            }
        }
    }
    // The QPointer checks skip widgets deleted while the frame was open.
    void uncover()
    {
        m_covering = false;
        for (const QPointer<QWidget> &w : std::as_const(m_hidden))
            if (w)
                w->show();
        m_hidden.clear();
        for (const QPointer<QWidget> &w : std::as_const(m_waiting))
            if (w)
                w->setEnabled(true);
        m_waiting.clear();
    }

    QWidget *m_frame;
    QPointer<QWidget> m_bar;
    QList<QPointer<QWidget>> m_stayOn;
    QList<QPointer<QWidget>> m_waiting;
    QList<QPointer<QWidget>> m_hidden;
    bool m_covering = false;
};

const QColor kDarkGrey(0x40, 0x40, 0x40);

// The child window is the main window's size less 300 twips across and 1300 down, cut to the
// viewport and never under 200×150 pixels; a computed 1000×600 in a 900×500 viewport becomes
// 900×500.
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
    // The search starts at the parent, so it finds the sub-window that holds the form.
    for (QWidget *w = form ? form->parentWidget() : nullptr; w; w = w->parentWidget())
        if (auto *sub = qobject_cast<QMdiSubWindow *>(w))
            return sub;
    return nullptr;
}

QMdiSubWindow *ShowChildForm(QWidget *form, const QString &title, QMdiArea *area)
{
    // g_area is a QPointer, so an area destroyed since setChildFormArea reads as null and nothing
    // is shown.
    if (!area)
        area = g_area;
    if (!area || !form)
        return nullptr;
    area->setBackground(kDarkGrey);

    // The wheel scrolls the form; a box takes it only while focused.
    WheelGuard::install();
    WheelGuard::guardBoxesOf(form);
    // A form already placed keeps its holder and caption, and the title passed this time is not
    // used; only size, state, activation and focus are set again.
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
        // The form is never laid out below its rows' height: what does not
        // fit in the child window scrolls.
        auto *scroll = new QScrollArea;
        scroll->setObjectName(QStringLiteral("ChildFormScroll"));
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        scroll->setWidget(holder);
        sub = area->addSubWindow(scroll);
        // Closing deletes the sub-window, and with it the scroll area, holder and form it owns.
        sub->setAttribute(Qt::WA_DeleteOnClose);
        // The title bar carries the window's caption, the same as its band.
        sub->setWindowTitle(!title.isEmpty()                 ? title
                            : form->windowTitle().isEmpty() ? Prompter::defaultTitle()
                                                            : form->windowTitle());
        sub->move(0, 0);
    }
    // The size is set on every call, so a form shown again is fitted to the main window's current
    // size.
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
        // Here the window is sized to the form's own hint rather than to the main window.
        sub->adjustSize();
        sub->move(0, 0);
    }
    sub->showNormal();
    area->setActiveSubWindow(sub);
    form->setFocus();
    return sub;
}

// A form in a sub-window closes the whole sub-window; a form outside one is closed by itself.
void CloseChildForm(QWidget *form)
{
    if (QMdiSubWindow *sub = childWindowOf(form))
        sub->close();
    else if (form)
        form->close();
}

// A grid with no model yet gets no signal connections and no widening, so FormatGrid must run
// again once a model is set.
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
    // Default and minimum are the same, so rows stay at one height.
    grid->verticalHeader()->setDefaultSectionSize(TitleBand::twips(400));
    grid->verticalHeader()->setMinimumSectionSize(TitleBand::twips(400));
    QHeaderView *head = grid->horizontalHeader();
    head->setDefaultAlignment(Qt::Alignment(Qt::AlignCenter) | Qt::Alignment(Qt::TextWordWrap));
    // Two text lines in the column heads.
    head->setMinimumHeight(2 * grid->fontMetrics().lineSpacing() + 8);
    // No column narrower than its caption, whenever the captions are set.
    if (grid->model() && !grid->property("lumerakCaptionsWhole").toBool()) {
        // The property marks a grid whose model is already connected, so calling FormatGrid again
        // adds no duplicate connections.
        grid->setProperty("lumerakCaptionsWhole", true);
        // Through the QPointer the lambda does nothing once the grid is gone.
        QPointer<QTableView> g(grid);
        auto widen = [g] {
            if (g)
                widenToCaptions(g);
        };
        QObject::connect(grid->model(), &QAbstractItemModel::headerDataChanged, grid, widen);
        QObject::connect(grid->model(), &QAbstractItemModel::columnsInserted, grid, widen);
        QObject::connect(grid->model(), &QAbstractItemModel::modelReset, grid, widen);
    }
    widenToCaptions(grid);
    grid->viewport()->update();
}

// Only widens and never narrows. Hidden and zero-width columns are skipped, and a caption of
// several lines is measured by its widest trimmed line, so "Total\nAmount" needs the width of
// "Amount".
void widenToCaptions(QTableView *grid)
{
    if (!grid || !grid->model())
        return;
    QHeaderView *head = grid->horizontalHeader();
    const QFontMetrics fm(head->font());
    // The caption and the header's own margins on either side.
    const int margins = 2 * head->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, head) + 4;
    for (int c = 0; c < head->count(); ++c) {
        if (head->isSectionHidden(c) || head->sectionSize(c) == 0)
            continue;
        int need = 0;
        for (const QString &line : grid->model()->headerData(c, Qt::Horizontal).toString().split(QLatin1Char('\n')))
            need = qMax(need, fm.horizontalAdvance(line.trimmed()));
        if (need > 0 && head->sectionSize(c) < need + margins)
            head->resizeSection(c, need + margins);
    }
}

// Copies the Active colour of each of the four roles into the Disabled group, so locked boxes draw
// like editable ones; other roles keep their disabled look.
void lockedFieldsReadable(QWidget *area)
{
    if (!area)
        return;
    QPalette p = area->palette();
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText, QPalette::Base})
        p.setColor(QPalette::Disabled, role, p.color(QPalette::Active, role));
    area->setPalette(p);
}

void coverWhileOpen(QWidget *frame, QWidget *bar, const QList<QWidget *> &stayOn)
{
    if (frame)
        new Cover(frame, bar, stayOn);
}

void openCovering(QWidget *frame)
{
    if (!frame)
        return;
    // A window not on screen sends its frame no show or hide: nothing to cover then.
    QWidget *parent = frame->parentWidget();
    // The Cover is found through the property its constructor set; a frame never passed to
    // coverWhileOpen is just shown.
    if (auto *c = static_cast<Cover *>(frame->property(Cover::kCoverProperty).value<QObject *>());
        c && parent && parent->isVisible())
        c->coverNow();
    frame->show();
}

// The minimum height is the header, the given number of default-height rows, both frame edges and
// a horizontal scroll bar; a 40-pixel header, 5 rows of 27, a 1-pixel frame and a 16-pixel bar
// give 40+135+2+16 = 193.
void keepSearchRows(QTableView *grid, int rows)
{
    if (!grid)
        return;
    // The header's minimum is the two-line height FormatGrid sets, so call this after FormatGrid.
    const int heading = grid->horizontalHeader()->minimumHeight();
    grid->setMinimumHeight(heading + rows * grid->verticalHeader()->defaultSectionSize() +
                           2 * grid->frameWidth() + grid->horizontalScrollBar()->sizeHint().height());
}

} // namespace lumerak
