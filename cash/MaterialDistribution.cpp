/*
 * The material request window (screen T11): a header of request number, date, account, department
 * and notes, a grid of item lines held in m_lines, and a line editor frame under the grid. Lines
 * are keyed only in NewDocument mode: Enter on the grid opens the editor, the item code is looked
 * up into m_looked, Add checks stock and writes into m_lines, and showLines redraws the grid from
 * m_lines. Loading, saving, deleting, search pages and printing go through m_store; m_shown holds
 * the number on screen so leaving the number box does not reload it.
 */
#include "cash/MaterialDistribution.h"

#include "core/AppState.h"
#include "core/DatePattern.h"
#include "core/Formats.h"
#include "core/Helpers.h"
#include "core/Prompter.h"
#include "core/ScreenRegistry.h"
#include "core/TextLimit.h"
#include "core/TypedNumber.h"
#include "documents/LookUpBox.h"
#include "documents/LookupList.h"
#include "report/CetakLaporan.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

namespace lumerak {

// The screen registry builds this window for the code "T11".
LUMERAK_REGISTER_SCREEN("T11", [](const ScreenContext &c) -> QWidget * { return new MaterialDistribution(c); })

namespace {
// The Add button's caption switches between these: kAdd for a new line, kEdit while an existing
// row is edited.
const char *const kAdd = "&Add";
const char *const kEdit = "&Edit";

const AppState &app() { return AppState::instance(); }

// A plain message: OK only, no icon, under the application's message title.
void tellPlain(const QString &text) { Prompter::get().ask(Prompter::Ok, Prompter::NoIcon, app().JudulPesan, text); }

// Quantities are compared at cents, rounded to the nearest; for example 0.004 gives 0.4, rounded
// to 0, so such a quantity counts as not above zero.
qint64 cents(double v) { return std::llround(v * 100.0); }

// The one quantity format shared by the grid and the item list.
QString quantityText(double v) { return Formats::format(v, QStringLiteral("#,##0.#0")); }

QTableWidgetItem *cell(const QString &text, bool number)
{
    auto *item = new QTableWidgetItem(text);
    // Number cells (quantity and factor) are right-aligned.
    if (number)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}
} // namespace

MaterialDistribution::MaterialDistribution(const ScreenContext &context, QWidget *parent)
    : DocumentScreen(context, parent), m_store(*context.db, MaterialRequestStore::Settings::fromAppState())
{
    setObjectName(QStringLiteral("MaterialDistribution"));
    auto label = [](QWidget *parent, const QString &name) {
        auto *l = new QLabel(parent);
        l->setObjectName(name);
        return l;
    };

    // ---- Header
    QWidget *ha = headerArea();
    auto *h = new QGridLayout(ha);
    m_lblOrder = label(ha, QStringLiteral("LblOrder"));
    m_lblTgl = label(ha, QStringLiteral("LblTgl"));
    m_lblOutput = label(ha, QStringLiteral("LblOutputID"));
    m_lblPic = label(ha, QStringLiteral("LblPIC"));
    m_lblKet = label(ha, QStringLiteral("lblKet"));
    m_noReq = new QLineEdit(ha);
    m_noReq->setObjectName(QStringLiteral("TxtNoReq"));
    // Twelve characters at most, the same limit passed to fitToColumn below.
    m_noReq->setMaxLength(12);
    m_tgl = new QDateEdit(ha);
    m_tgl->setObjectName(QStringLiteral("TxtTglReq"));
    m_tgl->setCalendarPopup(true);
    // The app's date format is used only when it converts to a Qt pattern; otherwise the edit
    // keeps its default display.
    if (const QString pattern = DatePattern::toQtFormat(app().FormatTanggal); !pattern.isEmpty())
        m_tgl->setDisplayFormat(pattern);
    m_account = new QComboBox(ha);
    m_account->setObjectName(QStringLiteral("txtKodeOutput"));
    m_account->setEditable(true);
    m_account->setInsertPolicy(QComboBox::NoInsert);
    m_dept = new QComboBox(ha);
    m_dept->setObjectName(QStringLiteral("txtDept"));
    m_dept->setEditable(true);
    m_dept->setInsertPolicy(QComboBox::NoInsert);
    if (hasDb()) {
        TextLimit::fitToPick(m_account->lineEdit(), db(), QStringLiteral("AccountTab"), QStringLiteral("KodeAcc"),
                             QStringLiteral("NamaAcc"));
        TextLimit::fitToPick(m_dept->lineEdit(), db(), QStringLiteral("Departement"), QStringLiteral("KodeDept"),
                             QStringLiteral("NamaDept"));
    }
    m_ket = new QLineEdit(ha);
    m_ket->setObjectName(QStringLiteral("TxtKet"));
    m_ket->setStyleSheet(QStringLiteral("QLineEdit { background-color: #ffffe1; }"));
    // The number box takes the notes' pale yellow background.
    m_noReq->setStyleSheet(m_ket->styleSheet());
    if (hasDb()) {
        TextLimit::fitToColumn(m_ket, db(), QStringLiteral("MaterialRequest"), QStringLiteral("Ket"));
        TextLimit::fitToColumn(m_noReq, db(), QStringLiteral("MaterialRequest"), QStringLiteral("NoReq"), 12);
    }
    h->addWidget(m_lblOrder, 0, 0);
    h->addWidget(m_noReq, 0, 1);
    h->addWidget(m_lblTgl, 1, 0);
    h->addWidget(m_tgl, 1, 1);
    h->addWidget(m_lblOutput, 2, 0);
    h->addWidget(m_account, 2, 1, 1, 2);
    h->addWidget(m_lblPic, 3, 0);
    h->addWidget(m_dept, 3, 1, 1, 2);
    h->addWidget(m_lblKet, 4, 0);
    h->addWidget(m_ket, 4, 1, 1, 3);
    h->setColumnStretch(1, 1);
    h->setColumnStretch(2, 1);
    h->setColumnStretch(3, 2);
    setNumberField(m_noReq, false);

    // ---- Line grid: code, name, quantity, unit, factor; the last row is the empty entry row.
    QTableWidget *g = lineGrid();
    g->setObjectName(QStringLiteral("OrderGrid"));
    g->setColumnCount(5);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    // Only the name column stretches; the others keep the fixed widths set below.
    g->horizontalHeader()->setStretchLastSection(false);
    g->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    g->setColumnWidth(0, 150);
    g->setColumnWidth(2, 100);
    g->setColumnWidth(3, 140);
    g->setColumnWidth(4, 100);
    // eventFilter takes Enter and "." on the grid to open the editor and to drop a line.
    g->installEventFilter(this);

    // ---- Line editor under the grid.
    auto *ta = new QVBoxLayout(totalsArea());
    ta->setContentsMargins(0, 0, 0, 0);
    // The editor frame lives in the totals area and stays hidden until openEditor shows it.
    m_editor = new QFrame(totalsArea());
    m_editor->setObjectName(QStringLiteral("FrameIsiBarang"));
    m_editor->setStyleSheet(QStringLiteral("QFrame#FrameIsiBarang { background-color: #000040; } "
                                           "QFrame#FrameIsiBarang QLabel { color: #ffffc0; font-weight: bold; }"));
    auto *el = new QGridLayout(m_editor);
    auto editorLabel = [this](const QString &name, const QString &text) {
        auto *l = new QLabel(text, m_editor);
        l->setObjectName(name);
        return l;
    };
    m_item = new QComboBox(m_editor);
    m_item->setObjectName(QStringLiteral("TxtKodeBrg"));
    m_item->setEditable(true);
    m_item->setInsertPolicy(QComboBox::NoInsert);
    m_item->setMinimumWidth(160);
    if (hasDb())
        TextLimit::fitToPick(m_item->lineEdit(), db(), QStringLiteral("Produk"), QStringLiteral("KodeBrg"),
                             QStringLiteral("NamaBrg"));
    m_diskripsi = new QLineEdit(m_editor);
    m_diskripsi->setObjectName(QStringLiteral("TxtDiskripsi"));
    if (hasDb())
        TextLimit::fitToColumn(m_diskripsi, db(), QStringLiteral("MaterialRequestDetail"), QStringLiteral("Diskripsi"));
    m_qty = new QLineEdit(m_editor);
    m_qty->setObjectName(QStringLiteral("txtQty"));
    m_qty->setAlignment(Qt::AlignRight);
    TextLimit::fitNumber(m_qty);
    m_satuan = new QComboBox(m_editor);
    m_satuan->setObjectName(QStringLiteral("TxtSatuan"));
    m_satuan->setEnabled(false); // the line's unit is the item's selling unit
    m_service = new QCheckBox(QStringLiteral("&Service"), m_editor);
    m_service->setObjectName(QStringLiteral("Check2"));
    // The Service box only shows whether the looked-up item is a service (jasa); it cannot be
    // ticked by hand, and a service line skips the stock test in writeLine.
    m_service->setEnabled(false);
    m_service->setStyleSheet(QStringLiteral("QCheckBox { color: #ffffc0; }"));
    m_addLine = new QPushButton(QLatin1String(kAdd), m_editor);
    m_addLine->setObjectName(QStringLiteral("bttnAddLine"));
    m_cancelLine = new QPushButton(QStringLiteral("&Cancel"), m_editor);
    m_cancelLine->setObjectName(QStringLiteral("cmdBatalLine"));
    el->addWidget(editorLabel(QStringLiteral("LblKodeBrg"), QStringLiteral("Item ID")), 0, 0);
    el->addWidget(editorLabel(QStringLiteral("LblDiskripsi"), QStringLiteral("Item Description")), 0, 1);
    el->addWidget(editorLabel(QStringLiteral("LblQty"), QStringLiteral("Qty")), 0, 2);
    el->addWidget(editorLabel(QStringLiteral("LblUkuran"), QStringLiteral("Unit")), 0, 3);
    el->addWidget(m_item, 1, 0);
    el->addWidget(m_diskripsi, 1, 1);
    el->addWidget(m_qty, 1, 2);
    el->addWidget(m_satuan, 1, 3);
    el->addWidget(m_service, 1, 4);
    el->addWidget(m_addLine, 0, 5);
    el->addWidget(m_cancelLine, 1, 5);
    el->setColumnStretch(1, 1);
    ta->addWidget(m_editor);
    m_editor->hide();

    // The criterion may be typed, up to 50 characters, the same as the search value.
    txtKreteria()->setEditable(true);
    TextLimit::fit(txtKreteria()->lineEdit(), 50);
    txtValue()->setMaxLength(50);

    // ---- Signals
    connect(m_noReq, &QLineEdit::textEdited, this, [this](const QString &t) {
        // Typed text is upper-cased while the cursor keeps its place; the text is rewritten only
        // when it changes, so plain typing is left alone.
        if (t != t.toUpper()) {
            const int pos = m_noReq->cursorPosition();
            m_noReq->setText(t.toUpper());
            m_noReq->setCursorPosition(pos);
        }
    });
    connect(m_noReq, &QLineEdit::editingFinished, this, [this] { guarded([this] { numberLeft(); }); });
    connect(m_dept->lineEdit(), &QLineEdit::editingFinished, this, [this] { departmentLeft(); });
    connect(m_dept, &QComboBox::activated, this, [this] { departmentLeft(); });
    // Choosing an account rewrites the notes with the new "To" part.
    connect(m_account, &QComboBox::activated, this, [this] { setNotes(); });
    // An account or department code typed and the box left (or Enter) takes
    // its entry; nothing is completed from the lists (LookUpBox).
    LookUpBox::takeTypedCodes(m_account, [this](int) { setNotes(); });
    LookUpBox::takeTypedCodes(m_dept);
    connect(m_item, &QComboBox::activated, this, [this](int index) {
        // A row of the list puts its item code into the box; the look-up follows.
        m_item->setEditText(m_item->itemData(index).toString());
        guarded([this] { itemLookUp(); });
    });
    connect(m_item->lineEdit(), &QLineEdit::textEdited, this, [this](const QString &t) {
        if (t != t.toUpper()) {
            const int pos = m_item->lineEdit()->cursorPosition();
            m_item->lineEdit()->setText(t.toUpper());
            m_item->lineEdit()->setCursorPosition(pos);
        }
    });
    connect(m_item->lineEdit(), &QLineEdit::returnPressed, this, [this] { guarded([this] { itemLookUp(); }); });
    // Enter steps along the editor: description to quantity, then quantity to the Add button.
    connect(m_diskripsi, &QLineEdit::returnPressed, this, [this] { m_qty->setFocus(); });
    connect(m_qty, &QLineEdit::returnPressed, this, [this] { m_addLine->setFocus(); });
    connect(m_addLine, &QPushButton::clicked, this, [this] { guarded([this] { writeLine(); }); });
    connect(m_cancelLine, &QPushButton::clicked, this, [this] { closeEditor(); });
    // Double-clicking a line edits it; the entry row (row equal to m_lines.size()) opens an empty
    // editor for a new line.
    connect(g, &QTableWidget::cellDoubleClicked, this, [this](int row) { guarded([this, row] { openEditor(row); }); });
    // Escape and F2 in these boxes are handled by eventFilter; the item's line edit is filtered as
    // well, since it receives the keys itself.
    for (QWidget *w : {static_cast<QWidget *>(m_item), static_cast<QWidget *>(m_diskripsi), static_cast<QWidget *>(m_qty)})
        w->installEventFilter(this);
    m_item->lineEdit()->installEventFilter(this);
}

// ---------------------------------------------------------------- captions and lists

void MaterialDistribution::SetBahasa()
{
    // The captions follow the application's language.
    const bool id = app().indonesian();
    m_lblOrder->setText(id ? QStringLiteral("No. Reques") : QStringLiteral("Request No."));
    m_lblTgl->setText(id ? QStringLiteral("Tanggal") : QStringLiteral("Date"));
    m_lblOutput->setText(id ? QStringLiteral("Akun Penyusutan") : QStringLiteral("Depreciation Acc"));
    m_lblPic->setText(id ? QStringLiteral("Departemen") : QStringLiteral("Department"));
    m_lblKet->setText(id ? QStringLiteral("Keterangan") : QStringLiteral("Notes"));
    lineGrid()->setHorizontalHeaderLabels(
        {id ? QStringLiteral("Kode") : QStringLiteral("Code"),
         id ? QStringLiteral("N a m a   I t e m") : QStringLiteral("I t e m  N a m e"), QStringLiteral("Qty"),
         QStringLiteral("Unit"), QStringLiteral("QTY @")});
    searchModel()->setColumnCount(5);
    // The search columns reuse the header captions set just above, so those must be set first; the
    // fifth column holds the total.
    searchModel()->setHorizontalHeaderLabels({m_lblOutput->text(), m_lblPic->text(), m_lblOrder->text(),
                                              m_lblTgl->text(),
                                              id ? QStringLiteral("Nilai Penyusutan") : QStringLiteral("Cost")});
}

void MaterialDistribution::LoadLists()
{
    // The account and department lists are refilled and left with nothing chosen.
    m_account->clear();
    m_account->addItems(m_store.accounts());
    m_account->setCurrentIndex(-1);
    m_dept->clear();
    m_dept->addItems(m_store.departments());
    m_dept->setCurrentIndex(-1);
    // The items are read a page at a time as the list opens or the user types.
    if (!m_items) {
        m_items = new LookupList(1, [this](const QString &prefix, int offset, int limit) {
            QList<LookupRow> rows;
            for (const MaterialItem &i : m_store.itemPage(prefix, offset, limit))
                rows.append({{i.namaBrg + QStringLiteral("  |  ") + i.kodeBrg + QStringLiteral("  |  ") +
                              quantityText(i.onHand) + QLatin1Char(' ') + i.satuan},
                             i.kodeBrg});
            return rows;
        }, this);
        m_items->attach(m_item);
    } else {
        m_items->setPrefix(QString());
        m_items->reload();
    }
    m_item->setCurrentIndex(-1);
}

QStringList MaterialDistribution::searchCriteria() const { return MaterialRequestStore::criteria(); }

// ---------------------------------------------------------------- the blank screen

void MaterialDistribution::BlankLine()
{
    m_item->setCurrentIndex(-1);
    m_item->setEditText(QString());
    m_diskripsi->clear();
    // The quantity starts at "0" until an item is looked up.
    m_qty->setText(QStringLiteral("0"));
    m_satuan->clear();
    // Resetting m_looked keeps the next look-up from being skipped as already done.
    m_looked = MaterialItem{};
}

void MaterialDistribution::BlankForm()
{
    m_tgl->setDate(QDate::currentDate());
    m_account->setCurrentIndex(-1);
    m_account->setEditText(QString());
    m_dept->setCurrentIndex(-1);
    m_dept->setEditText(QString());
    m_ket->clear();
    m_service->setChecked(false);
    BlankLine();
    m_editor->hide();
    // No lines, no row in edit and no shown number: the grid is redrawn with only the entry row.
    m_lines.clear();
    m_editRow = -1;
    m_shown.clear();
    showLines();
    // The header boxes can be changed only while a new request is keyed; a browsed request shows
    // them disabled.
    const bool keying = mode() == NewDocument;
    for (QWidget *w : {static_cast<QWidget *>(m_tgl), static_cast<QWidget *>(m_account),
                       static_cast<QWidget *>(m_dept), static_cast<QWidget *>(m_ket)})
        w->setEnabled(keying);
    if (keying)
        setNotes();
}

void MaterialDistribution::showLines(bool entryRow)
{
    QTableWidget *g = lineGrid();
    g->setRowCount(0);
    // The entry row is one blank row after the lines; with 3 lines the grid has 4 rows, and row 3
    // (m_lines.size()) is the one openEditor treats as a new line.
    g->setRowCount(m_lines.size() + (entryRow ? 1 : 0));
    for (int r = 0; r < m_lines.size(); ++r) {
        const MaterialRequestLine &l = m_lines.at(r);
        g->setItem(r, 0, cell(l.kodeBrg, false));
        g->setItem(r, 1, cell(l.diskripsi, false));
        g->setItem(r, 2, cell(quantityText(l.qty), true));
        g->setItem(r, 3, cell(l.satuan, false));
        g->setItem(r, 4, cell(Formats::plain(l.factor), true));
    }
    if (entryRow)
        for (int c = 0; c < 5; ++c)
            g->setItem(m_lines.size(), c, cell(QString(), c == 2 || c == 4));
}

void MaterialDistribution::setNotes()
{
    if (mode() != NewDocument)
        return;
    // With department "PROD" and account "5100" the notes become "Request From : PROD To : 5100";
    // a change to either box overwrites the notes, so anything typed there before is lost.
    m_ket->setText(QStringLiteral("Request From : ") + m_dept->currentText() + QStringLiteral(" To : ") +
                   m_account->currentText());
}

void MaterialDistribution::departmentLeft() { setNotes(); }

// ---------------------------------------------------------------- a stored request

bool MaterialDistribution::CetakData(const QString &number)
{
    // The store reports through found whether the number is stored.
    const auto shown = m_store.load(number);
    if (!shown.found) {
        // After an unsaved New the number was never stored: the window clears.
        if (mode() == Browse)
            m_noReq->clear();
        return false;
    }
    // The screen is cleared first, so no line or header text of a previous request stays.
    BlankForm();
    m_noReq->setText(shown.noReq);
    m_tgl->setDate(shown.tglReq);
    m_account->setEditText(shown.account);
    m_dept->setEditText(shown.department);
    m_ket->setText(shown.ket);
    m_lines = shown.lines;
    showLines(false); // a stored request: its lines, no entry row
    // m_shown lets numberLeft skip reloading the request already shown.
    m_shown = shown.noReq;
    return true;
}

QString MaterialDistribution::NomorDokumen() { return m_store.proposal(); }

void MaterialDistribution::numberLeft()
{
    const QString number = m_noReq->text().trimmed();
    if (mode() == Browse) {
        // A stored number is shown as it is left, for a window that may view.
        if (!rights().view || number.isEmpty() || number == m_shown)
            return;
        BlankForm();
        // A number not stored leaves a cleared screen, and CetakData clears the number box in
        // Browse.
        CetakData(number);
        return;
    }
    // Other modes take the number as it is.
    if (mode() != NewDocument)
        return;
    if (number.isEmpty()) {
        tellPlain(QStringLiteral("Enter ") + m_lblOrder->text() + QStringLiteral(" ..."));
        m_noReq->setFocus();
        return;
    }
    // A new request under a number already stored is told and the new entry is cancelled.
    if (m_store.exists(number)) {
        tellPlain(app().PesanSudahAda);
        Cancel();
    }
}

// ---------------------------------------------------------------- saving, deleting

bool MaterialDistribution::validate()
{
    // The editor is hidden first; a line still in it that was not added is not in m_lines and is
    // not saved.
    m_editor->hide();
    const AppState &s = app();
    // The checks run in order (number, date, account) and stop at the first failure; the
    // department and the lines are not checked here.
    if (m_noReq->text().trimmed().isEmpty()) {
        tellPlain(s.PesanIsikan + m_lblOrder->text() + QStringLiteral(" ..."));
        return false;
    }
    if (!m_tgl->date().isValid()) {
        tellPlain(MaterialRequestStore::invalidDate());
        return false;
    }
    if (m_account->currentText().trimmed().isEmpty()) {
        tellPlain(s.PesanIsikan + m_lblOutput->text() + QStringLiteral(" ..."));
        return false;
    }
    return true;
}

MaterialRequest MaterialDistribution::gathered() const
{
    // The number is trimmed and the other boxes are taken as shown; the lines are m_lines as kept
    // by the editor.
    return {m_noReq->text().trimmed(), m_tgl->date(), m_account->currentText(), m_dept->currentText(), m_ket->text(),
            m_lines};
}

bool MaterialDistribution::RekamData()
{
    const auto r = m_store.save(gathered(), rights());
    if (!r.ok())
        return false; // told; the entry stays on screen
    // The number the store saved under is put back into the box.
    m_noReq->setText(r.number);
    return true;
}

bool MaterialDistribution::HapusData(const QString &number)
{
    // Only whether the store's removal succeeded is returned.
    return m_store.remove(number, rights(), false, m_account->currentText()).ok();
}

void MaterialDistribution::Delete()
{
    // Deleting needs the delete right and a browsed request.
    if (!rights().hapus || mode() != Browse)
        return;
    const QString number = m_noReq->text().trimmed();
    if (Prompter::get().ask(Prompter::OkCancel, Prompter::Question, app().JudulPesan, app().PesanHapus) ==
        Prompter::AnswerOk)
        HapusData(number);
    // Whatever the answer: what is stored under the number is shown again.
    BlankForm();
    // When nothing is stored under the number any more, the number box is emptied too.
    if (!CetakData(number))
        m_noReq->clear();
}

// ---------------------------------------------------------------- search and print

void MaterialDistribution::CariData(int, const QString &value)
{
    // The criterion is taken from the criterion box's text; the index passed in is not used.
    const int criterion = MaterialRequestStore::criterionOf(txtKreteria()->currentText());
    // The first page shows at once; the grid reads the others as it scrolls.
    auto pages = std::make_shared<MaterialRequestStore::FoundPages>(m_store.searchPages(criterion, value, app().FormatTanggal));
    // Row columns in order: account, department, number, date, total without decimals, matching
    // the five search columns set in SetBahasa.
    searchModel()->setPages(pages, [](const MaterialRequestStore::Found &f) {
        return SearchRowsModel::Row()
            .text(f.kodeOutput)
            .text(f.kodeDept)
            .text(f.noReq)
            .text(app().formatDate(f.tglReq))
            .amount(Formats::format(f.total, QStringLiteral("#,##0")));
    });
}

void MaterialDistribution::CetakLaporan()
{
    const ReportRequest r = MaterialRequestStore::printRequest(m_noReq->text(), rights().print);
    // A printer set on the window takes the place of the usual launcher.
    if (m_printer)
        m_printer(db(), r, this);
    else
        lumerak::CetakLaporan::launchOrTell(db(), r, this);
}

// ---------------------------------------------------------------- the line editor

void MaterialDistribution::openEditor(int row)
{
    // row may equal m_lines.size(), the entry row, which means a new line; any row beyond that, or
    // outside NewDocument, is ignored.
    if (mode() != NewDocument || row < 0 || row > m_lines.size())
        return;
    BlankLine();
    m_editRow = row < m_lines.size() ? row : -1;
    m_addLine->setText(QLatin1String(m_editRow < 0 ? kAdd : kEdit));
    if (m_editRow >= 0) {
        const MaterialRequestLine &l = m_lines.at(m_editRow);
        m_item->setEditText(l.kodeBrg);
        // Setting m_looked to the line's own item makes a later itemLookUp stop at its "already
        // looked up" test, so the stored description and quantity are not replaced by the item's
        // name and 1.
        m_looked = m_store.item(l.kodeBrg);
        m_satuan->addItems(m_looked.units);
        m_satuan->setCurrentText(l.satuan);
        m_service->setChecked(m_looked.jasa);
        m_diskripsi->setText(l.diskripsi);
        m_qty->setText(quantityText(l.qty));
    }
    m_editor->show();
    m_editor->raise();
    m_item->setFocus();
}

void MaterialDistribution::itemLookUp()
{
    if (mode() != NewDocument)
        return;
    const QString code = m_item->currentText().trimmed();
    if (code.isEmpty())
        return;
    // The same code looked up before is not read again.
    if (m_looked.found && m_looked.kodeBrg == code)
        return; // already looked up
    const MaterialItem item = m_store.item(code);
    if (!item.found)
        return; // the line stays as typed; Add refuses it
    m_looked = item;
    // The box takes the code as the store holds it, with its own spelling.
    m_item->setEditText(item.kodeBrg);
    m_diskripsi->setText(item.namaBrg);
    // A new line starts at quantity 1; an edited line keeps its quantity.
    if (m_editRow < 0)
        m_qty->setText(QStringLiteral("1"));
    m_service->setChecked(item.jasa);
    m_satuan->clear();
    m_satuan->addItems(item.units);
    m_satuan->setCurrentText(item.satuanJual);
    // The focus moves to the quantity only while the editor is shown.
    if (m_qty->isVisible())
        m_qty->setFocus();
}

void MaterialDistribution::writeLine()
{
    if (mode() != NewDocument)
        return;
    // The look-up runs first, so a code typed without Enter is still resolved.
    itemLookUp();
    const QString code = m_item->currentText().trimmed();
    // The item in the box must be the one looked up; a code not found leaves m_looked on an
    // earlier item or empty, and the line is refused.
    if (!m_looked.found || m_looked.kodeBrg != code) {
        // A line whose item was not found is refused, naming the code typed.
        tellPlain(code.isEmpty() ? app().PesanTidakAda : app().PesanTidakAda + u'\n' + code);
        m_item->setFocus();
        return;
    }
    double qty = 0;
    if (!ReadNumberBox(m_qty, &qty))
        return; // told; the focus is back in the box
    // A quantity that rounds to 0 cents or less is refused.
    if (cents(qty) <= 0) {
        tellPlain(app().PesanIsikan + QStringLiteral("Qty ..."));
        m_qty->setFocus();
        return;
    }
    // The factor turns selling units into stock units for the stock test.
    const double factor = m_looked.factor;

    // The stock test in stock units, first: this line with the item's other lines.
    if (!m_looked.jasa) {
        // The need is counted in stock units: 2 of factor 12 plus another line of the same item
        // holding 6 stock units gives 30; the row being edited is left out, so its old quantity is
        // not counted twice.
        double need = qty * factor;
        for (int r = 0; r < m_lines.size(); ++r)
            if (r != m_editRow && m_lines.at(r).kodeBrg.trimmed().compare(code, Qt::CaseInsensitive) == 0)
                need += m_lines.at(r).stockQuantity();
        if (!m_store.enoughStock(code, need)) {
            Prompter::get().ask(Prompter::Ok, Prompter::Information, QString(), MaterialRequestStore::outOfStock());
            return;
        }
    }

    // The line to add to: a repeated item answered Yes adds to its line.
    int target = m_editRow;
    // For a new line, each line with the same item (compared trimmed, ignoring case) asks; any No
    // cancels the whole Add, and with several such lines the last one answered Yes is added to.
    if (m_editRow < 0) {
        for (int r = 0; r < m_lines.size(); ++r) {
            if (m_lines.at(r).kodeBrg.trimmed().compare(code, Qt::CaseInsensitive) != 0)
                continue;
            if (Prompter::get().ask(Prompter::YesNo, Prompter::Question, QStringLiteral("Double"),
                                    QStringLiteral("This item already in list,\nAdd more ?")) != Prompter::AnswerYes)
                return;
            target = r;
        }
    }

    if (m_editRow < 0 && target >= 0) {
        // Merging adds the quantity only; the existing line keeps its description, unit and
        // factor.
        m_lines[target].qty += qty;
    } else {
        MaterialRequestLine l;
        l.kodeBrg = m_looked.kodeBrg;
        l.diskripsi = m_diskripsi->text();
        l.qty = qty;
        l.satuan = m_looked.satuanJual;
        l.factor = factor;
        // Editing replaces the row with the line as keyed; a new item with no match is appended.
        if (m_editRow >= 0)
            m_lines[m_editRow] = l;
        else
            m_lines << l;
    }
    showLines();
    closeEditor();
}

void MaterialDistribution::closeEditor()
{
    BlankLine();
    m_addLine->setText(QLatin1String(kAdd));
    m_editRow = -1;
    m_editor->hide();
    lineGrid()->setFocus();
    // The cursor goes to the entry row, ready for the next line.
    lineGrid()->setCurrentCell(m_lines.size(), 0);
}

void MaterialDistribution::dropLine(int row)
{
    // The entry row and rows outside the lines cannot be dropped.
    if (mode() != NewDocument || row < 0 || row >= m_lines.size())
        return;
    m_lines.removeAt(row);
    showLines();
    lineGrid()->setCurrentCell(m_lines.size(), 0);
}

bool MaterialDistribution::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (watched == lineGrid() && mode() == NewDocument) {
            // With no current row (-1), Enter opens the editor on the entry row.
            const int row = lineGrid()->currentRow();
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                guarded([this, row] { openEditor(row < 0 ? int(m_lines.size()) : row); });
                return true;
            }
            // Any key that types "." drops the current line.
            if (key->text() == QLatin1String(".")) {
                dropLine(row);
                return true;
            }
        }
        // Escape in any editor box closes the editor without adding the line.
        if (key->key() == Qt::Key_Escape &&
            (watched == m_item || watched == m_item->lineEdit() || watched == m_diskripsi || watched == m_qty)) {
            closeEditor();
            return true;
        }
        // F2 steps back through the editor: quantity to description, description to item.
        if (key->key() == Qt::Key_F2 && watched == m_qty) {
            m_diskripsi->setFocus();
            return true;
        }
        if (key->key() == Qt::Key_F2 && watched == m_diskripsi) {
            m_item->setFocus();
            return true;
        }
    }
    // Leaving the item box: the combo itself is told (its line edit is handed
    // the focus change directly, past any filter); opening its list is no leaving.
    if (event->type() == QEvent::FocusOut && watched == m_item && m_editor->isVisible() &&
        static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason)
        guarded([this] { itemLookUp(); });
    // Keys handled above return true and stop there; every other event goes on to the base filter.
    return DocumentScreen::eventFilter(watched, event);
}

} // namespace lumerak
