// What the tests of the purchase windows (order, invoice) do through the
// widgets: find a toolbar command and tell whether it is usable or a grey
// caption, key a line through the line editor, read a grid cell.
#pragma once

#include "documents/FrameIsiBarang.h"
#include "documents/LineModel.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace lumerak::test {

template <class Window>
QToolButton *button(Window &w, const QString &name)
{
    return w.template findChild<QToolButton *>(name);
}

// Shown, usable, with its picture.
template <class Window>
bool usable(Window &w, const QString &name)
{
    QToolButton *b = button(w, name);
    return b && !b->isHidden() && b->isEnabled();
}

// Shown as a grey caption: there, but denied.
template <class Window>
bool grey(Window &w, const QString &name)
{
    QToolButton *b = button(w, name);
    return b && !b->isHidden() && !b->isEnabled() && b->icon().isNull();
}

// Keys one line through the editor, into the entry row.
template <class Window>
bool keyLine(Window &w, const QString &code, const QString &qty, const QString &discount = {},
             const QString &unit = {}, const QString &price = {}, const QString &length = {},
             const QString &width = {})
{
    FrameIsiBarang *e = w.editor();
    e->openRow(w.lines().lineCount() - 1);
    e->TxtKodeBrg()->setEditText(code);
    e->itemLookUp();
    e->txtQty()->setText(qty);
    if (!unit.isNull())
        e->TxtSatuan()->setText(unit);
    if (!price.isNull())
        e->txtHarga()->setText(price);
    if (!length.isNull())
        e->txtPcs()->setText(length);
    if (!width.isNull())
        e->txtPCS2()->setText(width);
    if (!discount.isNull()) {
        e->TxtDis()->setText(discount);
        e->setDiscountTyped(discount);
    }
    return e->commitLine();
}

template <class Window>
QString cell(Window &w, int row, int column)
{
    return w.lines().cellText(row, column);
}

} // namespace lumerak::test
