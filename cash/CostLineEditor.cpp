/*
 * Edits a grid of cost lines (cost item, category, description, amount) whose last row is always
 * an empty entry row. The grid itself takes no edits: a double-click or Enter on a row opens a
 * hidden editor frame with two code combos and an amount box. open() loads the chosen row into the
 * editor, and add() checks the entries, warns on budget, writes the row and recomputes the total.
 * loadLists() must run first so the combos hold rows carrying their codes as data. The m_keying
 * callback gates both open() and add().
 */
#include "cash/CostLineEditor.h"
#include "core/PickBox.h"
#include "core/TextLimit.h"
#include "core/AppState.h"
#include "core/ChildScreen.h"
#include "core/Db.h"
#include "core/Formats.h"
#include "core/Helpers.h"
#include "core/TypedNumber.h"
#include "documents/VoucherCommon.h"
#include "ledger/Akuntansi.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>

namespace lumerak {

namespace {

// Captions of the editor's button: kAdd while the entry row is being filled, kEdit while an
// existing line is.
const char *const kAdd = "&Add";
const char *const kEdit = "&Edit";

QLabel *namedLabel(QWidget *parent, const char *name)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

// An editable combo that never inserts typed text as a new item; PickBox keeps what is typed
// instead of completing it.
QComboBox *codeCombo(QWidget *parent, const char *name)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    PickBox::typedStays(c);
    return c;
}

// Leaving a list box: the row it holds stays while its text is that row's;
// otherwise the code before " | " (by the look-up rule of PickBox; or, with
// byName, the whole text as the row's name) picks the row; a text that names no row leaves
// none. The box completes nothing as it is typed into (PickBox), so a code
// that begins another row's code picks no row.
void matchRow(QComboBox *box, bool byName)
{
    const QString text = box->currentText().trimmed();
    // The selected row's own text is still shown, so there is nothing to match.
    if (box->currentIndex() >= 0 && box->itemText(box->currentIndex()) == box->currentText())
        return;
    // For example, "B01 | Fuel" gives "B01", and a plain "B01" gives itself.
    const QString code = text.section(QStringLiteral(" | "), 0, 0).trimmed();
    QList<int> several;
    int row = PickBox::rowOfCode(box, code, &several);
    if (row < 0 && !several.isEmpty()) {
        // Codes differing only in case: the list opens on them, none taken.
        box->setCurrentIndex(-1);
        box->setEditText(text);
        PickBox::openOn(box, several);
        return;
    }
    // The name fallback compares the part after " | " with the whole text; if several rows match,
    // the last one is taken.
    if (row < 0 && byName && !text.isEmpty())
        for (int i = 0; i < box->count(); ++i)
            if (box->itemText(i).section(QStringLiteral(" | "), 1) == text)
                row = i;
    box->setCurrentIndex(row);
    if (row < 0)
        box->setEditText(text.isEmpty() ? QString() : box->currentText());
}

} // namespace

// keying says whether lines may be edited now; warning holds the icon and text of the budget
// prompt.
CostLineEditor::CostLineEditor(QWidget *area, QTableWidget *grid, Db &db, std::function<bool()> keying,
                               BudgetWarning warning)
    : QObject(area)
    , m_grid(grid)
    , m_db(db)
    , m_keying(std::move(keying))
    , m_warning(std::move(warning))
{
    // The grid: code, category, description, amount; the last row is the entry row.
    grid->setObjectName(QStringLiteral("OrderGrid"));
    grid->setColumnCount(4);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(false);
    grid->installEventFilter(this);
    // The columns follow the visible width: the viewport is resized after the grid.
    grid->viewport()->installEventFilter(this);
    // A double-click on any cell opens the editor on that row.
    connect(grid, &QTableWidget::cellDoubleClicked, this, [this](int, int) { ChildScreen::guarded([this] { open(); }); });

    // The editor (hidden until opened from the grid) and the total.
    auto *tl = new QGridLayout(area);
    tl->setContentsMargins(0, 0, 0, 0);
    m_editor = new QFrame(area);
    m_editor->setObjectName(QStringLiteral("FrameIsiBarang"));
    m_editor->setFrameShape(QFrame::Box);
    auto *el = new QGridLayout(m_editor);
    m_biaya = codeCombo(m_editor, "TxtBiaya");
    m_jenisBiaya = codeCombo(m_editor, "TxtJenisBiaya");
    TextLimit::fitToPick(m_biaya->lineEdit(), db, QStringLiteral("Biaya"), QStringLiteral("KodeBiaya"),
                         QStringLiteral("Diskripsi"));
    TextLimit::fitToPick(m_jenisBiaya->lineEdit(), db, QStringLiteral("JenisBiaya"), QStringLiteral("KodeJenisBiaya"),
                         QStringLiteral("JenisBiaya"));
    m_jumlah = new QLineEdit(m_editor);
    m_jumlah->setObjectName(QStringLiteral("TxtJumlah"));
    m_jumlah->setMaxLength(100);
    m_jumlah->setAlignment(Qt::AlignRight);
    // A plain number: digits, separators, no sign.
    m_jumlah->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.,]*")), m_jumlah));
    m_addLine = new QPushButton(QLatin1String(kAdd), m_editor);
    m_addLine->setObjectName(QStringLiteral("bttnAddLine"));
    m_batalLine = new QPushButton(QStringLiteral("&Cancel"), m_editor);
    m_batalLine->setObjectName(QStringLiteral("cmdBatalLine"));
    el->addWidget(namedLabel(m_editor, "lblCostAccount"), 0, 0);
    el->addWidget(m_biaya, 0, 1);
    el->addWidget(namedLabel(m_editor, "lblCostCategory"), 0, 2);
    el->addWidget(m_jenisBiaya, 0, 3);
    el->addWidget(namedLabel(m_editor, "lblAmount"), 0, 4);
    el->addWidget(m_jumlah, 0, 5);
    el->addWidget(m_addLine, 0, 6);
    el->addWidget(m_batalLine, 0, 7);
    el->setColumnStretch(1, 2);
    el->setColumnStretch(3, 1);
    // Shows m_sum, the sum of the amount column rounded by VoucherCommon::cents.
    m_total = namedLabel(area, "lblJumBAYAR");
    m_total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont big = m_total->font();
    big.setBold(true);
    big.setItalic(true);
    big.setUnderline(true);
    big.setPointSizeF(big.pointSizeF() * 1.4);
    m_total->setFont(big);
    m_totalCaption = namedLabel(area, "Label1");
    m_totalCaption->setText(QStringLiteral("TOTAL"));
    tl->addWidget(m_editor, 0, 0, 1, 3);
    tl->addWidget(m_totalCaption, 1, 1, Qt::AlignRight);
    tl->addWidget(m_total, 1, 2);
    tl->setColumnStretch(0, 1);
    m_editor->hide();

    connect(m_addLine, &QPushButton::clicked, this, [this] { ChildScreen::guarded([this] { add(); }); });
    connect(m_batalLine, &QPushButton::clicked, this, [this] { close(); });
    // The cost item counts as left either when its text loses focus or when a list row is chosen;
    // both paths resolve the row and show its category.
    connect(m_biaya->lineEdit(), &QLineEdit::editingFinished, this, [this] { ChildScreen::guarded([this] { costItemLeft(); }); });
    connect(m_biaya, &QComboBox::activated, this, [this] { ChildScreen::guarded([this] { costItemLeft(); }); });
    connect(m_jenisBiaya->lineEdit(), &QLineEdit::editingFinished, this, [this] { categoryLeft(); });
    connect(m_jumlah, &QLineEdit::editingFinished, this, [this] { amountLeft(); });
}

// Each item reads "code | name" and carries the code as its data; rowCode and findData depend on
// that data.
void CostLineEditor::loadLists()
{
    m_jenisBiaya->clear();
    auto j = m_db.query(QStringLiteral("SELECT KodeJenisBiaya, JenisBiaya FROM QryDaftarJenisBiaya ORDER BY KodeJenisBiaya"));
    while (j.next())
        m_jenisBiaya->addItem(Db::toText(j.value(0)) + QStringLiteral(" | ") + Db::toText(j.value(1)), Db::toText(j.value(0)));
    j.finish();
    m_biaya->clear();
    auto b = m_db.query(QStringLiteral("SELECT KodeBiaya, Diskripsi FROM Biaya ORDER BY KodeBiaya"));
    while (b.next())
        m_biaya->addItem(Db::toText(b.value(0)) + QStringLiteral(" | ") + Db::toText(b.value(1)), Db::toText(b.value(0)));
}

void CostLineEditor::setHeaders(const QStringList &captions) { m_grid->setHorizontalHeaderLabels(captions); }

// Setting the row count to 0 and then 1 drops every line and leaves a single empty entry row;
// m_editRow -1 makes the next add append.
void CostLineEditor::blank()
{
    m_grid->setRowCount(0);
    m_grid->setRowCount(1); // the entry row
    m_biaya->setCurrentIndex(-1);
    m_jumlah->setText(QStringLiteral("0"));
    m_sum = 0;
    m_total->clear();
    m_addLine->setText(QLatin1String(kAdd));
    m_editRow = -1;
    m_editor->hide();
}

// The rows other than the entry row, and never below 0 for an empty grid.
int CostLineEditor::lineCount() const { return qMax(0, m_grid->rowCount() - 1); }

// Fills the entry row, then inserts a new empty row after it so the entry row stays last; the
// total is not updated here.
void CostLineEditor::appendLine(const QString &kodeBiaya, const QString &kodeJenisBiaya, const QString &diskripsi,
                                double amount)
{
    const int row = lineCount();
    const QStringList cells{kodeBiaya, kodeJenisBiaya, diskripsi, Formats::amount(amount)};
    for (int c = 0; c < 4; ++c) {
        auto *item = new QTableWidgetItem(cells.at(c));
        if (c == 3)
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_grid->setItem(row, c, item);
    }
    m_grid->insertRow(row + 1);
}

void CostLineEditor::showTotal(double amount) { m_total->setText(Formats::amount(amount)); }

// Rows without a code cell are skipped; amounts are parsed back from their formatted text.
QList<CostLineEditor::Line> CostLineEditor::lines() const
{
    QList<Line> out;
    for (int r = 0; r < lineCount(); ++r)
        if (m_grid->item(r, 0))
            out << Line{m_grid->item(r, 0)->text(), m_grid->item(r, 1) ? m_grid->item(r, 1)->text() : QString(),
                        m_grid->item(r, 3) ? TextToNumber(m_grid->item(r, 3)->text()) : 0.0};
    return out;
}

// The raw sum is rounded once, at the end, rather than row by row.
void CostLineEditor::recomputeTotal()
{
    double total = 0;
    for (int r = 0; r < lineCount(); ++r)
        if (auto *it = m_grid->item(r, 3))
            total += TextToNumber(it->text());
    m_sum = VoucherCommon::cents(total);
    showTotal(m_sum);
}

void CostLineEditor::tell(const QString &text)
{
    Prompter::get().ask(Prompter::Ok, Prompter::NoIcon, AppState::instance().NamaAplikasi, text);
}

QString CostLineEditor::caption(const char *labelName) const
{
    const QLabel *l = m_editor->findChild<QLabel *>(QLatin1String(labelName));
    return l ? l->text() : QString();
}

// Gives the code only while the shown text is exactly the selected item's text; a typed text that
// picks no row gives an empty code, which add reports as unfilled.
QString CostLineEditor::rowCode(const QComboBox *box)
{
    return box->currentIndex() >= 0 && box->itemText(box->currentIndex()) == box->currentText()
        ? box->currentData().toString()
        : QString();
}

void CostLineEditor::open()
{
    if (!m_keying())
        return;
    // With no current row, the entry row is opened. A row holding a code is edited in place; the
    // entry row starts a new line.
    const int row = m_grid->currentRow() < 0 ? lineCount() : m_grid->currentRow();
    const QString code = m_grid->item(row, 0) ? m_grid->item(row, 0)->text().trimmed() : QString();
    m_editRow = code.isEmpty() ? -1 : row;
    m_addLine->setText(QLatin1String(code.isEmpty() ? kAdd : kEdit));
    m_editor->show();
    m_addLine->setEnabled(true);
    // The row's cost item (the first of the list for the entry row), with its own category.
    const int item = code.isEmpty() ? (m_biaya->count() > 0 ? 0 : -1) : m_biaya->findData(code);
    m_biaya->setCurrentIndex(item);
    costItemLeft();
    m_jumlah->setText(Formats::amount(m_grid->item(row, 3) ? TextToNumber(m_grid->item(row, 3)->text()) : 0.0));
    if (m_biaya->isVisible())
        m_biaya->setFocus();
}

// When no category is found the category combo keeps its current value; a category missing from
// the list clears its selection.
void CostLineEditor::showCategoryOf(const QString &kodeBiaya)
{
    const QVariant kode =
        m_db.scalar(QStringLiteral("SELECT KodeJenisBiaya FROM QryDaftarBiaya WHERE KodeBiaya = ?"), {kodeBiaya});
    if (!kode.isValid())
        return;
    m_jenisBiaya->setCurrentIndex(m_jenisBiaya->findData(Db::toText(kode)));
}

void CostLineEditor::costItemLeft()
{
    matchRow(m_biaya, true);
    const QString code = rowCode(m_biaya);
    if (!code.isEmpty())
        showCategoryOf(code);
}

void CostLineEditor::categoryLeft() { matchRow(m_jenisBiaya, false); }

// The flag drops any call that arrives while a read is still under way.
void CostLineEditor::amountLeft()
{
    // Checked before the box shows it rounded: "1.2.3" is refused, never read as 1.23.
    if (m_amountTelling)
        return;
    m_amountTelling = true;
    double amount = 0;
    const bool ok = ReadUnsignedBox(m_jumlah, &amount, true);
    m_amountTelling = false;
    // Only a valid read is shown again, rounded and formatted; an invalid text stays as typed.
    if (ok)
        m_jumlah->setText(Formats::amount(VoucherCommon::cents(amount)));
}

void CostLineEditor::add()
{
    if (!m_keying())
        return;
    const AppState &a = AppState::instance();
    // An empty amount is ignored silently, while an unreadable one stops at ReadUnsignedBox.
    if (m_jumlah->text().trimmed().isEmpty())
        return;
    double typed = 0;
    if (!ReadUnsignedBox(m_jumlah, &typed, false))
        return;
    // The combos are matched again because a button click can come before their editingFinished
    // has run.
    costItemLeft();
    categoryLeft();
    const QString kodeBiaya = rowCode(m_biaya);
    if (kodeBiaya.isEmpty()) {
        tell(a.PesanIsikan + caption("lblCostAccount") + QStringLiteral("..."));
        return;
    }
    const QString kodeJenis = rowCode(m_jenisBiaya);
    if (kodeJenis.isEmpty()) {
        tell(a.PesanIsikan + caption("lblCostCategory") + QStringLiteral("..."));
        return;
    }
    const double amount = VoucherCommon::cents(typed);
    // An amount below half a cent counts as zero and is refused as unfilled.
    if (amount < VoucherCommon::halfCent) {
        tell(a.PesanIsikan + caption("lblAmount") + QStringLiteral("..."));
        return;
    }
    // The optional hook runs only after every check has passed and before the budget check.
    if (beforeAdd)
        beforeAdd();
    // The budget warns; it never blocks.
    const QString kodeAcc = Akuntansi::GetKodeAccBiaya(m_db, kodeBiaya);
    // The check is skipped when the cost item has no account code; Cancel closes the editor and
    // the line is dropped.
    if (!kodeAcc.isEmpty() && !Akuntansi::CekAnggaran(m_db, a.PeriodeAktif, kodeAcc, amount)) {
        const auto answer = Prompter::get().ask(Prompter::OkCancel, m_warning.icon, QStringLiteral("Warning"), m_warning.text);
        if (answer != Prompter::AnswerOk) {
            close();
            return;
        }
    }
    int row = m_editRow;
    if (row < 0) {
        // The same item and category already in the list: asked once per line holding it.
        for (int r = 0; r < lineCount(); ++r) {
            const QString key = (m_grid->item(r, 0) ? m_grid->item(r, 0)->text().trimmed().toUpper() : QString()) +
                                (m_grid->item(r, 1) ? m_grid->item(r, 1)->text().trimmed().toUpper() : QString());
            if (key == kodeBiaya.toUpper() + kodeJenis.toUpper() &&
                !Prompter::get().confirm(QStringLiteral("This item already in list,") + QLatin1Char('\n') +
                                             QStringLiteral("Add more ?"),
                                         QStringLiteral("Double")))
                return;
        }
        // The new line takes the entry row's place, and a fresh entry row is inserted after it.
        row = lineCount();
        m_grid->insertRow(row + 1);
    }
    // The description is the part of the shown item after " | ".
    const QStringList cells{kodeBiaya, kodeJenis, m_biaya->currentText().section(QStringLiteral(" | "), 1),
                            Formats::amount(amount)};
    for (int c = 0; c < 4; ++c) {
        auto *item = new QTableWidgetItem(cells.at(c));
        if (c == 3)
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_grid->setItem(row, c, item);
    }
    m_addLine->setText(QLatin1String(kAdd));
    m_editRow = -1;
    // The total is summed again from every row, so an edited amount replaces the old one rather
    // than adding to it.
    recomputeTotal();
    close();
}

// Clears and hides the editor; m_editRow and the button caption are set again by the next open().
void CostLineEditor::close()
{
    m_editor->hide();
    m_biaya->setCurrentIndex(-1);
    m_biaya->setCurrentText(QString());
    m_jenisBiaya->setCurrentIndex(-1);
    m_jenisBiaya->setCurrentText(QString());
    m_jumlah->setText(QStringLiteral("0"));
    m_grid->setFocus();
}

bool CostLineEditor::eventFilter(QObject *watched, QEvent *event)
{
    // The columns share the grid's width: 15 %, 10 %, 50 % and the rest.
    if (watched == m_grid->viewport() && event->type() == QEvent::Resize) {
        // For example, w = 1000 gives 150, 100 and 500, leaving 245 for the amount column, which
        // never falls below 40.
        const int w = m_grid->viewport()->width();
        const int code = int(w * 0.15), category = int(w * 0.1), description = int(w * 0.5);
        m_grid->setColumnWidth(0, code);
        m_grid->setColumnWidth(1, category);
        m_grid->setColumnWidth(2, description);
        m_grid->setColumnWidth(3, qMax(40, w - code - category - description - 5));
    }
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Enter opens the editor on the current row and is consumed, so the grid does not handle
        // it as well.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ChildScreen::guarded([this] { open(); });
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace lumerak
