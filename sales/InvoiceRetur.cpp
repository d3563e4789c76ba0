/*
 * Runs the sales-return window on top of SalesDocumentScreen and registers it under screen code
 * "T05". It adds the invoice number, invoice date and reason boxes to the header and hides the
 * header widgets a return does not use. An invoice number, left, entered or picked in the search,
 * reaches SalinData through ReturnSourceBox; SalinData asks SalesReturnStore::start and fills the
 * header and m_lines. Stored returns are shown by CetakData, saved by RekamData and deleted by
 * HapusData, each through a fresh store(). One search frame serves both invoices and returns:
 * keying() picks which is searched, and m_invoiceSearch with the captions tracks which headers are
 * shown.
 */
#include "sales/InvoiceRetur.h"
#include "core/AppState.h"
#include "core/DatePattern.h"
#include "core/Formats.h"
#include "core/Helpers.h"
#include "core/Prompter.h"
#include "core/ScreenRegistry.h"
#include "core/TextLimit.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>

#include <cmath>

namespace lumerak {

// The factory builds the window from the screen context whenever code "T05" is opened.
LUMERAK_REGISTER_SCREEN("T05", [](const ScreenContext &c) { return new InvoiceRetur(c); })

namespace {
// The object name is what SetBahasa's label(name) lookups match, so each caption placed here is
// renamed there by that name.
QLabel *namedLabel(QWidget *parent, const char *name, const QString &text)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

// A sales return line also keeps the invoice line's place among its item's
// lines and the item's price before any special price.
DocumentLine gridLine(const SalesReturnLine &r)
{
    // Starts from the row every return grid shares and adds the two sales-only fields; the
    // constructor hands this function to m_lines to turn each SalesReturnLine into a grid row.
    DocumentLine l = returnGridLine(r);
    l.itemTotal = int(r.itemTotal);
    l.hargaAsli = r.originalPrice;
    return l;
}
} // namespace

// Static because the constructor passes it to the base initializer before any member exists. The
// false command flags leave out letter, paid and cancel, which a return does not have.
SalesDocumentSettings InvoiceRetur::returnSettings()
{
    SalesDocumentSettings s;
    s.entryMode = 5;
    s.numberObjectName = QStringLiteral("TxtReturID");
    s.numberCaption = QStringLiteral("Return No.");
    s.numberCaptionId = QStringLiteral("No. Retur");
    s.gridHeaders = LineGridLayout::Returns;
    s.dateObjectName = QStringLiteral("TxtTglRetur");
    s.timeObjectName = QStringLiteral("txtJamRetur");
    s.orderHeaderFields = false;
    s.letterCommand = false;
    s.paidCommand = false;  // a return has neither Paid
    s.cancelCommand = false; // nor a cancel of its own
    s.numberLeftInBrowse = true;
    s.numberActsOnChange = false; // the return number acts when the box is left or on Enter
    // The line editor edits only the quantity; lineForQuantity and takeQuantity below are the host
    // calls that serve it.
    s.quantityOnlyEditor = true;
    s.closeDropsKeying = true; // nothing asked, nothing saved
    return s;
}

// The static_cast below requires the base header area to be laid out by a QGridLayout. Each new
// widget is parented to that area.
InvoiceRetur::InvoiceRetur(const ScreenContext &context, QWidget *parent)
    : SalesDocumentScreen(context, returnSettings(), parent)
    , m_lines(gridLine)
{
    setObjectName(QStringLiteral("InvoiceRetur"));
    // A return has no document cancel: its delete is the toolbar's own.
    toolbar()->button(ScreenToolbar::Delete)->setObjectName(QStringLiteral("bttnDelete"));
    setDeleteAsksOkCancel(true); // PesanHapus with OK and Cancel
    auto *g = static_cast<QGridLayout *>(headerArea()->layout());
    QWidget *h = headerArea();
    m_noInvoice = new QLineEdit(h);
    m_noInvoice->setObjectName(QStringLiteral("TxtNoInvoice"));
    m_bttnSearch = new QToolButton(h);
    m_bttnSearch->setObjectName(QStringLiteral("bttnSearch"));
    m_bttnSearch->setText(QStringLiteral("..."));
    m_tglInvoice = new QLineEdit(h);
    m_tglInvoice->setObjectName(QStringLiteral("TxtTglInvoice"));
    // Read-only, because the date is filled from the taken-over invoice in SalinData and
    // CetakData.
    m_tglInvoice->setReadOnly(true);
    m_reason = new QComboBox(h);
    m_reason->setObjectName(QStringLiteral("Combo1"));
    // The box is editable with NoInsert, so a typed reason stays as text and is not added to the
    // list; RekamData stores currentText() and CetakData puts it back with setEditText.
    m_reason->setEditable(true);
    m_reason->setInsertPolicy(QComboBox::NoInsert);
    auto *invoiceRow = new QHBoxLayout;
    invoiceRow->addWidget(m_noInvoice, 1);
    invoiceRow->addWidget(m_bttnSearch);
    // The invoice stands where an invoice keeps its due date and staff; the
    // reason where an order keeps its delivery address.
    g->addWidget(namedLabel(h, "LblNoInvoice", QStringLiteral("Invoice No.")), 1, 2);
    // The box sits in column 3 beside its label in column 2, on the rows named in the comment
    // above.
    g->addLayout(invoiceRow, 1, 3);
    g->addWidget(namedLabel(h, "LblTglInvoice", QStringLiteral("Invoice Date")), 2, 2);
    g->addWidget(m_tglInvoice, 2, 3);
    g->addWidget(namedLabel(h, "lblReason", QStringLiteral("Reason")), 3, 2);
    g->addWidget(m_reason, 3, 3);

    // Not a return's: the time, the due date, the staff, express, the customer window.
    for (QWidget *w : std::initializer_list<QWidget *>{txtJamSalesOrder(), txtTglJtp(), txtJamJtp(), txtPIC(), chkExpress(),
                                                       bttnCus(), label(QStringLiteral("lblJTP")),
                                                       label(QStringLiteral("LblPIC")), txtTotQty(), TxtSaldo(),
                                                       label(QStringLiteral("lblItems")), label(QStringLiteral("lblTotQty")),
                                                       label(QStringLiteral("LblSaldo"))})
        w->hide();
    // The customer and the tax are the invoice's: shown, never typed.
    txtKodeCus()->setEnabled(false);
    // These are filled from the invoice, so they are only shown.
    for (QLineEdit *e : {TxtNamaCus(), TxtAlamat1(), TxtAlamat2(), TxtAlamat3(), TxtPPN()})
        e->setReadOnly(true);

    // ReturnSourceBox watches the invoice number box and its button. It asks keying through the
    // callback, and its take-over and search requests are both run through guarded().
    m_source = new ReturnSourceBox(m_noInvoice, m_bttnSearch, this);
    m_source->keying = [this] { return keying(); };
    m_source->onTakeOver = [this](const QString &no) { guarded([this, no] { SalinData(no); }); };
    m_source->onSearch = [this] { guarded([this] { openInvoiceSearch(); }); };
}

InvoiceRetur::~InvoiceRetur() = default;

// A new store is built on each call, with the session values AppState holds at that moment.
SalesReturnStore InvoiceRetur::store()
{
    return SalesReturnStore(db(), SalesSettings::fromAppState());
}

bool InvoiceRetur::documentExists(const QString &number)
{
    return store().exists(number);
}

// The base captions are set first and then overwritten for the labels a return renames; set()
// skips any name label() does not find. It ends by restoring the return-search captions, which
// also clears m_invoiceSearch and refills the criteria.
void InvoiceRetur::SetBahasa()
{
    SalesDocumentScreen::SetBahasa();
    const bool id = AppState::instance().indonesian();
    auto set = [this, id](const char *name, const char *en, const char *in) {
        if (QLabel *l = label(QLatin1String(name)))
            l->setText(QString::fromUtf8(id ? in : en));
    };
    set("LblTgl", "Return Date", "Tgl. Retur");
    set("LblNoInvoice", "Invoice No.", "No. Invoice");
    set("LblTglInvoice", "Invoice Date", "Tgl. Invoice");
    set("LblPPN", "Tax(%)", "Pajak(%)");
    set("LblCustomerID", "Customer", "Customer");
    set("lblReason", "Reason", "Catatan");
    set("LblKet", "Notes", "Keterangan");
    set("lblSubTotal", "Sub. Total :", "Sub. Total :");
    set("lblTotDisc", "Discount :", "Diskon :");
    set("LblNettoTotal", "Net :", "Netto :");
    set("LblJumPPN", "Tax :", "Pajak :");
    set("lblTotal", "Total :", "Total :");
    FrameIsiBarang *e = editor();
    e->Lblharga()->setText(id ? QStringLiteral("Harga Satuan") : QStringLiteral("Unit Price"));
    e->LblHrgTot()->setText(id ? QStringLiteral("Bruto") : QStringLiteral("Gross"));
    e->LblDis()->setText(id ? QStringLiteral("Diskon") : QStringLiteral("Discount"));
    e->LblNetto()->setText(QStringLiteral("Total"));
    setReturnSearchCaptions();
}

// m_reason->lineEdit() exists because the constructor made the box editable; Ket gets the extra
// argument 100 that the other boxes do not.
void InvoiceRetur::LoadLists()
{
    SalesDocumentScreen::LoadLists();
    // The boxes that are stored take no more than their columns hold.
    Db &d = db();
    TextLimit::fitToColumn(TxtReturID(), d, QStringLiteral("InvoiceRetur"), QStringLiteral("ReturID"));
    TextLimit::fitToColumn(m_noInvoice, d, QStringLiteral("InvoiceRetur"), QStringLiteral("NoInvoice"));
    TextLimit::fitToColumn(TxtKet(), d, QStringLiteral("InvoiceRetur"), QStringLiteral("Ket"), 100);
    TextLimit::fitToColumn(m_reason->lineEdit(), d, QStringLiteral("InvoiceRetur"), QStringLiteral("Ket2"));
}

// Used for a new return, before a taken-over invoice is shown, and before a stored return is
// shown. The invoice date shows today and the tax shows 0 until an invoice fills them. Reason,
// notes and return date can be edited only while keying. m_lines is emptied alongside the grid so
// returnLines stays parallel to its rows.
void InvoiceRetur::BlankForm()
{
    SalesDocumentScreen::BlankForm();
    const AppState &a = AppState::instance();
    m_noInvoice->clear();
    // The source box learns the mode here, because BlankForm runs on every switch between keying
    // and browsing.
    m_source->setKeying(keying());
    m_tglInvoice->setText(a.formatDate(QDate::currentDate()));
    m_reason->clear();
    m_reason->setEditText(QString());
    m_reason->setEnabled(keying());
    TxtKet()->setReadOnly(!keying());
    TxtTglRetur()->setEnabled(keying());
    TxtPPN()->setText(QStringLiteral("0"));
    label(QStringLiteral("LblJumPPN"))->setText(a.indonesian() ? QStringLiteral("Pajak :") : QStringLiteral("Tax :"));
    m_lines.clear();
    // Back to browsing, Find finds returns again.
    if (!keying() && m_invoiceSearch)
        setReturnSearchCaptions();
    // A return's lines all come from its invoice: no row for a new line.
    lines().setEntryRow(false);
    lines().BlankGrid();
    editor()->bttnAddLine()->setEnabled(keying());
}

// The number proposed for a new return comes from the store.
QString InvoiceRetur::NomorDokumen()
{
    return store().proposal();
}

// ---- Lines and totals

void InvoiceRetur::recomputeTotals()
{
    m_lines.recompute(*this);
}

// The range check on the quantity, from 0 up to what is left, lies in m_lines.
std::optional<DocumentLine> InvoiceRetur::lineForQuantity(int row, double qty)
{
    return m_lines.lineFor(row, qty);
}

// While browsing this returns false before m_lines is reached, so the quantities of a stored
// return cannot change here.
bool InvoiceRetur::takeQuantity(int row, double qty)
{
    return keying() && m_lines.take(lines(), row, qty);
}

// ---- The invoice taken over

void InvoiceRetur::SalinData(const QString &noInvoice)
{
    if (!keying() || noInvoice.isEmpty())
        return;
    SalesReturnStore::Start s;
    {
        BusyPointer busy;
        s = store().start(noInvoice);
    }
    if (!s.ok)
        return; // an unknown invoice changes nothing; a refused one was told
    const AppState &a = AppState::instance();
    // The typed return number and notes are kept across BlankForm and put back; the reason is not
    // kept, because BlankForm clears it.
    const QString number = TxtReturID()->text();
    const QString notes = TxtKet()->text();
    BlankForm();
    setNumberQuietly(number);
    TxtKet()->setText(notes);
    m_noInvoice->setText(s.invoice.noInvoice);
    m_tglInvoice->setText(s.invoice.tglInvoice.isValid() ? a.formatDate(s.invoice.tglInvoice) : QString());
    // Clearing the selected index first lets the invoice's customer code show as text, whether or
    // not the list holds it.
    txtKodeCus()->setCurrentIndex(-1);
    txtKodeCus()->setEditText(s.invoice.kodeCus);
    TxtNamaCus()->setText(s.invoice.namaCus);
    TxtAlamat1()->setText(s.invoice.alamat);
    TxtPPN()->setText(Formats::plain(s.invoice.nPPN));
    m_lines.show(*this, s.lines, s.totals);
    // Focus moves to the return date, the next thing the user keys.
    TxtTglRetur()->setFocus();
}

// ---- A stored return

bool InvoiceRetur::CetakData(const QString &number)
{
    SalesReturnStore::Shown shown;
    {
        BusyPointer busy;
        shown = store().load(number.trimmed());
    }
    if (!shown.found)
        return false;
    const AppState &a = AppState::instance();
    BlankForm();
    setNumberQuietly(shown.returId);
    TxtTglRetur()->setDate(shown.tglRetur);
    m_noInvoice->setText(shown.invoice.noInvoice);
    m_tglInvoice->setText(shown.invoice.tglInvoice.isValid() ? a.formatDate(shown.invoice.tglInvoice) : QString());
    txtKodeCus()->setCurrentIndex(-1);
    txtKodeCus()->setEditText(shown.invoice.kodeCus);
    TxtNamaCus()->setText(shown.invoice.namaCus);
    TxtAlamat1()->setText(shown.invoice.alamat);
    TxtKet()->setText(shown.ket);
    m_reason->setEditText(shown.ket2);
    TxtPPN()->setText(Formats::plain(shown.invoice.nPPN));
    m_lines.show(*this, shown.lines, shown.totals);
    return true;
}

// ---- Save and delete

bool InvoiceRetur::RekamData()
{
    // The return is built from the boxes and m_lines. The captions travel with it, so the store's
    // messages name the fields the way this window currently labels them.
    editor()->hide();
    SalesReturn r;
    r.returId = TxtReturID()->text().trimmed();
    r.tglRetur = TxtTglRetur()->date();
    r.noInvoice = m_noInvoice->text().trimmed();
    r.ket = TxtKet()->text();
    r.ket2 = m_reason->currentText();
    r.lines = m_lines.lines();
    SalesReturnCaptions captions;
    captions.returId = LblOrder()->text();
    captions.noInvoice = label(QStringLiteral("LblNoInvoice"))->text();
    captions.customer = label(QStringLiteral("LblCustomerID"))->text();
    captions.qty = editor()->LblQty()->text();
    const SalesReturnStore::Result saved = store().save(r, rights(), captions);
    if (!saved.ok())
        return false;
    // The number shown becomes the one the store reports, saved.number.
    setNumberQuietly(saved.number);
    return true;
}

// A failed delete shows the stored return again by number, so the form matches what is still
// stored.
bool InvoiceRetur::HapusData(const QString &number)
{
    // The window asked PesanHapus already.
    const SalesReturnStore::Result r = store().remove(number, rights(), false);
    if (!r.ok())
        CetakData(number);
    return r.ok();
}

// ---- Search

void InvoiceRetur::setReturnSearchCaptions()
{
    const bool id = AppState::instance().indonesian();
    m_invoiceSearch = false;
    searchModel()->setHorizontalHeaderLabels(
        {id ? QStringLiteral("Kode Customer") : QStringLiteral("Customer ID"),
         id ? QStringLiteral("Nama Customer") : QStringLiteral("Customer Name"),
         id ? QStringLiteral("No. Retur") : QStringLiteral("Return No."),
         id ? QStringLiteral("Tgl. Retur") : QStringLiteral("Return Date"), QStringLiteral("Total")});
    txtKreteria()->clear();
    txtKreteria()->addItems(SalesReturnSearch::returnCriteria(id));
}

QStringList InvoiceRetur::searchCriteria() const
{
    return SalesReturnSearch::returnCriteria(AppState::instance().indonesian());
}

// Only while a return is keyed. The invoice number also goes in column 2, which is where
// takeSearchRow reads it from.
void InvoiceRetur::openInvoiceSearch()
{
    if (!keying())
        return;
    m_invoiceSearch = true;
    txtKreteria()->clear();
    txtKreteria()->addItems(SalesReturnSearch::invoiceCriteria());
    const bool id = AppState::instance().indonesian();
    searchModel()->setHorizontalHeaderLabels({id ? QStringLiteral("Kode Customer") : QStringLiteral("Customer ID"),
                                              id ? QStringLiteral("Nama Customer") : QStringLiteral("Customer Name"),
                                              QStringLiteral("Invoice Number"), QStringLiteral("Invoice Date"),
                                              QStringLiteral("Total")});
    frmCari()->show();
    frmCari()->raise();
    txtValue()->setFocus();
}

// Only the date criterion is checked, against the session date format; the message's example is
// today written in that format.
bool InvoiceRetur::searchValueOk(int, const QString &value)
{
    const AppState &a = AppState::instance();
    if (SalesReturnSearch::criterionOf(txtKreteria()->currentText()) == SalesReturnSearch::Date &&
        !DatePattern::readDate(value, a.FormatTanggal).isValid()) {
        Prompter::get().tell(QStringLiteral("Invalid date formats") + QLatin1Char('\n') + QStringLiteral("Example : ") +
                                 a.formatDate(QDate::currentDate()),
                             a.NamaAplikasi);
        return false;
    }
    return true;
}

// The value is parsed as a date whatever the criterion is, and both the text and the date go to
// the search. The choice between invoice and return pages follows keying(), not m_invoiceSearch.
void InvoiceRetur::CariData(int, const QString &value)
{
    const AppState &a = AppState::instance();
    const SalesReturnSearch::Criterion c = SalesReturnSearch::criterionOf(txtKreteria()->currentText());
    const QDate date = DatePattern::readDate(value, a.FormatTanggal);
    SalesReturnSearch search(db());
    BusyPointer busy;
    // While a return is keyed the frame finds invoices, else stored returns; the
    // first page shows at once, the grid reads the others as it scrolls.
    auto pages = std::make_shared<SalesReturnSearch::Pages>(keying() ? search.invoicePages(c, value, date)
                                                                     : search.returnPages(c, value, date));
    // Each result becomes five cells in the order of the headers: customer code, customer name,
    // number, date and the gross amount.
    searchModel()->setPages(pages, [](const SalesReturnSearch::Found &f) {
        // The gross amount is shown as a whole amount and aligned right.
        auto *amount = new QStandardItem(Formats::wholeAmount(f.bruto));
        amount->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return QList<QStandardItem *>{new QStandardItem(f.kodeCus), new QStandardItem(f.namaCus), new QStandardItem(f.number),
                                      new QStandardItem(f.date.isValid() ? AppState::instance().formatDate(f.date) : QString()),
                                      amount};
    });
}

bool InvoiceRetur::takeSearchRow(int row)
{
    if (!keying())
        return false; // the base shows the stored return of the row
    // Column 2 holds the invoice number in the invoice search results. It is put in the box and
    // then taken over.
    m_noInvoice->setText(searchModel()->index(row, 2).data().toString());
    SalinData(m_noInvoice->text().trimmed());
    return true;
}

// ---- Print

void InvoiceRetur::CetakLaporan()
{
    const AppState &a = AppState::instance();
    if (!rights().print) {
        Prompter::get().tell(QStringLiteral("You did not have privilege ..."), a.NamaAplikasi);
        return;
    }
    const QString number = TxtReturID()->text().trimmed();
    if (number.isEmpty() || !documentExists(number)) {
        Prompter::get().tell(a.PesanTidakAda, a.NamaAplikasi);
        return;
    }
    printReturn(db(), SalesReturnStore::printRequest(number, rights().print), toolbar()->button(ScreenToolbar::Print),
                m_printer, this);
}

} // namespace lumerak
