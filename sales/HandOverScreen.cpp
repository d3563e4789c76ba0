/*
 * Turns the generic sales document screen into a window that shows a saved invoice and keys a
 * stage document that hands its goods over. The stage's queries, store, undo and messages are left
 * to the pure virtual overrides. The constructor adds the sales-order fields and a hidden document
 * frame, and reuses the New and Delete toolbar buttons for the hand-over and the undo. CetakData
 * shows either the billed lines or the handed lines with the latest document, and New fills the
 * grid from startLines, enters NewDocument mode and locks the header through formoff. Search
 * results pass from searchValueOk to CariData through m_found, and m_modeCari (1 orders, 0
 * invoices) picks the criteria, the headings and the column takeSearchRow reads.
 */
#include "sales/HandOverScreen.h"
#include "core/TextLimit.h"
#include "core/AppState.h"
#include "core/BusyPointer.h"
#include "core/Db.h"
#include "core/Formats.h"
#include "core/Prompter.h"
#include "report/CetakLaporan.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace lumerak {

namespace {
// Creates a label with an object name, so that SetBahasa can find it again by that name and
// recaption it.
QLabel *namedLabel(QWidget *parent, const char *name, const QString &text)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

const AppState &app() { return AppState::instance(); }
} // namespace

// The base screen's settings for a hand-over window: the number box is the invoice number, the
// header is the hand-over editor, and the paid, cancel and letter commands and the order header
// fields are turned off.
SalesDocumentSettings HandOverScreen::documentSettings(int entryMode)
{
    SalesDocumentSettings s;
    s.entryMode = entryMode;
    s.numberObjectName = QStringLiteral("TxtNoInvoice");
    s.numberCaption = QStringLiteral("Invoice No.");
    s.numberCaptionId = QStringLiteral("No. Invoice");
    s.handOverEditor = true;
    s.paidCommand = false;
    s.cancelCommand = false;
    s.dateObjectName = QStringLiteral("TxtTglInvoice");
    s.timeObjectName = QStringLiteral("txtJamInvoice");
    s.orderHeaderFields = false;
    s.letterCommand = false;
    s.numberLeftInBrowse = true;
    s.closeDropsKeying = true; // nothing asked, nothing saved
    return s;
}

HandOverScreen::HandOverScreen(const ScreenContext &context, const SalesDocumentSettings &settings,
                               const HandOverSettings &handOver, QWidget *parent)
    : SalesDocumentScreen(context, settings, parent)
    , m_handOver(handOver)
{
    // Assumes the base header area is laid out by a QGridLayout; the sales-order widgets go into
    // its columns 4 and 5.
    auto *g = static_cast<QGridLayout *>(headerArea()->layout());
    QWidget *h = headerArea();
    m_noSO = new QLineEdit(h);
    m_noSO->setObjectName(QStringLiteral("TxtNoSalesOrder"));
    TextLimit::fit(m_noSO, 12);
    m_noSO->setReadOnly(true);
    m_tglSO = new QDateEdit(h);
    m_tglSO->setObjectName(QStringLiteral("TxtTglSalesOrder"));
    m_tglSO->setEnabled(false);
    m_jamSO = new QDateTimeEdit(h);
    m_jamSO->setObjectName(QStringLiteral("txtJamSalesOrder"));
    m_jamSO->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    m_jamSO->setEnabled(false);
    m_btnSO = new QToolButton(h);
    m_btnSO->setObjectName(QStringLiteral("btnSO"));
    m_btnSO->setText(QStringLiteral("..."));
    auto *soRow = new QHBoxLayout;
    soRow->addWidget(m_noSO, 1);
    soRow->addWidget(m_btnSO);
    auto *soDate = new QHBoxLayout;
    soDate->addWidget(m_tglSO);
    soDate->addWidget(m_jamSO);
    // Row 0 holds the S.O. number and its browse button, and row 1 holds the S.O. date and time;
    // both are read-only because they come from the invoice.
    g->addWidget(namedLabel(h, "lblSONo", QStringLiteral("S.O. No.")), 0, 4);
    g->addLayout(soRow, 0, 5);
    g->addWidget(namedLabel(h, "lblTglSO", QStringLiteral("S.O. Date")), 1, 4);
    g->addLayout(soDate, 1, 5);
    // The shipping address is shown (display only).
    for (QLineEdit *e : {txtAlamatShip1(), txtAlamatShip2(), txtAlamatShip3()}) {
        e->show();
        e->setReadOnly(true);
    }
    label(QStringLiteral("lblShipTo"))->show();
    label(QStringLiteral("lblShipTo"))->setText(QStringLiteral("Shipping"));
    // The invoice number box holds at most 12 characters, the same as the S.O. and document number
    // boxes.
    TextLimit::fit(TxtNoInvoice(), 12);

    // The document frame: the number, date, time and notes of the document shown or keyed.
    m_frameDO = new QFrame(this);
    m_frameDO->setObjectName(QStringLiteral("FrameDO"));
    m_frameDO->setFrameShape(QFrame::Box);
    auto *fl = new QHBoxLayout(m_frameDO);
    fl->addWidget(namedLabel(m_frameDO, "lblTrans", m_handOver.documentCaption));
    m_noDo = new QLineEdit(m_frameDO);
    m_noDo->setObjectName(QStringLiteral("TxtNoDo"));
    TextLimit::fit(m_noDo, 12);
    m_noDo->setReadOnly(true);
    fl->addWidget(m_noDo);
    fl->addWidget(namedLabel(m_frameDO, "lblTgl3", QStringLiteral("Date")));
    m_tglDo = new QDateEdit(m_frameDO);
    m_tglDo->setObjectName(QStringLiteral("txtTglDo"));
    m_tglDo->setCalendarPopup(true);
    fl->addWidget(m_tglDo);
    m_jamDo = new QDateTimeEdit(m_frameDO);
    m_jamDo->setObjectName(QStringLiteral("TxtJamTglDo"));
    m_jamDo->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    fl->addWidget(m_jamDo);
    fl->addWidget(namedLabel(m_frameDO, "lblKet3", QStringLiteral("Notes")));
    m_catatanDo = new QLineEdit(m_frameDO);
    m_catatanDo->setObjectName(QStringLiteral("TxtCatatanDO"));
    TextLimit::fit(m_catatanDo, 255);
    fl->addWidget(m_catatanDo, 1);
    // The frame is placed directly below the header area, which assumes the screen's own layout is
    // a QVBoxLayout; it stays hidden until a handed-over invoice or a new document is shown.
    auto *vl = static_cast<QVBoxLayout *>(layout());
    vl->insertWidget(vl->indexOf(headerArea()) + 1, m_frameDO);
    m_frameDO->hide();

    // The toolbar: the hand-over command in New's place, the undo frame on Delete, no Edit.
    QToolButton *start = handOverButton();
    // The base New button keeps its toolbar slot but takes the stage's object name, caption, tip
    // and picture; handOverButton() returns this same button.
    start->setObjectName(m_handOver.handOverObjectName);
    start->setText(m_handOver.handOverCaption);
    start->setToolTip(m_handOver.handOverTip);
    toolbar()->setPicture(ScreenToolbar::New, m_handOver.handOverPicture);
    toolbar()->button(ScreenToolbar::Delete)->setObjectName(QStringLiteral("bttnDelete"));

    // The search finds invoices or waiting orders; it has no status boxes.
    QWidget *statusBoxes = nullptr;
    // Each status box that exists is hidden, and the last parent found is remembered as the panel
    // that holds them.
    for (const char *name : {"chkBill", "chkPack", "chkDelivery", "chkPaid", "chkUnBill", "chkUnPack",
                             "chkUnDelivery", "chkUNPaid"})
        if (QCheckBox *c = statusBox(QLatin1String(name))) {
            c->hide();
            statusBoxes = c->parentWidget();
        }
    // Nor does the empty panel of the status boxes stand beside the commands.
    if (statusBoxes && statusBoxes != frmCari()) {
        if (auto *sl = qobject_cast<QGridLayout *>(frmCari()->layout()))
            sl->removeWidget(statusBoxes);
        statusBoxes->hide();
    }
    // The count of pieces is followed by its word: "Qty Items: 10 Items".
    if (auto *tg = qobject_cast<QGridLayout *>(totalsArea()->layout())) {
        if (QLabel *items = totalsArea()->findChild<QLabel *>(QStringLiteral("lblItems"))) {
            // Both widgets are removed from the totals grid and placed side by side in a row at
            // cell (1,1), so the word follows the number.
            tg->removeWidget(items);
            tg->removeWidget(txtTotQty());
            auto *qtyRow = new QHBoxLayout;
            qtyRow->addWidget(txtTotQty(), 1);
            qtyRow->addWidget(items);
            tg->addLayout(qtyRow, 1, 1);
        }
    }
    // The large total stands alone, without a caption; the net total is captioned "Total :".
    if (QLabel *l = findChild<QLabel *>(QStringLiteral("lblTotal")))
        l->hide();
    // guarded wraps the click, so whatever that wrapper does around a command also applies to the
    // sales-order search.
    connect(m_btnSO, &QToolButton::clicked, this, [this] { guarded([this] { btnSOClick(); }); });
    // Re-evaluates the greyed hand-over command while browsing, so that typing a different invoice
    // number re-enables it and the shown one disables it again.
    connect(TxtNoInvoice(), &QLineEdit::textChanged, this, [this] {
        if (!m_nothingLeftOf.isEmpty() && mode() == Browse)
            ShowButtons();
    });
}

HandOverScreen::~HandOverScreen() = default;

QToolButton *HandOverScreen::handOverButton() const
{
    return toolbar()->button(ScreenToolbar::New);
}

// Created on first use with the screen's database, so the constructor needs no database work.
InvoiceQueries &HandOverScreen::queries()
{
    if (!m_queries)
        m_queries = std::make_unique<InvoiceQueries>(db());
    return *m_queries;
}

bool HandOverScreen::documentExists(const QString &number)
{
    return queries().exists(number);
}

// ---- Captions

void HandOverScreen::SetBahasa()
{
    SalesDocumentScreen::SetBahasa();
    // Each caption is looked up by object name; a label missing from the screen is skipped without
    // an error.
    const bool id = app().indonesian();
    auto set = [this, id](const char *name, const char *en, const char *in) {
        if (QLabel *l = findChild<QLabel *>(QLatin1String(name)))
            l->setText(QString::fromUtf8(id ? in : en));
    };
    set("LblTgl", "Inv. Date", "Tgl. Inv");
    set("lblJTP", "Due Date", "Tgl. JTP");
    set("lblSONo", "S.O. No.", "No. SO");
    set("lblTglSO", "S.O. Date", "Tgl. SO.");
    set("LblPPN", "Tax", "Pajak");
    set("lblShipTo", "Shipping", "Shipping");
    set("lblTgl3", "Date", "Tanggal");
    set("lblKet3", "Notes", "Catatan");
    set("lblTotDisc", "Discount :", "Diskon :");
    set("LblNettoTotal", "Total :", "Total:");
    set("lblTotQty", m_handOver.stage == LineGridLayout::DeliveryStage ? "Qty Items :" : "Qty Items:", "Qty Items:");
    // Only the delivery stage recaptions the sub total.
    if (m_handOver.stage == LineGridLayout::DeliveryStage)
        set("lblSubTotal", "Sub Total :", "Sub Total :");
    set("lblCari1", "Search By", "Kreteria");
    set("lblCari2", "Values", "Nilai");
    // The document caption comes from the stage settings and is the same in both languages.
    if (QLabel *l = findChild<QLabel *>(QStringLiteral("lblTrans")))
        l->setText(m_handOver.documentCaption);
    if (QLabel *l = findChild<QLabel *>(QStringLiteral("LblJumPPN")))
        l->setText(id ? QStringLiteral("Express+Pajak:") : QStringLiteral("Express+Tax :"));
    // The search grid is headed before anything is found.
    searchHeadings();
}

void HandOverScreen::LoadLists()
{
    SalesDocumentScreen::LoadLists();
    LineEditorSettings es = editor()->settings();
    // Copies the editor's settings, replaces only the above-limit message with the stage's text,
    // and writes them back, so the other settings are kept.
    es.aboveLimitMessage = aboveLimitMessage();
    editor()->setSettings(es);
}

void HandOverScreen::setLayoutFor(LineGridLayout::HandOverState state)
{
    // The column layout depends on the language, the currency symbol, the stage and the state, and
    // it takes effect only when applyTo pushes it to the grid.
    lines().setLayout(LineGridLayout::forHandOver(app().indonesian(), app().SimbolMataUang, m_handOver.stage, state));
    lines().applyTo(OrderGrid());
}

// ---- Blank, locks

void HandOverScreen::BlankForm()
{
    SalesDocumentScreen::BlankForm();
    // The express box's caption names express and tax together; it is the invoice's own tax mode that decides.
    if (QLabel *l = findChild<QLabel *>(QStringLiteral("LblJumPPN")))
        l->setText(app().indonesian() ? QStringLiteral("Express+Pajak:") : QStringLiteral("Express+Tax :"));
    // While keying, the grid keeps the entry layout and the S.O. fields keep their values; formon
    // runs only in the browse case.
    setLayoutFor(keying() ? LineGridLayout::Entry : LineGridLayout::Browse);
    m_frameDO->hide();
    m_noDo->clear();
    m_tglDo->setDate(QDate::currentDate());
    m_tglDo->setEnabled(true);
    m_catatanDo->clear();
    if (!keying()) {
        m_noSO->clear();
        m_tglSO->setDate(QDate::currentDate());
        m_jamSO->setDateTime(QDateTime::currentDateTime());
        formon();
    }
}

void HandOverScreen::formon()
{
    // Browse state: the invoice header can be typed into and picked, the document frame is hidden
    // and emptied, and the add-line button is hidden.
    TxtNoInvoice()->setReadOnly(false);
    txtKodeCus()->setEnabled(true);
    for (QLineEdit *e : {TxtNamaCus(), TxtAlamat1(), TxtAlamat2(), TxtKet()})
        e->setReadOnly(false);
    TxtTglInvoice()->setEnabled(true);
    txtTglJtp()->setEnabled(true);
    txtPIC()->setEnabled(true);
    m_frameDO->hide();
    m_noDo->clear();
    m_noDo->setEnabled(false);
    m_tglDo->setDate(QDate::currentDate());
    m_jamDo->setDateTime(QDateTime::currentDateTime());
    m_catatanDo->clear();
    // The notes are read-only outside keying, so a shown document's notes cannot be edited.
    m_catatanDo->setReadOnly(true);
    editor()->bttnAddLine()->hide();
    editor()->bttnAddLine()->setText(QStringLiteral("&Edit"));
}

void HandOverScreen::formoff()
{
    TxtNoInvoice()->setReadOnly(true);
    txtKodeCus()->setEnabled(false);
    for (QLineEdit *e : {TxtNamaCus(), TxtAlamat1(), TxtAlamat2(), TxtKet()})
        e->setReadOnly(true);
    TxtTglInvoice()->setEnabled(false);
    // Entry state locks the invoice header, including the invoice time and due time.
    txtJamInvoice()->setEnabled(false);
    txtTglJtp()->setEnabled(false);
    txtJamJtp()->setEnabled(false);
    txtPIC()->setEnabled(false);
    // formoff clears the document number, so New must set the proposed number after calling it.
    m_frameDO->show();
    // The number is the one proposed (drawn again when saved); the notes may be typed.
    m_noDo->clear();
    m_noDo->setEnabled(true);
    m_noDo->setReadOnly(true);
    m_tglDo->setDate(QDate::currentDate());
    m_jamDo->setDateTime(QDateTime::currentDateTime());
    m_catatanDo->setReadOnly(false);
    editor()->bttnAddLine()->show();
    editor()->bttnAddLine()->setText(QStringLiteral("&Edit"));
}

// ---- Showing an invoice

void HandOverScreen::fillHeader(const InvoiceShownHeader &h, bool withStaffName)
{
    // Sets the number without firing the textChanged handler, assuming that is what the quiet
    // setter does.
    setNumberQuietly(h.noInvoice);
    TxtTglInvoice()->setDate(h.tglInvoice);
    txtJamInvoice()->setDateTime(h.jamInvoice);
    m_noSO->setText(h.noSalesOrder);
    m_tglSO->setDate(h.tglOrder);
    m_jamSO->setDateTime(h.jamOrder);
    txtTglJtp()->setDate(h.tglJtp);
    txtJamJtp()->setDateTime(h.jamJtp);
    // withStaffName false passes an empty name, so only the staff code is shown.
    setStaff(h.kodeSales, withStaffName ? h.namaSales : QString());
    txtKodeCus()->setCurrentIndex(-1);
    txtKodeCus()->setEditText(h.kodeCus);
    {
        // The blocker keeps status changes from firing chkExpress signals until the block ends.
        const QSignalBlocker quiet(chkExpress());
        showHeaderStatus(h.paid, h.express, h.qc, h.bill, h.take, h.canceled);
        // Only the invoice shown as billed ticks its express box; the label tells it otherwise.
        if (!withStaffName)
            chkExpress()->setChecked(false);
    }
    TxtAlamat1()->setText(h.alamat1);
    TxtAlamat2()->setText(h.alamat2);
    TxtAlamat3()->setText(h.alamat3);
    TxtNamaCus()->setText(h.namaCus);
    // storedTotals and showStoredTotals both get 0 as their second and third argument, and the tax
    // mode comes from the invoice's typeTaxJual.
    showStoredTotals(storedTotals(h, 0), h.typeTaxJual, 0);
}

bool HandOverScreen::CetakData(const QString &number)
{
    if (keying())
        return false; // a document being keyed is never overwritten by a display
    // The loads run under the busy pointer. The stage's lines and latest document are fetched only
    // when handedOver says the invoice has been handed over.
    std::optional<InvoiceShown> shown;
    HandOverDocument doc;
    QList<DocumentLine> handed;
    bool stage = false;
    {
        BusyPointer busy;
        shown = queries().load(number);
        if (shown && (stage = handedOver(shown->header))) {
            handed = handedLines(shown->header.noInvoice);
            doc = latestDocument(shown->header.noInvoice);
        }
    }
    // Holds the trimmed invoice number only when an invoice was found and somethingLeft says
    // nothing remains. In any other case it is empty, so the hand-over command is not greyed.
    m_nothingLeftOf = shown && !somethingLeft(shown->header.noInvoice) ? shown->header.noInvoice.trimmed() : QString();
    if (mode() == Browse)
        ShowButtons();
    // When no invoice is found, the form is left as it was except that the piece count is set to
    // 0.
    if (!shown) {
        txtTotQty()->setText(QStringLiteral("0"));
        return false;
    }
    const InvoiceShownHeader &h = shown->header;
    // BlankForm runs formon while browsing, which hides the document frame; the handed-over branch
    // shows it again.
    BlankForm();
    // The staff name is shown only for an invoice that has not been handed over yet.
    fillHeader(h, !stage);
    if (!stage) {
        txtAlamatShip1()->setText(h.ship1);
        txtAlamatShip2()->setText(h.ship2);
        txtAlamatShip3()->setText(h.ship3);
        lines().setLines(shown->lines);
    } else {
        // Column 4: what every document of the invoice handed over of the line.
        setLayoutFor(doc.found ? LineGridLayout::Shown : LineGridLayout::Browse);
        if (!doc.found) {
            LineGridLayout l = lines().gridLayout();
            l.handOverColumns = true;
            lines().setLayout(l);
        }
        if (doc.found) {
            txtAlamatShip1()->setText(h.ship1);
            txtAlamatShip2()->setText(h.ship2);
            txtAlamatShip3()->setText(h.ship3);
            m_noDo->setText(doc.number);
            m_tglDo->setDate(doc.date);
            // A document stored without a valid time shows midnight of its date.
            m_jamDo->setDateTime(doc.time.isValid() ? doc.time : doc.date.startOfDay());
            m_catatanDo->setText(doc.notes);
        } else {
            m_tglDo->setDate(QDate::currentDate());
            m_jamDo->setDateTime(QDateTime::currentDateTime());
        }
        m_frameDO->show();
        m_frameDO->raise();
        lines().setEntryRow(true); // the documents' view ends with an empty row
        lines().setLines(handed);
    }
    // The layout chosen above reaches the grid only here, after the lines are set.
    lines().applyTo(OrderGrid());
    txtTotQty()->setText(QString::number(shown->pieces));
    return true;
}

void HandOverScreen::ShowButtons()
{
    // The base decides which commands are visible first; the hand-over command can then only be
    // greyed further, never re-enabled here.
    SalesDocumentScreen::ShowButtons();
    // Greyed while the number box names that invoice; another number typed is the command's again.
    if (!m_nothingLeftOf.isEmpty() && TxtNoInvoice()->text().trimmed() == m_nothingLeftOf)
        toolbar()->greyOut(ScreenToolbar::New);
}

// ---- A new document

void HandOverScreen::New()
{
    if (keying())
        return;
    // The number as stored: outer blanks off (a box of blanks stays as typed, so
    // the store tells it apart from an empty one).
    const QString typed = TxtNoInvoice()->text();
    // Example: "  A12 " becomes "A12"; "   " stays "   " and "" stays "", so a box of blanks does
    // not look like an empty one.
    const QString number = typed.trimmed().isEmpty() ? typed : typed.trimmed();
    HandOverStart start;
    {
        BusyPointer busy;
        start = startLines(number); // the add right, the number, the invoice, what is left: told there
    }
    // startLines has already told the user why it refused. Only the stage's "nothing left" refusal
    // goes back to browse; any other refusal leaves the screen as it is.
    if (!start.ok) {
        if (start.message == m_handOver.nothingLeft)
            Cancel();
        return;
    }
    // Reloads the invoice to fill the header; the trimmed number is used here, unlike the call to
    // startLines.
    const std::optional<InvoiceShown> shown = queries().load(number.trimmed());
    if (!shown) {
        Cancel();
        return;
    }
    frmCari()->hide();
    // The mode is set before BlankForm, because BlankForm chooses the grid layout and the formon
    // call from keying().
    setMode(NewDocument);
    Hidebuttons();
    BlankForm();
    fillHeader(shown->header, false);
    txtAlamatShip1()->setText(shown->header.ship1);
    txtAlamatShip2()->setText(shown->header.ship2);
    txtAlamatShip3()->setText(shown->header.ship3);
    // When earlier documents exist, the Taken layout replaces the entry layout that BlankForm
    // chose.
    if (start.earlier)
        setLayoutFor(LineGridLayout::Taken);
    lines().setEntryRow(true);
    lines().setLines(start.lines);
    lines().applyTo(OrderGrid());
    txtTotQty()->setText(QString::number(start.pieces));
    formoff();
    // Must follow formoff, which clears this box.
    m_noDo->setText(start.proposal);
    m_frameDO->show();
    m_frameDO->raise();
    m_tglDo->setDate(QDate::currentDate());
    OrderGrid()->setFocus();
    // Puts the cursor on the first row, first column, so keying can start at once.
    OrderGrid()->setCurrentIndex(lines().index(0, 0));
}

// ---- Undo

void HandOverScreen::Delete()
{
    // Does nothing without the delete right or while a document is being keyed.
    if (!rights().hapus || keying())
        return;
    if (m_handOver.undoFrame) {
        cancelCommand();
        return;
    }
    const Prompter::Answer a =
        Prompter::get().ask(Prompter::OkCancel, Prompter::Question, app().NamaAplikasi, m_handOver.undoQuestion);
    if (a == Prompter::AnswerOk) {
        // The button is hidden during the undo and shown again afterwards; Cancel runs whether or
        // not the question was answered OK.
        QToolButton *del = toolbar()->button(ScreenToolbar::Delete);
        del->hide();
        undoDocument(TxtNoInvoice()->text().trimmed(), m_noDo->text().trimmed());
        del->show();
    }
    Cancel();
}

void HandOverScreen::cancelCommand()
{
    const QString number = TxtNoInvoice()->text().trimmed();
    // An empty number skips the query and gets the same "not found" message as an unknown number.
    const std::optional<InvoiceShown> shown = number.isEmpty() ? std::nullopt : queries().load(number);
    if (!shown) {
        Prompter::get().tell(app().PesanTidakAda, app().NamaAplikasi, Prompter::NoIcon);
        return;
    }
    // An invoice not handed over opens the frame with "Process" and without a question; a
    // handed-over one must pass the undo question first and gets the stage's caption.
    QString caption = QStringLiteral("Process");
    if (handedOver(shown->header)) {
        const Prompter::Answer a =
            Prompter::get().ask(Prompter::OkCancel, Prompter::Question, app().NamaAplikasi, m_handOver.undoQuestion);
        if (a != Prompter::AnswerOk)
            return;
        caption = m_handOver.undoCaption;
    }
    // The Delete button stays hidden while the frame is open; processCancel does not show it again
    // itself.
    toolbar()->button(ScreenToolbar::Delete)->hide();
    CmdBatalin()->setText(caption);
    FrameCancel()->show();
    tglBatalin()->setDate(QDate::currentDate());
    txtKetBatalin()->clear();
    FrameCancel()->raise();
}

void HandOverScreen::processCancel()
{
    // The frame is closed and Cancel runs even when the answer is not OK.
    const Prompter::Answer a = Prompter::get().ask(Prompter::OkCancel, Prompter::Question, app().NamaAplikasi,
                                                   app().PesanHapus);
    if (a == Prompter::AnswerOk)
        undoDocument(TxtNoInvoice()->text().trimmed(), m_noDo->text().trimmed());
    FrameCancel()->hide();
    Cancel();
}

// ---- Search

void HandOverScreen::setSearchMode(int mode)
{
    // Refilling the criteria list and the grid headings keeps both in step with the mode: 1
    // searches orders, any other value invoices.
    m_modeCari = mode;
    txtKreteria()->clear();
    txtKreteria()->addItems(
        PackingSearch::criteria(mode == 1 ? PackingSearch::Orders : PackingSearch::Invoices, m_handOver.search));
    searchHeadings();
}

QStringList HandOverScreen::searchCriteria() const
{
    // The criteria the base asks for are always the invoice criteria; the order criteria are
    // loaded only by setSearchMode(1).
    return PackingSearch::criteria(PackingSearch::Invoices, m_handOver.search);
}

void HandOverScreen::btnSOClick()
{
    if (keying())
        return;
    // Switches to the order search before Find; takeSearchRow switches back to invoices once a row
    // is taken.
    setSearchMode(1);
    Find();
}

bool HandOverScreen::searchValueOk(int, const QString &value)
{
    BusyPointer busy;
    PackingSearch search(db(), m_handOver.search);
    // The criterion is read from the combo box, and the base's criterion index is ignored.
    std::optional<PackingSearch::Pages> pages = search.findPages(
        m_modeCari == 1 ? PackingSearch::Orders : PackingSearch::Invoices, txtKreteria()->currentText(), value);
    // The pages are kept for CariData. When none are found, the check fails and the rows already
    // in the grid stay.
    m_found = pages ? std::make_shared<PackingSearch::Pages>(std::move(*pages)) : nullptr;
    return bool(m_found); // a date that was needed was told: the rows stay
}

void HandOverScreen::searchHeadings()
{
    const bool id = app().indonesian();
    // Columns 2 and 3 hold the searched document (an order or an invoice), and columns 9 and 10
    // hold the other one. CariData and takeSearchRow rely on this order.
    const bool orders = m_modeCari == 1;
    searchModel()->setHorizontalHeaderLabels(
        {id ? QStringLiteral("Nama Pelanggan") : QStringLiteral("Customer Name"),
         id ? QStringLiteral("Kode Pelanggan") : QStringLiteral("Customer ID"),
         orders ? QStringLiteral("SO. No") : QStringLiteral("Invoice No."),
         orders ? QStringLiteral("SO. Date") : QStringLiteral("Invoice. Date"),
         id ? QStringLiteral("Tgl. JTP") : QStringLiteral("Due Date"), id ? QStringLiteral("Netto") : QStringLiteral("Net"),
         id ? QStringLiteral("Saldo") : QStringLiteral("Balance"), QStringLiteral("Qty Order"),
         QStringLiteral("Qty Billing"), orders ? QStringLiteral("Invoice No.") : QStringLiteral("SO. No"),
         orders ? QStringLiteral("Invoice. Date") : QStringLiteral("SO. Date"), id ? QStringLiteral("Telp") : QStringLiteral("Phone"),
         id ? QStringLiteral("Tgl. Packing") : QStringLiteral("Packing Date"),
         id ? QStringLiteral("Tgl. Ambil") : QStringLiteral("Delivery Date")});
}

void HandOverScreen::CariData(int, const QString &)
{
    searchHeadings();
    if (!m_found)
        return;
    // The first page shows at once; the grid reads the others as it scrolls.
    BusyPointer busy;
    // Moving the pages out and resetting m_found means each check feeds exactly one CariData;
    // calling it again without a new check returns at once.
    const std::shared_ptr<PackingSearch::Pages> pages = std::move(m_found);
    m_found.reset();
    searchModel()->setPages(pages, [](const PackingSearch::Row &r) {
        const AppState &a = AppState::instance();
        // An invalid date gives an empty cell instead of formatted text.
        auto dateText = [&a](const QDate &d) { return d.isValid() ? a.formatDate(d) : QString(); };
        auto amountCell = [](double v) {
            auto *item = new QStandardItem(Formats::amount(v));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            return item;
        };
        // The cells follow the heading order; pcsTotal goes under "Qty Order" and sisa under "Qty
        // Billing".
        return QList<QStandardItem *>{new QStandardItem(r.namaCus), new QStandardItem(r.kodeCus),
                                      new QStandardItem(r.number), new QStandardItem(dateText(r.date)),
                                      new QStandardItem(dateText(r.tglJtp)), amountCell(r.total), amountCell(r.saldo),
                                      amountCell(r.pcsTotal), amountCell(r.sisa), new QStandardItem(r.other),
                                      new QStandardItem(dateText(r.otherDate)), new QStandardItem(r.telp),
                                      new QStandardItem(dateText(r.tglQc)), new QStandardItem(dateText(r.tglPengambilan))};
    });
}

bool HandOverScreen::takeSearchRow(int row)
{
    // The invoice the row stands for: an order's invoice, or the invoice itself; shown once.
    const QString number = searchModel()->index(row, m_modeCari == 1 ? 9 : 2).data().toString().trimmed();
    // Blanks the form before showing the invoice, so an empty number leaves a blank form; the row
    // is reported as taken either way.
    BlankForm();
    setNumberQuietly(number);
    if (!number.isEmpty())
        CetakData(number);
    // After an order search, the search returns to invoices.
    if (m_modeCari == 1)
        setSearchMode(0);
    return true;
}

// ---- Print

bool HandOverScreen::produce(const ReportRequest &request)
{
    // The Print button is hidden while the report runs, so it cannot be pressed again, and shown
    // again afterwards.
    QToolButton *print = toolbar()->button(ScreenToolbar::Print);
    print->hide();
    bool produced = false;
    {
        BusyPointer busy;
        // A printer set through setPrinter replaces the report launcher; without one, the result
        // counts as produced when a report object is returned.
        if (m_printer)
            produced = m_printer(db(), request);
        else
            produced = lumerak::CetakLaporan::launchOrTell(db(), request, this) != nullptr;
    }
    print->show();
    return produced;
}

bool HandOverScreen::saved(const DocumentStore::Result &r, bool endsKeying)
{
    if (r.ok())
        return true;
    // The watch exists only after saveKeyed has run; without it, no conflict counts as given up.
    const bool conflictGivenUp = m_saveWatch && m_saveWatch->givenUp();
    // Example: an aborted save goes back to browse unless the user gave up a conflict, in which
    // case the keyed document stays. A refusal with endsKeying true goes back to browse whatever
    // its outcome.
    if ((r.outcome == DocumentStore::Outcome::Aborted && !conflictGivenUp) || endsKeying)
        Cancel();
    return false;
}

} // namespace lumerak
