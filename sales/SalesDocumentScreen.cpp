/*
 * Builds the sales header on TradeDocumentScreen's header grid, adds the eight status search
 * boxes, and adds the Paid, Cancel and Letter commands as SalesDocumentSettings allows. The
 * customer box is driven through a PartnerBox. Its look-up, reload and pick callbacks run inside
 * guarded. CariCustomer, pickCustomer and CekDiskon each clear the name and address boxes and the
 * member discount before filling them from a CustomerRow, so a failed or empty look-up leaves them
 * blank and the discount at 0. A subscribed customer (langganan) sets the discount to
 * DiskonLangganan. The staff box holds "code | name" text, and staffKnown resolves a typed code
 * against the books before a save. SalesLookups is created on first use and then reused.
 */
#include "sales/SalesDocumentScreen.h"
#include "core/TextLimit.h"
#include "documents/DateBox.h"
#include "documents/LookUpBox.h"
#include "documents/PartnerBox.h"
#include "core/AppState.h"
#include "core/DatePattern.h"
#include "core/Db.h"
#include "core/Formats.h"
#include "core/Helpers.h"
#include "core/Prompter.h"
#include "core/ScreenRegistry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QScopedValueRollback>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace lumerak {

namespace {
// Object names matter here: the header's labels are found again later by name through label().
QLineEdit *lineEdit(QWidget *parent, const char *name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    return e;
}
QDateTimeEdit *timeEdit(QWidget *parent, const char *name)
{
    auto *t = new QDateTimeEdit(parent);
    t->setObjectName(QLatin1String(name));
    t->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    return t;
}
QLabel *namedLabel(QWidget *parent, const char *name, const QString &text = {})
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    return l;
}
// The two arrays pair by index, name i with caption i. The loop in the constructor reads exactly
// eight entries of each.
const char *statusNames[] = {"chkBill", "chkPack", "chkDelivery", "chkPaid",
                             "chkUnBill", "chkUnPack", "chkUnDelivery", "chkUNPaid"};
const char *statusCaptions[] = {"Billing", "Packed", "Delivered", "Paid",
                                "Un-Billing", "Un-Packed", "Un-Delivered", "Un-Paid"};
} // namespace

SalesDocumentScreen::SalesDocumentScreen(const ScreenContext &context, const SalesDocumentSettings &settings,
                                         QWidget *parent)
    : TradeDocumentScreen(context, settings, parent)
    , m_settings(settings)
{
    setObjectName(QStringLiteral("SalesDocumentScreen"));
    buildHeader();
    QStringList names, captions;
    for (int i = 0; i < 8; ++i) {
        names.append(QLatin1String(statusNames[i]));
        captions.append(QLatin1String(statusCaptions[i]));
    }
    addStatusBoxes(names, captions);

    // The window's own toolbar: no Edit (a stored document is not changed here);
    // the base Delete is the document's "&Delete"; Paid, the document's Cancel and
    // Letter are its own commands.
    toolbar()->setUnused(ScreenToolbar::Edit);
    // The base Delete button is given this window's object name for the document's Delete.
    toolbar()->button(ScreenToolbar::Delete)->setObjectName(QStringLiteral("bttnhapus"));
    // Paid is enabled only for a user with the add right while the shown document is not canceled.
    if (m_settings.paidCommand)
        m_bttnBayar = addCommand(QStringLiteral("bttnBayar"), QStringLiteral("Pa&id"), QStringLiteral("creditcards.bmp"),
                                 [this](const Rights &r) { return r.add && !documentCanceled(); },
                                 [this] { paidCommand(); });
    if (m_settings.cancelCommand)
        addCancelCommand();
    if (m_settings.letterCommand)
        m_bttnMarker = addCommand(QStringLiteral("bttnMarker"), QStringLiteral("&Letter"), QStringLiteral("letter.bmp"),
                                  [](const Rights &r) { return r.print; }, [this] { letterCommand(); });
}

SalesDocumentScreen::~SalesDocumentScreen() = default;

void SalesDocumentScreen::buildHeader()
{
    QWidget *h = headerArea();
    QGridLayout *g = headerGrid();
    m_cus = PartnerBox::make(h, QStringLiteral("txtKodeCus"));
    m_bttnCus = new QToolButton(h);
    m_bttnCus->setObjectName(QStringLiteral("bttnCus"));
    m_bttnCus->setText(QStringLiteral("..."));
    m_nama = lineEdit(h, "TxtNamaCus");
    m_alamat1 = lineEdit(h, "TxtAlamat1");
    m_alamat2 = lineEdit(h, "TxtAlamat2");
    m_alamat3 = lineEdit(h, "TxtAlamat3");
    m_ship1 = lineEdit(h, "txtAlamatShip1");
    m_ship2 = lineEdit(h, "txtAlamatShip2");
    m_ship3 = lineEdit(h, "txtAlamatShip3");
    m_cusPO = lineEdit(h, "txtCusPO");
    // The P.O. date and the due date use userDateBox, while the due time uses a plain HH:mm:ss
    // editor.
    m_cusPoDate = userDateBox(h, "txtCusPoDate");
    m_jtp = userDateBox(h, "txtTglJtp");
    m_jamJtp = timeEdit(h, "txtJamJtp");
    m_pic = new QComboBox(h);
    m_pic->setObjectName(QStringLiteral("txtPIC"));
    m_pic->setEditable(true);
    m_pic->setInsertPolicy(QComboBox::NoInsert);
    m_chkExpress = new QCheckBox(QStringLiteral("&Express"), h);
    m_chkExpress->setObjectName(QStringLiteral("chkExpress"));
    Db &d = db();
    const QString customer = QStringLiteral("Customer");
    // Each box is tied to the table and column named: the customer fields to Customer, the
    // shipping and P.O. fields to Invoice. The staff box is tied to Karyawan's Kode and Nama.
    TextLimit::fitToColumn(m_cus->lineEdit(), d, customer, QStringLiteral("KodeCus"));
    TextLimit::fitToColumn(m_nama, d, customer, QStringLiteral("NamaCus"));
    TextLimit::fitToColumn(m_alamat1, d, customer, QStringLiteral("Alamat_1"));
    TextLimit::fitToColumn(m_alamat2, d, customer, QStringLiteral("Alamat_2"));
    TextLimit::fitToColumn(m_alamat3, d, customer, QStringLiteral("Alamat_3"));
    TextLimit::fitToColumn(m_ship1, d, QStringLiteral("Invoice"), QStringLiteral("ShippingAddress1"));
    TextLimit::fitToColumn(m_ship2, d, QStringLiteral("Invoice"), QStringLiteral("ShippingAddress2"));
    TextLimit::fitToColumn(m_ship3, d, QStringLiteral("Invoice"), QStringLiteral("ShippingAddress3"));
    TextLimit::fitToColumn(m_cusPO, d, QStringLiteral("Invoice"), QStringLiteral("CusPO"));
    TextLimit::fitToPick(m_pic->lineEdit(), d, QStringLiteral("Karyawan"), QStringLiteral("Kode"), QStringLiteral("Nama"));

    auto *cusRow = new QHBoxLayout;
    cusRow->addWidget(m_cus, 1);
    cusRow->addWidget(m_bttnCus);
    auto *dateRow = new QHBoxLayout;
    dateRow->addWidget(dateBox());
    dateRow->addWidget(timeBox());
    auto *jtpRow = new QHBoxLayout;
    jtpRow->addWidget(m_jtp);
    jtpRow->addWidget(m_jamJtp);
    // The grid has three label/field pairs per row, in columns 0-1, 2-3 and 4-5. Rows 4 and 5
    // continue the address and shipping lines without labels.
    int r = 0;
    g->addWidget(LblOrder(), r, 0);
    g->addWidget(numberBox(), r, 1);
    g->addWidget(namedLabel(h, "LblTgl", QStringLiteral("S.O. Date")), r, 2);
    g->addLayout(dateRow, r, 3);
    g->addWidget(namedLabel(h, "lblPONumber", QStringLiteral("P.O. No.")), r, 4);
    g->addWidget(m_cusPO, r, 5);
    ++r;
    g->addWidget(namedLabel(h, "LblCustomerID", QStringLiteral("Customer")), r, 0);
    g->addLayout(cusRow, r, 1);
    g->addWidget(namedLabel(h, "lblJTP", QStringLiteral("Due date")), r, 2);
    g->addLayout(jtpRow, r, 3);
    g->addWidget(namedLabel(h, "lblPODate", QStringLiteral("P.O. Date")), r, 4);
    g->addWidget(m_cusPoDate, r, 5);
    ++r;
    g->addWidget(namedLabel(h, "LblNama", QStringLiteral("Name")), r, 0);
    g->addWidget(m_nama, r, 1);
    g->addWidget(namedLabel(h, "LblPIC", QStringLiteral("Employee")), r, 2);
    g->addWidget(m_pic, r, 3);
    g->addWidget(namedLabel(h, "LblPPN", QStringLiteral("Tax")), r, 4);
    g->addWidget(TxtPPN(), r, 5);
    ++r;
    g->addWidget(namedLabel(h, "LblAlamat", QStringLiteral("Address")), r, 0);
    g->addWidget(m_alamat1, r, 1);
    g->addWidget(namedLabel(h, "lblShipTo", QStringLiteral("Delivery")), r, 2);
    g->addWidget(m_ship1, r, 3);
    g->addWidget(namedLabel(h, "LblKet", QStringLiteral("Notes")), r, 4);
    g->addWidget(TxtKet(), r, 5);
    ++r;
    g->addWidget(m_alamat2, r, 1);
    g->addWidget(m_ship2, r, 3);
    g->addWidget(m_chkExpress, r, 5);
    ++r;
    g->addWidget(m_alamat3, r, 1);
    g->addWidget(m_ship3, r, 3);
    auto *status = new QHBoxLayout;
    // The status labels start hidden. BlankForm hides them again, and showHeaderStatus shows the
    // ones that apply to a stored document.
    const std::pair<const char *, const char *> labels[] = {
        {"lblPAID", "PAID"}, {"lblExpress", "EXPRESS"}, {"lblBILL", "INVOICED"},
        {"lblQC", "PACKAGING"}, {"lblTake", "DELIVERED"}, {"lblCanceled", "CANCELED"}};
    for (const auto &[name, caption] : labels) {
        QLabel *l = namedLabel(h, name, QLatin1String(caption));
        l->setStyleSheet(QStringLiteral("QLabel { color: red; font-weight: bold; }"));
        l->hide();
        status->addWidget(l);
    }
    status->addStretch(1);
    g->addLayout(status, r, 5);

    // The labels are fetched by name, so they must already have been created above. Without the
    // order fields, the P.O. and shipping boxes and their captions are hidden, not removed.
    if (!m_settings.orderHeaderFields) {
        for (QWidget *w : std::initializer_list<QWidget *>{m_cusPO, m_cusPoDate, m_ship1, m_ship2, m_ship3,
                                                           label(QStringLiteral("lblPONumber")),
                                                           label(QStringLiteral("lblPODate")),
                                                           label(QStringLiteral("lblShipTo"))})
            w->hide();
    }

    // PartnerBox wraps the customer combo box. keying() lets it tell whether a document is being
    // keyed.
    m_box = new PartnerBox(m_cus, this);
    m_box->keying = [this] { return keying(); };
    m_box->onLookUp = [this] { guarded([this] { CariCustomer(); }); };
    m_box->onReload = [this] { guarded([this] { LoadCustomer(); }); };
    m_box->onPicked = [this](int row) { guarded([this, row] { pickCustomer(row); }); };
    connect(m_bttnCus, &QToolButton::clicked, this, [this] { guarded([this] { bttnCusClick(); }); });
    // qOverload picks QComboBox's int overload of activated, so the slot receives the chosen row.
    connect(m_pic, qOverload<int>(&QComboBox::activated), this, [this](int row) { pickStaff(row); });
    // A staff code typed and Enter (or leaving the box) chooses the staff member, as a pick does.
    LookUpBox::takeTypedCodes(m_pic);
}

SalesLookups &SalesDocumentScreen::lookups()
{
    // The look-ups are built on the first call, from the window's db(), and the same instance
    // serves every later call.
    if (!m_lookups)
        m_lookups = std::make_unique<SalesLookups>(db());
    return *m_lookups;
}

// ---- Captions and lists

void SalesDocumentScreen::SetBahasa()
{
    // The base captions are set first, then the sales labels. A name with no matching label is
    // skipped.
    const bool id = AppState::instance().indonesian();
    auto set = [this, id](const char *name, const char *en, const char *in) {
        if (QLabel *l = label(QLatin1String(name)))
            l->setText(QString::fromUtf8(id ? in : en));
    };
    TradeDocumentScreen::SetBahasa();
    set("LblCustomerID", "Customer", "Pelanggan");
    set("LblNama", "Name", "Nama");
    set("LblAlamat", "Address", "Alamat");
    set("LblTgl", "S.O. Date", "Tgl. SO");
    set("lblPONumber", "P.O. No.", "No. PO");
    set("lblJTP", "Due date", "Tgl. JTP");
    set("lblPODate", "P.O. Date", "Tgl. PO");
    set("LblKet", "Notes", "Catatan");
    set("LblPIC", "Employee", "STAF");
    set("lblShipTo", "Delivery", "Pengiriman");
    set("LblPPN", "Tax", "Pajak");
}

// Customers, products and staff load first. The line editor then gets the special-price options
// and the settings built from the session.
void SalesDocumentScreen::LoadLists()
{
    LoadCustomer();
    loadProducts();
    LoadPIC();
    editor()->setOptions(lookups().specialPrices());
    editor()->setSettings(editorSettings());
}

int SalesDocumentScreen::taxMode() const
{
    return AppState::instance().TipePPNJual;
}

LineEditorSettings SalesDocumentScreen::editorSettings() const
{
    const AppState &a = AppState::instance();
    LineEditorSettings es = TradeDocumentScreen::editorSettings();
    // The express percentage and the price and discount change rights come from the session state
    // in AppState.
    es.rules.persenExpress = a.PersenExpress;
    es.rules.mayChangePrice = a.SesiUbahHarga;
    es.mayChangeDiscount = a.SesiUbahDiscount;
    return es;
}

void SalesDocumentScreen::LoadCustomer()
{
    // Read a page at a time as the list is opened or the user types: every customer, by name.
    m_box->setPages([this](const QString &prefix, int offset, int limit) {
        QList<PartnerBox::Row> rows;
        for (const CustomerRow &c : lookups().customerPage(prefix, offset, limit))
            rows.append({c.telp, c.nama, c.kode, c.address()});
        return rows;
    });
}

void SalesDocumentScreen::LoadPIC()
{
    AppState &a = AppState::instance();
    // The current text is kept across the refill and restored with no item selected, so a reload
    // does not lose what the user typed.
    const QString text = m_pic->currentText();
    m_pic->clear();
    for (const StaffRow &s : lookups().staff())
        m_pic->addItem(s.kode + QStringLiteral(" | ") + s.nama, s.kode);
    // The signed-in user's employee by the look-up rule; no name when no row
    // (or several only in case) answers the code.
    const std::optional<StaffRow> mine = lookups().staffMember(a.SesiKodePegawai);
    // The signed-in employee's name is written back into AppState, where BlankForm reads it to
    // prefill the staff box.
    a.SesiNamaPegawai = mine ? mine->nama : QString();
    m_pic->setCurrentIndex(-1);
    m_pic->setEditText(text);
}

// ---- The blank document

void SalesDocumentScreen::BlankForm()
{
    TradeDocumentScreen::BlankForm();
    const AppState &a = AppState::instance();
    const QDate today = QDate::currentDate();
    if (m_bttnBayar)
        m_bttnBayar->setText(QStringLiteral("Pa&id"));
    // The due date defaults to tomorrow at 17:00. For example, a form blanked on the 10th shows
    // the 11th, 17:00:00.
    m_jtp->setDate(today.addDays(1));
    m_jamJtp->setDateTime(QDateTime(today.addDays(1), QTime(17, 0, 0)));
    m_cusPoDate->setDate(today);
    m_cus->setCurrentIndex(-1);
    m_cus->setEditText(QString());
    for (QLineEdit *e : {m_nama, m_alamat1, m_alamat2, m_alamat3, m_ship1, m_ship2, m_ship3, m_cusPO})
        e->clear();
    m_pic->setCurrentIndex(-1);
    m_pic->setEditText(LookUpBox::shown(a.SesiKodePegawai, a.SesiNamaPegawai));
    for (const char *name : {"lblPAID", "lblExpress", "lblBILL", "lblQC", "lblTake", "lblCanceled"})
        label(QLatin1String(name))->hide();
    // TipePPNJual 1 gives "Express :", and any other value gives "Express+Tax :".
    LblJumPPN()->setText(a.TipePPNJual == 1 ? QStringLiteral("Express :") : QStringLiteral("Express+Tax :"));
    m_chkExpress->setChecked(false);
    // A blank form carries no member discount until a subscribed customer is chosen.
    m_diskonMember = 0;
}

void SalesDocumentScreen::rightsChanged()
{
    TradeDocumentScreen::rightsChanged();
}

// ---- Showing a stored document

void SalesDocumentScreen::setStaff(const QString &kode, const QString &nama)
{
    m_pic->setCurrentIndex(-1);
    m_pic->setEditText(LookUpBox::shown(kode, nama));
}

bool SalesDocumentScreen::staffKnown()
{
    // A blank staff box passes this check, and the store decides what a blank means.
    if (m_pic->currentText().trimmed().isEmpty())
        return true;
    // staffCode takes the text before " | ". For example, both "K01 | Ana" and a typed "K01" look
    // up K01.
    const std::optional<StaffRow> s = lookups().staffMember(staffCode());
    if (!s) {
        Prompter::get().tell(QStringLiteral("Please enter employes names ...."), AppState::instance().JudulPesan);
        m_pic->setFocus();
        return false;
    }
    // A known code is rewritten as the employee's full "code | name" text.
    setStaff(s->kode, s->nama);
    return true;
}

QString SalesDocumentScreen::staffCode() const
{
    return LookUpBox::codeOf(m_pic->currentText());
}

void SalesDocumentScreen::showHeaderStatus(bool paid, bool express, bool qc, bool bill, bool take, bool canceled)
{
    label(QStringLiteral("lblPAID"))->setVisible(paid);
    label(QStringLiteral("lblExpress"))->setVisible(express);
    label(QStringLiteral("lblQC"))->setVisible(qc);
    label(QStringLiteral("lblBILL"))->setVisible(bill);
    label(QStringLiteral("lblTake"))->setVisible(take);
    label(QStringLiteral("lblCanceled"))->setVisible(canceled);
    m_chkExpress->setChecked(express);
    // The canceled state is also handed to the base through setShownCanceled.
    setShownCanceled(canceled);
}

void SalesDocumentScreen::setPaidCaption(double saldo)
{
    // A positive balance offers payment. A balance of zero or less, for example 0, shows "&Un
    // Paid".
    if (m_bttnBayar)
        m_bttnBayar->setText(saldo > 0 ? QStringLiteral("Pa&id") : QStringLiteral("&Un Paid"));
}

// ---- Header look-ups

void SalesDocumentScreen::CariCustomer()
{
    // Typing in the customer box while browsing looks nothing up.
    if (!keying())
        return;
    const QString t = m_cus->currentText().trimmed();
    if (t.isEmpty())
        return; // nothing typed: nothing looked up
    // The discount and the boxes are reset before the look-up, so neither a read failure nor an
    // empty result leaves the previous customer's data behind.
    m_diskonMember = 0;
    for (QLineEdit *e : {m_nama, m_alamat1, m_alamat2, m_alamat3})
        e->clear();
    std::optional<CustomerRow> c;
    QStringList several;
    try {
        // When no customer matches exactly, findCustomer fills several with the codes that match
        // only in case.
        c = lookups().findCustomer(t, &several);
    } catch (const DbError &) {
        return; // a look-up that cannot read leaves the boxes for the user to fill
    }
    if (!c) {
        m_box->openOn(several); // codes matching only in case: the user picks one
        return;
    }
    m_alamat1->setText(c->alamat1);
    m_alamat2->setText(c->alamat2);
    // The third address box receives the customer's phone number, not alamat3.
    m_alamat3->setText(c->telp);
    m_cus->setEditText(c->kode);
    m_nama->setText(c->nama);
    if (c->langganan)
        m_diskonMember = AppState::instance().DiskonLangganan;
}

void SalesDocumentScreen::openOnSameCode()
{
    const QString typed = m_cus->currentText().trimmed();
    QStringList codes;
    try {
        codes = lookups().customersSameCode(typed);
    } catch (const DbError &) {
        return;
    }
    // The comparison is case-sensitive. For example, typed "abc" with codes ["ABC"] opens the
    // list, while codes ["abc", "ABC"] do not.
    if (!codes.contains(typed))
        m_box->openOn(codes);
}

void SalesDocumentScreen::pickCustomer(int row)
{
    const QString code = m_box->codeAt(row);
    // While browsing, a pick only shows the code. The header is not filled and the discount is not
    // touched.
    if (!keying()) {
        m_cus->setEditText(code);
        return;
    }
    // The chosen code is put in the box before the look-up, so it stays shown even if the read
    // fails.
    m_cus->setEditText(code);
    m_diskonMember = 0;
    for (QLineEdit *e : {m_nama, m_alamat1, m_alamat2, m_alamat3})
        e->clear();
    std::optional<CustomerRow> c;
    try {
        c = lookups().customer(code);
    } catch (const DbError &) {
        return;
    }
    if (!c)
        return;
    m_alamat1->setText(c->alamat1);
    m_alamat2->setText(c->alamat2);
    m_alamat3->setText(c->telp);
    m_nama->setText(c->nama);
    if (c->langganan)
        m_diskonMember = AppState::instance().DiskonLangganan;
}

void SalesDocumentScreen::CekDiskon(const QString &kode)
{
    m_diskonMember = 0;
    for (QLineEdit *e : {m_nama, m_alamat1, m_alamat2, m_alamat3})
        e->clear();
    // Unlike the other look-ups, this one does not catch DbError, so the error reaches the caller.
    // takeCustomer runs it inside guarded.
    const std::optional<CustomerRow> c = lookups().customer(kode);
    if (!c)
        return;
    m_alamat1->setText(c->alamat1);
    m_alamat2->setText(c->alamat2);
    m_alamat3->setText(c->alamat3);
    m_nama->setText(c->nama);
    if (c->langganan)
        m_diskonMember = AppState::instance().DiskonLangganan;
}

void SalesDocumentScreen::bttnCusClick()
{
    // Opens menu F05, the customer window, with this window as its look-up target, so a registered
    // customer comes back through takeCustomer.
    CustomerLookUpTarget::open(this, [] { return ScreenRegistry::openMenu(QStringLiteral("F05")); });
}

void SalesDocumentScreen::takeCustomer(const LookedUpCustomer &customer)
{
    // The new customer is appended to the box's list so it can be picked later. CekDiskon then
    // reloads the customer from the books and sets the member discount.
    m_box->append({customer.phone, customer.name, customer.code, customer.address()});
    m_nama->setText(customer.name);
    m_alamat1->setText(customer.alamat1);
    m_alamat2->setText(customer.alamat2);
    m_alamat3->setText(customer.phone);
    guarded([this, &customer] { CekDiskon(customer.code); });
    // Focus moves to the line grid, ready for the first line.
    OrderGrid()->setFocus();
}

void SalesDocumentScreen::pickStaff(int row)
{
    // A negative row carries no staff member and is ignored.
    if (row < 0)
        return;
    const QString text = m_pic->itemText(row);
    // The chosen item is shown as plain edit text with no current index, the same form that
    // setStaff and BlankForm use.
    m_pic->setCurrentIndex(-1);
    m_pic->setEditText(text);
    // Focus jumps to the tax box only when that box can take input.
    if (TxtPPN()->isEnabled() && !TxtPPN()->isHidden())
        TxtPPN()->setFocus();
}

// ---- Lines

bool SalesDocumentScreen::expressTicked() const
{
    return m_chkExpress->isChecked();
}

} // namespace lumerak
