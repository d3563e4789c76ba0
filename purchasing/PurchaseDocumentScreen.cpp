#include "purchasing/PurchaseDocumentScreen.h"
#include "core/TextLimit.h"
#include "core/AppState.h"
#include "core/Db.h"
#include "documents/PartnerBox.h"

#include <QComboBox>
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
PartnerBox::Row boxRow(const SupplierRow &s)
{
    return {s.telp, s.nama, s.kode, s.address()};
}
} // namespace

PurchaseDocumentScreen::PurchaseDocumentScreen(const ScreenContext &context, const TradeDocumentSettings &settings,
                                               QWidget *parent)
    : TradeDocumentScreen(context, settings, parent)
{
    m_typeTax = AppState::instance().TipePPNBeli;
    buildVendorBlock();
}

PurchaseDocumentScreen::~PurchaseDocumentScreen() = default;

void PurchaseDocumentScreen::buildVendorBlock()
{
    QWidget *h = headerArea();
    m_sup = PartnerBox::make(h, QStringLiteral("txtKodeSup"));
    m_box = new PartnerBox(m_sup, this);
    m_box->keying = [this] { return keying(); };
    m_box->onLookUp = [this] { guarded([this] { CariSupplier(); }); };
    m_box->onReload = [this] { guarded([this] { LoadSupplier(); }); };
    m_box->onPicked = [this](int row) { guarded([this, row] { pickSupplier(row); }); };
    m_bttnCus = new QToolButton(h);
    m_bttnCus->setObjectName(QStringLiteral("bttnCus"));
    m_bttnCus->setText(QStringLiteral("..."));
    connect(m_bttnCus, &QToolButton::clicked, this, [this] { guarded([this] { bttnCusClick(); }); });
    m_nama = lineEdit(h, "txtNamaSup");
    m_alamat1 = lineEdit(h, "TxtAlamat1");
    m_alamat2 = lineEdit(h, "TxtAlamat2");
    m_alamat3 = lineEdit(h, "TxtAlamat3");
    Db &d = db();
    const QString vendor = QStringLiteral("Supplier");
    TextLimit::fitToColumn(m_sup->lineEdit(), d, vendor, QStringLiteral("KodeSup"));
    TextLimit::fitToColumn(m_nama, d, vendor, QStringLiteral("NamaSup"));
    TextLimit::fitToColumn(m_alamat1, d, vendor, QStringLiteral("Alamat_1"));
    TextLimit::fitToColumn(m_alamat2, d, vendor, QStringLiteral("Alamat_2"));
    TextLimit::fitToColumn(m_alamat3, d, vendor, QStringLiteral("Alamat_3"));
}

PurchaseLookups &PurchaseDocumentScreen::purchaseLookups()
{
    if (!m_lookups)
        m_lookups = std::make_unique<PurchaseLookups>(db());
    return *m_lookups;
}

void PurchaseDocumentScreen::LoadSupplier()
{
    QList<PartnerBox::Row> rows;
    for (const SupplierRow &s : purchaseLookups().suppliers())
        rows.append(boxRow(s));
    m_box->fill(rows);
}

void PurchaseDocumentScreen::LoadLists()
{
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
    es.unitMessage = QStringLiteral("Please enter unit purchased...");
    es.numericChecks = true;
    es.askDouble = true;
    return es;
}

void PurchaseDocumentScreen::setTaxMode(int typeTax)
{
    m_typeTax = typeTax;
    LineEditorSettings es = editor()->settings();
    es.rules.tipePPNJual = typeTax;
    editor()->setSettings(es);
}

void PurchaseDocumentScreen::BlankForm()
{
    setTaxMode(AppState::instance().TipePPNBeli);
    TradeDocumentScreen::BlankForm();
    m_sup->setCurrentIndex(-1);
    m_sup->setEditText(QString());
    for (QLineEdit *e : {m_nama, m_alamat1, m_alamat2, m_alamat3})
        e->clear();
}

void PurchaseDocumentScreen::showSupplier(const QString &kode, const QString &nama, const QString &alamat1,
                                          const QString &alamat2, const QString &alamat3)
{
    m_sup->setCurrentIndex(-1);
    m_sup->setEditText(kode);
    m_nama->setText(nama);
    m_alamat1->setText(alamat1);
    m_alamat2->setText(alamat2);
    m_alamat3->setText(alamat3);
}

void PurchaseDocumentScreen::CariSupplier()
{
    if (!keying())
        return;
    const QString typed = m_sup->currentText();
    if (typed.trimmed().isEmpty())
        return; // nothing typed: nothing looked up
    for (QLineEdit *e : {m_nama, m_alamat1, m_alamat2, m_alamat3})
        e->clear();
    std::optional<SupplierRow> s;
    try {
        s = purchaseLookups().findSupplier(typed);
    } catch (const DbError &) {
        return; // a look-up that cannot read leaves the boxes for the user to fill
    }
    if (!s)
        return;
    // The third line shows the vendor's phone.
    showSupplier(s->kode, s->nama, s->alamat1, s->alamat2, s->telp);
}

void PurchaseDocumentScreen::pickSupplier(int row)
{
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
    SupplierLookUpTarget::open(this);
}

void PurchaseDocumentScreen::takeSupplier(const LookedUpSupplier &supplier)
{
    m_box->append({supplier.phone, supplier.name, supplier.code, supplier.address()});
    showSupplier(supplier.code, supplier.name, supplier.alamat1, supplier.alamat2, supplier.phone);
    OrderGrid()->setFocus();
}

} // namespace lumerak
