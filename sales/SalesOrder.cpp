/*
 * Drives the sales-order window on top of SalesDocumentScreen. Reads go through SalesOrderQueries,
 * which queries() creates on first use. Every write, numbering step, payment and print goes to the
 * SalesOrderStorage that store() fetches from m_storage on each call. CetakData fills the boxes
 * from a stored order, gatherHeader reads them back with the frame's running totals for a save,
 * and CariData turns the chosen criterion and the status boxes into paged search rows. With no
 * storage registered, numbering, save, delete, print, cancel and the letter do nothing.
 */
#include "sales/SalesOrder.h"
#include "sales/Bayar.h"
#include "sales/SalesOrderStore.h"
#include "core/AppState.h"
#include "core/BusyPointer.h"
#include "core/DatePattern.h"
#include "core/Formats.h"
#include "core/Helpers.h"
#include "core/Prompter.h"
#include "core/ScreenRegistry.h"
#include "core/UnitOfWork.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStandardItemModel>
#include <QToolButton>
#include <cmath>

namespace lumerak {

LUMERAK_REGISTER_SCREEN("T01", [](const ScreenContext &c) { return new SalesOrder(c); })

namespace {
// Parses text in the application's configured date pattern; CariData checks the result with
// isValid.
QDate readDate(const QString &text)
{
    return DatePattern::readDate(text, AppState::instance().FormatTanggal);
}
} // namespace

SalesDocumentSettings SalesOrder::orderSettings()
{
    SalesDocumentSettings s;
    s.entryMode = 1;
    s.numberObjectName = QStringLiteral("TxtNoSalesOrder");
    s.numberCaption = QStringLiteral("S.O. No.");
    s.numberCaptionId = QStringLiteral("No. SO");
    s.gridHeaders = LineGridLayout::Prices;
    s.promotionApplies = false;           // orders price an "As A Discount" option as no option
    s.customBoxForAnyCustomOption = true; // the custom-price box whenever the list holds a custom option
    s.cancelCaption = QStringLiteral("&Cancel");
    return s;
}

SalesOrder::SalesOrder(const ScreenContext &context, QWidget *parent)
    : SalesDocumentScreen(context, orderSettings(), parent)
{
    setObjectName(QStringLiteral("SalesOrder"));
}

SalesOrder::~SalesOrder() = default;

// The queries object is built once and then kept for the window's lifetime.
SalesOrderQueries &SalesOrder::queries()
{
    if (!m_queries)
        m_queries = std::make_unique<SalesOrderQueries>(db());
    return *m_queries;
}

void SalesOrder::setStorage(std::unique_ptr<SalesOrderStorage> storage) { m_storage.set(std::move(storage)); }

void SalesOrder::BlankForm()
{
    SalesDocumentScreen::BlankForm();
}

bool SalesOrder::documentExists(const QString &number)
{
    return queries().exists(number);
}

bool SalesOrder::CetakData(const QString &number)
{
    // When showStored yields no order, no box is filled here and false tells the caller that
    // nothing was shown.
    const auto shown = showStored(&SalesOrderHeader::noSO, [&] { return queries().load(number); });
    if (!shown)
        return false;
    const SalesOrderHeader &h = shown->header;
    TxtTglSalesOrder()->setDate(h.tglSO);
    txtTglJtp()->setDate(h.tglJtp);
    txtJamSalesOrder()->setDateTime(h.jamTglSO);
    txtJamJtp()->setDateTime(h.jamTglJtp);
    txtCusPO()->setText(h.cusPO);
    txtCusPoDate()->setDate(h.tglCusPO);
    setStaff(h.kodeSales, h.namaSales.isEmpty() ? QString() : h.namaSales);
    // Clearing the selection first means the edit text shows the stored code itself and no earlier
    // customer stays selected.
    txtKodeCus()->setCurrentIndex(-1);
    txtKodeCus()->setEditText(h.kodeCus);
    showHeaderStatus(h.paid, h.express, h.qc, h.bill, h.take, h.canceled);
    TxtAlamat1()->setText(h.alamat1);
    TxtAlamat2()->setText(h.alamat2);
    TxtAlamat3()->setText(h.alamat3);
    TxtNamaCus()->setText(h.namaCus);
    txtAlamatShip1()->setText(h.ship1);
    txtAlamatShip2()->setText(h.ship2);
    txtAlamatShip3()->setText(h.ship3);
    TxtKet()->setText(h.ket);
    // The totals are rebuilt from the stored header and the per-line pieces, not from the grid as
    // keyed.
    showStoredTotals(storedTotals(h, shown->pieces), h.typeTaxJual, shown->pieces);
    return true;
}

SalesOrderHeader SalesOrder::gatherHeader() const
{
    const AppState &a = AppState::instance();
    SalesOrderHeader h;
    h.noSO = TxtNoSalesOrder()->text().trimmed();
    h.tglSO = TxtTglSalesOrder()->date();
    h.jamTglSO = txtJamSalesOrder()->dateTime();
    h.tglJtp = txtTglJtp()->date();
    h.jamTglJtp = txtJamJtp()->dateTime();
    h.kodeCus = txtKodeCus()->currentText().trimmed();
    h.namaCus = TxtNamaCus()->text();
    h.alamat1 = TxtAlamat1()->text();
    h.alamat2 = TxtAlamat2()->text();
    h.alamat3 = TxtAlamat3()->text();
    h.cusPO = txtCusPO()->text();
    h.tglCusPO = txtCusPoDate()->date();
    h.kodeSales = staffCode();
    h.staffText = txtPIC()->currentText();
    // The tax type comes from the application settings, not from anything typed on the form.
    h.typeTaxJual = a.TipePPNJual;
    h.nPPN = TextToNumber(TxtPPN()->text());
    h.ket = TxtKet()->text();
    h.express = chkExpress()->isChecked();
    h.ship1 = txtAlamatShip1()->text();
    h.ship2 = txtAlamatShip2()->text();
    h.ship3 = txtAlamatShip3()->text();
    // The amounts are copied from the frame's running totals, so they must be current before a
    // save.
    const DocumentTotals &t = totals();
    h.bruto = t.bruto;
    h.disc = t.disc;
    h.netto = t.netto;
    h.ppn = t.ppn;
    h.total = t.total;
    h.bayar = t.bayar;
    h.saldo = t.saldo;
    h.expres = t.expres;
    return h;
}

// This may return null, and every caller checks it before use.
SalesOrderStorage *SalesOrder::store() { return m_storage.get(db()); }

QString SalesOrder::NomorDokumen()
{
    return store() ? store()->nextNumber() : QString();
}

bool SalesOrder::validate()
{
    // The line editor closes whatever the checks say.
    editor()->hide();
    // Only the typed tax rate decides the outcome.
    return taxRateTyped();
}

bool SalesOrder::RekamData()
{
    if (!store())
        return false; // no order store in this program: nothing is written
    // A failed staff check returns before anything is gathered, leaving the form as keyed.
    if (!staffKnown())
        return false;
    SalesOrderHeader h = gatherHeader();
    const QLabel *customer = label(QStringLiteral("LblCustomerID"));
    // The store's refusal messages name these two captions; a missing customer label passes an
    // empty caption.
    if (!store()->save(h, lines().lines(), LblOrder()->text(), customer ? customer->text() : QString())) {
        openOnSameCode();
        return false;
    }
    // save writes into h.noSO the number the order was stored under, which can differ from the
    // number typed, so the box is set from it.
    setNumberQuietly(h.noSO);
    editor()->bttnAddLine()->hide();
    return true;
}

bool SalesOrder::HapusData(const QString &number)
{
    return store() && store()->remove(number, rights());
}

void SalesOrder::CetakLaporan()
{
    if (store())
        store()->print(TxtNoSalesOrder()->text().trimmed(), rights(), this);
}

void SalesOrder::paidCommand()
{
    const AppState &a = AppState::instance();
    if (!rights().add) {
        Prompter::get().tell(QStringLiteral("You did not have privilege ..."), a.NamaAplikasi);
        return;
    }
    const QString number = TxtNoSalesOrder()->text().trimmed();
    if (number.isEmpty()) {
        Prompter::get().tell(QStringLiteral("Please enter Order Number ..."), a.NamaAplikasi);
        return;
    }
    // The button caption selects un-pay over pay, and it is compared literally, so a changed
    // caption would send every click down the pay path.
    if (bttnBayar()->text() == QLatin1String("&Un Paid")) {
        if (store() && store()->unpay(number, rights())) {
            CetakData(number);
            Prompter::get().tell(SalesOrderStore::unpaidMessage(), a.NamaAplikasi);
        }
        return;
    }
    // Nothing is taken on an order paid in full, nor on a cancelled one.
    if (std::llround(totals().bayar * 100.0) >= std::llround(totals().total * 100.0) || documentCanceled())
        return;
    bttnBayar()->hide();
    // The dialog may destroy the window while it runs, and the QPointer becomes null if that
    // happens, so the code below never touches a deleted window.
    const QPointer<SalesOrder> self(this);
    Bayar::open(db(), ReceiptStore::Kind::BayarDP, number, txtKodeCus()->currentText().trimmed(),
                TxtNamaCus()->text(), rights(), this);
    if (!self)
        return; // the window went while the dialog ran
    // The order is shown again with the new payment. If it cannot be shown, ShowButtons runs
    // instead.
    if (!CetakData(number))
        ShowButtons();
}

void SalesOrder::cancelCommand()
{
    if (!store())
        return;
    const QString number = TxtNoSalesOrder()->text().trimmed();
    // openCancel may ask the user first; None leaves the window as it was.
    const SalesOrderStorage::CancelStep step = store()->openCancel(number, rights());
    if (step == SalesOrderStorage::CancelStep::None)
        return;
    bttnBatal()->hide();
    // This caption is the step itself: processCancel hands it to the store, which uses it to tell
    // a cancel from an un-cancel.
    CmdBatalin()->setText(step == SalesOrderStorage::CancelStep::UnCancel ? QStringLiteral("Un-Cancel")
                                                                         : QStringLiteral("Process"));
    FrameCancel()->show();
    FrameCancel()->raise();
    tglBatalin()->setDate(QDate::currentDate());
    txtKetBatalin()->clear();
}

void SalesOrder::processCancel()
{
    const QString number = TxtNoSalesOrder()->text().trimmed();
    // The watch is made before the store call so that it sees a conflict arising during that call.
    const ConflictWatch conflict(db());
    if (store() && !number.isEmpty() &&
        store()->processCancel(number, CmdBatalin()->text(), tglBatalin()->date(), txtKetBatalin()->text(), rights())) {
        // The form is cleared and the order reloaded, so the shown status reflects the change.
        BlankForm();
        CetakData(number);
        // The notice follows a cancel; after an un-cancel nothing is printed.
        store()->printCancelNotice(number, rights(), this);
    }
    if (conflict.givenUp())
        return; // given up behind another workstation: the frame stays as typed
    // The frame closes and the entry is cancelled whether or not the store succeeded, unless the
    // conflict was given up.
    FrameCancel()->hide();
    Cancel();
}

void SalesOrder::letterCommand()
{
    if (store())
        store()->printLetter(TxtNoSalesOrder()->text().trimmed(), rights(), this);
}

QStringList SalesOrder::searchCriteria() const
{
    return SalesOrderQueries::criteriaList();
}

void SalesOrder::searchHeadings()
{
    // The twelve headings must stay in the column order of the row builder below.
    const bool id = AppState::instance().indonesian();
    SearchRowsModel *m = searchModel();
    m->setHorizontalHeaderLabels(
        id ? QStringList{QStringLiteral("Nama Pelanggan"), QStringLiteral("Kode Pelanggan"), QStringLiteral("No. SO"),
                         QStringLiteral("Tgl. SO"), QStringLiteral("Tgl. JTP"), QStringLiteral("Netto"),
                         QStringLiteral("Saldo"), QStringLiteral("Qty Order"), QStringLiteral("Qty Billing"),
                         QStringLiteral("No. Invoice"), QStringLiteral("Tgl. Invoice"), QStringLiteral("Telp")}
           : QStringList{QStringLiteral("Customer Name"), QStringLiteral("Customer ID"), QStringLiteral("S.O. No."),
                         QStringLiteral("S.O. Date"), QStringLiteral("Due date"), QStringLiteral("Net"),
                         QStringLiteral("Balance"), QStringLiteral("Qty Order"), QStringLiteral("Qty Billing"),
                         QStringLiteral("Invoice No."), QStringLiteral("Invoice Date."), QStringLiteral("Phone")});
}

void SalesOrder::CariData(int, const QString &value)
{
    const AppState &a = AppState::instance();
    // The criterion is taken from the combo text; the integer argument is ignored.
    const SalesOrderQueries::Criterion c = SalesOrderQueries::criterionOf(txtKreteria()->currentText());
    QDate date;
    double amount = 0;
    if (SalesOrderQueries::isDateCriterion(c)) {
        date = readDate(value);
        // Only the order-date and due-date criteria reject an unreadable date; other date criteria
        // pass the invalid date on.
        if (!date.isValid() && (c == SalesOrderQueries::OrderDate || c == SalesOrderQueries::DueDate)) {
            Prompter::get().tell(QStringLiteral("Invalid date format,") + QLatin1Char('\n') +
                                     QStringLiteral("Example : ") + a.formatDate(QDate::currentDate()),
                                 a.NamaAplikasi);
            return;
        }
    } else if (c == SalesOrderQueries::BalanceGreaterThan) {
        // IsNumeric writes the parsed value into amount on success.
        if (!IsNumeric(value, &amount)) {
            Prompter::get().tell(a.PesanNumerik, a.NamaAplikasi);
            return;
        }
    }
    SalesOrderQueries::Statuses st;
    // The boxes are found by these exact object names, including the capitals of chkUNPaid.
    st.bill = statusBox(QStringLiteral("chkBill"))->isChecked();
    st.pack = statusBox(QStringLiteral("chkPack"))->isChecked();
    st.delivery = statusBox(QStringLiteral("chkDelivery"))->isChecked();
    st.paid = statusBox(QStringLiteral("chkPaid"))->isChecked();
    st.unBill = statusBox(QStringLiteral("chkUnBill"))->isChecked();
    st.unPack = statusBox(QStringLiteral("chkUnPack"))->isChecked();
    st.unDelivery = statusBox(QStringLiteral("chkUnDelivery"))->isChecked();
    st.unPaid = statusBox(QStringLiteral("chkUNPaid"))->isChecked();

    searchHeadings();
    // The first page shows at once; the grid reads the others as it scrolls.
    BusyPointer busy;
    // The shared pointer lets the model keep the pages alive and read later pages after CariData
    // returns.
    auto pages = std::make_shared<SalesOrderQueries::FoundPages>(queries().searchPages(c, value, date, amount, st));
    // This builds one row per found order. Column 2 holds the order number, which
    // searchNumberColumn points at.
    searchModel()->setPages(pages, [](const SalesOrderQueries::Found &f) {
        const AppState &a = AppState::instance();
        QList<QStandardItem *> row;
        auto text = [&row](const QString &t) { row.append(new QStandardItem(t)); };
        auto amountCell = [&row](double v) {
            auto *item = new QStandardItem(Formats::amount(v));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            row.append(item);
        };
        text(f.namaCus);
        text(f.kodeCus);
        text(f.noSO);
        text(a.formatDate(f.tglSO));
        text(a.formatDate(f.tglJtp));
        amountCell(f.total);
        amountCell(f.saldo);
        // The piece counts use the amount format and alignment.
        amountCell(f.pcsTotal);
        amountCell(f.pcsBill);
        text(f.noInvoice);
        // An order without an invoice gets an empty cell here, not a formatted invalid date.
        text(f.tglInvoice.isValid() ? a.formatDate(f.tglInvoice) : QString());
        text(f.telp);
        return row;
    });
}

} // namespace lumerak
