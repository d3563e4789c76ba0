/*
 * Builds the sales-invoice screen on top of SalesDocumentScreen. The settings from invoiceSettings
 * fix its captions and behaviour, and the constructor adds the source sales-order boxes, the order
 * button and the cash-on-delivery tick to the header grid. Reads go through one lazily built
 * InvoiceQueries: stored invoices, searches and print flags. Each write builds a fresh
 * InvoiceStore to save, remove, cancel, pay, unpay or mark printed. After a cash-on-delivery
 * invoice is saved, m_payAfterSave carries over to the next CetakData that finds the invoice,
 * which then opens its payment.
 */
#include "sales/Billing.h"
#include "core/TextLimit.h"
#include "core/AppState.h"
#include "core/BusyPointer.h"
#include "core/DatePattern.h"
#include "core/Db.h"
#include "core/Formats.h"
#include "core/Helpers.h"
#include "core/Numbering.h"
#include "core/Prompter.h"
#include "core/ScreenRegistry.h"
#include "core/UnitOfWork.h"
#include "report/CetakLaporan.h"
#include "sales/Bayar.h"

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
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>

namespace lumerak {

// Registers the factory under screen code "T03", so the registry builds a Billing from a
// ScreenContext.
LUMERAK_REGISTER_SCREEN("T03", [](const ScreenContext &c) { return new Billing(c); })

namespace {
// Object names of the eight status filter boxes. setSearchMode shows them only in invoice mode
// (0), because the order search in CariData reads none of them.
const char *statusBoxNames[] = {"chkBill", "chkPack", "chkDelivery", "chkPaid",
                                "chkUnBill", "chkUnPack", "chkUnDelivery", "chkUNPaid"};

// Parses a search value in the application's date format. A value that cannot be read gives an
// invalid QDate, which searchValueOk rejects for date criteria.
QDate readDate(const QString &text)
{
    return DatePattern::readDate(text, AppState::instance().FormatTanggal);
}
} // namespace

// Static, so the constructor can hand the settings to the base before any member of Billing
// exists.
SalesDocumentSettings Billing::invoiceSettings()
{
    SalesDocumentSettings s;
    s.entryMode = 2;
    s.numberObjectName = QStringLiteral("TxtNoInvoice");
    s.numberCaption = QStringLiteral("Invoice No.");
    s.numberCaptionId = QStringLiteral("No. Invoice");
    s.gridHeaders = LineGridLayout::Prices;
    s.promotionApplies = true;             // "As A Discount" options reduce invoice lines
    s.customBoxForAnyCustomOption = false; // the custom-price box only for a chosen custom option
    s.cancelCaption = QStringLiteral("&Cancel Bill");
    s.deleteCaption = QStringLiteral("&Delete Bill");
    s.dateObjectName = QStringLiteral("TxtTglInvoice");
    s.timeObjectName = QStringLiteral("txtJamInvoice");
    s.orderHeaderFields = false;
    s.letterCommand = false;
    s.checkQuantityOnEdit = false;
    s.numberLeftInBrowse = true;
    s.closeDropsKeying = true; // nothing asked, nothing saved
    return s;
}

// The base is built first with the invoice settings; the extra header widgets below are added into
// the grid it created.
Billing::Billing(const ScreenContext &context, QWidget *parent)
    : SalesDocumentScreen(context, invoiceSettings(), parent)
{
    setObjectName(QStringLiteral("Billing"));
    // A number no invoice has, typed while browsing: the screen keeps what it
    // showed, but its piece count says "0" (leaving the box tells the rest).
    connect(TxtNoInvoice(), &QLineEdit::textChanged, this, [this](const QString &text) {
        // Each keystroke outside keying runs an exists query through queries(). The piece count is
        // zeroed only when the trimmed number is non-empty and not found; a found number changes
        // nothing here.
        if (!keying() && hasDb() && !text.trimmed().isEmpty() && !documentExists(text.trimmed()))
            txtTotQty()->setText(QStringLiteral("0"));
    });
    // The static_cast relies on the base having given headerArea a QGridLayout; the order boxes go
    // into its columns 4 and 5.
    auto *g = static_cast<QGridLayout *>(headerArea()->layout());
    QWidget *h = headerArea();
    // Sets the object name and returns the same widget, so each creation fits on one line. The
    // cast back to the concrete type matches because the widget was just made as that type.
    auto named = [](QWidget *w, const char *name) {
        w->setObjectName(QLatin1String(name));
        return w;
    };
    m_noSO = static_cast<QLineEdit *>(named(new QLineEdit(h), "TxtNoSalesOrder"));
    // Limits the order-number box to the NoSO column of SalesOrder in the database.
    TextLimit::fitToColumn(m_noSO, db(), QStringLiteral("SalesOrder"), QStringLiteral("NoSO"));
    m_tglSO = static_cast<QDateEdit *>(named(new QDateEdit(h), "TxtTglSalesOrder"));
    m_tglSO->setCalendarPopup(true);
    m_jamSO = static_cast<QDateTimeEdit *>(named(new QDateTimeEdit(h), "txtJamSalesOrder"));
    // Time of the order shown as 24-hour hours, minutes and seconds only.
    m_jamSO->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    m_btnSO = static_cast<QToolButton *>(named(new QToolButton(h), "btnSO"));
    m_btnSO->setText(QStringLiteral("..."));
    m_chkCOD = static_cast<QCheckBox *>(named(new QCheckBox(QStringLiteral("Cash On Delivery "), h), "chkCOD"));
    auto *soRow = new QHBoxLayout;
    soRow->addWidget(m_noSO, 1);
    soRow->addWidget(m_btnSO);
    auto *soDate = new QHBoxLayout;
    soDate->addWidget(m_tglSO);
    soDate->addWidget(m_jamSO);
    auto *lblSONo = new QLabel(QStringLiteral("S.O. No."), h);
    lblSONo->setObjectName(QStringLiteral("lblSONo"));
    auto *lblTglSO = new QLabel(QStringLiteral("S.O. Date"), h);
    lblTglSO->setObjectName(QStringLiteral("lblTglSO"));
    // The order's boxes stand where an order keeps its customer's P.O.
    g->addWidget(lblSONo, 0, 4);
    g->addLayout(soRow, 0, 5);
    g->addWidget(lblTglSO, 1, 4);
    g->addLayout(soDate, 1, 5);
    g->addWidget(m_chkCOD, 4, 3);

    label(QStringLiteral("lblQC"))->setText(QStringLiteral("PACKAGING "));

    // Lets eventFilter see focus leaving the order-number box, which loads the order.
    m_noSO->installEventFilter(this);
    connect(m_btnSO, &QToolButton::clicked, this, [this] { guarded([this] { btnSOClick(); }); });
    // Keeps m_modeCOD in step with the tick: 1 when ticked, 2 when not. gatherHeader saves cod
    // only for 1.
    connect(m_chkCOD, &QCheckBox::toggled, this, [this](bool on) { m_modeCOD = on ? 1 : 2; });
}

Billing::~Billing() = default;

// Created on first use and reused for the window's lifetime, so every read shares one
// InvoiceQueries over db().
InvoiceQueries &Billing::queries()
{
    if (!m_queries)
        m_queries = std::make_unique<InvoiceQueries>(db());
    return *m_queries;
}

// A new store per call, with the sales settings read from AppState each time, so a change of
// settings applies to the next write.
InvoiceStore Billing::store()
{
    return InvoiceStore(db(), SalesSettings::fromAppState());
}

bool Billing::documentExists(const QString &number)
{
    return queries().exists(number);
}

void Billing::SetBahasa()
{
    // The base runs first, so the captions set below overwrite whatever the base put on the same
    // labels.
    SalesDocumentScreen::SetBahasa();
    const bool id = AppState::instance().indonesian();
    auto set = [this, id](const char *name, const char *en, const char *in) {
        // A label that is not found is skipped without error.
        if (QLabel *l = label(QLatin1String(name)))
            l->setText(QString::fromUtf8(id ? in : en));
    };
    set("LblTgl", "Inv. Date", "Tgl. Inv");
    set("lblJTP", "Due Date", "Tgl. JTP");
    set("lblSONo", "S.O. No.", "No. SO");
    set("lblTglSO", "S.O. Date", "Tgl. SO.");
    set("LblPPN", "Tax (%)", "Pajak");
    // The invoice's search frame has captions of its own, in both languages.
    lblCari1()->setText(QStringLiteral("Searching Creteria"));
    lblCari2()->setText(QStringLiteral("Searching Value"));
}

// With runHandler set, the tick and m_modeCOD are both set directly. Without it, signals are
// blocked, so m_modeCOD keeps the value it had before, which is 2 after BlankForm.
void Billing::setCOD(bool ticked, bool runHandler)
{
    if (runHandler) {
        m_chkCOD->setChecked(ticked);
        m_modeCOD = ticked ? 1 : 2;
        return;
    }
    // Showing a stored invoice is display only: the tick runs no handler.
    const QSignalBlocker quiet(m_chkCOD);
    m_chkCOD->setChecked(ticked);
}

void Billing::BlankForm()
{
    SalesDocumentScreen::BlankForm();
    const QDateTime now = QDateTime::currentDateTime();
    m_noSO->clear();
    m_tglSO->setDate(now.date());
    // The order date and time are display only: SalinData fills them from a copied order and they
    // are never keyed.
    m_tglSO->setEnabled(false);
    m_jamSO->setDateTime(now);
    m_jamSO->setEnabled(false);
    setCOD(false, true);
    // Outside keying, the number box is enabled again for browsing and the search goes back to
    // invoice mode if it was on orders.
    if (!keying()) {
        TxtNoInvoice()->setEnabled(true);
        if (m_modeCari != 0)
            setSearchMode(0);
    }
}

QString Billing::NomorDokumen()
{
    const AppState &a = AppState::instance();
    // Next number for Invoice.NoInvoice within the session's company and branch.
    const QString next = Numbering::nomorCabang(
        db(), Numbering::BranchScope{QStringLiteral("Invoice"), QStringLiteral("NoInvoice"), a.SesiKodePerusahaan,
                                     a.SesiKodeCabang});
    // The number stays as New proposed it until the entry ends; the save draws it again under its lock.
    TxtNoInvoice()->setEnabled(false);
    return next;
}

// ---- Showing a stored invoice

bool Billing::CetakData(const QString &number)
{
    // The invoice is loaded before BlankForm runs, so a lookup that finds nothing leaves the form
    // as it was.
    std::optional<InvoiceShown> shown;
    {
        // The busy pointer covers only the database load.
        BusyPointer busy;
        shown = queries().load(number);
    }
    // Not found: the piece count shows 0 and any pending cash-on-delivery payment is dropped, so
    // it cannot open on a later load of another invoice.
    if (!shown) {
        txtTotQty()->setText(QStringLiteral("0"));
        m_payAfterSave = false;
        return false;
    }
    const InvoiceShownHeader &h = shown->header;
    BlankForm();
    lines().setLines(shown->lines);
    // The empty entry row shows only while keying.
    lines().setEntryRow(keying());
    lines().applyTo(OrderGrid());
    setNumberQuietly(h.noInvoice);
    TxtTglInvoice()->setDate(h.tglInvoice);
    txtJamInvoice()->setDateTime(h.jamInvoice);
    m_noSO->setText(h.noSalesOrder);
    m_tglSO->setDate(h.tglOrder);
    m_jamSO->setDateTime(h.jamOrder);
    txtTglJtp()->setDate(h.tglJtp);
    txtJamJtp()->setDateTime(h.jamJtp);
    setStaff(h.kodeSales, h.namaSales.isEmpty() ? QString() : h.namaSales);
    // The selection is cleared before the stored code is written as edit text, so the combo shows
    // the code even when it is not among its items.
    txtKodeCus()->setCurrentIndex(-1);
    txtKodeCus()->setEditText(h.kodeCus);
    {
        // Blocked so showing the stored express state does not run the express handler.
        const QSignalBlocker quiet(chkExpress());
        showHeaderStatus(h.paid, h.express, h.qc, h.bill, h.take, h.canceled);
    }
    setCOD(h.cod, false);
    TxtAlamat1()->setText(h.alamat1);
    TxtAlamat2()->setText(h.alamat2);
    TxtAlamat3()->setText(h.alamat3);
    TxtNamaCus()->setText(h.namaCus);
    TxtKet()->setText(h.ket);
    DocumentTotals t = storedTotals(h, shown->pieces);
    // Shown as keyed: the Gross box holds the sub totals, the express stands in
    // its own box (the invoice stores its gross with the express in it).
    t.bruto = LinePricing::atCents(h.bruto - h.expres);
    showStoredTotals(t, h.typeTaxJual, shown->pieces);

    // A cash-on-delivery invoice just saved goes on to its payment.
    if (m_payAfterSave) {
        // Cleared before paidCommand runs, because paidCommand calls CetakData again; the payment
        // therefore opens only once.
        m_payAfterSave = false;
        if (h.cod && !keying())
            paidCommand();
    }
    return true;
}

// ---- New invoice: the save

InvoiceHeader Billing::gatherHeader() const
{
    InvoiceHeader h;
    // Numbers and codes are trimmed. Names, addresses, notes and the contact are kept as typed.
    h.noInvoice = TxtNoInvoice()->text().trimmed();
    h.tglInvoice = TxtTglInvoice()->date();
    h.jamInvoice = txtJamInvoice()->dateTime();
    h.noSalesOrder = m_noSO->text().trimmed();
    h.tglOrder = m_tglSO->date();
    h.jamOrder = m_jamSO->dateTime();
    h.tglJtp = txtTglJtp()->date();
    h.jamJtp = txtJamJtp()->dateTime();
    h.kodeCus = txtKodeCus()->currentText().trimmed();
    h.namaCus = TxtNamaCus()->text();
    h.alamat1 = TxtAlamat1()->text();
    h.alamat2 = TxtAlamat2()->text();
    h.alamat3 = TxtAlamat3()->text();
    h.ket = TxtKet()->text();
    h.pic = txtPIC()->currentText();
    h.nPPN = TextToNumber(TxtPPN()->text());
    h.express = chkExpress()->isChecked();
    // The header's cod follows m_modeCOD, not the checkbox state directly.
    h.cod = m_modeCOD == 1;
    return h;
}

// Prices each grid line as it will be stored. The line's quantities, factor, prices, option code
// and discount go through LinePricing::storedLine, together with the editor's options and rules,
// the express tick and the header tax rate.
QList<InvoiceLine> Billing::gatherLines()
{
    const LineUnits units = readUnits();
    // The tax rate and the express tick are read once and apply to every line.
    const double taxPercent = TextToNumber(TxtPPN()->text());
    const bool express = chkExpress()->isChecked();
    QList<InvoiceLine> out;
    for (const DocumentLine &l : lines().lines()) {
        TotalsLine t;
        t.qty = l.qty;
        // Pricing quantity derived from the unit and the line's length and width.
        t.pricingQty = LinePricing::QtyDimensiGrid(units, l.satuan, l.qty, l.panjang, l.lebar);
        t.unitFactor = l.faktor;
        t.basePrice = l.hargaAsli;
        t.linePrice = l.harga;
        t.optionCode = l.special;
        t.discount = l.disc;
        const LinePricing::StoredLineAmounts a =
            LinePricing::storedLine(t, editor()->options(), editor()->settings().rules, express, taxPercent);
        InvoiceLine il;
        il.kodeBrg = l.kodeBrg.trimmed();
        il.diskripsi = l.diskripsi;
        il.satuan = l.satuan;
        il.qty = l.qty;
        il.panjang = l.panjang;
        il.lebar = l.lebar;
        il.unitFactor = l.faktor;
        il.harga = a.unitPrice;
        il.disc = a.discount;
        il.netto = a.net;
        il.ppn = a.tax;
        il.total = a.total;
        il.nDis = a.discountPercent;
        il.hargaExpress = a.expressPerUnit;
        il.nExpress = a.expressPercent;
        il.hargaLain = 0; // the special price is merged into the unit price
        il.bruto = a.gross;
        il.originalPrice = l.hargaAsli;
        il.itemMerk = l.merk;
        il.itemRemark = l.remark;
        il.specialPrice = l.special.trimmed();
        out << il;
    }
    return out;
}

bool Billing::RekamData()
{
    // The line editor is hidden first. The save stops at once, with nothing written, if the staff
    // is not known.
    editor()->hide();
    if (!staffKnown())
        return false;
    const InvoiceHeader h = gatherHeader();
    // The store receives the header, the priced lines, and the texts of the LblOrder and
    // LblCustomerID labels.
    const InvoiceStore::Result r =
        store().save(h, gatherLines(), LblOrder()->text(), label(QStringLiteral("LblCustomerID"))->text());
    if (!r.ok()) {
        openOnSameCode();
        return false;
    }
    // Shows the number the store reports for the saved invoice.
    setNumberQuietly(r.number);
    // Arms the payment for the next CetakData of this invoice, but only when it is cash on
    // delivery.
    m_payAfterSave = h.cod;
    return true;
}

bool Billing::HapusData(const QString &number)
{
    // The window asked PesanHapus already; a refusal is followed by the
    // invoice shown as stored (the shared Delete).
    return store().remove(number, rights(), false).ok();
}

void Billing::cancelCommand()
{
    // A cancel is final: on an invoice cancelled (here or on another
    // workstation since it was shown) the refusal comes at once, without the frame.
    const QString number = TxtNoInvoice()->text().trimmed();
    // CetakData reloads the invoice first, so a cancel made since it was shown is seen. A number
    // that loads nothing goes on to the base cancel.
    if (!number.isEmpty() && CetakData(number) && documentCanceled()) {
        Prompter::get().tell(AppState::instance().PesanTidakBisaHapus, AppState::instance().NamaAplikasi);
        return;
    }
    SalesDocumentScreen::cancelCommand();
}

void Billing::processCancel()
{
    const QString number = TxtNoInvoice()->text().trimmed();
    if (number.isEmpty())
        return;
    // Built before the store call, so it covers the whole cancel and can report afterwards whether
    // a conflict was given up.
    const ConflictWatch conflict(db());
    const InvoiceStore::Result r = store().cancel(number, tglBatalin()->date(), txtKetBatalin()->text(), rights());
    // Declined, or given up behind another workstation: the frame stays as typed.
    if (r.outcome == InvoiceStore::Outcome::Declined || conflict.givenUp())
        return;
    // Reached only after a cancel that went through: the frame is hidden and Cancel runs.
    FrameCancel()->hide();
    Cancel();
}

void Billing::paidCommand()
{
    const QString number = TxtNoInvoice()->text().trimmed();
    InvoiceStore s = store();
    // The button caption chooses the action. "&Un Paid" outside keying reverses the payment and
    // reloads the invoice; any other caption takes a payment.
    if (bttnBayar()->text() == QLatin1String("&Un Paid") && !keying()) {
        s.unpay(number, rights());
        if (!number.isEmpty())
            CetakData(number);
        return;
    }
    // When the store refuses the payment for this number, rights and keying state, nothing on
    // screen changes.
    if (!s.mayTakePayment(number, rights(), keying()))
        return;
    // Hidden while the dialog runs; ShowButtons puts the buttons back afterwards, outside keying.
    bttnBayar()->hide();
    // The QPointer turns null if the window is destroyed during the dialog, which the check after
    // the dialog relies on.
    const QPointer<Billing> self(this);
    // An installed payment callable takes the place of the Bayar receipt dialog.
    if (m_payment)
        m_payment(db(), number, txtKodeCus()->currentText().trimmed(), TxtNamaCus()->text(), rights());
    else
        Bayar::open(db(), ReceiptStore::Kind::Bayar, number, txtKodeCus()->currentText().trimmed(),
                    TxtNamaCus()->text(), rights(), this);
    if (!self)
        return; // the window went while the dialog ran
    // Reloads so the screen shows what is stored after the dialog.
    CetakData(number);
    if (!keying())
        ShowButtons();
}

// ---- Invoice from a sales order

void Billing::noSalesOrderLeft()
{
    if (ModeJual() != 2)
        return;
    // The number is trimmed; an empty one loads nothing, and SalinData then zeroes the piece
    // count.
    SalinData(m_noSO->text().trimmed());
}

void Billing::SalinData(const QString &noSO)
{
    const AppState &a = AppState::instance();
    std::optional<SalesOrderShown> order;
    // An empty number skips the query entirely.
    if (!noSO.isEmpty()) {
        BusyPointer busy;
        order = SalesOrderQueries(db()).load(noSO);
    }
    if (!order) {
        txtTotQty()->setText(QStringLiteral("0"));
        return;
    }
    const SalesOrderHeader &o = order->header;
    // An order already invoiced, cancelled or deleted is refused, and the form is left untouched.
    if (o.bill || o.canceled || o.deleted) {
        Prompter::get().tell(QStringLiteral("Order Already invoiced, cancelled or deleted ..."), a.NamaAplikasi,
                             Prompter::NoIcon);
        return;
    }
    const QString notes = TxtKet()->text(); // the notes keyed so far stay
    BlankForm();
    TxtKet()->setText(notes);
    m_noSO->setText(o.noSO);
    // A missing order date falls back to today; its time and the due date to the order date.
    const QDate tglSO = o.tglSO.isValid() ? o.tglSO : QDate::currentDate();
    m_tglSO->setDate(tglSO);
    m_jamSO->setDateTime(o.jamTglSO.isValid() ? o.jamTglSO : tglSO.startOfDay());
    txtTglJtp()->setDate(o.tglJtp.isValid() ? o.tglJtp : tglSO);
    txtJamJtp()->setDateTime(o.jamTglJtp.isValid() ? o.jamTglJtp : tglSO.startOfDay());
    setStaff(o.kodeSales, o.namaSales);
    txtKodeCus()->setCurrentIndex(-1);
    txtKodeCus()->setEditText(o.kodeCus);
    {
        const QSignalBlocker quiet(chkExpress());
        // bill and canceled are passed as false; the check above has already refused any order
        // that had them set.
        showHeaderStatus(o.paid, o.express, o.qc, false, o.take, false);
    }
    TxtAlamat1()->setText(o.alamat1);
    TxtAlamat2()->setText(o.alamat2);
    TxtAlamat3()->setText(o.alamat3);
    TxtNamaCus()->setText(o.namaCus);
    // The order's down payment is the invoice's paid amount.
    const DocumentTotals t = storedTotals(o, order->pieces);
    QList<DocumentLine> copied = order->lines;
    for (int i = 0; i < copied.size(); ++i)
        copied[i].itemKe = i + 1;
    lines().setLines(copied);
    lines().setEntryRow(true); // the empty last row: lines may be added after the order's
    lines().applyTo(OrderGrid());
    showStoredTotals(t, o.typeTaxJual, order->pieces);
}

// ---- Search

void Billing::setSearchMode(int mode)
{
    // Also refills the criteria list for the mode, which drops the current choice.
    m_modeCari = mode;
    txtKreteria()->clear();
    txtKreteria()->addItems(mode == 1 ? InvoiceQueries::orderCriteriaList() : InvoiceQueries::criteriaList());
    for (const char *name : statusBoxNames)
        statusBox(QLatin1String(name))->setVisible(mode == 0);
}

QStringList Billing::searchCriteria() const
{
    // The base is given the invoice criteria; the order list is put on the box by setSearchMode
    // directly.
    return InvoiceQueries::criteriaList();
}

void Billing::btnSOClick()
{
    if (ModeJual() != 2)
        return;
    // Switches to order mode before the frame shows, so its criteria and headings are those of
    // orders.
    setSearchMode(1);
    frmCari()->show();
    frmCari()->raise();
    txtValue()->setFocus();
}

bool Billing::searchValueOk(int, const QString &value)
{
    const AppState &a = AppState::instance();
    const InvoiceQueries::Criterion c = InvoiceQueries::criterionOf(txtKreteria()->currentText());
    // Date criteria need a value readable in the application's date format; the message gives
    // today's date in that format as the example.
    if (InvoiceQueries::needsDate(c) && !readDate(value).isValid()) {
        Prompter::get().tell(QStringLiteral("Invalid date format,") + QLatin1Char('\n') + QStringLiteral("Example : ") +
                                 a.formatDate(QDate::currentDate()),
                             a.NamaAplikasi);
        return false;
    }
    // Amount criteria are checked only in invoice mode; order mode accepts any text.
    if (m_modeCari == 0 && InvoiceQueries::needsAmount(c) && !IsNumeric(value)) {
        Prompter::get().tell(a.PesanNumerik, a.NamaAplikasi);
        return false;
    }
    return true;
}

void Billing::searchHeadings()
{
    const bool id = AppState::instance().indonesian();
    const bool orders = m_modeCari == 1;
    SearchRowsModel *m = searchModel();
    // Fourteen headings, matching the fourteen cells each row in CariData appends. In order mode
    // the number, date and cross-reference columns swap places, so column 2 holds the order number
    // that takeSearchRow reads.
    m->setHorizontalHeaderLabels(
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

void Billing::CariData(int, const QString &value)
{
    const InvoiceQueries::Criterion c = InvoiceQueries::criterionOf(txtKreteria()->currentText());
    // The value is parsed both as a date and as a number up front; the criterion decides which one
    // the query uses. amount starts at 0.
    const QDate date = readDate(value);
    double amount = 0;
    IsNumeric(value, &amount);
    SearchRowsModel *m = searchModel();
    const bool orders = m_modeCari == 1;
    searchHeadings();
    auto dateText = [](const QDate &d) { return d.isValid() ? AppState::instance().formatDate(d) : QString(); };
    auto amountCell = [](double v) {
        auto *item = new QStandardItem(Formats::amount(v));
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return item;
    };
    BusyPointer busy;
    // Order mode fills every row at once; its packing and delivery columns stay empty.
    if (orders) {
        for (const SalesOrderQueries::Found &f : queries().searchOrders(c, value, date))
            m->appendRow({new QStandardItem(f.namaCus), new QStandardItem(f.kodeCus), new QStandardItem(f.noSO),
                          new QStandardItem(dateText(f.tglSO)), new QStandardItem(dateText(f.tglJtp)),
                          amountCell(f.total), amountCell(f.saldo), amountCell(f.pcsTotal), amountCell(f.pcsBill),
                          new QStandardItem(f.noInvoice), new QStandardItem(dateText(f.tglInvoice)),
                          new QStandardItem(f.telp), new QStandardItem(), new QStandardItem()});
        return;
    }
    SalesOrderQueries::Statuses st;
    st.bill = statusBox(QStringLiteral("chkBill"))->isChecked();
    st.pack = statusBox(QStringLiteral("chkPack"))->isChecked();
    st.delivery = statusBox(QStringLiteral("chkDelivery"))->isChecked();
    st.paid = statusBox(QStringLiteral("chkPaid"))->isChecked();
    st.unBill = statusBox(QStringLiteral("chkUnBill"))->isChecked();
    st.unPack = statusBox(QStringLiteral("chkUnPack"))->isChecked();
    st.unDelivery = statusBox(QStringLiteral("chkUnDelivery"))->isChecked();
    st.unPaid = statusBox(QStringLiteral("chkUNPaid"))->isChecked();
    // The first page shows at once; the grid reads the others as it scrolls.
    auto pages = std::make_shared<InvoiceQueries::FoundPages>(queries().searchPages(c, value, date, amount, st));
    SearchRowsModel *rows = searchModel();
    rows->setFeed([rows, pages, dateText, amountCell](int n) {
        QList<QList<QStandardItem *>> page;
        for (const InvoiceQueries::Found &f : pages->next(n))
            page.append({new QStandardItem(f.namaCus), new QStandardItem(f.kodeCus), new QStandardItem(f.noInvoice),
                         new QStandardItem(dateText(f.tglInvoice)), new QStandardItem(dateText(f.tglJtp)),
                         amountCell(f.total), amountCell(f.saldo), amountCell(f.pcsOrder), amountCell(f.pcsTotal),
                         new QStandardItem(f.cusPO), new QStandardItem(dateText(f.tglOrder)), new QStandardItem(f.telp),
                         new QStandardItem(dateText(f.tglQc)), new QStandardItem(dateText(f.tglPengambilan))});
        rows->appendRows(page);
        return !pages->atEnd();
    });
}

bool Billing::takeSearchRow(int row)
{
    // Returns false in invoice mode; only order rows are taken here.
    if (m_modeCari != 1)
        return false;
    // Column 2 holds the order number. It is loaded as if typed and left, then the search returns
    // to invoice mode.
    const QString noSO = searchModel()->index(row, 2).data().toString();
    m_noSO->setText(noSO);
    noSalesOrderLeft();
    setSearchMode(0);
    return true;
}

// ---- Print

ReportRequest Billing::printRequest(const QString &number, bool reprint, bool printRight)
{
    const AppState &a = AppState::instance();
    // Starts from the report defaults for the print right, then reads the invoice's summary rows
    // in NoUrutNota order.
    ReportRequest r = lumerak::CetakLaporan::defaultsFor(a, printRight);
    r.reportName = QStringLiteral("InvoiceLumerak");
    r.sql = QStringLiteral("SELECT * FROM QryInvoiceSum WHERE NoInvoice = ? ORDER BY NoUrutNota");
    r.values << number;
    r.windowTitle = QStringLiteral("Print Invoice");
    // The REPRINT parameter holds the word REPRINT on a reprint and is empty otherwise.
    r.parameters << ReportParameter{QStringLiteral("REPRINT"), reprint ? QStringLiteral("REPRINT") : QString()};
    return r;
}

void Billing::CetakLaporan()
{
    const AppState &a = AppState::instance();
    // Without the print right, nothing is read and nothing prints.
    if (!rights().print) {
        Prompter::get().tell(QStringLiteral("You did not have privilege ..."), a.NamaAplikasi);
        return;
    }
    const QString number = TxtNoInvoice()->text().trimmed();
    InvoiceQueries::PrintFlags flags;
    try {
        flags = queries().printFlags(number);
    } catch (const DbError &e) {
        // Flags that cannot be read are neither "printed" nor "cancelled": nothing is printed.
        Prompter::get().tell(e.text(), a.NamaAplikasi, Prompter::Critical);
        return;
    }
    if (!flags.found) {
        Prompter::get().tell(a.PesanTidakAda, a.NamaAplikasi);
        return;
    }
    // A cancelled invoice never prints, whether or not it was printed before.
    if (flags.canceled) {
        Prompter::get().tell(QStringLiteral("The Order  was canceled ..."), a.NamaAplikasi);
        return;
    }
    const ReportRequest request = printRequest(number, flags.printed, rights().print);
    // The toolbar's Print button is hidden while the report runs and shown again afterwards,
    // whatever the result.
    QToolButton *print = toolbar()->button(ScreenToolbar::Print);
    print->hide();
    bool produced = false;
    {
        BusyPointer busy;
        // An installed printer callable takes the place of CetakLaporan::launchOrTell, which
        // counts as success when it returns a non-null result.
        if (m_printer)
            produced = m_printer(db(), request);
        else
            produced = lumerak::CetakLaporan::launchOrTell(db(), request, this) != nullptr;
    }
    print->show();
    // Marked printed only once the report was produced.
    if (produced)
        store().markPrinted(number);
}

bool Billing::eventFilter(QObject *watched, QEvent *event)
{
    // Focus leaving the order-number box loads the order, unless the focus went to another window.
    // The event is never consumed, so the box still handles it.
    if (watched == m_noSO && event->type() == QEvent::FocusOut) {
        if (!leftForAnotherWindow(static_cast<QFocusEvent *>(event)->reason()))
            guarded([this] { noSalesOrderLeft(); });
        return false;
    }
    // Every other watched object and event goes to the base filter.
    return SalesDocumentScreen::eventFilter(watched, event);
}

} // namespace lumerak
