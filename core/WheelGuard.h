// The mouse wheel scrolls the form, not the boxes under the pointer: a combo,
// date or spin box takes the wheel only while it has the focus; otherwise the
// wheel goes on to the window around it (the child window's scroll area), and
// the box is never focused by the wheel alone. One filter on the application,
// put in place by ShowChildForm (so every screen and report dialog has it).
//   WheelGuard::install();
#pragma once

class QWidget;

namespace lumerak {

namespace WheelGuard {

// Puts the filter on the application once; later calls do nothing.
void install();
// The boxes already built under window stop taking the focus from the wheel
// (boxes polished after install() are seen to by the filter itself).
void guardBoxesOf(QWidget *window);

} // namespace WheelGuard

} // namespace lumerak
