/*
 * Runs the purchase-return window on top of PurchaseDocumentScreen. Its own header holds the
 * return number and date beside the invoice box and the fields shown from that invoice. SalinData
 * takes an invoice over through PurchaseReturnStore::start, and m_lines (a ReturnLineSet) keeps
 * the lines and totals in step with the grid. m_taken records the invoice those lines belong to;
 * validate and RekamData rely on it, and BlankForm clears it. The search frame switches between
 * stored returns (browsing) and invoices (while keying). setSearch sets the captions and criteria,
 * and CariData and takeSearchRow pick their source from keying().
 */
#include "purchasing/FakturRetur.h"
#include "core/AppState.h"
#include "core/DatePattern.h"
#include "core/Formats.h"
#include "core/Prompter.h"
#include "core/ScreenRegistry.h"
#include "core/TextLimit.h"
#include "purchasing/PurchaseReturnSearch.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>

namespace lumerak {

// The menu code "T08" is registered with a factory that builds the window from the screen context.
LUMERAK_REGISTER_SCREEN("T08", [](const ScreenContext &c) { return new FakturRetur(c); })

namespace {
// Each label gets an object name so that SetBahasa can find it later through label(name) and
// re-caption it.
QLabel *namedLabel(QWidget *parent, const char *name, const QString &text)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    return l;
}
} // namespace

TradeDocumentSettings FakturRetur::returnSettings()
{
    TradeDocumentSettings s;
    // The window opens ready to key a return, with entry mode 1 as ModeRetur reports it.
    s.entryMode = 1;
    s.numberObjectName = QStringLiteral("TxtNoFaktur");
    s.numberCaption = QStringLiteral("Return No.");
    s.numberCaptionId = QStringLiteral("No. Retur");
    s.gridHeaders = LineGridLayout::PurchaseReturns;
    s.dateObjectName = QStringLiteral("TxtTglFaktur");
    s.timeObjectName = QStringLiteral("TxtJamFaktur");
    s.cancelCommand = false; // a return has no cancel of its own: its delete takes it back
    s.numberLeftInBrowse = true;
    // The return number acts when the box is left or on Enter, never as it is
    // typed; a stored return's number keeps the entry open, Save hidden.
    s.numberActsOnChange = false;
    s.storedNumberEndsEntry = false;
    // The line editor changes only a line's quantity, which is what lineForQuantity and
    // takeQuantity serve.
    s.quantityOnlyEditor = true;
    s.productSide = ProductSide::Purchase;
    s.closeDropsKeying = true; // nothing asked, nothing saved
    return s;
}

FakturRetur::FakturRetur(const ScreenContext &context, QWidget *parent)
    : PurchaseDocumentScreen(context, returnSettings(), parent)
    , m_lines(returnGridLine<PurchaseReturnLine>)
{
    setObjectName(QStringLiteral("FakturRetur"));
    // A stored return is never changed: no Edit; the delete is the toolbar's own.
    toolbar()->setUnused(ScreenToolbar::Edit);
    toolbar()->button(ScreenToolbar::Delete)->setObjectName(QStringLiteral("bttnDelete"));
    setDeleteAsksOkCancel(true); // PesanHapus with OK and Cancel
    // buildHeader has to run before the loops below, because it creates m_tglPO, m_noPO and
    // m_bttnSearch, which those loops and ReturnSourceBox use.
    buildHeader();

    // Not a return's: the time, the vendor window, the pieces and the balance.
    for (QWidget *w : std::initializer_list<QWidget *>{timeBox(), bttnCus(), txtTotQty(), TxtSaldo(),
                                                       label(QStringLiteral("lblItems")),
                                                       label(QStringLiteral("lblTotQty")),
                                                       label(QStringLiteral("LblSaldo"))})
        w->hide();
    // The vendor, its invoice's date and the tax are the invoice's: shown, never typed.
    txtKodeSup()->setEnabled(false);
    // The combo is disabled and its text is read-only as well, so the vendor code can change only
    // when an invoice is taken over.
    txtKodeSup()->lineEdit()->setReadOnly(true);
    // A return has no cancel of its own: the cancel frame is never shown.
    txtKetBatalin()->setReadOnly(true);
    for (QLineEdit *e : {txtNamaSup(), TxtAlamat1(), TxtAlamat2(), TxtAlamat3(), TxtPPN(), m_tglPO})
        e->setReadOnly(true);

    // The invoice box and its "..." button are created in buildHeader, so they exist by this
    // point. Each callback runs inside guarded.
    m_source = new ReturnSourceBox(m_noPO, m_bttnSearch, this);
    m_source->keying = [this] { return keying(); };
    // Taking over an invoice from the box goes through SalinData, which ignores it while browsing
    // or when the number has not changed.
    m_source->onTakeOver = [this](const QString &no) { guarded([this, no] { SalinData(no); }); };
    m_source->onSearch = [this] { guarded([this] { openInvoiceSearch(); }); };
}

FakturRetur::~FakturRetur() = default;

// The grid is laid out in six rows. Row 0 holds the return number, the return date, and the
// invoice box with its search button. Row 1 holds the vendor, tax and invoice date. Row 2 holds
// the name and notes, with the notes spanning three columns. The last three rows hold the address.
// The label object names here are the keys SetBahasa looks up.
void FakturRetur::buildHeader()
{
    QWidget *h = headerArea();
    QGridLayout *g = headerGrid();
    m_noPO = new QLineEdit(h);
    m_noPO->setObjectName(QStringLiteral("TxtNoPO"));
    m_bttnSearch = new QToolButton(h);
    m_bttnSearch->setObjectName(QStringLiteral("bttnSearch"));
    m_bttnSearch->setText(QStringLiteral("..."));
    m_tglPO = new QLineEdit(h);
    m_tglPO->setObjectName(QStringLiteral("TxtTglPO"));

    auto *invoiceRow = new QHBoxLayout;
    invoiceRow->addWidget(m_noPO, 1);
    invoiceRow->addWidget(m_bttnSearch);
    int r = 0;
    g->addWidget(LblOrder(), r, 0);
    g->addWidget(numberBox(), r, 1);
    g->addWidget(namedLabel(h, "LblTglRetur", QStringLiteral("Return Date")), r, 2);
    g->addWidget(dateBox(), r, 3);
    g->addWidget(namedLabel(h, "LblNoPO", QStringLiteral("P.O. Number")), r, 4);
    g->addLayout(invoiceRow, r, 5);
    ++r;
    g->addWidget(namedLabel(h, "LblKodeSup", QStringLiteral("Vendor")), r, 0);
    g->addWidget(txtKodeSup(), r, 1);
    g->addWidget(namedLabel(h, "lblVATPo", QStringLiteral("Tax")), r, 2);
    g->addWidget(TxtPPN(), r, 3);
    g->addWidget(namedLabel(h, "LblPajak", QStringLiteral("P.O. Date")), r, 4);
    g->addWidget(m_tglPO, r, 5);
    ++r;
    g->addWidget(namedLabel(h, "LblNama", QStringLiteral("Name")), r, 0);
    g->addWidget(txtNamaSup(), r, 1);
    g->addWidget(namedLabel(h, "lblKet", QStringLiteral("Notes")), r, 2);
    g->addWidget(TxtKet(), r, 3, 1, 3);
    ++r;
    g->addWidget(namedLabel(h, "LblAlamat", QStringLiteral("Address")), r, 0);
    g->addWidget(TxtAlamat1(), r, 1);
    ++r;
    g->addWidget(TxtAlamat2(), r, 1);
    ++r;
    g->addWidget(TxtAlamat3(), r, 1);
    // Columns 1, 3 and 5 hold the boxes; the other columns keep the labels at their natural width.
    g->setColumnStretch(1, 2);
    g->setColumnStretch(3, 1);
    g->setColumnStretch(5, 2);
}

// A new store is built on every call, with purchase settings read from AppState at that moment.
PurchaseReturnStore FakturRetur::store()
{
    return PurchaseReturnStore(db(), PurchaseSettings::fromAppState());
}

bool FakturRetur::documentExists(const QString &number)
{
    // The number is trimmed before the lookup, so " R1 " and "R1" find the same return.
    return store().exists(number.trimmed());
}

// ---- Captions and lists

void FakturRetur::SetBahasa()
{
    // The base captions are set first. Several of them, such as the totals and LblPajak, are then
    // overwritten with the return's wording.
    PurchaseDocumentScreen::SetBahasa();
    const bool id = AppState::instance().indonesian();
    auto set = [this, id](const char *name, const char *en, const char *in) {
        if (QLabel *l = label(QLatin1String(name)))
            l->setText(QString::fromUtf8(id ? in : en));
    };
    set("LblTglRetur", "Return Date", "Tgl. Retur");
    set("LblNoPO", "P.O. Number", "No. P.O.");
    set("LblPajak", "P.O. Date", "P.O. Date");
    set("lblVATPo", "Tax", "Pajak");
    set("LblKodeSup", "Vendor", "Suplier");
    set("LblNama", "Name", "Nama");
    set("LblAlamat", "Address", "Alamat");
    set("lblKet", "Notes", "Catatan");
    set("lblSubTotal", "Sub. Total :", "Sub. Total :");
    set("lblTotDisc", "Discount :", "Diskon");
    set("LblNettoTotal", "Net :", "Netto");
    set("LblJumPPN", "Tax :", "Pajak");
    set("lblTotal", "Total :", "Total");
    // The line editor's captions are set on its own labels and not through label(name).
    FrameIsiBarang *e = editor();
    e->Lblharga()->setText(id ? QStringLiteral("Harga Satuan") : QStringLiteral("Unit Price"));
    e->LblHrgTot()->setText(id ? QStringLiteral("Bruto") : QStringLiteral("Gross"));
    e->LblDis()->setText(id ? QStringLiteral("Diskon") : QStringLiteral("Discount"));
    e->LblNetto()->setText(id ? QStringLiteral("Netto") : QStringLiteral("Net"));
    // The search frame is reset to returns in the new language, with its headings and criteria
    // rebuilt.
    setSearch(false);
}

void FakturRetur::LoadLists()
{
    // The base runs first; its vendor list and box limits come before the return's own limits.
    PurchaseDocumentScreen::LoadLists();
    // The boxes that are stored take no more than their columns hold.
    Db &d = db();
    // Each box is capped at the width of its column in the FakturRetur table.
    TextLimit::fitToColumn(TxtNoFaktur(), d, QStringLiteral("FakturRetur"), QStringLiteral("NoFaktur"));
    TextLimit::fitToColumn(m_noPO, d, QStringLiteral("FakturRetur"), QStringLiteral("NoPO"));
    TextLimit::fitToColumn(TxtKet(), d, QStringLiteral("FakturRetur"), QStringLiteral("Ket"));
}

void FakturRetur::BlankForm()
{
    // The base clears the vendor, the dates and the tax mode first; what follows resets only the
    // return's own parts.
    PurchaseDocumentScreen::BlankForm();
    const AppState &a = AppState::instance();
    m_noPO->clear();
    m_tglPO->clear();
    // The invoice box, the notes and the date accept input only while a return is keyed.
    m_source->setKeying(keying());
    TxtKet()->setReadOnly(!keying());
    TxtTglFaktur()->setEnabled(keying());
    TxtPPN()->setText(QStringLiteral("0"));
    label(QStringLiteral("LblJumPPN"))->setText(a.indonesian() ? QStringLiteral("Pajak") : QStringLiteral("Tax :"));
    m_lines.clear();
    // Clearing m_taken means the next SalinData of the same invoice number reloads it instead of
    // returning early.
    m_taken.clear();
    // Back to browsing, Find finds returns again.
    if (!keying() && m_invoiceSearch)
        setSearch(false);
    // A return's lines all come from its invoice: no row for a new line.
    lines().setEntryRow(false);
    // The grid is cleared after the entry row is turned off, so no empty new-line row is drawn.
    lines().BlankGrid();
    // Lines cannot be added to a return, so the add button is enabled only while keying.
    editor()->bttnAddLine()->setEnabled(keying());
}

QString FakturRetur::NomorDokumen()
{
    // The proposal is kept so that RekamData can tell whether the number was left as proposed.
    m_proposed = store().proposal();
    return m_proposed;
}

// ---- Lines and totals

void FakturRetur::recomputeTotals()
{
    // Totals are worked out by the line set from its lines and written back onto this screen.
    m_lines.recompute(*this);
}

std::optional<DocumentLine> FakturRetur::lineForQuantity(int row, double qty)
{
    return m_lines.lineFor(row, qty);
}

bool FakturRetur::takeQuantity(int row, double qty)
{
    // While browsing, a stored return's quantities are never changed; false is returned without
    // touching m_lines.
    return keying() && m_lines.take(lines(), row, qty);
}

// ---- The invoice taken over

void FakturRetur::showInvoice(const PurchaseReturnInvoice &invoice)
{
    const AppState &a = AppState::instance();
    m_noPO->setText(invoice.invoiceNo);
    // An invoice with no valid date leaves the date box empty instead of showing an invalid date.
    m_tglPO->setText(invoice.tglFaktur.isValid() ? a.formatDate(invoice.tglFaktur) : QString());
    showSupplier(invoice.kodeSup, invoice.namaSup, invoice.alamat1, invoice.alamat2, invoice.alamat3);
    TxtPPN()->setText(Formats::plain(invoice.nPPN));
    // Setting the tax mode last passes the invoice's tax type into the line editor's rules for the
    // totals that follow.
    setTaxMode(invoice.typeTaxBeli);
}

void FakturRetur::SalinData(const QString &invoiceNo)
{
    const QString no = invoiceNo.trimmed();
    // A repeat of the invoice already taken over keeps the quantities the user has already cut
    // down.
    if (!keying() || no.isEmpty() || no == m_taken)
        return; // the invoice on screen stays, with the quantities cut down so far
    PurchaseReturnStore::Start s;
    {
        // The busy pointer lasts only for the store read; it is gone before the form is cleared or
        // anything is shown.
        BusyPointer busy;
        s = store().start(no);
    }
    // The return number and date are read before BlankForm clears them, then put back, so taking
    // over an invoice never loses them.
    const QString number = TxtNoFaktur()->text();
    const QDate date = TxtTglFaktur()->date();
    BlankForm();
    setNumberQuietly(number);
    TxtTglFaktur()->setDate(date);
    // On failure m_taken stays empty after BlankForm, so validate will try to take this number
    // over again on the next save.
    if (!s.ok) {
        // An unknown invoice was told; the number typed stays to be mended.
        m_noPO->setText(no);
        return;
    }
    showInvoice(s.invoice);
    // The note is built from the return number and the invoice together.
    TxtKet()->setText(PurchaseReturnStore::noteOf(number, s.invoice));
    // m_taken is set from the invoice as the store returned it, the same text showInvoice put in
    // the box. validate compares the box against it.
    m_taken = s.invoice.invoiceNo;
    m_lines.show(*this, s.lines, s.totals);
    // The line editor is hidden and the focus moves to the grid, where quantities are picked row
    // by row.
    editor()->hide();
    OrderGrid()->setFocus();
}

// ---- A stored return

bool FakturRetur::CetakData(const QString &number)
{
    PurchaseReturnStore::Shown shown;
    {
        BusyPointer busy;
        // If nothing is found, false is returned and the screen is left as it was.
        shown = store().load(number.trimmed());
    }
    if (!shown.found)
        return false;
    // m_taken is cleared here and not set again, because a shown return is only browsed.
    BlankForm();
    setNumberQuietly(shown.returnNo);
    TxtTglFaktur()->setDate(shown.tglFaktur);
    showInvoice(shown.invoice);
    TxtKet()->setText(shown.ket);
    m_lines.show(*this, shown.lines, shown.totals);
    return true;
}

// ---- Save and delete

bool FakturRetur::validate()
{
    // The line editor is closed before any checks run.
    editor()->hide();
    const AppState &a = AppState::instance();
    auto missing = [&a](QLineEdit *box, const QString &message) {
        // Only an empty box counts as missing; a box holding only spaces passes this check.
        if (!box->text().isEmpty())
            return false;
        Prompter::get().tell(message, a.NamaAplikasi);
        box->setFocus();
        return true;
    };
    // The checks run in a fixed order: return number, then invoice number, then the invoice
    // actually taken over, then the vendor. The first failure stops the save.
    if (missing(TxtNoFaktur(), a.PesanIsikan + LblOrder()->text()) ||
        missing(m_noPO, a.PesanIsikan + label(QStringLiteral("LblNoPO"))->text() + QStringLiteral("...")))
        return false;
    // Another invoice typed and the box not left yet: it is taken over to be
    // looked at first, the lines shown being always those saved.
    if (m_noPO->text().trimmed() != m_taken) {
        SalinData(m_noPO->text());
        return false;
    }
    // The vendor comes only from the taken-over invoice, so this fails when that invoice has no
    // vendor code.
    if (txtKodeSup()->currentText().isEmpty()) {
        Prompter::get().tell(a.PesanIsikan + label(QStringLiteral("LblKodeSup"))->text(), a.NamaAplikasi);
        return false;
    }
    return true;
}

bool FakturRetur::RekamData()
{
    PurchaseReturn r;
    r.returnNo = TxtNoFaktur()->text().trimmed();
    // For example, if New proposed "R0012" and the box still holds "R0012", proposed is true; if
    // the user changed it to "R0013", it is false.
    r.proposed = !m_proposed.isEmpty() && r.returnNo == m_proposed;
    r.tglFaktur = TxtTglFaktur()->date();
    // The lines are the batches of the invoice taken over, whatever the box shows now.
    r.invoiceNo = m_taken;
    r.ket = TxtKet()->text();
    // The lines saved are those held in m_lines, with their cut-down quantities.
    r.lines = m_lines.lines();
    const PurchaseReturnStore::Result saved = store().save(r, rights());
    if (!saved.ok())
        return false;
    // The number is taken from the store's result, which is the one shown after saving.
    setNumberQuietly(saved.number);
    // The proposal is forgotten after a save, so a later save is never marked as proposed.
    m_proposed.clear();
    return true;
}

bool FakturRetur::HapusData(const QString &number)
{
    // The window asked PesanHapus already; the second question is the store's.
    const AppState &a = AppState::instance();
    if (Prompter::get().ask(Prompter::YesNo, Prompter::NoIcon, a.JudulPesan, PurchaseReturnStore::deleteQuestion()) !=
        Prompter::AnswerYes)
        return false;
    // If removal fails, the return is read again from the store so the screen matches what is
    // stored.
    const PurchaseReturnStore::Result r = store().remove(number, rights(), false);
    if (!r.ok())
        CetakData(number);
    return r.ok();
}

// ---- Search

void FakturRetur::setSearch(bool invoices)
{
    const bool id = AppState::instance().indonesian();
    // m_invoiceSearch records which list the frame holds, so BlankForm can switch it back to
    // returns when browsing starts.
    m_invoiceSearch = invoices;
    searchModel()->setHorizontalHeaderLabels(PurchaseReturnSearch::captions(invoices, id));
    txtKreteria()->clear();
    // The criteria list is cleared before refilling, so switching modes never leaves the other
    // mode's entries behind.
    txtKreteria()->addItems(invoices ? PurchaseReturnSearch::invoiceCriteria() : PurchaseReturnSearch::returnCriteria());
}

QStringList FakturRetur::searchCriteria() const
{
    // This is the list the base offers; the invoice list is put in only through setSearch(true).
    return PurchaseReturnSearch::returnCriteria();
}

void FakturRetur::openInvoiceSearch()
{
    // Invoices are searched only for a return being keyed.
    if (!keying())
        return;
    setSearch(true);
    frmCari()->show();
    frmCari()->raise();
    txtValue()->setFocus();
}

bool FakturRetur::searchValueOk(int, const QString &value)
{
    const AppState &a = AppState::instance();
    // Only the Date criterion is checked; any other value is passed to CariData as typed.
    if (PurchaseReturnSearch::criterionOf(txtKreteria()->currentText()) == PurchaseReturnSearch::Date &&
        !DatePattern::readDate(value, a.FormatTanggal).isValid()) {
        Prompter::get().tell(QStringLiteral("Invalid date format") + QLatin1Char('\n') + QStringLiteral("Example ") +
                                 a.formatDate(QDate::currentDate()),
                             a.NamaAplikasi);
        return false;
    }
    return true;
}

void FakturRetur::CariData(int, const QString &value)
{
    const AppState &a = AppState::instance();
    const PurchaseReturnSearch::Criterion c = PurchaseReturnSearch::criterionOf(txtKreteria()->currentText());
    // The date is parsed whatever the criterion is; for non-date criteria the result is simply an
    // invalid QDate.
    const QDate date = DatePattern::readDate(value, a.FormatTanggal);
    PurchaseReturnSearch search(db());
    BusyPointer busy;
    // The headings are set from keying() again, in case the frame was opened in the other mode.
    searchModel()->setHorizontalHeaderLabels(PurchaseReturnSearch::captions(keying(), a.indonesian()));
    // While a return is keyed the frame finds invoices, else stored returns; the
    // first page shows at once, the grid reads the others as it scrolls.
    auto pages = std::make_shared<PurchaseReturnSearch::Pages>(keying() ? search.invoicePages(c, value, date)
                                                                        : search.returnPages(c, value, date));
    searchModel()->setPages(pages, [](const PurchaseReturnSearch::Found &f) {
        auto day = [](const QDate &d) { return d.isValid() ? AppState::instance().formatDate(d) : QString(); };
        auto *amount = new QStandardItem(Formats::wholeAmount(f.total));
        amount->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The number goes in column 2, which is both searchNumberColumn and the column
        // takeSearchRow reads.
        return QList<QStandardItem *>{new QStandardItem(f.kodeSup), new QStandardItem(f.namaSup), new QStandardItem(f.number),
                                      new QStandardItem(day(f.date)), new QStandardItem(f.otherNumber),
                                      new QStandardItem(day(f.otherDate)), amount};
    });
}

void FakturRetur::searchHeadings()
{
    // The headings follow keying(): invoice headings while a return is keyed, return headings
    // otherwise.
    searchModel()->setHorizontalHeaderLabels(
        PurchaseReturnSearch::captions(keying(), AppState::instance().indonesian()));
}

bool FakturRetur::takeSearchRow(int row)
{
    if (!keying())
        return false; // the base shows the stored return of the row
    // While keying, column 2 holds an invoice number, and SalinData takes that invoice over.
    SalinData(searchModel()->index(row, 2).data().toString());
    return true;
}

// ---- Print

void FakturRetur::CetakLaporan()
{
    // The store builds the print request from the number shown and the user's rights. If the
    // request fails, nothing is printed.
    const PurchaseReturnStore::Print p = store().printRequest(TxtNoFaktur()->text(), rights());
    if (p.ok)
        printReturn(db(), p.request, toolbar()->button(ScreenToolbar::Print), m_printer, this);
}

} // namespace lumerak
