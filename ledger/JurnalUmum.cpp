/*
 * Builds the screen registered as "T12", where general journals are entered, browsed, posted,
 * searched and printed on top of DocumentScreen. The header fields sit above a line grid whose
 * last row is always the blank entry row. Under the grid, the totals frame, the line editor and
 * the account picker share one place, and only one of them is shown at a time. Stored data goes
 * through m_store: CetakData loads a journal, validate and RekamData save one, HapusData deletes,
 * Posting posts the unposted journal on show, and CariData fills the search model. Lines typed in
 * the editor are checked by writeLine and then written into the grid. The totals are always
 * recomputed from the grid through gridLines. m_shownId and m_unpostedShown record which journal
 * is on screen and decide when Posting is offered.
 */
#include "ledger/JurnalUmum.h"
#include "core/TextLimit.h"
#include "core/AppState.h"
#include "core/DatePattern.h"
#include "core/Formats.h"
#include "core/Helpers.h"
#include "core/NumberBoxCheck.h"
#include "core/TypedNumber.h"
#include "core/Prompter.h"
#include "core/ScreenRegistry.h"
#include "ledger/LedgerPrint.h"
#include "ledger/SumberJurnal.h"
#include "report/CetakLaporan.h"
#include "report/ReportError.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace lumerak {

// m_store is bound to the context's database for the whole life of the screen.
LUMERAK_REGISTER_SCREEN("T12", [](const ScreenContext &c) -> QWidget * { return new JurnalUmum(c); })

namespace {
// The Add and Edit captions double as state: writeLine and accountLookUp compare the editor
// button's text with them to tell adding a line from changing one.
const char *const kAdd = "&Add";
const char *const kEdit = "&Edit";
const char *const kNumbers = "Please Enter number values for debt/credit column...";
const char *const kBothSides = "A journal line has a debit or a credit amount, not both...";
const char *const kNoAmount = "Please enter a debit or a credit amount...";
const char *const kNotDetail = "This Account is not details account ... ";
const char *const kNoLines = "Please enter the journal lines...";
const char *const kDocumentType =
    "Journals of this type belong to their documents: they are made and deleted with the document...";
const char *const kOwnedJournal =
    "This journal belongs to a document: it is deleted with its document...";
const char *const kPostQuestion = "Post this journal into the ledger ?";

// Plain message box titled with the application name, with only an OK button.
void tellPlain(const QString &text)
{
    Prompter::get().ask(Prompter::Ok, Prompter::NoIcon, AppState::instance().NamaAplikasi, text);
}

// Amount cells are right aligned; code and name cells keep the default alignment.
QTableWidgetItem *cell(const QString &text, bool amount)
{
    auto *item = new QTableWidgetItem(text);
    if (amount)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}
} // namespace

JurnalUmum::JurnalUmum(const ScreenContext &context, QWidget *parent)
    : DocumentScreen(context, parent)
    , m_store(*context.db)
{
    setObjectName(QStringLiteral("JurnalUmum"));

    // ---- Header
    auto *h = new QGridLayout(headerArea());
    auto label = [](QWidget *parent, const QString &name, const QString &text) {
        auto *l = new QLabel(text, parent);
        l->setObjectName(name);
        return l;
    };
    // A maxLength of 0 leaves the box without a limit from this helper; some of those boxes get a
    // limit later.
    auto line = [](QWidget *parent, const QString &name, int maxLength) {
        auto *e = new QLineEdit(parent);
        e->setObjectName(name);
        if (maxLength > 0)
            TextLimit::fit(e, maxLength);
        return e;
    };
    QWidget *ha = headerArea();
    m_lblJournalID = label(ha, QStringLiteral("lblJournalID"), QStringLiteral("Journal ID"));
    m_lblTanggal = label(ha, QStringLiteral("lblTanggal"), QStringLiteral("Journal Date"));
    m_lblTipe = label(ha, QStringLiteral("lblTipe"), QStringLiteral("Journal Types"));
    m_lblRef = label(ha, QStringLiteral("lblRef"), QStringLiteral("Reference#1"));
    m_lblRef2 = label(ha, QStringLiteral("lblRef2"), QStringLiteral("Reference#2"));
    m_lblMemo = label(ha, QStringLiteral("lblMemo"), QStringLiteral("M e m o"));
    // The journal id, both references and the memo are limited here; the memo takes up to 100
    // characters.
    m_noJurnal = line(ha, QStringLiteral("TxtNoJurnal"), 12);
    m_tgl = line(ha, QStringLiteral("TxtTglJurnal"), 0);
    m_noRef = line(ha, QStringLiteral("TxtNoREF"), 12);
    m_noBukti = line(ha, QStringLiteral("txtNoBukti"), 12);
    m_memo = line(ha, QStringLiteral("TxtMemo"), 100);
    m_tipe = new QComboBox(ha);
    m_tipe->setObjectName(QStringLiteral("TxtTipeNoBukti"));
    // The type can be typed freely, but NoInsert keeps typed text out of the list loaded by
    // LoadLists.
    m_tipe->setEditable(true);
    m_tipe->setInsertPolicy(QComboBox::NoInsert);
    // The posting label stays blank until a stored journal is shown, then reads Posted or
    // UN-Posted.
    m_posting = label(ha, QStringLiteral("lblPosting"), QString());
    m_posting->setAlignment(Qt::AlignCenter);
    m_posting->setStyleSheet(QStringLiteral("QLabel { color: white; background-color: #000080; }"));
    m_posting->setMinimumWidth(100);

    h->addWidget(m_lblJournalID, 0, 0);
    h->addWidget(m_noJurnal, 0, 1);
    h->addWidget(m_lblTanggal, 0, 2);
    h->addWidget(m_tgl, 0, 3);
    h->addWidget(m_posting, 0, 4);
    h->addWidget(m_lblTipe, 1, 0);
    h->addWidget(m_tipe, 1, 1);
    h->addWidget(m_lblRef, 1, 2);
    h->addWidget(m_noRef, 1, 3);
    h->addWidget(m_lblRef2, 1, 4);
    h->addWidget(m_noBukti, 1, 5);
    h->addWidget(m_lblMemo, 2, 0);
    h->addWidget(m_memo, 2, 1, 1, 5);
    h->setColumnStretch(5, 1);
    setNumberField(m_noJurnal);

    // ---- Line grid: code, name, debit, credit; the last row is the blank entry row.
    QTableWidget *g = lineGrid();
    g->setObjectName(QStringLiteral("OrderGrid"));
    g->setColumnCount(4);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setColumnWidth(0, 100);
    g->setColumnWidth(1, 373);
    g->setColumnWidth(2, 133);
    g->setColumnWidth(3, 133);
    g->verticalHeader()->hide();
    // The filter lets Enter on the grid open the line editor (see eventFilter).
    g->installEventFilter(this);

    // ---- Totals frame and line editor share the place under the grid.
    auto *ta = new QVBoxLayout(totalsArea());
    ta->setContentsMargins(0, 0, 0, 0);
    // The totals frame, the editor and the picker are stacked in one layout; BlankForm, openEditor
    // and closeEditor choose which of them is visible.
    m_totalsFrame = new QFrame(totalsArea());
    m_totalsFrame->setObjectName(QStringLiteral("Frame1"));
    auto *tl = new QHBoxLayout(m_totalsFrame);
    tl->addStretch(1);
    auto totalBox = [this](const QString &name) {
        auto *e = new QLineEdit(m_totalsFrame);
        e->setObjectName(name);
        e->setReadOnly(true);
        e->setFrame(false);
        e->setAlignment(Qt::AlignRight);
        e->setFocusPolicy(Qt::NoFocus);
        return e;
    };
    m_totalDebit = totalBox(QStringLiteral("lblDebit"));
    m_totalKredit = totalBox(QStringLiteral("lblKredit"));
    tl->addWidget(label(m_totalsFrame, QStringLiteral("lblJumDebit"), QStringLiteral("Debit")));
    tl->addWidget(m_totalDebit);
    tl->addWidget(label(m_totalsFrame, QStringLiteral("lblJumKredit"), QStringLiteral("Credit")));
    tl->addWidget(m_totalKredit);
    ta->addWidget(m_totalsFrame);

    m_editor = new QFrame(totalsArea());
    m_editor->setObjectName(QStringLiteral("FrameIsiBarang"));
    m_editor->setFrameShape(QFrame::StyledPanel);
    auto *el = new QGridLayout(m_editor);
    m_lblKodeAcc = label(m_editor, QStringLiteral("LblKodeAcc"), QStringLiteral("Acc ID"));
    m_lblDiskripsi = label(m_editor, QStringLiteral("LblDiskripsi"), QStringLiteral("Account Name"));
    m_lblDebt = label(m_editor, QStringLiteral("lblDebt"), QStringLiteral("Debit"));
    m_lblCredit = label(m_editor, QStringLiteral("LblCredit"), QStringLiteral("Credit"));
    // Account codes are limited to 4 characters.
    m_lineKode = line(m_editor, QStringLiteral("txtKodeAcc"), 4);
    m_search = new QPushButton(QStringLiteral("..."), m_editor);
    m_search->setObjectName(QStringLiteral("bttnSearch"));
    m_lineNama = line(m_editor, QStringLiteral("TxtNamaAcc"), 0);
    m_lineDebit = line(m_editor, QStringLiteral("txtDebit"), 0);
    m_lineKredit = line(m_editor, QStringLiteral("txtKredit"), 0);
    TextLimit::fitNumber(m_lineDebit);
    TextLimit::fitNumber(m_lineKredit);
    if (context.db) {
        // With a database, the name and type boxes are limited to the width of their columns in
        // the Jurnal table.
        TextLimit::fitToColumn(m_lineNama, *context.db, QStringLiteral("Jurnal"), QStringLiteral("NamaAcc"));
        TextLimit::fitToColumn(m_tipe->lineEdit(), *context.db, QStringLiteral("Jurnal"), QStringLiteral("TipeNoBukti"));
    }
    TextLimit::fit(m_tgl, 20); // a date as the short pattern writes it
    m_lineDebit->setAlignment(Qt::AlignRight);
    m_lineKredit->setAlignment(Qt::AlignRight);
    // A debit or a credit is checked as it is left, before it is written back as "#,##0.00".
    NumberBoxCheck::watch(m_lineDebit, NumberBoxCheck::Sign::NotNegative);
    NumberBoxCheck::watch(m_lineKredit, NumberBoxCheck::Sign::NotNegative);
    // The button starts as Add; openEditor switches it to Edit for an existing line.
    m_addLine = new QPushButton(QLatin1String(kAdd), m_editor);
    m_addLine->setObjectName(QStringLiteral("bttnAddLine"));
    m_cancelLine = new QPushButton(QStringLiteral("&Cancel"), m_editor);
    m_cancelLine->setObjectName(QStringLiteral("cmdBatalLine"));
    el->addWidget(m_lblKodeAcc, 0, 0);
    el->addWidget(m_lblDiskripsi, 0, 2);
    el->addWidget(m_lblDebt, 0, 3);
    el->addWidget(m_lblCredit, 0, 4);
    el->addWidget(m_lineKode, 1, 0);
    el->addWidget(m_search, 1, 1);
    el->addWidget(m_lineNama, 1, 2);
    el->addWidget(m_lineDebit, 1, 3);
    el->addWidget(m_lineKredit, 1, 4);
    el->addWidget(m_addLine, 1, 5);
    el->addWidget(m_cancelLine, 1, 6);
    el->setColumnStretch(2, 1);
    ta->addWidget(m_editor);
    m_editor->hide();

    m_picker = new QFrame(totalsArea());
    m_picker->setObjectName(QStringLiteral("FrameCari"));
    auto *pl = new QVBoxLayout(m_picker);
    m_pickerGrid = new QTableWidget(m_picker);
    m_pickerGrid->setObjectName(QStringLiteral("GridCari"));
    m_pickerGrid->setColumnCount(2);
    m_pickerGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pickerGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pickerGrid->horizontalHeader()->setStretchLastSection(true);
    m_pickerGrid->verticalHeader()->hide();
    // The picker grid is filtered too, so Enter takes the highlighted account.
    m_pickerGrid->installEventFilter(this);
    pl->addWidget(m_pickerGrid);
    ta->addWidget(m_picker);
    m_picker->hide();

    // The search: Journal ID, dates and memo offered; "Refference" understood when typed.
    txtKreteria()->setEditable(true);
    TextLimit::fit(txtKreteria()->lineEdit(), 50);
    TextLimit::fit(txtValue(), 50);

    // The Posting command depends on the add right and on an unposted journal being shown.
    m_cmdPosted = addCommand(
        QStringLiteral("cmdPosted"), QStringLiteral("&Posting"), QStringLiteral("process.bmp"),
        [this](const Rights &r) { return r.add && m_unpostedShown; }, [this] { Posting(); });

    // ---- Signals
    connect(m_noJurnal, &QLineEdit::textEdited, this, [this](const QString &t) {
        if (t != t.toUpper()) {
            const int pos = m_noJurnal->cursorPosition();
            m_noJurnal->setText(t.toUpper());
            m_noJurnal->setCursorPosition(pos);
        }
    });
    // Leaving the id box loads a journal in Browse mode, or checks that the id is free for a new
    // one.
    connect(m_noJurnal, &QLineEdit::editingFinished, this, [this] { journalIdLookUp(); });
    connect(m_tgl, &QLineEdit::editingFinished, this, [this] { dateCheck(); });
    connect(m_tipe, &QComboBox::activated, this, [this] { referenceCaption(); });
    connect(m_tipe->lineEdit(), &QLineEdit::editingFinished, this, [this] { referenceCaption(); });
    connect(g, &QTableWidget::cellDoubleClicked, this, [this](int row) { openEditor(row); });
    connect(m_lineKode, &QLineEdit::textEdited, this, [this](const QString &t) {
        if (t != t.toUpper()) {
            const int pos = m_lineKode->cursorPosition();
            m_lineKode->setText(t.toUpper());
            m_lineKode->setCursorPosition(pos);
        }
    });
    // A database failure in the lookup is shown as an error box instead of escaping the slot.
    connect(m_lineKode, &QLineEdit::editingFinished, this, [this] {
        try {
            accountLookUp();
        } catch (const DbError &e) {
            dbErrorBox(e);
        }
    });
    // Each amount is rewritten as "#,##0.00" when it is left, if the box's check took it.
    connect(m_lineDebit, &QLineEdit::editingFinished, this, [this] { reformatAmount(m_lineDebit); });
    connect(m_lineKredit, &QLineEdit::editingFinished, this, [this] { reformatAmount(m_lineKredit); });
    connect(m_addLine, &QPushButton::clicked, this, [this] {
        try {
            writeLine();
        } catch (const DbError &e) {
            dbErrorBox(e);
        }
    });
    connect(m_cancelLine, &QPushButton::clicked, this, [this] { closeEditor(); });
    connect(m_search, &QPushButton::clicked, this, [this] {
        try {
            togglePicker();
        } catch (const DbError &e) {
            dbErrorBox(e);
        }
    });
    connect(m_pickerGrid, &QTableWidget::cellDoubleClicked, this, [this](int row) { takePicked(row); });
}

// A failed read: "Error No. " + the driver's error number + line break + its text.
void JurnalUmum::dbErrorBox(const DbError &e)
{
    // The driver's number and text are shown on two lines under the title "Database Connection".
    Prompter::get().tell(QStringLiteral("Error No. ") + e.number() + QLatin1Char('\n') + e.text(),
                         QStringLiteral("Database Connection"), Prompter::Critical);
}

// ---------------------------------------------------------------- captions

void JurnalUmum::SetBahasa()
{
    // Captions follow the session language; Debit reads the same in both languages.
    const bool id = AppState::instance().indonesian();
    m_lblJournalID->setText(id ? QStringLiteral("No. Jurnal") : QStringLiteral("Journal ID"));
    m_lblTanggal->setText(id ? QStringLiteral("Tgl. Jurnal") : QStringLiteral("Journal Date"));
    m_lblTipe->setText(id ? QStringLiteral("Jenis Jurnal") : QStringLiteral("Journal Types"));
    m_lblRef->setText(id ? QStringLiteral("Referensi-1") : QStringLiteral("Reference#1"));
    m_lblRef2->setText(id ? QStringLiteral("Referensi-2") : QStringLiteral("Reference#2"));
    m_lblKodeAcc->setText(id ? QStringLiteral("Kode Akun") : QStringLiteral("Acc ID"));
    m_lblDiskripsi->setText(id ? QStringLiteral("Nama Akun") : QStringLiteral("Account Name"));
    m_lblCredit->setText(id ? QStringLiteral("Kredit") : QStringLiteral("Credit"));
    m_lblDebt->setText(QStringLiteral("Debit"));
    // The search label is found by name in the search frame and skipped when absent.
    if (auto *l = frmCari()->findChild<QLabel *>(QStringLiteral("lblCari1")))
        l->setText(id ? QStringLiteral("Kreteria") : QStringLiteral("Search By"));
    lineGrid()->setHorizontalHeaderLabels(
        id ? QStringList{QStringLiteral("Kode"), QStringLiteral("Nama Akun"), QStringLiteral("Debit"),
                         QStringLiteral("Kredit")}
           : QStringList{QStringLiteral("Code"), QStringLiteral("Account Name"), QStringLiteral("Debit"),
                         QStringLiteral("Credit")});
    m_pickerGrid->setHorizontalHeaderLabels(
        id ? QStringList{QStringLiteral("Kode Akun"), QStringLiteral("Nama Akun")}
           : QStringList{QStringLiteral("Acc ID"), QStringLiteral("Account Name")});
    // Nine columns, in the order CariData appends them: five text columns, debit, credit, posted
    // flag, transaction date.
    searchModel()->setColumnCount(9);
    searchModel()->setHorizontalHeaderLabels(
        id ? QStringList{QStringLiteral("No. Jurnal"), QStringLiteral("Tgl. Jurnal"), QStringLiteral("Referensi"),
                         QStringLiteral("Jenis Jurnal"), QStringLiteral("M e m o"), QStringLiteral("Debit"),
                         QStringLiteral("Kredit"), QStringLiteral("Posting"), QStringLiteral("Transacktion Date")}
           : QStringList{QStringLiteral("Journal ID"), QStringLiteral("Date"), QStringLiteral("Reference"),
                         QStringLiteral("Journal Types"), QStringLiteral("Memo"), QStringLiteral("Debit"),
                         QStringLiteral("Credit"), QStringLiteral("Posted"), QStringLiteral("Transacktion Date")});
}

void JurnalUmum::LoadLists()
{
    // The types come from SumberJurnal, and none is selected, so a new journal starts with an
    // empty type.
    m_tipe->clear();
    m_tipe->addItems(SumberJurnal::names());
    m_tipe->setCurrentIndex(-1);
}

QStringList JurnalUmum::searchCriteria() const
{
    return {QStringLiteral("Journal ID"), QStringLiteral("Journal Date"), QStringLiteral("Transaction Date"),
            QStringLiteral("Memo")};
}

// ---------------------------------------------------------------- the blank screen

void JurnalUmum::BlankGrid()
{
    QTableWidget *g = lineGrid();
    // Dropping to 0 rows first discards every old item, so the one remaining row is a fresh entry
    // row.
    g->setRowCount(0);
    g->setRowCount(1);
    setLineRow(0, QString(), QString(), 0, 0);
}

void JurnalUmum::BlankLine()
{
    m_lineKode->clear();
    m_lineNama->clear();
    // The amounts reset to "0" rather than empty, the form in which openEditor also shows empty
    // amounts.
    m_lineDebit->setText(QStringLiteral("0"));
    m_lineKredit->setText(QStringLiteral("0"));
}

void JurnalUmum::BlankForm()
{
    // A blank form proposes today's date in the session's date format.
    m_tgl->setText(AppState::instance().formatDate(QDate::currentDate()));
    m_noRef->clear();
    m_noBukti->clear();
    m_memo->clear();
    m_tipe->setCurrentIndex(-1);
    m_tipe->clearEditText();
    BlankLine();
    // The amounts stay disabled until accountLookUp finds an account.
    m_lineDebit->setEnabled(false);
    m_lineKredit->setEnabled(false);
    m_addLine->setText(QLatin1String(kAdd));
    // Lines can only be added while a new document is being entered.
    m_addLine->setEnabled(mode() == NewDocument);
    m_editor->hide();
    m_picker->hide();
    m_totalsFrame->show();
    m_posting->clear();
    BlankGrid();
    // The totals and the state are reset, so no line is being edited, no journal counts as shown,
    // and the next id typed in Browse mode loads.
    m_debitTotal = m_creditTotal = 0;
    m_totalDebit->setText(Formats::amount(0));
    m_totalKredit->setText(Formats::amount(0));
    m_editRow = -1;
    m_shownId.clear();
    m_unpostedShown = false;
    // In Browse mode the document buttons are refreshed; otherwise the focus goes to the journal
    // id.
    if (mode() == Browse)
        ShowButtons();
    else
        m_noJurnal->setFocus();
}

// ---------------------------------------------------------------- a stored journal

bool JurnalUmum::CetakData(const QString &number)
{
    // The form is blanked first, so an id that is not found leaves an empty form and returns
    // false.
    BlankForm();
    const auto j = m_store.load(number);
    if (!j)
        return false;
    m_noJurnal->setText(j->jurnalId);
    m_tgl->setText(AppState::instance().formatDate(j->tglJurnal));
    m_noRef->setText(j->noRef);
    // findText gives -1 for a type missing from the list; setEditText still shows the stored type.
    m_tipe->setCurrentIndex(m_tipe->findText(j->tipeNoBukti));
    m_tipe->setEditText(j->tipeNoBukti);
    m_noBukti->setText(j->noBukti);
    m_memo->setText(j->memo);
    m_posting->setText(j->posted ? QStringLiteral("Posted") : QStringLiteral("UN-Posted"));
    // Only an unposted journal offers Posting.
    m_unpostedShown = !j->posted;

    QTableWidget *g = lineGrid();
    // The grid holds every line plus the entry row: 3 lines give 4 rows, with the entry row at
    // index 3.
    g->setRowCount(j->lines.size() + 1);
    for (int i = 0; i < j->lines.size(); ++i) {
        const auto &l = j->lines.at(i);
        setLineRow(i, l.kodeAcc, l.namaAcc, l.debit, l.kredit);
    }
    setLineRow(j->lines.size(), QString(), QString(), 0, 0);
    // The totals come from the stored journal rather than from the grid text.
    m_debitTotal = j->totalDebit();
    m_creditTotal = j->totalKredit();
    m_totalDebit->setText(Formats::amount(m_debitTotal));
    m_totalKredit->setText(Formats::amount(m_creditTotal));
    m_addLine->setEnabled(mode() == NewDocument);
    // Recording the id keeps journalIdLookUp from reloading the journal already shown.
    m_shownId = j->jurnalId;
    referenceCaption();
    if (mode() == Browse)
        ShowButtons();
    return true;
}

QString JurnalUmum::NomorDokumen()
{
    // The next free id is asked of the store for the session's user number.
    return m_store.nextJournalId(AppState::instance().SesiNoUser);
}

void JurnalUmum::journalIdLookUp()
{
    const AppState &a = AppState::instance();
    const QString id = m_noJurnal->text().trimmed();
    try {
        // In Browse mode a different, non-empty id loads that journal; the id already shown or an
        // empty box does nothing.
        if (mode() == Browse) {
            if (!id.isEmpty() && id != m_shownId)
                CetakData(id);
            return;
        }
        // Only a new document is checked beyond this point.
        if (mode() != NewDocument)
            return;
        if (id.isEmpty()) {
            tellPlain(a.PesanIsikan + m_lblJournalID->text() + QStringLiteral("..."));
            m_noJurnal->setFocus();
            return;
        }
        // A stored journal is never overwritten: the keyed lines stay for another id.
        if (m_store.exists(id)) {
            // The typed id is already stored: the user is told and the focus returns, with the
            // text left for correction.
            tellPlain(a.PesanSudahAda);
            m_noJurnal->setFocus();
        }
    } catch (const DbError &e) {
        dbErrorBox(e);
    }
}

QDate JurnalUmum::parseDate(const QString &text) const
{
    // The text is read with the session's FormatTanggal pattern; text that does not fit gives an
    // invalid date.
    return DatePattern::readDate(text, AppState::instance().FormatTanggal);
}

void JurnalUmum::dateCheck()
{
    // An empty box and a badly formed date get different messages, the second with today's date as
    // an example.
    if (m_tgl->text().trimmed().isEmpty()) {
        tellPlain(QStringLiteral("Enter date values..."));
        m_tgl->setFocus();
        return;
    }
    if (!parseDate(m_tgl->text()).isValid()) {
        tellPlain(QStringLiteral("Invalid date format,") + QLatin1Char('\n') + QStringLiteral("Example : ") +
                  AppState::instance().formatDate(QDate::currentDate()));
        m_tgl->setFocus();
    }
}

void JurnalUmum::referenceCaption()
{
    const QString type = m_tipe->currentText().trimmed();
    // The reference caption follows the type only when the trimmed text equals the Sales or the
    // Purchases name.
    if (type == SumberJurnal::name(SumberJurnal::Sales))
        m_lblRef->setText(QStringLiteral("Invoice No."));
    else if (type == SumberJurnal::name(SumberJurnal::Purchases))
        m_lblRef->setText(QStringLiteral("Faktur No."));
    else
        m_lblRef->setText(QStringLiteral("Ref No."));
}

// ---------------------------------------------------------------- lines

int JurnalUmum::entryRow() const
{
    // The last row is the blank entry row; a journal with no lines has one row, so entryRow is 0.
    return lineGrid()->rowCount() - 1;
}

// All four cells are replaced, and amounts are written formatted as Formats::amount gives them.
void JurnalUmum::setLineRow(int row, const QString &kode, const QString &nama, double debit, double kredit)
{
    QTableWidget *g = lineGrid();
    g->setItem(row, 0, cell(kode, false));
    g->setItem(row, 1, cell(nama, false));
    g->setItem(row, 2, cell(Formats::amount(debit), true));
    g->setItem(row, 3, cell(Formats::amount(kredit), true));
}

QList<GeneralJournalStore::Line> JurnalUmum::gridLines() const
{
    QList<GeneralJournalStore::Line> lines;
    QTableWidget *g = lineGrid();
    // Missing items read as empty text.
    auto text = [g](int r, int c) { return g->item(r, c) ? g->item(r, c)->text() : QString(); };
    // The entry row is left out. Amounts are parsed back from the formatted cell text, so what the
    // grid shows is what is saved and totalled.
    for (int r = 0; r < entryRow(); ++r)
        lines.append({text(r, 0).trimmed(), text(r, 1), TextToNumber(text(r, 2)), TextToNumber(text(r, 3))});
    return lines;
}

void JurnalUmum::recomputeTotals()
{
    // Worked example: lines of 100.00 debit and 60.00 credit give totals 100.00 and 60.00.
    m_debitTotal = m_creditTotal = 0;
    for (const auto &l : gridLines()) {
        m_debitTotal += l.debit;
        m_creditTotal += l.kredit;
    }
    m_totalDebit->setText(Formats::amount(m_debitTotal));
    m_totalKredit->setText(Formats::amount(m_creditTotal));
}

void JurnalUmum::openEditor(int row)
{
    // No editing in Browse mode; any existing row may open, including the entry row, which opens
    // in Add.
    if (mode() == Browse || row < 0 || row >= lineGrid()->rowCount())
        return;
    QTableWidget *g = lineGrid();
    auto text = [g, row](int c) { return g->item(row, c) ? g->item(row, c)->text() : QString(); };
    m_editRow = row;
    // A row with no code is treated as a new line (Add); one with a code is changed (Edit).
    m_addLine->setText(text(0).trimmed().isEmpty() ? QLatin1String(kAdd) : QLatin1String(kEdit));
    m_lineKode->setText(text(0));
    m_lineNama->setText(text(1));
    // An empty amount cell shows as "0".
    m_lineDebit->setText(text(2).isEmpty() ? QStringLiteral("0") : text(2));
    m_lineKredit->setText(text(3).isEmpty() ? QStringLiteral("0") : text(3));
    // An existing line's amounts may be changed at once.
    const bool known = !text(0).trimmed().isEmpty();
    m_lineDebit->setEnabled(known);
    m_lineKredit->setEnabled(known);
    // The editor takes the totals frame's place while a line is being entered.
    m_totalsFrame->hide();
    m_editor->show();
    m_editor->raise();
    m_lineKode->setFocus();
}

void JurnalUmum::accountLookUp()
{
    // The code is uppercased, and an empty code never reaches the store.
    const QString code = m_lineKode->text().trimmed().toUpper();
    const auto acc = code.isEmpty() ? std::nullopt : m_store.account(code);
    // When no account is found, the name is cleared and both amounts are reset to 0 and disabled.
    if (!acc) {
        m_lineNama->clear();
        m_lineDebit->setText(QStringLiteral("0"));
        m_lineKredit->setText(QStringLiteral("0"));
        m_lineDebit->setEnabled(false);
        m_lineKredit->setEnabled(false);
        return;
    }
    m_lineNama->setText(acc->namaAcc);
    // A balancing amount is proposed only when adding, so an edited line keeps its amounts.
    if (m_addLine->text() == QLatin1String(kAdd)) {
        // Propose the amount that balances the journal.
        m_lineDebit->setText(QStringLiteral("0"));
        m_lineKredit->setText(QStringLiteral("0"));
        // Totals are compared in cents: debit 150.00 and credit 100.00 give 15000 > 10000, so
        // 50.00 is proposed as credit; equal totals leave both at 0.
        const qint64 d = qRound64(m_debitTotal * 100), k = qRound64(m_creditTotal * 100);
        if (d > k)
            m_lineKredit->setText(Formats::amount(m_debitTotal - m_creditTotal));
        else if (k > d)
            m_lineDebit->setText(Formats::amount(m_creditTotal - m_debitTotal));
    }
    m_lineDebit->setEnabled(true);
    m_lineKredit->setEnabled(true);
    // The focus moves to the debit only when it is on screen.
    if (m_lineDebit->isVisible())
        m_lineDebit->setFocus();
}

void JurnalUmum::reformatAmount(QLineEdit *field)
{
    // Only a figure the box's check takes is read and written back, to the cent.
    if (!NumberBoxCheck::taken(field))
        return;
    field->setText(Formats::amount(TextToNumber(field->text())));
}

void JurnalUmum::writeLine()
{
    // Lines are written only for a new document with the button enabled.
    if (mode() != NewDocument || !m_addLine->isEnabled())
        return;
    const AppState &a = AppState::instance();
    // Each amount a plain number within the largest the books hold, or refused
    // (PesanNumerik) with the focus back in its box.
    double debit = 0, kredit = 0;
    if (!ReadNumberBox(m_lineDebit, &debit) || !ReadNumberBox(m_lineKredit, &kredit))
        return;
    // Both boxes are reformatted first, so the amounts read next are the figures shown, to the
    // cent.
    reformatAmount(m_lineDebit);
    reformatAmount(m_lineKredit);
    GeneralJournalStore::Line l{m_lineKode->text().trimmed().toUpper(), m_lineNama->text(),
                                TextToNumber(m_lineDebit->text()), TextToNumber(m_lineKredit->text())};
    // The button caption decides between adding a line and changing one.
    const bool adding = m_addLine->text() == QLatin1String(kAdd);
    // A line that is changed to no amount is left out of the journal when it is saved.
    if (adding || !l.isEmpty()) {
        // A new line must carry an amount; both sides at 0 are refused.
        if (adding && l.isEmpty()) {
            tellPlain(QLatin1String(kNoAmount));
            m_lineDebit->setFocus();
            return;
        }
        // Each problem the store finds refuses the line with its message and puts the focus on the
        // box at fault.
        switch (m_store.checkLine(l)) {
        case GeneralJournalStore::LineProblem::None:
            break;
        case GeneralJournalStore::LineProblem::UnknownAccount:
            tellPlain(a.PesanTidakAda);
            m_lineKode->setFocus();
            return;
        case GeneralJournalStore::LineProblem::NotDetail:
            tellPlain(QLatin1String(kNotDetail));
            m_lineKode->setFocus();
            return;
        case GeneralJournalStore::LineProblem::BothSides:
            tellPlain(QLatin1String(kBothSides));
            m_lineDebit->setFocus();
            return;
        case GeneralJournalStore::LineProblem::Negative:
            // The focus goes to the box below 0 (another box left would be checked as it is left).
            tellPlain(QLatin1String(kNumbers));
            (l.debit < 0 ? m_lineDebit : m_lineKredit)->setFocus();
            return;
        }
        // An empty name is filled from the account; checkLine has just returned None, which rules
        // out UnknownAccount.
        if (l.namaAcc.trimmed().isEmpty())
            l.namaAcc = m_store.account(l.kodeAcc)->namaAcc;
    }

    if (adding) {
        // The same account twice is allowed on a second line, after asking.
        const auto lines = gridLines();
        // Each existing line with the same code asks once; answering No to any of them drops the
        // new line.
        for (const auto &existing : lines) {
            if (existing.kodeAcc.trimmed().toUpper() != l.kodeAcc)
                continue;
            if (Prompter::get().ask(Prompter::YesNo, Prompter::Question, QStringLiteral("Double"),
                                    QStringLiteral("This Account already in list,") + QLatin1Char('\n') +
                                        QStringLiteral("Add more?")) != Prompter::AnswerYes)
                return;
        }
        // The line fills the entry row and a new blank entry row is added below; with rows 0 to 2,
        // the line goes to row 2 and the entry row becomes 3.
        const int row = entryRow();
        setLineRow(row, l.kodeAcc, l.namaAcc, l.debit, l.kredit);
        lineGrid()->insertRow(row + 1);
        setLineRow(row + 1, QString(), QString(), 0, 0);
    } else if (m_editRow >= 0 && m_editRow < entryRow()) {
        // A changed line is written back only to a real line row; a line changed to no amount
        // stays with zeros until the save leaves it out.
        setLineRow(m_editRow, l.kodeAcc, l.namaAcc, l.debit, l.kredit);
    }
    BlankLine();
    m_addLine->setText(QLatin1String(kAdd));
    // Totals are recomputed from the grid after every add or change.
    recomputeTotals();
    closeEditor();
}

void JurnalUmum::closeEditor()
{
    BlankLine();
    m_editor->hide();
    m_picker->hide();
    m_totalsFrame->show();
    m_totalsFrame->raise();
    m_editRow = -1;
    // Closing the editor puts the grid cursor on the entry row, ready for the next line.
    lineGrid()->setCurrentCell(entryRow(), 0);
    lineGrid()->setFocus();
}

void JurnalUmum::togglePicker()
{
    if (mode() != NewDocument)
        return;
    // The rows are cleared on every toggle, and the detail accounts are read again each time the
    // picker opens.
    m_pickerGrid->setRowCount(0);
    const bool show = m_picker->isHidden();
    m_picker->setVisible(show);
    if (!show)
        return;
    const auto accounts = m_store.detailAccounts();
    m_pickerGrid->setRowCount(accounts.size());
    for (int i = 0; i < accounts.size(); ++i) {
        m_pickerGrid->setItem(i, 0, new QTableWidgetItem(accounts.at(i).kodeAcc));
        m_pickerGrid->setItem(i, 1, new QTableWidgetItem(accounts.at(i).namaAcc));
    }
    m_picker->raise();
    m_pickerGrid->setFocus();
}

void JurnalUmum::takePicked(int row)
{
    // The row must exist and hold a code cell.
    if (mode() == Browse || row < 0 || row >= m_pickerGrid->rowCount() || !m_pickerGrid->item(row, 0))
        return;
    m_lineKode->setText(m_pickerGrid->item(row, 0)->text());
    try {
        accountLookUp();
    } catch (const DbError &e) {
        dbErrorBox(e);
    }
    // The picker closes and empties after a pick, even when the lookup failed.
    m_picker->hide();
    m_pickerGrid->setRowCount(0);
}

// ---------------------------------------------------------------- save, delete, post

bool JurnalUmum::validate()
{
    const AppState &a = AppState::instance();
    // The checks run in order: id, type, memo, date, a type that is not a document source, an id
    // not yet stored, each line, at least one stored line, then balance.
    if (mode() != NewDocument)
        return false;
    if (m_noJurnal->text().trimmed().isEmpty()) {
        tellPlain(QStringLiteral("Please enter journal id..."));
        m_noJurnal->setFocus();
        return false;
    }
    if (m_tipe->currentText().trimmed().isEmpty()) {
        tellPlain(QStringLiteral("Please enter journal types..."));
        m_tipe->setFocus();
        return false;
    }
    if (m_memo->text().trimmed().isEmpty()) {
        tellPlain(QStringLiteral("Please enter journal memo..."));
        m_memo->setFocus();
        return false;
    }
    if (!parseDate(m_tgl->text()).isValid()) {
        tellPlain(QStringLiteral("Invalid date format..."));
        m_tgl->setFocus();
        return false;
    }
    if (GeneralJournalStore::isDocumentSource(m_tipe->currentText())) {
        tellPlain(QLatin1String(kDocumentType));
        m_tipe->setFocus();
        return false;
    }
    if (m_store.exists(m_noJurnal->text())) {
        tellPlain(a.PesanSudahAda);
        m_noJurnal->setFocus();
        return false;
    }
    const auto lines = gridLines();
    for (int i = 0; i < lines.size(); ++i) {
        // Empty lines are not checked.
        if (lines.at(i).isEmpty())
            continue;
        const auto problem = m_store.checkLine(lines.at(i));
        if (problem == GeneralJournalStore::LineProblem::None)
            continue;
        // The offending row is selected before the message, so the user sees which line it is.
        lineGrid()->setCurrentCell(i, 0);
        lineGrid()->setFocus();
        if (problem == GeneralJournalStore::LineProblem::UnknownAccount)
            tellPlain(a.PesanTidakAda);
        else if (problem == GeneralJournalStore::LineProblem::NotDetail)
            tellPlain(QLatin1String(kNotDetail));
        else if (problem == GeneralJournalStore::LineProblem::BothSides)
            tellPlain(QLatin1String(kBothSides));
        else
            tellPlain(QLatin1String(kNumbers));
        return false;
    }
    // Only the lines the store keeps count for the no-lines test and for the balance.
    const auto stored = GeneralJournalStore::storedLines(lines);
    if (stored.isEmpty()) {
        tellPlain(QLatin1String(kNoLines));
        lineGrid()->setFocus();
        return false;
    }
    // An opening balance is one-sided by nature; any other journal that does not
    // balance is saved only when the bookkeeper confirms it twice.
    const bool opening = m_tipe->currentText().trimmed().toUpper() ==
                         SumberJurnal::name(SumberJurnal::OpeningBalances).trimmed().toUpper();
    if (!opening) {
        double d = 0, k = 0;
        for (const auto &l : stored) {
            d += l.debit;
            k += l.kredit;
        }
        // Compared in cents: debit 100.00 against credit 99.99 gives 10000 against 9999, so two OK
        // answers are needed, and Cancel on either stops the save.
        if (qRound64(d * 100) != qRound64(k * 100)) {
            const QString second = QStringLiteral("Do you want to continue ?");
            if (Prompter::get().ask(Prompter::OkCancel, Prompter::NoIcon, a.NamaAplikasi,
                                    QStringLiteral("Amount of debit not equal amount of credit") + QLatin1Char('\n') +
                                        second) != Prompter::AnswerOk ||
                Prompter::get().ask(Prompter::OkCancel, Prompter::NoIcon, a.NamaAplikasi,
                                    QStringLiteral("Amount of debit not equal amount of credit ") +
                                        QLatin1Char('\n') + second) != Prompter::AnswerOk) {
                lineGrid()->setFocus();
                return false;
            }
        }
    }
    return true;
}

bool JurnalUmum::RekamData()
{
    // The add right is checked again, since the save changes the books.
    if (!rights().add)
        return false;
    GeneralJournalStore::Journal j;
    j.jurnalId = m_noJurnal->text().trimmed();
    j.tglJurnal = parseDate(m_tgl->text());
    j.noRef = m_noRef->text();
    j.noBukti = m_noBukti->text();
    j.tipeNoBukti = m_tipe->currentText().trimmed();
    j.memo = m_memo->text();
    j.lines = gridLines();
    const AppState &a = AppState::instance();
    // For BadLine, bad receives the grid index of the refused line; while it stays -1 the grid
    // cursor is left alone.
    int bad = -1;
    switch (m_store.save(j, GeneralJournalStore::contextNow(), a.ledgerInUse(), &bad)) {
    case GeneralJournalStore::SaveResult::Saved:
        return true;
    case GeneralJournalStore::SaveResult::IdTaken:
        tellPlain(a.PesanSudahAda);
        m_noJurnal->setFocus();
        return false;
    case GeneralJournalStore::SaveResult::DocumentSource:
        tellPlain(QLatin1String(kDocumentType));
        return false;
    case GeneralJournalStore::SaveResult::NoLines:
        tellPlain(QLatin1String(kNoLines));
        return false;
    case GeneralJournalStore::SaveResult::BadLine:
        if (bad >= 0)
            lineGrid()->setCurrentCell(bad, 0);
        tellPlain(QLatin1String(kNumbers));
        return false;
    // Aborted shows nothing here.
    case GeneralJournalStore::SaveResult::Aborted:
        return false;
    }
    return false;
}

bool JurnalUmum::HapusData(const QString &number)
{
    // Deleting needs the delete right.
    if (!rights().hapus)
        return false;
    const AppState &a = AppState::instance();
    // Each outcome of the store maps to one message; a journal that belongs to a document is not
    // deleted here.
    switch (m_store.remove(number, GeneralJournalStore::contextNow())) {
    case GeneralJournalStore::DeleteResult::Deleted:
        return true;
    case GeneralJournalStore::DeleteResult::NotFound:
        tellPlain(a.PesanTidakAda);
        return false;
    case GeneralJournalStore::DeleteResult::OwnedByDocument:
        tellPlain(QLatin1String(kOwnedJournal));
        return false;
    case GeneralJournalStore::DeleteResult::Aborted:
        return false;
    }
    return false;
}

void JurnalUmum::Posting()
{
    // Posting changes the ledger: it needs the right to enter journals.
    if (mode() != Browse || !rights().add || !m_unpostedShown)
        return;
    // The id is copied before CetakData blanks the form, because blanking clears m_shownId.
    const QString id = m_shownId;
    if (!Prompter::get().confirm(QLatin1String(kPostQuestion), AppState::instance().NamaAplikasi))
        return;
    // The command is hidden at once; reloading afterwards reads the stored posted flag, so the
    // form shows the journal's state whatever the result.
    m_cmdPosted->hide();
    const auto result = m_store.post(id, GeneralJournalStore::contextNow());
    if (result == GeneralJournalStore::PostResult::NotFound)
        tellPlain(AppState::instance().PesanTidakAda);
    CetakData(id);
}

// ---------------------------------------------------------------- search and print

void JurnalUmum::CariData(int, const QString &value)
{
    const AppState &a = AppState::instance();
    // The criterion is taken from the combo text, uppercased, not from the index argument;
    // "REFFERENCE" is accepted only spelled this way, and any other text searches All.
    const QString criterion = txtKreteria()->currentText().trimmed().toUpper();
    using C = GeneralJournalStore::Criterion;
    C c = C::All;
    if (criterion == QLatin1String("JOURNAL ID"))
        c = C::JournalId;
    else if (criterion == QLatin1String("REFFERENCE"))
        c = C::Reference;
    else if (criterion == QLatin1String("TRANSACTION DATE"))
        c = C::TransactionDate;
    else if (criterion == QLatin1String("JOURNAL DATE"))
        c = C::JournalDate;
    else if (criterion == QLatin1String("MEMO"))
        c = C::Memo;
    QDate date;
    // A date criterion must parse before any query runs; an invalid date gives an example and no
    // search.
    if (c == C::TransactionDate || c == C::JournalDate) {
        date = parseDate(value);
        if (!date.isValid()) {
            tellPlain(QStringLiteral("Invalid date format,") + QLatin1Char('\n') + QStringLiteral("Example : ") +
                      a.formatDate(QDate::currentDate()));
            return;
        }
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QList<GeneralJournalStore::Found> found;
    // Any exception restores the wait cursor before it passes on, so the cursor is not left busy.
    try {
        found = m_store.search(c, value, date);
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
    SearchRowsModel *m = searchModel();
    for (const auto &f : found) {
        QList<QStandardItem *> row;
        // Each row follows the nine columns set in SetBahasa.
        for (const QString &t : {f.jurnalId, a.formatDate(f.tglJurnal), f.noRef, f.tipeNoBukti, f.memo})
            row.append(new QStandardItem(t));
        for (double v : {f.debit, f.kredit}) {
            auto *item = new QStandardItem(Formats::amount(v));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            row.append(item);
        }
        // The posted flag shows as "True" or "False".
        row.append(new QStandardItem(f.posting ? QStringLiteral("True") : QStringLiteral("False")));
        row.append(new QStandardItem(a.formatDate(f.tanggal)));
        m->appendRow(row);
    }
    frmCari()->raise();
    QApplication::restoreOverrideCursor();
}

ReportRequest JurnalUmum::printRequest() const
{
    // The request is for the id as typed in the box, with headers depending on the print right.
    return LedgerPrint::withHeaders(GeneralJournalStore::printRequest(m_noJurnal->text()), rights().print);
}

void JurnalUmum::CetakLaporan()
{
    if (!rights().print)
        return;
    const AppState &a = AppState::instance();
    // The journal must be stored under the id in the box before anything prints.
    if (!m_store.exists(m_noJurnal->text())) {
        tellPlain(a.PesanTidakAda);
        return;
    }
    // The Print button is hidden while the report runs and shown again after success or a caught
    // error.
    QWidget *b = toolbar()->button(ScreenToolbar::Print);
    b->hide();
    try {
        lumerak::CetakLaporan::launch(db(), printRequest(), this);
    } catch (const ReportError &e) {
        Prompter::get().tell(e.text(), a.NamaAplikasi, Prompter::Critical);
    } catch (const DbError &e) {
        dbErrorBox(e);
    }
    b->show();
}

bool JurnalUmum::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Enter on the line grid opens the editor for the current row and is consumed.
            if (watched == lineGrid()) {
                openEditor(lineGrid()->currentRow());
                return true;
            }
            // Enter on the picker takes the highlighted account only while the picker is visible.
            if (watched == m_pickerGrid && !m_picker->isHidden()) {
                takePicked(m_pickerGrid->currentRow());
                return true;
            }
        }
    }
    // Every other event goes to DocumentScreen's filter.
    return DocumentScreen::eventFilter(watched, event);
}

} // namespace lumerak
