#include "purchasing/PurchasesOrder.h"
#include "core/TextLimit.h"
#include "core/AppState.h"
#include "core/DatePattern.h"
#include "core/Formats.h"
#include "core/Helpers.h"
#include "core/Prompter.h"
#include "core/ScreenRegistry.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QToolButton>

namespace lumerak {

LUMERAK_REGISTER_SCREEN("T06", [](const ScreenContext &c) { return new PurchasesOrder(c); })

namespace {
QLineEdit *lineEdit(QWidget *parent, const char *name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    return e;
}
QDateEdit *dateEdit(QWidget *parent, const char *name)
{
    auto *d = new QDateEdit(parent);
    d->setObjectName(QLatin1String(name));
    d->setCalendarPopup(true);
    const QString pattern = AppState::instance().FormatTanggal;
    if (!pattern.isEmpty())
        d->setDisplayFormat(DatePattern::toQtFormat(pattern));
    return d;
}
QLabel *namedLabel(QWidget *parent, const char *name, const QString &text = {})
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    return l;
}
const char *statusLabels[][2] = {{"lblPAID", "PAID"},         {"lblBILL", "INVOICED"}, {"lblTake", "ACCEPTED"},
                                 {"lblCanceled", "CANCELED"}, {"lblCOD", "COD"}};
} // namespace

TradeDocumentSettings PurchasesOrder::orderSettings()
{
    TradeDocumentSettings s;
    s.entryMode = 1;
    s.numberObjectName = QStringLiteral("TxtNoPO");
    s.numberCaption = QStringLiteral("P.O. Number");
    s.numberCaptionId = QStringLiteral("No. P.O.");
    s.gridHeaders = LineGridLayout::Purchases;
    s.cancelCommand = true;
    s.cancelCaption = QStringLiteral("&Cancel");
    s.dateObjectName = QStringLiteral("TxtTglPO");
    s.timeObjectName = QStringLiteral("TxtJamPO");
    s.productSide = ProductSide::Purchase;
    return s;
}

PurchasesOrder::PurchasesOrder(const ScreenContext &context, QWidget *parent)
    : PurchaseDocumentScreen(context, orderSettings(), parent)
{
    setObjectName(QStringLiteral("PurchasesOrder"));
    buildHeader();
    addStatusBoxes({QStringLiteral("chkBill"), QStringLiteral("chkDelivery"), QStringLiteral("chkPaid"),
                    QStringLiteral("chkUnBill"), QStringLiteral("chkUnDelivery"), QStringLiteral("chkUNPaid")},
                   {QStringLiteral("Billing"), QStringLiteral("Delivered"), QStringLiteral("Paid"),
                    QStringLiteral("Un-Billing"), QStringLiteral("Un-Delivered"), QStringLiteral("Un-Paid")});
    // The toolbar: New, Edit (shown by the add right, used by the edit right),
    // the order's "&Cancel" (the cancel frame), "&Delete", Find, Print, Exit.
    toolbar()->button(ScreenToolbar::Delete)->setObjectName(QStringLiteral("bttnhapus"));
    addCancelCommand(true);
    numberBox()->setMaxLength(12);
}

PurchasesOrder::~PurchasesOrder() = default;

void PurchasesOrder::buildHeader()
{
    QWidget *h = headerArea();
    QGridLayout *g = headerGrid();
    m_jtp = dateEdit(h, "txtTglJtp");
    m_jamJtp = new QDateTimeEdit(h);
    m_jamJtp->setObjectName(QStringLiteral("txtJamJtp"));
    m_jamJtp->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    m_delivery = dateEdit(h, "txtDeliveryDate");
    m_method = lineEdit(h, "txtShippingMethod");
    m_terms = lineEdit(h, "txtShippingTerms");
    m_ship1 = lineEdit(h, "TxtShippingAddress1");
    m_ship2 = lineEdit(h, "TxtShippingAddress2");
    m_ship3 = lineEdit(h, "TxtShippingAddress3");
    TxtKet()->setObjectName(QStringLiteral("txtKet"));
    for (const auto &[box, column] : {std::pair{m_method, "ShippingMethod"}, std::pair{m_terms, "ShippingTerms"},
                                      std::pair{m_ship1, "ShippingAddress1"}, std::pair{m_ship2, "ShippingAddress2"},
                                      std::pair{m_ship3, "ShippingAddress3"}})
        TextLimit::fitToColumn(box, db(), QStringLiteral("PO"), QLatin1String(column));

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

PurchaseOrderQueries &PurchasesOrder::queries()
{
    if (!m_queries)
        m_queries = std::make_unique<PurchaseOrderQueries>(db());
    return *m_queries;
}

void PurchasesOrder::setStorage(std::unique_ptr<PurchaseOrderStorage> storage)
{
    m_storage = std::move(storage);
    m_storageLooked = true;
}

PurchaseOrderStorage *PurchasesOrder::store()
{
    if (!m_storageLooked) {
        m_storage = PurchaseOrderStorage::make(db());
        m_storageLooked = true;
    }
    if (!m_storage)
        Prompter::get().tell(QStringLiteral("Purchase orders cannot be stored in this program."),
                             AppState::instance().NamaAplikasi);
    return m_storage.get();
}

// ---- Captions

void PurchasesOrder::SetBahasa()
{
    PurchaseDocumentScreen::SetBahasa();
    const bool id = AppState::instance().indonesian();
    auto set = [this, id](const char *name, const char *en, const char *in) {
        if (QLabel *l = label(QLatin1String(name)))
            l->setText(QString::fromUtf8(id ? in : en));
    };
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

// ---- The blank order

void PurchasesOrder::BlankForm()
{
    PurchaseDocumentScreen::BlankForm();
    const QDate today = QDate::currentDate();
    m_jtp->setDate(today.addDays(1));
    m_jamJtp->setDateTime(QDateTime(today.addDays(1), QTime(17, 0, 0)));
    m_delivery->setDate(today);
    for (QLineEdit *e : {m_method, m_terms, m_ship1, m_ship2, m_ship3})
        e->clear();
    for (const auto &l : statusLabels)
        label(QLatin1String(l[0]))->hide();
    m_shownBilled = false;
    // While a stored order is changed its number stays as it is.
    numberBox()->setEnabled(mode() != Editing);
}

QString PurchasesOrder::NomorDokumen()
{
    // A proposal: the store draws the number the order is stored under.
    return queries().proposedNumber();
}

bool PurchasesOrder::documentExists(const QString &number)
{
    return queries().exists(number.trimmed());
}

// ---- Showing a stored order

void PurchasesOrder::showStatus(const PurchaseOrderHeader &h)
{
    label(QStringLiteral("lblPAID"))->setVisible(h.paid);
    label(QStringLiteral("lblBILL"))->setVisible(h.bill);
    label(QStringLiteral("lblTake"))->setVisible(h.take);
    label(QStringLiteral("lblCanceled"))->setVisible(h.canceled);
    label(QStringLiteral("lblCOD"))->setVisible(h.cod);
    setShownCanceled(h.canceled);
    m_shownBilled = h.bill;
}

bool PurchasesOrder::CetakData(const QString &number)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::optional<PurchaseOrderShown> shown;
    try {
        shown = queries().load(number);
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
    if (!shown) {
        txtTotQty()->setText(QStringLiteral("0"));
        return false;
    }
    const PurchaseOrderHeader &h = shown->header;
    BlankForm();
    setTaxMode(h.typeTaxBeli);
    lines().setLines(shown->lines);
    lines().applyTo(OrderGrid());
    setNumberQuietly(h.noPO);
    TxtTglPO()->setDate(h.tglPO);
    m_jtp->setDate(h.tglJtp);
    TxtJamPO()->setDateTime(h.jamTglPO);
    m_jamJtp->setDateTime(h.jamTglJtp);
    m_delivery->setDate(h.shippingDate);
    m_terms->setText(h.shippingTerms);
    m_method->setText(h.shippingMethod);
    m_ship1->setText(h.ship1);
    m_ship2->setText(h.ship2);
    m_ship3->setText(h.ship3);
    showSupplier(h.kodeSup, h.namaSup, h.alamat1, h.alamat2, h.alamat3);
    // The order's own notes and tax rate.
    TxtKet()->setText(h.ket);
    TxtPPN()->setText(Formats::plain(h.nPPN));
    showStatus(h);
    DocumentTotals t;
    t.bruto = h.bruto;
    t.disc = h.disc;
    t.netto = h.netto;
    t.ppn = h.ppn;
    t.total = h.total;
    t.saldo = h.saldo;
    t.bayar = h.bayar;
    t.pieces = shown->pieces;
    showStoredTotals(t, h.typeTaxBeli, shown->pieces);
    return true;
}

// ---- Edit

bool PurchasesOrder::canEdit() const
{
    // Edit is there by the add right and while the shown order is not
    // cancelled; it works by the edit right.
    return rights().add && !documentCanceled();
}

bool PurchasesOrder::mayChange(const QString &)
{
    if (!m_shownBilled)
        return true;
    const AppState &a = AppState::instance();
    Prompter::get().tell(a.PesanTidakBisaHapus, a.NamaAplikasi);
    return false;
}

void PurchasesOrder::EditDocument()
{
    if (!rights().edit || mode() != Browse || !canEdit())
        return;
    const AppState &a = AppState::instance();
    const QString number = numberBox()->text().trimmed();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::optional<PurchaseOrderShown> shown;
    try {
        shown = number.isEmpty() ? std::nullopt : queries().load(number);
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
    if (!shown) {
        Prompter::get().tell(a.PesanTidakAda + QStringLiteral(", ") + LblOrder()->text() + QStringLiteral(" : ") +
                                 numberBox()->text(),
                             a.NamaAplikasi);
        return;
    }
    if (shown->header.bill || shown->header.canceled) {
        Prompter::get().tell(a.PesanTidakBisaHapus, a.NamaAplikasi);
        return;
    }
    setMode(Editing);
    Hidebuttons();
    CetakData(number);
    lines().setEntryRow(true);
    lines().applyTo(OrderGrid());
    editor()->bttnAddLine()->show();
}

// ---- Save

bool PurchasesOrder::validate()
{
    // The line editor closes whatever the checks say.
    editor()->hide();
    return true;
}

PurchaseOrderHeader PurchasesOrder::gatherHeader() const
{
    PurchaseOrderHeader h;
    h.noPO = numberBox()->text().trimmed();
    h.tglPO = TxtTglPO()->date();
    h.jamTglPO = TxtJamPO()->dateTime();
    h.tglJtp = m_jtp->date();
    h.jamTglJtp = m_jamJtp->dateTime();
    h.kodeSup = txtKodeSup()->currentText().trimmed();
    h.namaSup = txtNamaSup()->text();
    h.alamat1 = TxtAlamat1()->text();
    h.alamat2 = TxtAlamat2()->text();
    h.alamat3 = TxtAlamat3()->text();
    h.shippingTerms = m_terms->text();
    h.shippingMethod = m_method->text();
    h.ship1 = m_ship1->text();
    h.ship2 = m_ship2->text();
    h.ship3 = m_ship3->text();
    h.shippingDate = m_delivery->date();
    h.ket = TxtKet()->text();
    h.nPPN = TextToNumber(TxtPPN()->text());
    h.typeTaxBeli = taxMode();
    const DocumentTotals &t = totals();
    h.bruto = t.bruto;
    h.disc = t.disc;
    h.netto = t.netto;
    h.ppn = t.ppn;
    h.total = t.total;
    h.bayar = t.bayar;
    h.saldo = t.saldo;
    return h;
}

bool PurchasesOrder::RekamData()
{
    PurchaseOrderStorage *s = store();
    if (!s)
        return false; // no order store in this program: nothing is written
    PurchaseOrderHeader h = gatherHeader();
    const QLabel *vendor = label(QStringLiteral("LblVendorID"));
    if (!s->save(h, lines().lines(), mode() == Editing, LblOrder()->text(), vendor ? vendor->text() : QString(),
                 rights()))
        return false;
    setNumberQuietly(h.noPO);
    editor()->bttnAddLine()->hide();
    return true;
}

// ---- Cancel, delete, print: on the order shown

void PurchasesOrder::cancelCommand()
{
    if (!rights().hapus)
        return;
    const QString number = numberBox()->text().trimmed();
    if (number.isEmpty() || !CetakData(number)) {
        const AppState &a = AppState::instance();
        Prompter::get().tell(a.PesanTidakAda, a.NamaAplikasi);
        return;
    }
    PurchaseOrderStorage *s = store();
    if (!s)
        return;
    const PurchaseOrderStorage::CancelStep step = s->openCancel(number, rights());
    if (step == PurchaseOrderStorage::CancelStep::None)
        return;
    bttnBatal()->hide();
    CmdBatalin()->setText(step == PurchaseOrderStorage::CancelStep::UnCancel ? QStringLiteral("Un-Cancel")
                                                                            : QStringLiteral("Process"));
    FrameCancel()->show();
    FrameCancel()->raise();
    tglBatalin()->setDate(QDate::currentDate());
    txtKetBatalin()->clear();
}

void PurchasesOrder::processCancel()
{
    const QString number = numberBox()->text().trimmed();
    const bool sure = Prompter::get().ask(Prompter::OkCancel, Prompter::NoIcon, QString(),
                                          QStringLiteral("Are you sure to ") + CmdBatalin()->text() +
                                              QStringLiteral(" this record(s)... ? ")) == Prompter::AnswerOk;
    PurchaseOrderStorage *s = sure && !number.isEmpty() ? store() : nullptr;
    if (s && s->processCancel(number, tglBatalin()->date(), txtKetBatalin()->text(), rights(), this)) {
        BlankForm();
        CetakData(number);
    }
    FrameCancel()->hide();
    Cancel();
}

bool PurchasesOrder::HapusData(const QString &number)
{
    PurchaseOrderStorage *s = store();
    return s && s->remove(number, rights());
}

void PurchasesOrder::CetakLaporan()
{
    const QString number = numberBox()->text().trimmed();
    if (number.isEmpty() || !CetakData(number)) {
        const AppState &a = AppState::instance();
        Prompter::get().tell(a.PesanTidakAda, a.NamaAplikasi);
        return;
    }
    if (PurchaseOrderStorage *s = store())
        s->print(number, rights(), this);
}

// ---- Find

QStringList PurchasesOrder::searchCriteria() const
{
    return PurchaseOrderQueries::criteriaList();
}

bool PurchasesOrder::searchValueOk(int, const QString &value)
{
    const PurchaseOrderQueries::Criterion c = PurchaseOrderQueries::criterionOf(txtKreteria()->currentText());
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

void PurchasesOrder::CariData(int, const QString &value)
{
    const AppState &a = AppState::instance();
    const PurchaseOrderQueries::Criterion c = PurchaseOrderQueries::criterionOf(txtKreteria()->currentText());
    const QDate date = PurchaseOrderQueries::isDateCriterion(c) ? DatePattern::readDate(value, a.FormatTanggal)
                                                                : QDate();
    PurchaseOrderQueries::Statuses st;
    st.bill = statusBox(QStringLiteral("chkBill"))->isChecked();
    st.delivery = statusBox(QStringLiteral("chkDelivery"))->isChecked();
    st.paid = statusBox(QStringLiteral("chkPaid"))->isChecked();
    st.unBill = statusBox(QStringLiteral("chkUnBill"))->isChecked();
    st.unDelivery = statusBox(QStringLiteral("chkUnDelivery"))->isChecked();
    st.unPaid = statusBox(QStringLiteral("chkUNPaid"))->isChecked();

    QApplication::setOverrideCursor(Qt::WaitCursor);
    QList<PurchaseOrderQueries::Found> found;
    try {
        found = queries().search(c, value, date, st);
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();

    const bool id = a.indonesian();
    QList<QStringList> rows;
    for (const PurchaseOrderQueries::Found &f : found)
        rows.append({f.namaSup, f.kodeSup, f.noPO, a.formatDate(f.tglPO), a.formatDate(f.tglJtp),
                     Formats::amount(f.total), Formats::amount(f.saldo), Formats::amount(f.pcsTotal),
                     Formats::amount(f.pcsBill), f.noFakSup,
                     f.tglFakturSup.isValid() ? a.formatDate(f.tglFakturSup) : QString(), f.telp});
    showFound(id ? QStringList{QStringLiteral("Nama Suplier"), QStringLiteral("Kode Suplier"), QStringLiteral("No. P.O."),
                               QStringLiteral("Tgl. P.O."), QStringLiteral("Tgl. JTP"), QStringLiteral("Netto"),
                               QStringLiteral("Saldo"), QStringLiteral("Qty. Order"), QStringLiteral("Qty. Terima"),
                               QStringLiteral("No. Faktur"), QStringLiteral("Tgl. Faktur"), QStringLiteral("Telp.")}
                 : QStringList{QStringLiteral("Vendor Name"), QStringLiteral("Vendor ID"), QStringLiteral("P.O. No."),
                               QStringLiteral("P.O. Date"), QStringLiteral("Due Date"), QStringLiteral("Net"),
                               QStringLiteral("Balance"), QStringLiteral("Qty. Order"),
                               QStringLiteral("Qty. Received"), QStringLiteral("Invoice No."),
                               QStringLiteral("Invoice Date"), QStringLiteral("Phone.")},
              rows, {5, 6, 7, 8});
}

} // namespace lumerak
