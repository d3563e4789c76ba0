/*
 * Registers the purchase invoice screen under "T18" on PurchaseDocumentScreen, with a
 * purchase-side grid, no Edit or Delete, and a close that drops the keying. An invoice is made in
 * one of two ways. It can come from a purchase order whose number is typed in the number box: New
 * or leaving the box calls SalinData, which copies the order's header and lines. Or it can be a
 * direct purchase under a new or proposed number. An order that is already invoiced is shown from
 * its saved invoice through CetakData, and an order that is cancelled or belongs elsewhere is
 * refused. m_jenis carries the kind to save, m_shown the number Print uses, and RekamData hands
 * the gathered header and lines to PurchaseInvoiceStorage.
 */
#include "purchasing/FakturOrder.h"
#include "core/AppState.h"
#include "core/BusyPointer.h"
#include "core/Db.h"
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
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>

namespace lumerak {

LUMERAK_REGISTER_SCREEN("T18", [](const ScreenContext &c) { return new FakturOrder(c); })

namespace {
// The one text that New, SalinData and numberLeft show for a cancelled order.
const QString kCanceledOrder = QStringLiteral("The Order  was cancel ...");
} // namespace

TradeDocumentSettings FakturOrder::invoiceSettings()
{
    TradeDocumentSettings s;
    s.entryMode = 1;
    s.numberObjectName = QStringLiteral("TxtNoPO");
    s.numberCaption = QStringLiteral("P.O. Number");
    s.numberCaptionId = QStringLiteral("No. P.O.");
    s.gridHeaders = LineGridLayout::Purchases;
    s.cancelCommand = false;
    s.dateObjectName = QStringLiteral("TxtTglPO");
    s.timeObjectName = QStringLiteral("TxtJamPO");
    s.checkQuantityOnEdit = false; // "&Edit" takes a quantity of 0: the line is left out
    s.numberLeftInBrowse = false;
    s.productSide = ProductSide::Purchase;
    s.closeDropsKeying = true; // nothing asked, nothing saved
    return s;
}

FakturOrder::FakturOrder(const ScreenContext &context, QWidget *parent)
    : PurchaseDocumentScreen(context, invoiceSettings(), parent)
{
    setObjectName(QStringLiteral("FakturOrder"));
    buildPurchaseHeader();
    // The vendor label is renamed so that SetBahasa's setCaption and validate find it as
    // LblCustomerID; if the base has no such label, neither of them finds one.
    if (QLabel *vendor = label(QStringLiteral("LblVendorID")))
        vendor->setObjectName(QStringLiteral("LblCustomerID"));
    // New, Find, Print, Exit; Save and Cancel while keying. A saved invoice is
    // neither changed nor deleted here.
    toolbar()->setUnused(ScreenToolbar::Edit);
    toolbar()->setUnused(ScreenToolbar::Delete);

    QWidget *h = headerArea();
    QGridLayout *g = headerGrid();
    auto *lblSONo = new QLabel(QStringLiteral("Invoice Number"), h);
    lblSONo->setObjectName(QStringLiteral("lblSONo"));
    m_noInvoice = new QLineEdit(h);
    m_noInvoice->setObjectName(QStringLiteral("TxtNoInvoice"));
    auto *label4 = new QLabel(QStringLiteral("Date"), h);
    label4->setObjectName(QStringLiteral("Label4"));
    m_tglInvoice = new QDateEdit(h);
    m_tglInvoice->setObjectName(QStringLiteral("TxtTglInvoice"));
    m_tglInvoice->setCalendarPopup(true);
    // The invoice date shows in the same display format as the delivery date box.
    m_tglInvoice->setDisplayFormat(txtDeliveryDate()->displayFormat());
    m_chkCOD = new QCheckBox(QStringLiteral("Cash On Delivery"), h);
    m_chkCOD->setObjectName(QStringLiteral("chkCOD"));
    // The invoice number, its date and the COD box go in columns 6 and 7 of the header grid, in
    // rows 0 to 2.
    g->addWidget(lblSONo, 0, 6);
    g->addWidget(m_noInvoice, 0, 7);
    g->addWidget(label4, 1, 6);
    g->addWidget(m_tglInvoice, 1, 7);
    g->addWidget(m_chkCOD, 2, 7);
    // The box decides the kind of the document however it is ticked.
    connect(m_chkCOD, &QCheckBox::toggled, this, [this](bool on) { m_jenis = on ? 1 : 2; });
}

FakturOrder::~FakturOrder() = default;

PurchaseInvoiceQueries &FakturOrder::queries()
{
    // Created on first use on the screen's database and then reused for every later lookup.
    if (!m_queries)
        m_queries = std::make_unique<PurchaseInvoiceQueries>(db());
    return *m_queries;
}

void FakturOrder::setStorage(std::unique_ptr<PurchaseInvoiceStorage> storage) { m_storage.set(std::move(storage)); }

PurchaseInvoiceStorage *FakturOrder::store()
{
    return m_storage.get(db(), QStringLiteral("Purchase invoices cannot be stored in this program."));
}

bool FakturOrder::documentExists(const QString &number)
{
    // The number box shows at once only an invoiced order's invoice.
    return queries().order(number.trimmed()).billed;
}

// ---- Captions and lists

void FakturOrder::SetBahasa()
{
    // The base captions are set first, so these calls override it for this screen's own labels.
    PurchaseDocumentScreen::SetBahasa();
    setCaption("LblCustomerID", "Vendor", "Suplier");
    setCaption("lblSONo", "Invoice Number", "Nomor Faktur");
    setCaption("lblShip1", "Shiping Methods", "Cara Pengiriman");
    setCaption("lblShip2", "Shiping Terms", "Termin Pengiriman");
    setCaption("lblShip3", "Shiping Address", "Alamat Pengiriman");
    setCaption("lblDescription", "Remark", "Remark");
    setCaption("Lblharga", "Unit Price :", "Harga Satuan");
}

QString FakturOrder::searchNumberCaption(bool indonesian) const
{
    return indonesian ? QStringLiteral("No. P.O.") : QStringLiteral("P.O. Number");
}

void FakturOrder::LoadLists()
{
    PurchaseDocumentScreen::LoadLists();
    // The boxes that are stored take no more than their columns hold.
    Db &d = db();
    const QString faktur = QStringLiteral("Faktur");
    // Each box's maximum length follows its column in Faktur, FakturDetail or Supplier; TxtAlamat3
    // follows the supplier's Telp column.
    TextLimit::fitToColumn(TxtNoPO(), d, faktur, QStringLiteral("NoFaktur"), 12);
    TextLimit::fitToColumn(m_noInvoice, d, faktur, QStringLiteral("NoFakSup"));
    TextLimit::fitToColumn(txtKodeSup()->lineEdit(), d, faktur, QStringLiteral("KodeSup"), 50);
    TextLimit::fitToColumn(txtShippingMethod(), d, faktur, QStringLiteral("ShippingMethod"));
    TextLimit::fitToColumn(txtShippingTerms(), d, faktur, QStringLiteral("ShippingTerms"));
    TextLimit::fitToColumn(TxtShippingAddress1(), d, faktur, QStringLiteral("ShippingAddress1"));
    TextLimit::fitToColumn(TxtShippingAddress2(), d, faktur, QStringLiteral("ShippingAddress2"));
    TextLimit::fitToColumn(TxtShippingAddress3(), d, faktur, QStringLiteral("ShippingAddress3"));
    TextLimit::fitToColumn(TxtKet(), d, faktur, QStringLiteral("Ket"));
    TextLimit::fitToColumn(txtNamaSup(), d, QStringLiteral("Supplier"), QStringLiteral("NamaSup"));
    TextLimit::fitToColumn(TxtAlamat1(), d, QStringLiteral("Supplier"), QStringLiteral("Alamat_1"));
    TextLimit::fitToColumn(TxtAlamat2(), d, QStringLiteral("Supplier"), QStringLiteral("Alamat_2"));
    TextLimit::fitToColumn(TxtAlamat3(), d, QStringLiteral("Supplier"), QStringLiteral("Telp"));
    FrameIsiBarang *e = editor();
    const QString detail = QStringLiteral("FakturDetail");
    TextLimit::fitToColumn(e->TxtKodeBrg()->lineEdit(), d, detail, QStringLiteral("KodeBrg"));
    TextLimit::fitToColumn(e->TxtDiskripsi(), d, detail, QStringLiteral("Diskripsi"));
    TextLimit::fitToColumn(e->TxtSatuan(), d, detail, QStringLiteral("Satuan"));
    TextLimit::fitToColumn(e->TxtMerk(), d, detail, QStringLiteral("ItemMerk"));
    // Amounts and the rest: a plain number's length.
    for (QLineEdit *box : findChildren<QLineEdit *>())
        if (TextLimit::isTyped(box) && box->maxLength() >= 32767)
            TextLimit::fit(box, 20);
}

// ---- The blank invoice

void FakturOrder::BlankForm()
{
    // After the base blanks the form, m_shown is emptied, so Print refuses until a document is
    // shown again.
    PurchaseDocumentScreen::BlankForm();
    m_noInvoice->clear();
    m_tglInvoice->setDate(QDate::currentDate());
    m_shown.clear();
    // Outside keying the number box is enabled again, so a number can be typed for the next New.
    if (!keying())
        numberBox()->setEnabled(true);
}

void FakturOrder::setCOD(bool ticked)
{
    // A change runs the box's handler (JenisFaktur); the same value again runs nothing.
    m_chkCOD->setChecked(ticked);
}

void FakturOrder::New()
{
    // Works only with the add right and in browse mode; otherwise it does nothing at all.
    if (!rights().add || mode() != Browse)
        return;
    const AppState &a = AppState::instance();
    const QString typed = numberBox()->text().trimmed();
    // The typed number decides the path. An order elsewhere is refused, a billed one is only
    // shown, and a cancelled one is refused. Any other number, including one that no order bears,
    // starts keying on it.
    if (!typed.isEmpty()) {
        const PurchaseInvoiceQueries::OrderState order = queries().order(typed);
        if (order.elsewhere) {
            // Another company's or branch's order: neither its invoice nor a
            // direct purchase under its number starts here.
            Prompter::get().tell(a.PesanTidakAda, a.NamaAplikasi);
            return;
        }
        if (order.billed) {
            // An invoiced order is only shown: it has its invoice already.
            BlankForm();
            SalinData(typed);
            return;
        }
        if (order.canceled) {
            Prompter::get().tell(kCanceledOrder, a.NamaAplikasi);
            return;
        }
    }
    // The search panel is hidden before keying starts.
    frmCari()->hide();
    LoadLists(); // as every document window's New
    setMode(NewDocument);
    Hidebuttons();
    BlankForm();
    if (!typed.isEmpty()) {
        // The invoice of that order.
        setCOD(false);
        m_jenis = 2;
        SalinData(typed);
    } else {
        // A direct purchase: the branch's next order number, proposed (the save draws it again).
        setNumberQuietly(orderQueries().proposedNumber());
        setCOD(true);
        m_jenis = 1;
    }
    // The number box stays locked for the whole keying, and lines may be added with the button
    // shown.
    numberBox()->setEnabled(false);
    editor()->bttnAddLine()->show();
}

// ---- Taking an order, showing an invoice

void FakturOrder::showTotals(const PurchaseOrderHeader &h, qint64 pieces)
{
    // The totals come from the stored header figures and the piece count, with the header's
    // purchase tax type.
    showStoredTotals(storedTotals(h, pieces), h.typeTaxBeli, pieces);
}

bool FakturOrder::SalinData(const QString &number)
{
    // An empty number skips the query. No order means the total quantity shows "0" and the result
    // is false.
    std::optional<PurchaseOrderShown> order;
    if (!number.trimmed().isEmpty()) {
        BusyPointer busy;
        order = orderQueries().load(number.trimmed());
    }
    if (!order) {
        txtTotQty()->setText(QStringLiteral("0"));
        return false;
    }
    const PurchaseOrderHeader &h = order->header;
    // An invoiced order shows its saved invoice instead of the order's own figures.
    if (h.bill)
        return CetakData(h.noPO);
    // A cancelled order is refused only while keying; in browse it is still shown.
    if (h.canceled && keying()) {
        // A cancelled order is not invoiced.
        const AppState &a = AppState::instance();
        Prompter::get().tell(kCanceledOrder, a.NamaAplikasi);
        Cancel();
        return false;
    }
    BlankForm();
    lines().setLines(order->lines);
    lines().setEntryRow(keying()); // the empty last row: lines may be added after the order's
    lines().applyTo(OrderGrid());
    setNumberQuietly(h.noPO);
    showStoredHeader(h);
    showStatus(h.paid, h.bill, h.take, h.canceled, false);
    // The box follows the order even in browse, but m_jenis changes only while keying: h.cod true
    // gives 1, false gives 2.
    setCOD(h.cod);
    if (keying()) {
        m_jenis = h.cod ? 1 : 2;
        numberBox()->setEnabled(false);
    }
    if (keying()) {
        // What the invoice will hold: nothing paid yet, the lines priced by its tax mode and rate.
        PurchaseOrderHeader invoice = h;
        invoice.bayar = 0;
        showTotals(invoice, order->pieces);
        recomputeTotals();
    } else {
        showTotals(h, order->pieces);
    }
    // Print uses this number, set only after the whole order has been shown.
    m_shown = h.noPO;
    return true;
}

bool FakturOrder::CetakData(const QString &number)
{
    std::optional<PurchaseInvoiceShown> shown;
    if (!number.trimmed().isEmpty()) {
        BusyPointer busy;
        shown = queries().load(number.trimmed());
    }
    if (!shown) {
        txtTotQty()->setText(QStringLiteral("0"));
        return false;
    }
    const PurchaseOrderHeader &h = shown->header;
    BlankForm();
    lines().setLines(shown->lines);
    // No entry row: a saved invoice is shown, not added to.
    lines().setEntryRow(false);
    lines().applyTo(OrderGrid());
    setNumberQuietly(h.noPO);
    showStoredHeader(h);
    // The supplier's invoice number and date come from the invoice record, not from the order.
    m_noInvoice->setText(shown->noFakSup);
    m_tglInvoice->setDate(shown->tglFakturSup);
    showStatus(h.paid, h.bill, h.take, h.canceled, false);
    setCOD(h.cod);
    showTotals(h, shown->pieces);
    m_shown = h.noPO;
    return true;
}

// ---- The number box while keying

void FakturOrder::numberLeft()
{
    // m_leaving blocks a nested call while a run is in progress, and it is cleared both on a
    // normal end and before an exception is rethrown, so the box never stays blocked.
    if (!keying() || m_leaving)
        return;
    m_leaving = true;
    const AppState &a = AppState::instance();
    const QString text = numberBox()->text().trimmed();
    try {
        if (text.isEmpty()) {
            Prompter::get().tell(a.PesanIsikan + LblOrder()->text() + QStringLiteral("..."), a.NamaAplikasi);
            numberBox()->setFocus();
        } else {
            const PurchaseInvoiceQueries::OrderState order = queries().order(text);
            if (order.elsewhere) {
                // Another company's or branch's order: refused, the entry kept as it was.
                Prompter::get().tell(a.PesanTidakAda, a.NamaAplikasi);
                numberBox()->setFocus();
            } else if (!order.exists) {
                // A number no order bears: a direct purchase under it.
                BlankForm();
                // A direct purchase is saved as cash on delivery, since gatherHeader reads m_jenis
                // == 1.
                m_jenis = 1;
                toolbar()->button(ScreenToolbar::Save)->show();
            } else if (order.canceled && !order.billed) {
                Prompter::get().tell(kCanceledOrder, a.NamaAplikasi);
                Cancel();
            } else if (order.billed) {
                // Its invoice is saved already: shown, and the entry ends.
                setNumberQuietly(text);
                Cancel();
            } else {
                m_jenis = 2;
                SalinData(text);
            }
        }
    } catch (...) {
        m_leaving = false;
        throw;
    }
    m_leaving = false;
}

// ---- Save

bool FakturOrder::validate()
{
    const AppState &a = AppState::instance();
    // The line editor is closed before the header is checked.
    editor()->hide();
    // taxRateTyped shows nothing here; it is the first check, before the number, the date and the
    // vendor.
    if (!taxRateTyped())
        return false;
    if (numberBox()->text().trimmed().isEmpty()) {
        Prompter::get().tell(a.PesanIsikan + LblOrder()->text() + QStringLiteral("..."), a.NamaAplikasi,
                             Prompter::NoIcon);
        return false;
    }
    if (!TxtTglPO()->date().isValid()) {
        Prompter::get().tell(QStringLiteral("Please enter the correct date format") + QStringLiteral("\r\n") +
                                 QStringLiteral("Example the current date is ") + a.formatDate(QDate::currentDate()),
                             a.NamaAplikasi, Prompter::NoIcon);
        return false;
    }
    // If the vendor label is missing, the message still shows, without a caption.
    if (txtKodeSup()->currentText().trimmed().isEmpty()) {
        const QLabel *vendor = label(QStringLiteral("LblCustomerID"));
        Prompter::get().tell(a.PesanIsikan + (vendor ? vendor->text() : QString()) + QStringLiteral("..."),
                             a.NamaAplikasi, Prompter::NoIcon);
        return false;
    }
    return true;
}

PurchaseInvoiceHeader FakturOrder::gatherHeader() const
{
    // The screen header is read into an order header and copied field by field. The invoice date
    // and time are the P.O. date boxes, and cashOnDelivery comes from m_jenis, not from the box
    // directly.
    PurchaseOrderHeader o;
    gatherStoredHeader(o);
    PurchaseInvoiceHeader h;
    h.noPO = numberBox()->text().trimmed();
    h.cashOnDelivery = m_jenis == 1;
    h.tglFaktur = o.tglPO;
    h.jamFaktur = o.jamTglPO;
    h.tglJtp = o.tglJtp;
    h.jamJtp = o.jamTglJtp;
    h.kodeSup = o.kodeSup;
    h.shippingTerms = o.shippingTerms;
    h.shippingMethod = o.shippingMethod;
    h.noFakSup = m_noInvoice->text();
    h.tglFakturSup = m_tglInvoice->date();
    h.ship1 = o.ship1;
    h.ship2 = o.ship2;
    h.ship3 = o.ship3;
    h.shippingDate = o.shippingDate;
    h.ket = o.ket;
    h.nPPN = o.nPPN;
    h.typeTaxBeli = o.typeTaxBeli;
    return h;
}

QList<PurchaseInvoiceLine> FakturOrder::gatherLines()
{
    QList<PurchaseInvoiceLine> out;
    // Every grid line becomes one invoice line in the same order; only the item code is trimmed,
    // and faktor becomes unitFactor.
    for (const DocumentLine &l : lines().lines()) {
        PurchaseInvoiceLine pl;
        pl.kodeBrg = l.kodeBrg.trimmed();
        pl.diskripsi = l.diskripsi;
        pl.satuan = l.satuan;
        pl.qty = l.qty;
        pl.panjang = l.panjang;
        pl.lebar = l.lebar;
        pl.unitFactor = l.faktor;
        pl.harga = l.harga;
        pl.disc = l.disc;
        pl.itemMerk = l.merk;
        out << pl;
    }
    return out;
}

bool FakturOrder::RekamData()
{
    PurchaseInvoiceStorage *s = store();
    if (!s)
        return false; // no invoice store in this program: nothing is written
    // A failed save leaves the form as it is and returns false.
    const PurchaseInvoiceResult r = s->save(gatherHeader(), gatherLines());
    if (!r.ok())
        return false;
    // The number that the store returns replaces the one proposed by New, since the save draws its
    // own.
    setNumberQuietly(r.number);
    editor()->bttnAddLine()->hide();
    return true;
}

// ---- Find: a row taken

bool FakturOrder::takeSearchRow(int row)
{
    // The number is read from the search model's number column; the result is true even when
    // SalinData finds no order.
    const QString number = searchModel()->index(row, searchNumberColumn()).data().toString();
    BlankForm();
    setNumberQuietly(number);
    SalinData(number);
    return true;
}

// ---- Print: the order behind the document shown

void FakturOrder::CetakLaporan()
{
    const AppState &a = AppState::instance();
    // Nothing shown, for example after BlankForm, means there is nothing to print.
    if (m_shown.isEmpty()) {
        Prompter::get().tell(a.PesanTidakAda, a.NamaAplikasi);
        return;
    }
    // An injected launcher is used when one is set; otherwise a preview on this window.
    const PurchaseOrderPrints::Launcher launch = m_launcher ? m_launcher : PurchaseOrderPrints::preview(db(), this);
    QToolButton *print = toolbar()->button(ScreenToolbar::Print);
    // The Print button is hidden while printOrder runs, and shown again both after it returns and
    // when it throws.
    print->hide();
    try {
        PurchaseOrderPrints(db(), launch).printOrder(m_shown, rights(), QStringLiteral("Print Faktur"));
    } catch (...) {
        print->show();
        throw;
    }
    print->show();
}

} // namespace lumerak
