// What the tests of the purchase windows (order, invoice) do through the
// widgets: find a toolbar command and tell whether it is usable or a grey
// caption, key a line through the line editor, read a grid cell; and the
// cases of the line editor's purchase rules, which both windows must keep
// (run on a window keying a new document of the fixture's book).
#pragma once

#include "documents/FrameIsiBarang.h"
#include "documents/LineModel.h"
#include "tests/support/ScriptedPrompter.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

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

// A new line starts in the item's purchase unit at its purchase price (12
// pieces a box); then three lines: 2 boxes of paper at 50,000 less 10 %
// (90,000.00, factor 12), 1.5 m x 2 m x 3 of glass at 100 (900.00), 1.5 packs
// of screws in their sales unit at 9,000 (13,500.00, factor 6, the decimals
// kept): gross 114,400.00, discount 10,000.00.
template <class Window>
void keyThreePurchaseLines(Window &w)
{
    FrameIsiBarang *e = w.editor();
    e->openRow(0);
    e->TxtKodeBrg()->setEditText(QStringLiteral("P1"));
    e->itemLookUp();
    QCOMPARE(e->TxtDiskripsi()->text(), QStringLiteral("Paper A4"));
    QCOMPARE(e->TxtSatuan()->text(), QStringLiteral("BOX"));
    QCOMPARE(e->txtHarga()->text(), QStringLiteral("50,000.00"));
    QCOMPARE(e->TxtUnit()->text(), QStringLiteral("12"));
    QVERIFY(e->txtHarga()->isEnabled()); // the purchase price is typed whatever the sales right says
    e->cancelLine();

    QVERIFY(keyLine(w, QStringLiteral("P1"), QStringLiteral("2"), QStringLiteral("10")));
    QCOMPARE(cell(w, 0, LineModel::ColSubTotal), QStringLiteral("100,000.00"));
    QCOMPARE(cell(w, 0, LineModel::ColDisc), QStringLiteral("10,000.00"));
    QCOMPARE(cell(w, 0, LineModel::ColAmount), QStringLiteral("90,000.00"));
    QCOMPARE(w.lines().line(0).faktor, 12.0);
    QVERIFY(keyLine(w, QStringLiteral("G2"), QStringLiteral("3"), {}, {}, {}, QStringLiteral("1.5"),
                    QStringLiteral("2")));
    QCOMPARE(cell(w, 1, LineModel::ColSubTotal), QStringLiteral("900.00"));
    QVERIFY(keyLine(w, QStringLiteral("S3"), QStringLiteral("1.5"), {}, QStringLiteral("pak"),
                    QStringLiteral("9000")));
    QCOMPARE(cell(w, 2, LineModel::ColQty), QStringLiteral("1.5"));
    QCOMPARE(w.lines().line(2).faktor, 6.0);
    QCOMPARE(cell(w, 2, LineModel::ColSubTotal), QStringLiteral("13,500.00"));
    QCOMPARE(w.TxtJumBru()->text(), QStringLiteral("114,400.00"));
    QCOMPARE(w.TxtJumDis()->text(), QStringLiteral("10,000.00"));
}

// A percent and an amount discount, re-opened: each keeps what was typed, and
// a new quantity keeps the percent a percent.
template <class Window>
void discountsReopenedUnchanged(Window &w)
{
    QVERIFY(keyLine(w, QStringLiteral("S3"), QStringLiteral("4"), QStringLiteral("5")));   // 5 % of 8,000
    QVERIFY(keyLine(w, QStringLiteral("P1"), QStringLiteral("1"), QStringLiteral("150"))); // 150 off 50,000
    QCOMPARE(cell(w, 0, LineModel::ColDisc), QStringLiteral("400.00"));
    QCOMPARE(cell(w, 1, LineModel::ColDisc), QStringLiteral("150.00"));
    w.editor()->openRow(0);
    QCOMPARE(w.editor()->TxtDis()->text(), QStringLiteral("5"));
    w.editor()->txtQty()->setText(QStringLiteral("8"));
    QVERIFY(w.editor()->commitLine());
    QCOMPARE(cell(w, 0, LineModel::ColDisc), QStringLiteral("800.00"));
    w.editor()->openRow(1);
    QCOMPARE(w.editor()->TxtDis()->text(), QStringLiteral("150"));
    w.editor()->txtQty()->setText(QStringLiteral("2"));
    QVERIFY(w.editor()->commitLine());
    QCOMPARE(cell(w, 1, LineModel::ColDisc), QStringLiteral("150.00"));
    QCOMPARE(w.TxtJumDis()->text(), QStringLiteral("950.00"));
}

// The editor's refusals: the table, and one case run (after one good line).
inline void editorRefusalRows()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("qty");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("discount");
    QTest::addColumn<QString>("message");
    QTest::newRow("quantity 0") << "P1" << "0" << QString() << QString() << QString()
                                << "Please enter order quantity ...";
    QTest::newRow("no width") << "G2" << "3" << QString() << QString() << QString()
                              << "Please enter order quantity ...";
    QTest::newRow("unknown item") << "ZZ" << "2" << "BOX" << QString() << QString() << "Record(s) not found ...\nZZ";
    QTest::newRow("empty item") << "" << "2" << "BOX" << QString() << QString() << "Record(s) not found ...";
    QTest::newRow("unit not the item's") << "P1" << "2" << "KG" << QString() << QString()
                                         << "Please enter unit purchased...";
    QTest::newRow("quantity not a number") << "P1" << "2x" << QString() << QString() << QString()
                                           << "Please enter order quantity with numeric values...";
    QTest::newRow("price not a number") << "P1" << "2" << QString() << "abc" << QString()
                                        << "Please enter unit price with numeric values...";
    QTest::newRow("discount not a number") << "P1" << "2" << QString() << QString() << "ten"
                                           << "Please enter discount with numeric values...";
}

template <class Window>
void editorRefusal(Window &w, ScriptedPrompter &prompter)
{
    QFETCH(QString, code);
    QFETCH(QString, qty);
    QFETCH(QString, unit);
    QFETCH(QString, price);
    QFETCH(QString, discount);
    QFETCH(QString, message);
    QVERIFY(keyLine(w, QStringLiteral("G2"), QStringLiteral("1"), {}, {}, {}, QStringLiteral("1"),
                    QStringLiteral("1")));
    const QString before = w.txtJumTotal()->text();
    // A unit with sizes keyed without its width.
    const QString width = code == QLatin1String("G2") ? QStringLiteral("") : QString();
    QVERIFY(!keyLine(w, code, qty, discount, unit, price, QString(), width));
    QCOMPARE(prompter.asked.size(), 1);
    QCOMPARE(prompter.lastText(), message);
    QCOMPARE(w.lines().lineCount(), 2);
    QCOMPARE(w.txtJumTotal()->text(), before);
    QVERIFY(!w.editor()->isHidden());
}

} // namespace lumerak::test
