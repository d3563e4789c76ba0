// Child windows and grids: every screen opens inside the main window as a child
// window sized to it, with its title band, and every search grid has the same
// plain look (white rows, black text, 400-twip rows, two-line column heads).
// A child window's form sits in a scroll area, so it is never laid out below
// its rows' height; the mouse wheel scrolls the form, a box taking it only
// while it has the focus (core/WheelGuard, put in place by ShowChildForm).
// Every frame's own Exit closes the child window the form lives in
// (CloseChildForm), never the form alone. The main window opens maximized;
// the size the user left is what it takes brought back to normal.
//
// The search frame of both templates stands in the place of the form while
// open (coverWhileOpen, opened by openCovering: the form's other widgets
// hidden, the toolbar's commands but New and Exit waiting, all back as they
// were on Close); its grid keeps its headings and ten rows (keepSearchRows).
//   ShowChildForm(new fDept(ctx), "Department");   // band reads "[ DEPARTMENT ]"
//   FormatGrid(grdCari);
#pragma once

#include <QList>
#include <QString>

class QWidget;
class QMdiArea;
class QMdiSubWindow;
class QTableView;

namespace lumerak {

// The main window's working area; the main window sets it when it is built.
void setChildFormArea(QMdiArea *area);
QMdiArea *childFormArea();

// Shows form as a child window sized to the main window (its width less 300
// twips, its height less 1300), on white, with the title band; the title is
// also the caption of the child window's title bar. A form that is
// already open is resized, brought back to normal state and focused; its band
// keeps its first title. Returns the child window (null without a working area).
QMdiSubWindow *ShowChildForm(QWidget *form, const QString &title, QMdiArea *area = nullptr);
// Shows form as a child window at its own size at the top left, without a band.
QMdiSubWindow *ShowChildWindow(QWidget *form, QMdiArea *area = nullptr);
// The child window that holds form, or null.
QMdiSubWindow *childWindowOf(const QWidget *form);
// Closes the child window that holds form (a screen's Exit).
void CloseChildForm(QWidget *form);

// The locked fields under area (a record shown while browsing) are drawn in
// the normal text and box colours, not the light grey of a disabled box.
void lockedFieldsReadable(QWidget *area);

// Gives a search grid the common look.
void FormatGrid(QTableView *grid);
// Widens every shown column of the grid that is narrower than its caption
// (FormatGrid keeps doing so whenever the captions change).
void widenToCaptions(QTableView *grid);
// A search frame's grid is never laid out lower than its headings and this
// many rows (the window scrolls instead).
void keepSearchRows(QTableView *grid, int rows = 10);
// Opens a frame given to coverWhileOpen, the others hidden first so that the
// window keeps its size (shown the plain way, the frame is laid out once
// beside them all and the window grows to hold both).
void openCovering(QWidget *frame);
// While frame is open (shown), it stands in the place of the other widgets of
// its parent's layout, all but those in keep (the toolbar): they are hidden
// and come back as they were when the frame is closed (hidden). A search frame
// opened over a long form so gets the room for its rows, and the form keeps
// its own rows' height. The commands of bar but those in stayOn wait while
// the frame is open (they act on what it covers, and the frame's own Find and
// Close take their keys); they come back as they were.
void coverWhileOpen(QWidget *frame, QWidget *bar, const QList<QWidget *> &stayOn = {});

} // namespace lumerak
