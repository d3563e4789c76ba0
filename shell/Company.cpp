/*
 * Backs the company-details child screen. The constructor builds a white button band and a grid of
 * nine limited text boxes. The first showEvent calls Load, which fills the boxes from the
 * CompanyStore row keyed by the current report-header company name. Save goes the other way: it
 * reads the boxes through typed(), writes them through the same store and, only when the store
 * reports success, copies the derived header lines into AppState for later reports.
 */
#include "shell/Company.h"
#include "core/ButtonPicture.h"
#include "core/AppPaths.h"
#include "core/AppState.h"
#include "core/ChildForms.h"
#include "core/Db.h"
#include "core/Prompter.h"
#include "core/ScreenRegistry.h"
#include "shell/WaitCursor.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include "core/TextLimit.h"
#include <QToolButton>
#include <QVBoxLayout>

namespace lumerak {

// Registers the screen factory under the menu name "mnuUtilCompany"; each call builds a fresh
// Company from the given ScreenContext.
LUMERAK_REGISTER_SCREEN("mnuUtilCompany", [](const ScreenContext &c) -> QWidget * { return new Company(c); })

namespace {
// A flat tool button with a 32×32 picture above its caption; an '&' in the caption marks the Alt
// shortcut letter.
QToolButton *imageButton(QWidget *parent, const QString &name, const QString &caption, const QString &tip,
                         const QString &icon)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(caption);
    b->setToolTip(tip);
    b->setIcon(buttonPicture(icon));
    b->setIconSize(QSize(32, 32));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setAutoRaise(true);
    b->setStyleSheet(QStringLiteral("color: black; font: bold 8pt 'Tahoma';"));
    return b;
}
} // namespace

Company::Company(const ScreenContext &context, QWidget *parent)
    : ChildScreen(context, parent)
    , m_store(*context.db)
{
    setObjectName(QStringLiteral("Company"));
    setWindowTitle(AppState::instance().NamaAplikasi);
    // The style sheet's background is painted only when the widget asks for it.
    setAttribute(Qt::WA_StyledBackground, true);
    setAutoFillBackground(true);
    // Qt style sheets write the namespace separator "::" as "--", so the selector
    // "lumerak--Company" matches only this class and not its child widgets.
    setStyleSheet(QStringLiteral("lumerak--Company { background: #404040; }"
                                 "QLabel { color: #FFFF00; font: bold 9.75pt 'Tahoma'; }"
                                 "QLineEdit { color: black; font: 9.75pt 'Tahoma'; }"));
    // The Window palette colour is set to the same grey because auto-fill paints with the palette,
    // not with the style sheet.
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0x40, 0x40, 0x40));
    setPalette(pal);

    auto *layout = new QVBoxLayout(this);
    // The white band behind the two buttons.
    auto *band = new QWidget(this);
    band->setObjectName(QStringLiteral("Shape1"));
    band->setAutoFillBackground(true);
    QPalette white = band->palette();
    white.setColor(QPalette::Window, Qt::white);
    band->setPalette(white);
    auto *buttons = new QHBoxLayout(band);
    m_save = imageButton(band, QStringLiteral("Command1"), QStringLiteral("&Save"), QStringLiteral("Save"),
                         QStringLiteral("ok.bmp"));
    m_exit = imageButton(band, QStringLiteral("Command2"), QStringLiteral("E&xit"), QStringLiteral("Exit"),
                         QStringLiteral("close.bmp"));
    buttons->addWidget(m_save);
    buttons->addWidget(m_exit);
    buttons->addStretch(1);
    layout->addWidget(band);

    auto *grid = new QGridLayout;
    layout->addLayout(grid);
    // 32767 is QLineEdit's own default maximum length, so a box without an explicit limit is first
    // fitted to that.
    auto line = [this](const QString &name, int maxLength = 32767) {
        auto *e = new QLineEdit(this);
        e->setObjectName(name);
        TextLimit::fit(e, maxLength);
        return e;
    };
    auto label = [this](const QString &name, const QString &caption) {
        auto *l = new QLabel(caption, this);
        l->setObjectName(name);
        return l;
    };
    m_nama = line(QStringLiteral("txtNama"));
    m_ket = line(QStringLiteral("TxtKet"));
    m_alamat1 = line(QStringLiteral("TxtAlamat1"));
    m_alamat2 = line(QStringLiteral("TxtAlamat2"));
    m_kota = line(QStringLiteral("txtKota"));
    m_telp = line(QStringLiteral("txtTelp"));
    m_fax = line(QStringLiteral("txtFax"));
    // The ZIP box starts at 5 characters; fitToColumn below passes the same 5 for the Zip column.
    m_zip = line(QStringLiteral("txtZIP"), 5);
    m_email = line(QStringLiteral("txtEmail"));
    grid->addWidget(label(QStringLiteral("LblCompany"), QStringLiteral("Company Name")), 0, 0);
    grid->addWidget(m_nama, 0, 1, 1, 3);
    grid->addWidget(label(QStringLiteral("lblSlogan"), QStringLiteral("Slogan")), 1, 0);
    grid->addWidget(m_ket, 1, 1, 1, 3);
    grid->addWidget(label(QStringLiteral("LblAddress"), QStringLiteral("Street Address")), 2, 0);
    grid->addWidget(m_alamat1, 2, 1, 1, 3);
    grid->addWidget(m_alamat2, 3, 1, 1, 3);
    grid->addWidget(label(QStringLiteral("lblKota"), QStringLiteral("City")), 4, 0);
    grid->addWidget(m_kota, 4, 1, 1, 3);
    grid->addWidget(label(QStringLiteral("lblPhone"), QStringLiteral("Phone")), 5, 0);
    grid->addWidget(m_telp, 5, 1);
    grid->addWidget(label(QStringLiteral("lblZip"), QStringLiteral("Fax")), 5, 2);
    grid->addWidget(m_fax, 5, 3);
    grid->addWidget(label(QStringLiteral("Label2"), QStringLiteral("ZIP Code")), 6, 0);
    grid->addWidget(m_zip, 6, 1);
    grid->addWidget(label(QStringLiteral("lblEmail"), QStringLiteral("Email")), 6, 2);
    grid->addWidget(m_email, 6, 3);
    // No box takes more than its column holds.
    if (hasDb()) {
        const QString t = QStringLiteral("Company");
        // Each box is then fitted to its column in the "Company" table; this runs only when a
        // database is attached, so without one the fixed limits above stay.
        TextLimit::fitToColumn(m_nama, db(), t, QStringLiteral("NamaPerusahaan"));
        TextLimit::fitToColumn(m_ket, db(), t, QStringLiteral("Slogan"));
        TextLimit::fitToColumn(m_alamat1, db(), t, QStringLiteral("Alamat_1"));
        TextLimit::fitToColumn(m_alamat2, db(), t, QStringLiteral("Alamat_2"));
        TextLimit::fitToColumn(m_kota, db(), t, QStringLiteral("Kota"));
        TextLimit::fitToColumn(m_telp, db(), t, QStringLiteral("Phone"));
        TextLimit::fitToColumn(m_fax, db(), t, QStringLiteral("Fax"));
        TextLimit::fitToColumn(m_zip, db(), t, QStringLiteral("Zip"), 5);
        TextLimit::fitToColumn(m_email, db(), t, QStringLiteral("Email"));
    }
    grid->setColumnMinimumWidth(1, 200);
    grid->setColumnMinimumWidth(3, 230);
    layout->addStretch(1);

    // The bool that Save returns is dropped here; the button only triggers it, and any message
    // comes from Save itself.
    connect(m_save, &QToolButton::clicked, this, [this] { Save(); });
    connect(m_exit, &QToolButton::clicked, this, [this] { CloseChildForm(this); });
}

void Company::showEvent(QShowEvent *e)
{
    // The base class handles the event first; m_loaded makes the load happen on the first show
    // only, not on every re-show.
    ChildScreen::showEvent(e);
    if (!m_loaded)
        Load();
}

void Company::Load()
{
    // The flag is set before the read, so a load that fails is not retried when the window is
    // shown again.
    m_loaded = true;
    // The boxes are emptied first, so a failed read leaves them blank rather than holding earlier
    // text.
    for (QLineEdit *e : {m_nama, m_ket, m_alamat1, m_alamat2, m_kota, m_telp, m_fax, m_zip, m_email})
        e->clear();
    CompanyRecord c;
    try {
        // The row is looked up by the company name currently held as the report header in
        // AppState.
        c = m_store.load(AppState::instance().HeaderNamaPerusahaan);
    } catch (const DbError &) {
        return; // without the books the window opens with empty boxes
    }
    m_nama->setText(c.namaPerusahaan);
    m_ket->setText(c.slogan);
    m_alamat1->setText(c.alamat1);
    m_alamat2->setText(c.alamat2);
    m_kota->setText(c.kota);
    m_telp->setText(c.phone);
    m_fax->setText(c.fax);
    m_zip->setText(c.zip);
    m_email->setText(c.email);
}

CompanyRecord Company::typed() const
{
    CompanyRecord c;
    c.namaPerusahaan = m_nama->text();
    c.slogan = m_ket->text();
    c.alamat1 = m_alamat1->text();
    c.alamat2 = m_alamat2->text();
    c.kota = m_kota->text();
    c.phone = m_telp->text();
    c.fax = m_fax->text();
    c.zip = m_zip->text();
    c.email = m_email->text();
    return c;
}

bool Company::Save()
{
    const CompanyRecord c = typed();
    bool saved = false;
    try {
        // The wait cursor lives only inside the try block, so it is gone before the error box
        // appears.
        WaitCursor busy;
        saved = m_store.save(c);
    } catch (const DbError &e) {
        Prompter::get().tell(e.text(), QStringLiteral("Error"), Prompter::Critical);
        return false;
    }
    if (!saved)
        return false; // the header lines keep what they held
    // The header lines come from the record just typed, not from a fresh read. Only eight AppState
    // fields are set; the e-mail has no header field here.
    const HeaderLines h = CompanyStore::headerLines(c);
    AppState &st = AppState::instance();
    st.HeaderNamaPerusahaan = h.namaPerusahaan;
    st.HeaderSlogan = h.slogan;
    st.HeaderAlamat1 = h.alamat1;
    st.HeaderAlamat2 = h.alamat2;
    st.HeaderKota = h.kota;
    st.HeaderPhone = h.phone;
    st.HeaderFax = h.fax;
    st.HeaderZip = h.zip;
    Prompter::get().tell(QStringLiteral("Your business information has been successfully records"),
                         QStringLiteral("Business Information Setup"), Prompter::Warning);
    return true;
}

} // namespace lumerak
