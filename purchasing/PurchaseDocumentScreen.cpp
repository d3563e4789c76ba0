/*
 * Gives the purchase windows their shared parts on top of TradeDocumentScreen. The constructor
 * always builds the vendor block: a PartnerBox combo that reads vendors in pages, plus name and
 * address boxes. buildPurchaseHeader adds the order-style header (due and delivery dates,
 * shipping, status labels and search-state checkboxes) only for windows that call it. setTaxMode
 * keeps m_typeTax and the line editor's tax rule together. showStoredHeader and gatherStoredHeader
 * move a PurchaseOrderHeader onto the screen and back. Vendors are taken from typed codes, picked
 * rows or the look-up window, and Find searches purchase orders through PurchaseOrderQueries in
 * pages.
 */
#include "purchasing/PurchaseDocumentScreen.h"
#include "core/TextLimit.h"
#include "documents/DateBox.h"
#include "core/AppState.h"
#include "core/BusyPointer.h"
#include "core/DatePattern.h"
#include "core/Db.h"
#include "core/Formats.h"
#include "core/Helpers.h"
#include "core/Prompter.h"
#include "documents/PartnerBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace lumerak {

namespace {
QLineEdit *lineEdit(QWidget *parent, const char *name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    return e;
}
// The fields are placed in PartnerBox::Row order: phone, name, code, then address.
PartnerBox::Row boxRow(const SupplierRow &s)
{
    return {s.telp, s.nama, s.kode, s.address()};
}
QLabel *namedLabel(QWidget *parent, const char *name, const QString &text = {})
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    return l;
}
// Each entry pairs an object name with its caption. The row order (paid, bill, take, canceled,
// cod) matches the parameter order of showStatus.
const char *statusLabels[][2] = {{"lblPAID", "PAID"},         {"lblBILL", "INVOICED"}, {"lblTake", "ACCEPTED"},
                                 {"lblCanceled", "CANCELED"}, {"lblCOD", "COD"}};
} // namespace

PurchaseDocumentScreen::PurchaseDocumentScreen(const ScreenContext &context, const TradeDocumentSettings &settings,
                                               QWidget *parent)
    : TradeDocumentScreen(context, settings, parent)
{
    // The tax mode starts from the application's default purchase tax type; BlankForm resets it to
    // the same value.
    m_typeTax = AppState::instance().TipePPNBeli;
    // The vendor widgets are created here and not placed in a layout, so each subclass can lay
    // them out in its own header.
    buildVendorBlock();
}

PurchaseDocumentScreen::~PurchaseDocumentScreen() = default;

void PurchaseDocumentScreen::buildVendorBlock()
{
    QWidget *h = headerArea();
    m_sup = PartnerBox::make(h, QStringLiteral("txtKodeSup"));
    m_box = new PartnerBox(m_sup, this);
    // The box checks keying() to decide whether typing and picking should act.
    m_box->keying = [this] { return keying(); };
    m_box->onLookUp = [this] { guarded([this] { CariSupplier(); }); };
    m_box->onReload = [this] { guarded([this] { LoadSupplier(); }); };
    m_box->onPicked = [this](int row) { guarded([this, row] { pickSupplier(row); }); };
    m_bttnCus = new QToolButton(h);
    m_bttnCus->setObjectName(QStringLiteral("bttnCus"));
    m_bttnCus->setText(QStringLiteral("..."));
    // Each callback runs through guarded, so the vendor actions all run the same way as the rest
    // of the screen's commands.
    connect(m_bttnCus, &QToolButton::clicked, this, [this] { guarded([this] { bttnCusClick(); }); });
    m_nama = lineEdit(h, "txtNamaSup");
    m_alamat1 = lineEdit(h, "TxtAlamat1");
    m_alamat2 = lineEdit(h, "TxtAlamat2");
    m_alamat3 = lineEdit(h, "TxtAlamat3");

    // The notes box is renamed "txtKet" for the purchase windows.
    TxtKet()->setObjectName(QStringLiteral("txtKet"));
    Db &d = db();
    const QString vendor = QStringLiteral("Supplier");
    // The vendor code and address boxes are capped at the widths of the Supplier table's columns.
    TextLimit::fitToColumn(m_sup->lineEdit(), d, vendor, QStringLiteral("KodeSup"));
    TextLimit::fitToColumn(m_nama, d, vendor, QStringLiteral("NamaSup"));
    TextLimit::fitToColumn(m_alamat1, d, vendor, QStringLiteral("Alamat_1"));
    TextLimit::fitToColumn(m_alamat2, d, vendor, QStringLiteral("Alamat_2"));
    TextLimit::fitToColumn(m_alamat3, d, vendor, QStringLiteral("Alamat_3"));
}

void PurchaseDocumentScreen::buildPurchaseHeader()
{
    QWidget *h = headerArea();
    QGridLayout *g = headerGrid();
    // The order's and the invoice's own boxes: due and delivery dates,
    // shipping, and the search's states.
    m_jtp = userDateBox(h, "txtTglJtp");
    m_jamJtp = new QDateTimeEdit(h);
    m_jamJtp->setObjectName(QStringLiteral("txtJamJtp"));
    m_jamJtp->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    m_delivery = userDateBox(h, "txtDeliveryDate");
    m_method = lineEdit(h, "txtShippingMethod");
    m_terms = lineEdit(h, "txtShippingTerms");
    m_ship1 = lineEdit(h, "TxtShippingAddress1");
    m_ship2 = lineEdit(h, "TxtShippingAddress2");
    m_ship3 = lineEdit(h, "TxtShippingAddress3");
    // The six names are the ones CariData reads back through statusBox, so a window that searches
    // orders needs this call.
    addStatusBoxes({QStringLiteral("chkBill"), QStringLiteral("chkDelivery"), QStringLiteral("chkPaid"),
                    QStringLiteral("chkUnBill"), QStringLiteral("chkUnDelivery"), QStringLiteral("chkUNPaid")},
                   {QStringLiteral("Billing"), QStringLiteral("Delivered"), QStringLiteral("Paid"),
                    QStringLiteral("Un-Billing"), QStringLiteral("Un-Delivered"), QStringLiteral("Un-Paid")});
    // The shipping boxes are capped at the widths of the PO table's columns.
    for (const auto &[box, column] : {std::pair{m_method, "ShippingMethod"}, std::pair{m_terms, "ShippingTerms"},
                                      std::pair{m_ship1, "ShippingAddress1"}, std::pair{m_ship2, "ShippingAddress2"},
                                      std::pair{m_ship3, "ShippingAddress3"}})
        TextLimit::fitToColumn(box, db(), QStringLiteral("PO"), QLatin1String(column));
    // The first widget takes the stretch, so a date box grows and its time box or button keeps its
    // own size.
    auto row = [](QWidget *a, QWidget *b) {
        auto *l = new QHBoxLayout;
        l->addWidget(a, 1);
        l->addWidget(b);
        return l;
    };
    int r = 0;
    g->addWidget(LblOrder(), r, 0);
    g->addWidget(numberBox(), r, 1);
    g->addWidget(namedLabel(h, "LblTgl", QStringLiteral("P.O. Date")), r, 2);
    g->addLayout(row(dateBox(), timeBox()), r, 3);
    g->addWidget(namedLabel(h, "lblJTP", QStringLiteral("Due Date")), r, 4);
    g->addLayout(row(m_jtp, m_jamJtp), r, 5);
    ++r;
    g->addWidget(namedLabel(h, "LblVendorID", QStringLiteral("Vendor")), r, 0);
    g->addLayout(row(txtKodeSup(), bttnCus()), r, 1);
    g->addWidget(namedLabel(h, "lblShip1", QStringLiteral("Shipping Method")), r, 2);
    g->addWidget(m_method, r, 3);
    g->addWidget(namedLabel(h, "LblPPN", QStringLiteral("Tax(%)")), r, 4);
    g->addWidget(TxtPPN(), r, 5);
    ++r;
    g->addWidget(namedLabel(h, "LblNama", QStringLiteral("Name")), r, 0);
    g->addWidget(txtNamaSup(), r, 1);
    g->addWidget(namedLabel(h, "lblShip2", QStringLiteral("Shipping Terms")), r, 2);
    g->addWidget(m_terms, r, 3);
    g->addWidget(namedLabel(h, "lblShip4", QStringLiteral("Delivery Date")), r, 4);
    g->addWidget(m_delivery, r, 5);
    ++r;
    g->addWidget(namedLabel(h, "LblAlamat", QStringLiteral("Address")), r, 0);
    g->addWidget(TxtAlamat1(), r, 1);
    g->addWidget(namedLabel(h, "lblShip3", QStringLiteral("Shipping Adsress")), r, 2);
    g->addWidget(m_ship1, r, 3);
    g->addWidget(namedLabel(h, "lblKet", QStringLiteral("Notes")), r, 4);
    g->addWidget(TxtKet(), r, 5);
    ++r;
    g->addWidget(TxtAlamat2(), r, 1);
    g->addWidget(m_ship2, r, 3);
    // The status labels sit together in the last column, red, bold and hidden, until showStatus
    // reveals them.
    auto *status = new QHBoxLayout;
    for (const auto &l : statusLabels) {
        QLabel *s = namedLabel(h, l[0], QLatin1String(l[1]));
        s->setStyleSheet(QStringLiteral("QLabel { color: red; font-weight: bold; }"));
        s->hide();
        status->addWidget(s);
    }
    status->addStretch(1);
    g->addLayout(status, r, 5);
    ++r;
    g->addWidget(TxtAlamat3(), r, 1);
    g->addWidget(m_ship3, r, 3);
}

PurchaseOrderQueries &PurchaseDocumentScreen::orderQueries()
{
    // The query object is created on first use and kept for the life of the screen.
    // purchaseLookups works the same way.
    if (!m_orderQueries)
        m_orderQueries = std::make_unique<PurchaseOrderQueries>(db());
    return *m_orderQueries;
}

PurchaseLookups &PurchaseDocumentScreen::purchaseLookups()
{
    if (!m_lookups)
        m_lookups = std::make_unique<PurchaseLookups>(db());
    return *m_lookups;
}

void PurchaseDocumentScreen::LoadSupplier()
{
    // Read a page at a time as the list is opened or the user types: every vendor, by name.
    m_box->setPages([this](const QString &prefix, int offset, int limit) {
        QList<PartnerBox::Row> rows;
        for (const SupplierRow &s : purchaseLookups().supplierPage(prefix, offset, limit))
            rows.append(boxRow(s));
        return rows;
    });
}

void PurchaseDocumentScreen::LoadLists()
{
    // The vendor list is set up before the base loads its own lists.
    LoadSupplier();
    TradeDocumentScreen::LoadLists();
}

LineEditorSettings PurchaseDocumentScreen::editorSettings() const
{
    LineEditorSettings es = TradeDocumentScreen::editorSettings();
    // Purchase lines: no express, no special prices, no member discount; the
    // price and the discount are always typed.
    es.rules.persenExpress = 0;
    es.rules.promotionApplies = false;
    es.rules.mayChangePrice = true;
    es.mayChangeDiscount = true;
    es.priceAlwaysOpen = true;
    es.specialPrices = false;
    es.remarkBox = false;
    es.itemUnitsOnly = true;
    // The editor shows this message when a line's unit is missing.
    es.unitMessage = QStringLiteral("Please enter unit purchased...");
    es.numericChecks = true;
    es.askDouble = true;
    es.keepLineOfSameItem = true;
    return es;
}

void PurchaseDocumentScreen::setTaxMode(int typeTax)
{
    m_typeTax = typeTax;
    // The editor's settings are copied, the tax rule is changed, and the settings are put back, so
    // the lines work with the same tax type that taxMode() reports.
    LineEditorSettings es = editor()->settings();
    es.rules.tipePPNJual = typeTax;
    editor()->setSettings(es);
}

void PurchaseDocumentScreen::BlankForm()
{
    // The tax mode goes back to the default before the base clears the form, so a previous
    // document's tax type is not kept.
    setTaxMode(AppState::instance().TipePPNBeli);
    TradeDocumentScreen::BlankForm();
    // The index is cleared before the text, so the combo is not left pointing at a row from the
    // list.
    m_sup->setCurrentIndex(-1);
    m_sup->setEditText(QString());
    for (QLineEdit *e : {m_nama, m_alamat1, m_alamat2, m_alamat3})
        e->clear();
    // For example, a form cleared on the 10th gets a due date of the 11th at 17:00:00 and a
    // delivery date of the 10th.
    if (m_jtp) {
        const QDate today = QDate::currentDate();
        m_jtp->setDate(today.addDays(1));
        m_jamJtp->setDateTime(QDateTime(today.addDays(1), QTime(17, 0, 0)));
        m_delivery->setDate(today);
        for (QLineEdit *e : {m_method, m_terms, m_ship1, m_ship2, m_ship3})
            e->clear();
    }
    // All five status labels are hidden, and the base is told nothing shown is cancelled.
    showStatus(false, false, false, false, false);
}

void PurchaseDocumentScreen::showStatus(bool paid, bool bill, bool take, bool canceled, bool cod)
{
    // Entry i controls the label named in statusLabels[i]. Labels this window never created are
    // skipped.
    const bool shown[] = {paid, bill, take, canceled, cod};
    for (int i = 0; i < 5; ++i)
        if (QLabel *l = label(QLatin1String(statusLabels[i][0])))
            l->setVisible(shown[i]);
    setShownCanceled(canceled);
}

void PurchaseDocumentScreen::showStoredHeader(const PurchaseOrderHeader &h)
{
    // The tax mode is set first, so the editor has the document's tax type before the lines are
    // shown.
    setTaxMode(h.typeTaxBeli);
    dateBox()->setDate(h.tglPO);
    timeBox()->setDateTime(h.jamTglPO);
    m_jtp->setDate(h.tglJtp);
    m_jamJtp->setDateTime(h.jamTglJtp);
    m_delivery->setDate(h.shippingDate);
    m_terms->setText(h.shippingTerms);
    m_method->setText(h.shippingMethod);
    m_ship1->setText(h.ship1);
    m_ship2->setText(h.ship2);
    m_ship3->setText(h.ship3);
    showSupplier(h.kodeSup, h.namaSup, h.alamat1, h.alamat2, h.alamat3);
    // The document's own notes and tax rate.
    TxtKet()->setText(h.ket);
    TxtPPN()->setText(Formats::plain(h.nPPN));
}

void PurchaseDocumentScreen::gatherStoredHeader(PurchaseOrderHeader &h) const
{
    h.tglPO = dateBox()->date();
    h.jamTglPO = timeBox()->dateTime();
    h.tglJtp = m_jtp->date();
    h.jamTglJtp = m_jamJtp->dateTime();
    // Only the vendor code is trimmed; the name, the addresses and the notes are gathered exactly
    // as shown.
    h.kodeSup = m_sup->currentText().trimmed();
    h.namaSup = m_nama->text();
    h.alamat1 = m_alamat1->text();
    h.alamat2 = m_alamat2->text();
    h.alamat3 = m_alamat3->text();
    h.shippingTerms = m_terms->text();
    h.shippingMethod = m_method->text();
    h.ship1 = m_ship1->text();
    h.ship2 = m_ship2->text();
    h.ship3 = m_ship3->text();
    h.shippingDate = m_delivery->date();
    h.ket = TxtKet()->text();
    h.nPPN = TextToNumber(TxtPPN()->text());
    // The tax type is read from taxMode(), which holds the last value passed to setTaxMode, not a
    // box on screen.
    h.typeTaxBeli = taxMode();
}

void PurchaseDocumentScreen::showSupplier(const QString &kode, const QString &nama, const QString &alamat1,
                                          const QString &alamat2, const QString &alamat3)
{
    // The index is cleared before the code is set, so the code is shown as text even when it is
    // not in the loaded list.
    m_sup->setCurrentIndex(-1);
    m_sup->setEditText(kode);
    m_nama->setText(nama);
    m_alamat1->setText(alamat1);
    m_alamat2->setText(alamat2);
    m_alamat3->setText(alamat3);
}

void PurchaseDocumentScreen::CariSupplier()
{
    // Vendors are looked up only while a document is keyed.
    if (!keying())
        return;
    const QString typed = m_sup->currentText();
    if (typed.trimmed().isEmpty())
        return; // nothing typed: nothing looked up
    // The detail boxes are cleared before the lookup, so a failed or ambiguous lookup leaves them
    // empty.
    for (QLineEdit *e : {m_nama, m_alamat1, m_alamat2, m_alamat3})
        e->clear();
    std::optional<SupplierRow> s;
    QStringList several;
    try {
        s = purchaseLookups().findSupplier(typed, &several);
    } catch (const DbError &) {
        return; // a look-up that cannot read leaves the boxes for the user to fill
    }
    if (!s) {
        m_box->openOn(several); // codes matching only in case: the user picks one
        return;
    }
    // The third line shows the vendor's phone.
    showSupplier(s->kode, s->nama, s->alamat1, s->alamat2, s->telp);
}

void PurchaseDocumentScreen::pickSupplier(int row)
{
    // The picked code is always shown, but its details are read only while keying.
    const QString code = m_box->codeAt(row);
    m_sup->setCurrentIndex(-1);
    m_sup->setEditText(code);
    if (!keying())
        return;
    for (QLineEdit *e : {m_nama, m_alamat1, m_alamat2, m_alamat3})
        e->clear();
    const std::optional<SupplierRow> s = purchaseLookups().supplier(code);
    if (s)
        showSupplier(s->kode, s->nama, s->alamat1, s->alamat2, s->telp);
}

void PurchaseDocumentScreen::bttnCusClick()
{
    // The look-up window opens with this screen as its target. takeSupplier receives the vendor
    // chosen there.
    SupplierLookUpTarget::open(this);
}

void PurchaseDocumentScreen::takeSupplier(const LookedUpSupplier &supplier)
{
    // The chosen vendor is added to the combo's list, so it can be picked there again. The phone
    // goes on the third address line, as with the other lookups.
    m_box->append({supplier.phone, supplier.name, supplier.code, supplier.address()});
    showSupplier(supplier.code, supplier.name, supplier.alamat1, supplier.alamat2, supplier.phone);
    OrderGrid()->setFocus();
}

// ---- Captions

void PurchaseDocumentScreen::setCaption(const char *name, const char *en, const char *in)
{
    if (QLabel *l = label(QLatin1String(name)))
        l->setText(QString::fromUtf8(AppState::instance().indonesian() ? in : en));
}

void PurchaseDocumentScreen::SetBahasa()
{
    // The base captions come first; the purchase captions below override any labels they share.
    TradeDocumentScreen::SetBahasa();
    auto set = [this](const char *name, const char *en, const char *in) { setCaption(name, en, in); };
    set("LblTgl", "P.O. Date", "Tgl. P.O");
    set("LblVendorID", "Vendor", "Suplier");
    set("LblAlamat", "Address", "Alamat");
    set("lblJTP", "Due Date", "Tgl. JTP");
    set("lblShip1", "Shipping Method", "Cara Pengiriman");
    set("lblShip2", "Shipping Terms", "Termin Pengiriman");
    set("lblShip3", "Shipping Adsress", "Alamat Pengiriman");
    set("LblPPN", "Tax(%)", "Pajak(%)");
    set("lblShip4", "Delivery Date", "Tgl. Terima");
    set("lblKet", "Notes", "Catatan");
    // The line editor
    set("LblKodeBrg", "Item ID", "Kode Barang");
    set("LblDiskripsi", "I t e m  N a m e", "Nama Barang");
    set("LblSatuan", "Unit", "Satuan");
    set("LblQty", "Qty", "Qty");
    set("LblHrgTot", "Gross", "Bruto");
    set("LblDis", "Discount", "Diskon");
    set("lblDescription", "Remarks", "Remark");
    set("Lblharga", "Unit Price", "Harga Satuan");
    set("LblNetto", "Amount", "Amount");
    // The totals
    set("lblSubTotal", "Sub. Total :", "Sub. Total :");
    set("lblTotDisc", "Discount :", "Diskon :");
    set("LblSaldo", "Balance :", "Saldo :");
    set("LblJumPPN", "Tax :", "Pajak :");
    set("lblTotal", "Total :", "Total :");
    set("lblTotQty", "Total Qty :", "Total Qty :");
    // The cancel frame
    set("lblTgl2", "Date", "Tanggal");
    set("lblKet2", "Notes", "Keterangan");
}

// ---- Find

QStringList PurchaseDocumentScreen::searchCriteria() const
{
    return PurchaseOrderQueries::criteriaList();
}

bool PurchaseDocumentScreen::searchValueOk(int, const QString &value)
{
    const PurchaseOrderQueries::Criterion c = PurchaseOrderQueries::criterionOf(txtKreteria()->currentText());
    // Only the two date criteria are checked; any other criterion accepts the value as typed.
    if (c != PurchaseOrderQueries::OrderDate && c != PurchaseOrderQueries::DueDate)
        return true;
    if (DatePattern::readDate(value, AppState::instance().FormatTanggal).isValid())
        return true;
    const AppState &a = AppState::instance();
    Prompter::get().tell(QStringLiteral("Invalid date format,") + QLatin1Char('\n') + QStringLiteral("Example : ") +
                             a.formatDate(QDate::currentDate()),
                         a.NamaAplikasi);
    return false;
}

QString PurchaseDocumentScreen::searchNumberCaption(bool indonesian) const
{
    return indonesian ? QStringLiteral("No. P.O.") : QStringLiteral("P.O. No.");
}

QStringList PurchaseDocumentScreen::searchCaptions(bool id) const
{
    // There are twelve headings. Their order must match the texts CariData builds, with the
    // document number in column 2.
    return id ? QStringList{QStringLiteral("Nama Suplier"), QStringLiteral("Kode Suplier"), searchNumberCaption(id),
                            QStringLiteral("Tgl. P.O."), QStringLiteral("Tgl. JTP"), QStringLiteral("Netto"),
                            QStringLiteral("Saldo"), QStringLiteral("Qty. Order"), QStringLiteral("Qty. Terima"),
                            QStringLiteral("No. Faktur"), QStringLiteral("Tgl. Faktur"), QStringLiteral("Telp.")}
              : QStringList{QStringLiteral("Vendor Name"), QStringLiteral("Vendor ID"), searchNumberCaption(id),
                            QStringLiteral("P.O. Date"), QStringLiteral("Due Date"), QStringLiteral("Net"),
                            QStringLiteral("Balance"), QStringLiteral("Qty. Order"), QStringLiteral("Qty. Received"),
                            QStringLiteral("Invoice No."), QStringLiteral("Invoice Date"), QStringLiteral("Phone.")};
}

void PurchaseDocumentScreen::searchHeadings()
{
    searchModel()->setHorizontalHeaderLabels(searchCaptions(AppState::instance().indonesian()));
}

void PurchaseDocumentScreen::CariData(int, const QString &value)
{
    const AppState &a = AppState::instance();
    const PurchaseOrderQueries::Criterion c = PurchaseOrderQueries::criterionOf(txtKreteria()->currentText());
    // A date is parsed only for date criteria; any other criterion gets an invalid QDate.
    const QDate date = PurchaseOrderQueries::isDateCriterion(c) ? DatePattern::readDate(value, a.FormatTanggal)
                                                                : QDate();
    // The six state checkboxes come from buildPurchaseHeader and are passed to the query as
    // filters.
    PurchaseOrderQueries::Statuses st;
    st.bill = statusBox(QStringLiteral("chkBill"))->isChecked();
    st.delivery = statusBox(QStringLiteral("chkDelivery"))->isChecked();
    st.paid = statusBox(QStringLiteral("chkPaid"))->isChecked();
    st.unBill = statusBox(QStringLiteral("chkUnBill"))->isChecked();
    st.unDelivery = statusBox(QStringLiteral("chkUnDelivery"))->isChecked();
    st.unPaid = statusBox(QStringLiteral("chkUNPaid"))->isChecked();

    // The first page shows at once; the grid reads the others as it scrolls.
    searchHeadings();
    BusyPointer busy;
    auto pages = std::make_shared<PurchaseOrderQueries::FoundPages>(orderQueries().searchPages(c, value, date, st));
    searchModel()->setPages(pages, [](const PurchaseOrderQueries::Found &f) {
        const AppState &a = AppState::instance();
        const QStringList texts{f.namaSup, f.kodeSup, f.noPO, a.formatDate(f.tglPO), a.formatDate(f.tglJtp),
                                Formats::amount(f.total), Formats::amount(f.saldo), Formats::amount(f.pcsTotal),
                                Formats::amount(f.pcsBill), f.noFakSup,
                                f.tglFakturSup.isValid() ? a.formatDate(f.tglFakturSup) : QString(), f.telp};
        QList<QStandardItem *> row;
        for (int c = 0; c < texts.size(); ++c) {
            auto *item = new QStandardItem(texts.at(c));
            // Columns 5 to 8 (net, balance, ordered and received quantities) are right-aligned as
            // numbers.
            if (c >= 5 && c <= 8)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            row.append(item);
        }
        return row;
    });
}

} // namespace lumerak
