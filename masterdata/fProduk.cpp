/*
 * Product master screen. buildFields and buildPhotos lay out the field grid, the ledger account
 * frame and three stacked photo slots, and wire the number, category, account and photo handlers.
 * The item type option and the Service box choose which field groups and account lists show, and
 * reset the figures they hide. CetakData fills the form from ProdukStore, and typed() reads it
 * back, where number() gives the exact stored value of a box the user did not type in. RekamData
 * and RekamData2 hand the product and its photos to the store and report through tellSaveResult; a
 * picture from a file or the camera waits in m_pending until OK or Save moves it into m_photos.
 */
#include "masterdata/fProduk.h"
#include "core/AppState.h"
#include "core/Formats.h"
#include "core/Helpers.h"
#include "core/KeyedEntry.h"
#include "core/NumberBoxCheck.h"
#include "core/PickBox.h"
#include "core/Prompter.h"
#include "core/ScreenRegistry.h"
#include "core/TextLimit.h"
#include "ledger/Akuntansi.h"
#include "ledger/LedgerPrint.h"
#include "masterdata/LedgerAccount.h"
#include "masterdata/frmCamera.h"
#include "report/CetakLaporan.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSqlQuery>
#include <QToolButton>
#include <QVBoxLayout>

namespace lumerak {

// The registry key "F03" creates this screen with the caller's context.
LUMERAK_REGISTER_SCREEN("F03", [](const ScreenContext &c) -> QWidget * { return new fProduk(c); })

namespace {
// Shown both when deleteRefused finds the product in use and when HapusData's removal reports
// InUse.
const char *const kCannotDelete = "This record can not be deleted";
// Character cap for the specification and remarks boxes, kept by limitPlainText.
constexpr int kLongTextLimit = 255;

// Rows of the field grid.
enum Row {
    RowKode, RowNama, RowSpesifikasi, RowJenis, RowType, RowUnit, RowUnitJual, RowHargaJual, RowSatuanBeli,
    RowHargaBeli, RowBalances, RowHpp, RowSuplier, RowKodeRef, RowKet
};

// The caption of an item type, by language: any value outside 1..5 is merchandise.
QString typeCaptionOf(int tipe, bool id)
{
    // Both arrays are in the order of the option ids 1..5, not of the options' places on the
    // screen.
    static const char *const en[] = {"Merchandises", "Raw Materials", "Fixed Assets", "In Progress Goods",
                                     "Finished Goods"};
    static const char *const ind[] = {"Barang Dagangan", "Bahan Baku", "Aset Tetap", "Persediaan Dlm Proses",
                                      "Persedian Barang Jadi"};
    // Example: tipe 3 gives index 2, "Fixed Assets" or "Aset Tetap"; tipe 0 or 7 gives index 0,
    // merchandise.
    const int i = tipe >= 1 && tipe <= 5 ? tipe - 1 : 0;
    return QString::fromUtf8(id ? ind[i] : en[i]);
}

void limitPlainText(QPlainTextEdit *box, int limit)
{
    // setPlainText raises textChanged again, and that second call runs this check on the cut text.
    QObject::connect(box, &QPlainTextEdit::textChanged, box, [box, limit] {
        const QString text = box->toPlainText();
        if (text.size() > limit) {
            box->setPlainText(TextLimit::cut(text, limit));
            // setPlainText puts the cursor at the start; this puts it back at the end for further
            // typing.
            box->moveCursor(QTextCursor::End);
        }
    });
}
} // namespace

// Settings are set before the fields are built; the file chooser is kept in m_chooser so cmdImg
// reaches the dialog only through that member.
fProduk::fProduk(const ScreenContext &context, QWidget *parent)
    : MasterScreen(context, parent)
    , m_store(*context.db)
{
    setObjectName(QStringLiteral("fProduk"));
    MasterSettings s;
    // Listing and Find both use the search frame; a record is taken from the grid by double-click;
    // the code column is 30 wide.
    s.list = MasterSettings::List::SearchFrame;
    s.find = MasterSettings::Find::SearchFrame;
    s.gridPick = MasterSettings::GridPick::DoubleClick;
    s.codeWidth = 30;
    // Without the ledger, leaving the remarks asks to save and starts the next product.
    // Only a user who may both add and change products is asked.
    s.confirmOn = !AppState::instance().ledgerInUse() && context.rights.add && context.rights.edit
                      ? MasterSettings::ConfirmOnLeave
                      : MasterSettings::ConfirmNever;
    // After a confirmed add, New starts the next product. Otherwise an added product stays shown.
    s.confirmButtons = Prompter::YesNo;
    s.afterConfirmedAdd = MasterSettings::AfterConfirmedAdd::New;
    s.afterAdd = MasterSettings::AfterAdd::ShowRecord;
    s.loadFailureText = QStringLiteral("Error...");
    setSettings(s);
    m_chooser = [](QWidget *owner) {
        // The path is trimmed, so a cancelled dialog gives an empty string, which fileChosen
        // ignores.
        return QFileDialog::getOpenFileName(owner, QStringLiteral("Open Picture"), QString(),
                                            QStringLiteral("Bitmap (*.bmp);;Jpg (*.jpg);;Icons (*.ico);;"
                                                           "Windows Metafiles (*.wmf);;Jpeg (*.jpeg);;Gif (*.gif);;"
                                                           "All Files (*.*)"))
            .trimmed();
    };
    // buildFields has to run first: it adds the "picturesColumn" layout that buildPhotos finds by
    // name.
    buildFields();
    buildPhotos();
    // A photo chosen or taken is keyed as a typed box is.
    if (KeyedEntry *keyed = KeyedEntry::of(this))
        keyed->addOwnState([this] { return photoState(); });
}

fProduk::~fProduk()
{
    // The camera window is made without a parent and is not deleted with the screen, so it is
    // closed here. With WA_DeleteOnClose set in cmdImg, closing it also frees it.
    if (m_camera)
        m_camera->close();
    // A window deleted while shown loses its focus after this part of it is
    // gone: no leave handler (code or category look-up) may run then.
    for (QWidget *w : findChildren<QWidget *>())
        w->blockSignals(true);
}

// Left column: the field grid, then the account frame. Right column: the pictures. They share the
// width 3:2.
void fProduk::buildFields()
{
    auto *outer = new QHBoxLayout(dataArea());
    outer->setContentsMargins(0, 0, 0, 0);
    auto *left = new QVBoxLayout;
    outer->addLayout(left, 3);
    m_grid = new QGridLayout;
    left->addLayout(m_grid);
    auto label = [this](const char *name) {
        auto *l = new QLabel(dataArea());
        l->setObjectName(QLatin1String(name));
        return l;
    };
    auto line = [this](const char *name) {
        auto *e = new QLineEdit(dataArea());
        e->setObjectName(QLatin1String(name));
        return e;
    };
    // An entry in m_numbers marks the box as a number field; the loop further down wires every
    // such entry.
    auto number = [&](const char *name, int limit) {
        QLineEdit *e = line(name);
        TextLimit::fit(e, limit);
        e->setAlignment(Qt::AlignRight);
        m_numbers.insert(e, {});
        return e;
    };
    // The lists keep what is typed (a unit symbol, a vendor or category code):
    // nothing is completed from their rows (PickBox).
    auto combo = [this](const char *name) {
        auto *c = new QComboBox(dataArea());
        c->setObjectName(QLatin1String(name));
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        PickBox::typedStays(c);
        return c;
    };
    m_lblKode = label("LblKode");
    m_lblNama = label("LblNama");
    m_lblSpesifikasi = label("lblSpesifikasi");
    m_lblJenis = label("LblJenis");
    m_lblType = label("lblType");
    m_lblUnit = label("LblUnit");
    m_lblQtyPerUnit = label("LblQtyPerUnit");
    m_lblUnitJual = label("LblUnitJual");
    m_lblQtyPerUnitJual = label("LblQtyPerUnitJual");
    m_lblHargaJual = label("LblHargaJual");
    m_lblMinimumOrder = label("LblMinimumOrder");
    m_lblSatuanBeli = label("lblSatuanBeli");
    m_lblPecahanBeli = label("lblPecahanBeli");
    m_lblHargaBeli = label("lblHargaBeli");
    m_lblQtyAwal = label("LblQtyAwal");
    m_lblOnHand = label("lblOnHand");
    m_lblHpp = label("LblHppAwal");
    m_lblSuplier = label("lblSuplier");
    m_lblKodeSuplier = label("lblKodeSuplier");
    m_lblKet = label("lblKet");

    m_kode = line("txtKode");
    // The code, name, category and reference boxes take their length limits from the Produk
    // table's columns.
    TextLimit::fitToColumn(m_kode, db(), QStringLiteral("Produk"), QStringLiteral("KodeBrg"), 30);
    m_service = new QCheckBox(dataArea());
    m_service->setObjectName(QStringLiteral("Check1"));
    m_nama = line("txtNama");
    TextLimit::fitToColumn(m_nama, db(), QStringLiteral("Produk"), QStringLiteral("NamaBrg"));
    m_spesifikasi = new QPlainTextEdit(dataArea());
    m_spesifikasi->setObjectName(QStringLiteral("txtSpesifikasi"));
    // The fixed heights keep the two plain-text boxes to a few lines inside the grid.
    m_spesifikasi->setMaximumHeight(44);
    m_spesifikasi->setTabChangesFocus(true);
    limitPlainText(m_spesifikasi, kLongTextLimit);
    m_jenis = line("TxtJenis");
    TextLimit::fitToColumn(m_jenis, db(), QStringLiteral("Produk"), QStringLiteral("JenisBrg"), 6);
    m_jenis->setMaximumWidth(90);
    // m_combo1 is the category list beside the typed category code m_jenis; categoryLookUp and
    // comboCategoryLeft keep the two in step.
    m_combo1 = combo("Combo1");
    m_satuan = combo("txtSatuan");
    m_pecahan = number("txtPecahan", 20);
    m_satuanJual = combo("TxtSatuanJual");
    m_pecahanJual = number("TxtPecahanJual", 20);
    m_hargaJual = number("TxtHargaJual", 20);
    m_minimumOrder = number("txtMinimumOrder", 20);
    m_satuanBeli = combo("TxtSatuanBeli");
    m_pecahanBeli = number("TxtPecahanBeli", 20);
    m_hargaBeli = number("txtHargaBeli", 30);
    m_qAwal = number("TxtQAwal", 21);
    m_onHand = number("TxtOnHand", 21);
    m_hppRata = number("TxtHPPRata", 21);
    m_kodeSup = combo("TxtKodeSup");
    PickBox::takesTypedCodes(m_kodeSup); // a typed code takes its vendor's entry
    const QString product = QStringLiteral("Produk");
    TextLimit::fitToColumn(m_satuan->lineEdit(), db(), product, QStringLiteral("Satuan"));
    TextLimit::fitToColumn(m_satuanJual->lineEdit(), db(), product, QStringLiteral("SatuanJual"));
    TextLimit::fitToColumn(m_satuanBeli->lineEdit(), db(), product, QStringLiteral("SatuanBeli"));
    // The vendor and category lists limit typed text by their pick tables' code and name columns.
    TextLimit::fitToPick(m_kodeSup->lineEdit(), db(), QStringLiteral("Supplier"), QStringLiteral("KodeSup"),
                         QStringLiteral("NamaSup"));
    TextLimit::fitToPick(m_combo1->lineEdit(), db(), QStringLiteral("JenisProduk"), QStringLiteral("KodeJenisProduk"),
                         QStringLiteral("JenisProduk"));
    m_kodeRef = line("txtKodeRef");
    TextLimit::fitToColumn(m_kodeRef, db(), QStringLiteral("Produk"), QStringLiteral("KodeRef"), 20);
    m_ket = new QPlainTextEdit(dataArea());
    m_ket->setObjectName(QStringLiteral("txtKet"));
    m_ket->setMaximumHeight(52);
    m_ket->setTabChangesFocus(true);
    limitPlainText(m_ket, kLongTextLimit);

    // The item types: Merchandise, Raw Materials, Finished Goods; below them Fixed Assets, In Progress Goods.
    auto *types = new QWidget(dataArea());
    auto *typeGrid = new QGridLayout(types);
    typeGrid->setContentsMargins(0, 0, 0, 0);
    m_optionGroup = new QButtonGroup(this);
    // Each option's id is its stored tipe: the option at index i has id i + 1, the mapping tipe()
    // and setTipe use.
    for (int i = 0; i < 5; ++i) {
        m_options[i] = new QRadioButton(types);
        m_options[i]->setObjectName(QStringLiteral("Option%1").arg(i + 1));
        m_optionGroup->addButton(m_options[i], i + 1);
    }
    typeGrid->addWidget(m_options[0], 0, 0);
    typeGrid->addWidget(m_options[1], 0, 1);
    typeGrid->addWidget(m_options[4], 0, 2);
    typeGrid->addWidget(m_options[2], 1, 0);
    typeGrid->addWidget(m_options[3], 1, 1);

    // put sets the label in column 0 and the box from column 1, spanning span columns; right uses
    // columns 2 and 3 of the same row.
    auto put = [this](int row, QLabel *l, QWidget *w, int span = 1) {
        m_grid->addWidget(l, row, 0);
        m_grid->addWidget(w, row, 1, 1, span);
    };
    auto right = [this](int row, QLabel *l, QWidget *w) {
        m_grid->addWidget(l, row, 2);
        m_grid->addWidget(w, row, 3);
    };
    put(RowKode, m_lblKode, m_kode);
    // The Service box takes column 3 of the code row.
    m_grid->addWidget(m_service, RowKode, 3);
    put(RowNama, m_lblNama, m_nama, 3);
    put(RowSpesifikasi, m_lblSpesifikasi, m_spesifikasi, 3);
    {
        auto *jenisRow = new QHBoxLayout;
        jenisRow->addWidget(m_jenis);
        jenisRow->addWidget(m_combo1, 1);
        m_grid->addWidget(m_lblJenis, RowJenis, 0);
        m_grid->addLayout(jenisRow, RowJenis, 1, 1, 3);
    }
    put(RowType, m_lblType, types, 3);
    put(RowUnit, m_lblUnit, m_satuan);
    right(RowUnit, m_lblQtyPerUnit, m_pecahan);
    put(RowUnitJual, m_lblUnitJual, m_satuanJual);
    right(RowUnitJual, m_lblQtyPerUnitJual, m_pecahanJual);
    put(RowHargaJual, m_lblHargaJual, m_hargaJual);
    right(RowHargaJual, m_lblMinimumOrder, m_minimumOrder);
    put(RowSatuanBeli, m_lblSatuanBeli, m_satuanBeli);
    right(RowSatuanBeli, m_lblPecahanBeli, m_pecahanBeli);
    put(RowHargaBeli, m_lblHargaBeli, m_hargaBeli);
    put(RowBalances, m_lblQtyAwal, m_qAwal);
    right(RowBalances, m_lblOnHand, m_onHand);
    put(RowHpp, m_lblHpp, m_hppRata);
    put(RowSuplier, m_lblSuplier, m_kodeSup, 3);
    put(RowKodeRef, m_lblKodeSuplier, m_kodeRef, 3);
    put(RowKet, m_lblKet, m_ket, 3);
    // Columns 1 and 3, the boxes, take any extra width; the label columns keep their size.
    m_grid->setColumnStretch(1, 1);
    m_grid->setColumnStretch(3, 1);
    // The stock unit's factor is always 1: never shown.
    m_lblQtyPerUnit->hide();
    m_pecahan->hide();
    m_lblQtyPerUnit->setEnabled(false);

    // The account frame: five lists, shown while the general ledger is in use.
    m_frmAcc = new QGroupBox(dataArea());
    m_frmAcc->setObjectName(QStringLiteral("frmAcc"));
    auto *accGrid = new QGridLayout(m_frmAcc);
    // The three arrays are parallel, one entry per account list 0..4. The design captions last
    // only until captionAccounts applies a type's captions.
    static const char *const accNames[] = {"TxtKodeAcc1", "txtKodeAcc2", "txtKodeAcc3", "TxtKodeAcc4", "TxtKodeAcc5"};
    static const char *const lblNames[] = {"lblAcc1", "lblacc2", "lblAcc3", "lblAcc4", "lblAcc5"};
    static const char *const design[] = {"Inventory Account", "Income Account", "Cost Product Account",
                                         "Sales Return Account", "Purchases Return Acccount"};
    for (int i = 0; i < 5; ++i) {
        m_lblAcc[i] = new QLabel(QLatin1String(design[i]), m_frmAcc);
        m_lblAcc[i]->setObjectName(QLatin1String(lblNames[i]));
        m_acc[i] = new QComboBox(m_frmAcc);
        m_acc[i]->setObjectName(QLatin1String(accNames[i]));
        m_acc[i]->setEditable(true);
        m_acc[i]->setInsertPolicy(QComboBox::NoInsert);
        PickBox::typedStays(m_acc[i]);
        TextLimit::fitToPick(m_acc[i]->lineEdit(), db(), QStringLiteral("AccountTab"), QStringLiteral("KodeAcc"),
                             QStringLiteral("NamaAcc"));
        accGrid->addWidget(m_lblAcc[i], i, 0);
        accGrid->addWidget(m_acc[i], i, 1);
        // Leaving an account list's text rewrites a typed code into its display form
        // (accountLookUp).
        if (QLineEdit *e = m_acc[i]->lineEdit())
            connect(e, &QLineEdit::editingFinished, this, [this, i] { guarded([this, i] { accountLookUp(i); }); });
    }
    accGrid->setColumnStretch(1, 1);
    left->addWidget(m_frmAcc);
    left->addStretch(1); // spare height below the fields, never between their rows
    // The frame follows ledgerInUse at build time; BlankForm applies the same rule again each time
    // the form is blanked.
    m_frmAcc->setVisible(AppState::instance().ledgerInUse());
    outer->addSpacing(8);
    auto *pictures = new QVBoxLayout;
    outer->addLayout(pictures, 2);
    pictures->setObjectName(QStringLiteral("picturesColumn"));

    // Label-and-box groups that the type and service handlers show or hide together. The minimum
    // order is its own group so it can stay while the sales group hides.
    m_sales = {m_lblUnitJual, m_satuanJual, m_lblQtyPerUnitJual, m_pecahanJual, m_lblHargaJual, m_hargaJual};
    m_minimum = {m_lblMinimumOrder, m_minimumOrder};
    m_purchase = {m_lblSatuanBeli, m_satuanBeli, m_lblPecahanBeli, m_pecahanBeli, m_lblHargaBeli, m_hargaBeli};
    m_cost = {m_lblHpp, m_hppRata};
    m_vendor = {m_lblSuplier, m_kodeSup, m_lblKodeSuplier, m_kodeRef};
    m_balances = {m_lblQtyAwal, m_qAwal, m_lblOnHand, m_onHand};

    setCodeField(m_kode, true);
    for (QWidget *w : std::initializer_list<QWidget *>{m_nama, m_jenis, m_combo1, m_satuan, m_satuanJual, m_pecahanJual,
                                                       m_hargaJual, m_minimumOrder, m_satuanBeli, m_pecahanBeli,
                                                       m_hargaBeli, m_qAwal, m_onHand, m_hppRata, m_kodeSup,
                                                       m_kodeRef, m_service})
        addField(w);
    // The remarks box is the field whose leaving raises the confirmation chosen in the settings.
    setConfirmField(m_ket);

    // Number fields: a typed value replaces the stored one; leaving reformats a number,
    // checked first as it is left (an empty field is 0, as the layouts empty some).
    // The unit factors are shown as whole numbers ("#0"): a fraction is refused,
    // never shown as one figure and stored as another.
    for (auto it = m_numbers.begin(); it != m_numbers.end(); ++it) {
        QLineEdit *e = it.key();
        // textEdited fires only on the user's typing, so setNumberText and showNumber, which use
        // setText, leave edited false.
        connect(e, &QLineEdit::textEdited, this, [this, e] { m_numbers[e].edited = true; });
        // The three unit factors are the whole-number boxes.
        const bool whole = e == m_pecahan || e == m_pecahanBeli || e == m_pecahanJual;
        connect(e, &QLineEdit::editingFinished, this, [this, e, whole] { numberLeft(e, whole); });
        NumberBoxCheck::watch(e, NumberBoxCheck::Sign::Any, true)->setWholeOnly(whole);
    }
    connect(m_service, &QCheckBox::toggled, this, [this](bool on) { serviceToggled(on); });
    // idToggled fires for the option turned off as well; only the one turned on applies its
    // layout. When clearOptions unchecks all of them, no layout runs.
    connect(m_optionGroup, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (!on)
            return;
        switch (id) {
        case 1: SetTipeDagangan(); break;
        case 2: SetTipeBahanBaku(); break;
        case 3: SetTipeAsetTetap(); break;
        case 4: SetTipeDalamProses(); break;
        case 5: SetTipeBarangJadi(); break;
        }
    });
    // Enter and leaving for another box of the window look the category up;
    // another window or a popup taking the focus leaves the typed code as it
    // stands, and the focus comes back to it.
    m_jenis->installEventFilter(this);
    m_combo1->installEventFilter(this);
    // m_categoryAway is set by eventFilter on FocusOut, which arrives before editingFinished.
    connect(m_jenis, &QLineEdit::editingFinished, this, [this] {
        if (!m_categoryAway)
            guarded([this] { categoryLookUp(); });
    });
    if (QLineEdit *e = m_combo1->lineEdit())
        connect(e, &QLineEdit::editingFinished, this, [this] {
            if (!m_categoryAway)
                guarded([this] { comboCategoryLeft(); });
        });
    // Picking a row from the drop-down runs the same handling as leaving the box.
    connect(m_combo1, &QComboBox::activated, this, [this] { guarded([this] { comboCategoryLeft(); }); });
    // A category's code typed takes that category, also at Save with the focus still in the box.
    PickBox::takesTypedCodes(m_combo1, [this](int row) { m_jenis->setText(LedgerAccount::codeOf(m_combo1->itemText(row))); });
    // Watched so that Tab out of the remarks can go on to the inventory account (eventFilter).
    m_ket->installEventFilter(this);
}

// The three picture labels share one grid cell and only one shows at a time. The source panel lies
// in the same cell, at its bottom, and the slot buttons sit below.
void fProduk::buildPhotos()
{
    // Relies on buildFields having added this layout; without it column would be null.
    auto *column = dataArea()->findChild<QVBoxLayout *>(QStringLiteral("picturesColumn"));
    auto *frame = new QGroupBox(QStringLiteral("Pictures"), dataArea());
    frame->setObjectName(QStringLiteral("FrameGambar"));
    column->addWidget(frame);
    column->addStretch(1);
    auto *v = new QVBoxLayout(frame);
    auto *stack = new QGridLayout;
    v->addLayout(stack, 1);
    for (int k = 0; k < 3; ++k) {
        m_image[k] = new QLabel(frame);
        m_image[k]->setObjectName(QStringLiteral("Image1_%1").arg(k));
        // This minimum size is also the size showPhoto scales each picture to.
        m_image[k]->setMinimumSize(220, 180);
        m_image[k]->setAlignment(Qt::AlignCenter);
        m_image[k]->setFrameShape(QFrame::StyledPanel);
        stack->addWidget(m_image[k], 0, 0);
    }
    // The photo source panel lies over the pictures when a slot is chosen while keying.
    m_frmFoto = new QFrame(frame);
    m_frmFoto->setObjectName(QStringLiteral("FrmFoto"));
    m_frmFoto->setFrameShape(QFrame::Box);
    m_frmFoto->setAutoFillBackground(true);
    auto *panel = new QHBoxLayout(m_frmFoto);
    // The button index is what cmdImg switches on: 0 camera, 1 file, 2 OK, 3 cancel.
    static const char *const captions[] = {"Kamera", "File", "OK", "Cancel"};
    for (int i = 0; i < 4; ++i) {
        auto *b = new QToolButton(m_frmFoto);
        b->setObjectName(QStringLiteral("cmdImg%1").arg(i));
        b->setText(QLatin1String(captions[i]));
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        panel->addWidget(b);
        connect(b, &QToolButton::clicked, this, [this, i] { guarded([this, i] { cmdImg(i); }); });
    }
    stack->addWidget(m_frmFoto, 0, 0, Qt::AlignBottom);
    m_frmFoto->hide();
    auto *slotRow = new QHBoxLayout;
    // The ampersand gives each slot button an Alt+1, Alt+2 or Alt+3 shortcut.
    static const char *const slotCaptions[] = {"&1", " &2", "&3"};
    for (int k = 0; k < 3; ++k) {
        m_slotButton[k] = new QToolButton(frame);
        m_slotButton[k]->setObjectName(QStringLiteral("ImgMenu1_%1").arg(k));
        m_slotButton[k]->setText(QLatin1String(slotCaptions[k]));
        slotRow->addWidget(m_slotButton[k]);
        connect(m_slotButton[k], &QToolButton::clicked, this, [this, k] { guarded([this, k] { chooseSlot(k); }); });
    }
    slotRow->addStretch(1);
    v->addLayout(slotRow);
}

// Sets every caption by the current language, then the grid columns and search criteria, and
// reloads the lists.
void fProduk::SetBahasa()
{
    const bool id = AppState::instance().indonesian();
    auto t = [id](const char *en, const char *ind) { return QString::fromUtf8(id ? ind : en); };
    m_lblKode->setText(t("ID", "Kode"));
    m_service->setText(t("Services", "Jasa"));
    m_lblNama->setText(t("Item N a m e", "N a m a"));
    m_lblSpesifikasi->setText(t("Specification", "Spesifikasi"));
    m_lblJenis->setText(t("Category", "Jenis"));
    m_lblType->setText(t("Types", "Tipe"));
    for (int i = 0; i < 5; ++i)
        m_options[i]->setText(typeCaptionOf(i + 1, id));
    m_lblUnit->setText(t("Unit", "Satuan"));
    m_lblQtyPerUnit->setText(t("Qty/Unit", "Qty/Satuan"));
    m_lblUnitJual->setText(t("Unit Sales", "Satuan Jual"));
    m_lblQtyPerUnitJual->setText(t("Qty/Unit Sales", "Qty/Satuan Jual"));
    m_lblHargaJual->setText(t("SRP Price/ Unit Sales", "Harga Jual/Satuan Jual"));
    m_lblMinimumOrder->setText(QStringLiteral("Minimum Order"));
    m_lblSatuanBeli->setText(t("Purchases Unit", "Satuan Beli"));
    m_lblPecahanBeli->setText(t("Qty/Purchases Unit", "Qty/Satuan Beli"));
    m_lblHargaBeli->setText(t("Unit Cost/Purchases Unit", "Harga Beli/Satuan Beli"));
    m_lblQtyAwal->setText(t("Beginning Balances", "Saldo Awal"));
    m_lblOnHand->setText(t("Current Balances", "Saldo Akhir"));
    m_lblHpp->setText(t(" COGS (Average)", "HPP Rata-Rata"));
    m_lblSuplier->setText(t("Vendor", "Suplier"));
    m_lblKodeSuplier->setText(t("Vendor Item Codes", "Kode Ref. Suplier"));
    m_lblKet->setText(t("Remarks", "Keterangan"));
    // The search-frame labels are looked up by name among the children; a label that is not found
    // keeps no caption from here.
    if (auto *l = findChild<QLabel *>(QStringLiteral("lblCari1")))
        l->setText(t("Search By", "Kreteria"));
    if (auto *l = findChild<QLabel *>(QStringLiteral("lblCari2")))
        l->setText(t("Values", "Nilai"));
    setGridColumns({t("ID", "Kode"), t("Item Name", "Nama"), t("Types", "Tipe"), QStringLiteral("Qty On Hand"),
                    t("Unit Sales", "Satuan Jual"), t("SRP Price", "Harga Jual"), t("Notes", "Keterangan")});
    setSearchCriteria({t("Item Code", "Kode"), t("Item Name", "Nama"), t("Vendor Name", "Suplier"),
                       t("Out Of Stock", "Out of Stock"), t("Quantity Less Then ...", "Jumlah Kurang Dari ..."),
                       t("Quantity Over Then ...", "Jumlah Lebih Dari ..."),
                       t("Quantity Equal To ...", "Jumlah Sama Dengan ..."),
                       t("Quantity At Minimum Order ...", "Minimum Order")});
    // Vendors, units and categories are read again each time the captions are set.
    LoadLists();
}

// Example: code "S01" and name "Sinar" give "S01" padded to ten characters, then " | Sinar". A
// code longer than ten is not cut. Code "S01" with a blank name gives "S01", and a blank code
// gives an empty string.
QString fProduk::vendorText(const QString &kodeSup, const QString &namaSup)
{
    // Nothing without a vendor, never a lone bar; the code alone without a name.
    const QString code = kodeSup.trimmed();
    if (code.isEmpty())
        return QString();
    if (namaSup.trimmed().isEmpty())
        return code;
    return code.leftJustified(10, QLatin1Char(' ')) + QStringLiteral(" | ") + namaSup;
}

void fProduk::LoadLists()
{
    // Vendors: the code padded to ten characters, " | ", the name.
    m_kodeSup->clear();
    // The row's text is the display form and its data the bare code; typed() takes the data when
    // the shown text equals the row's own.
    QSqlQuery v = db().query(QStringLiteral("SELECT KodeSup, NamaSup FROM Supplier ORDER BY KodeSup"));
    while (v.next())
        m_kodeSup->addItem(vendorText(Db::toText(v.value(0)), Db::toText(v.value(1))), Db::toText(v.value(0)));
    LoadSatuan();
    m_combo1->clear();
    QSqlQuery c = db().query(QStringLiteral("SELECT KodeJenisProduk, JenisProduk FROM JenisProduk ORDER BY KodeJenisProduk"));
    // Category rows are "code | name" without padding; comboCategoryLeft takes the code back as
    // what stands before the bar.
    while (c.next())
        m_combo1->addItem(Db::toText(c.value(0)) + QStringLiteral(" | ") + Db::toText(c.value(1)));
    // After loading no row is chosen, so the boxes show no vendor or category until one is set.
    m_combo1->setCurrentIndex(-1);
    m_kodeSup->setCurrentIndex(-1);
}

// Refills the three unit lists while keeping each box's text. The text is saved, the list cleared
// and refilled, the index set to -1 and the text put back, so a unit missing from TbSatuan still
// shows. Called again after each successful save.
void fProduk::LoadSatuan()
{
    QStringList symbols;
    // Rows are sorted by the unit's name while the list shows its symbol.
    QSqlQuery q = db().query(QStringLiteral("SELECT Simbol FROM TbSatuan ORDER BY Satuan"));
    while (q.next())
        symbols << Db::toText(q.value(0));
    for (QComboBox *c : {m_satuan, m_satuanJual, m_satuanBeli}) {
        const QString text = c->currentText();
        c->clear();
        c->addItems(symbols);
        c->setCurrentIndex(-1);
        c->setEditText(text);
    }
}

// ---- layout ----------------------------------------------------------------

void fProduk::showGroup(const QList<QWidget *> &group, bool shown)
{
    for (QWidget *w : group)
        w->setVisible(shown);
}

// Returns at once when the box already stands there. Example: SetTipeBahanBaku hides the sales
// group and passes true, so the minimum order takes columns 0 and 1 of the sales-price row.
void fProduk::placeMinimumOrder(bool left)
{
    // The minimum order stands right of the sales price, or in its place when the sales group is hidden.
    if (m_minimumLeft == left)
        return;
    m_minimumLeft = left;
    m_grid->removeWidget(m_lblMinimumOrder);
    m_grid->removeWidget(m_minimumOrder);
    m_grid->addWidget(m_lblMinimumOrder, RowHargaJual, left ? 0 : 2);
    m_grid->addWidget(m_minimumOrder, RowHargaJual, left ? 1 : 3);
}

// An empty caption hides its list and empties its text, so a hidden list holds no account text at
// save.
void fProduk::captionAccounts(const std::array<QString, 5> &captions)
{
    for (int i = 0; i < 5; ++i) {
        m_lblAcc[i]->setText(captions[i]);
        const bool shown = !captions[i].isEmpty();
        m_lblAcc[i]->setVisible(shown);
        m_acc[i]->setVisible(shown);
        if (!shown) {
            m_acc[i]->setCurrentIndex(-1);
            m_acc[i]->clearEditText();
        }
    }
}

void fProduk::setCost(const QString &caption)
{
    m_lblHpp->setText(caption);
}

// The stored value is parsed from the text with edited cleared, so number() returns that value
// until the user types in the box.
void fProduk::setNumberText(QLineEdit *field, const QString &text)
{
    field->setText(text);
    m_numbers[field] = {TextToNumber(text), false};
}

// Merchandise shows the sales and vendor groups. For a service product it zeroes and hides the
// stock figures as serviceToggled does, but it leaves the sales unit, factor and price as they
// stand.
void fProduk::SetTipeDagangan()
{
    const bool id = AppState::instance().indonesian();
    auto t = [id](const char *en, const char *ind) { return QString::fromUtf8(id ? ind : en); };
    showGroup(m_sales, true);
    placeMinimumOrder(false);
    showGroup(m_vendor, true);
    setCost(t("Cost of Product", "HPP"));
    captionAccounts({t("Inventory Account", "Akun Persediaan"), t("Income Account", "Akun Pendapatan"),
                     t("COG Account", "Akun HPP"), t("Sales Return Account", "Akun Retur Penjualan"),
                     t("Purchases Return Account", "Akun Retur Pembelian")});
    if (m_service->isChecked()) {
        setNumberText(m_pecahan, QStringLiteral("1"));
        for (QLineEdit *e : {m_qAwal, m_hppRata, m_pecahanBeli, m_hargaBeli, m_onHand, m_minimumOrder})
            setNumberText(e, QStringLiteral("0"));
        m_satuanBeli->setCurrentIndex(-1);
        m_satuanBeli->clearEditText();
        for (const auto *g : {&m_purchase, &m_cost, &m_balances, &m_minimum})
            showGroup(*g, false);
        akunjasa();
    } else {
        for (const auto *g : {&m_purchase, &m_cost, &m_balances, &m_minimum})
            showGroup(*g, true);
        akunproduk();
    }
}

// Raw materials: the sales group hides and is reset to factor 1 and price 0; the minimum order
// moves left. Only the inventory and cost account lists keep a caption.
void fProduk::SetTipeBahanBaku()
{
    const bool id = AppState::instance().indonesian();
    auto t = [id](const char *en, const char *ind) { return QString::fromUtf8(id ? ind : en); };
    showGroup(m_sales, false);
    m_satuanJual->setCurrentIndex(-1);
    m_satuanJual->clearEditText();
    setNumberText(m_pecahanJual, QStringLiteral("1"));
    setNumberText(m_hargaJual, QStringLiteral("0"));
    placeMinimumOrder(true);
    showGroup(m_minimum, true);
    showGroup(m_purchase, true);
    showGroup(m_cost, true);
    showGroup(m_vendor, true);
    showGroup(m_balances, true);
    setCost(t("Material Price", "Harga Persediaan"));
    captionAccounts({t("Inventory Account", "Akun Persediaan"), QString(), t("Cost Account", "Akun Biaya"), QString(),
                     QString()});
}

// Fixed assets: only the cost box shows, captioned as market value. The beginning and current
// balances are set to 0, and only the asset and depreciation lists keep a caption.
void fProduk::SetTipeAsetTetap()
{
    const bool id = AppState::instance().indonesian();
    auto t = [id](const char *en, const char *ind) { return QString::fromUtf8(id ? ind : en); };
    showGroup(m_sales, false);
    placeMinimumOrder(false);
    showGroup(m_minimum, false);
    showGroup(m_purchase, false);
    showGroup(m_cost, true);
    showGroup(m_vendor, false);
    showGroup(m_balances, false);
    setNumberText(m_qAwal, QStringLiteral("0"));
    setNumberText(m_onHand, QStringLiteral("0"));
    setCost(t("Fair Market Value", "Perkiraan Harga Pasar"));
    captionAccounts({t("Asset Account", "Akun Aktiva"), QString(), t("Depreciation Account", "Akun Penyusutan"),
                     QString(), QString()});
}

// Goods in progress use the raw-material layout unchanged.
void fProduk::SetTipeDalamProses()
{
    SetTipeBahanBaku();
}

// Finished goods: the purchase group hides with factor 1 and an empty price, and the vendor and
// reference are cleared. The fifth account list has no caption and hides.
void fProduk::SetTipeBarangJadi()
{
    const bool id = AppState::instance().indonesian();
    auto t = [id](const char *en, const char *ind) { return QString::fromUtf8(id ? ind : en); };
    showGroup(m_sales, true);
    placeMinimumOrder(false);
    showGroup(m_minimum, false);
    setNumberText(m_minimumOrder, QStringLiteral("0"));
    showGroup(m_purchase, false);
    setNumberText(m_pecahanBeli, QStringLiteral("1"));
    setNumberText(m_hargaBeli, QString());
    showGroup(m_cost, true);
    showGroup(m_vendor, false);
    m_kodeSup->setCurrentIndex(-1);
    m_kodeSup->clearEditText();
    m_kodeRef->clear();
    showGroup(m_balances, true);
    setCost(t("COG Account", "HPP"));
    captionAccounts({t("Inventory Account", "Akun Persediaan"), t("Income Account", "Akun Pendapatan"),
                     t("Cost Account", "Akun HPP"), t("Sales Return Account", "Akun Retur Penjualan"), QString()});
}

// Hides account lists 0, 2 and 4, shows list 3 and leaves list 1 as it stands.
void fProduk::akunjasa()
{
    for (int i : {0, 2, 4}) {
        m_lblAcc[i]->setVisible(false);
        m_acc[i]->setVisible(false);
    }
    m_lblAcc[3]->setVisible(true);
    m_acc[3]->setVisible(true);
}

// Shows lists 0, 2, 3 and 4 without looking at their captions; list 1 is left as it stands.
void fProduk::akunproduk()
{
    for (int i : {0, 2, 3, 4}) {
        m_lblAcc[i]->setVisible(true);
        m_acc[i]->setVisible(true);
    }
}

// Ticking zeroes every stock and sales figure, empties the three unit boxes and hides the
// purchase, cost, balance and minimum groups. Unticking only shows those groups again and leaves
// the figures alone.
void fProduk::serviceToggled(bool ticked)
{
    if (ticked) {
        setNumberText(m_pecahan, QStringLiteral("1"));
        for (QLineEdit *e : {m_qAwal, m_hppRata, m_pecahanBeli, m_hargaBeli, m_pecahanJual, m_hargaJual, m_onHand,
                             m_minimumOrder})
            setNumberText(e, QStringLiteral("0"));
        for (QComboBox *c : {m_satuan, m_satuanBeli, m_satuanJual}) {
            c->setCurrentIndex(-1);
            c->clearEditText();
        }
        for (const auto *g : {&m_purchase, &m_cost, &m_balances, &m_minimum})
            showGroup(*g, false);
        akunjasa();
    } else {
        for (const auto *g : {&m_purchase, &m_cost, &m_balances, &m_minimum})
            showGroup(*g, true);
        akunproduk();
    }
    // m_settingService is set while code changes the box (BlankForm, CetakData), so only a user's
    // click moves the focus to the name.
    if (m_nama->isEnabled() && !m_settingService)
        m_nama->setFocus();
}

// Returns 0 when no option is checked, as after clearOptions.
int fProduk::tipe() const
{
    for (int i = 0; i < 5; ++i)
        if (m_options[i]->isChecked())
            return i + 1;
    return 0;
}

void fProduk::clearOptions()
{
    // An exclusive group does not let its checked button be unchecked, so exclusivity is lifted
    // while all five are cleared.
    m_optionGroup->setExclusive(false);
    for (QRadioButton *o : m_options)
        o->setChecked(false);
    m_optionGroup->setExclusive(true);
}

void fProduk::setTipe(int t)
{
    // Example: tipe 0 or 9 is taken as 1, merchandise.
    if (t < 1 || t > 5)
        t = 1;
    m_options[t - 1]->setChecked(true);
    // The option's layout again, also when it was set already.
    switch (t) {
    case 1: SetTipeDagangan(); break;
    case 2: SetTipeBahanBaku(); break;
    case 3: SetTipeAsetTetap(); break;
    case 4: SetTipeDalamProses(); break;
    case 5: SetTipeBarangJadi(); break;
    }
}

// ---- states ----------------------------------------------------------------

void fProduk::BlankForm()
{
    // The flag keeps the Service box's handler, run by the base blank, from moving the focus.
    m_settingService = true;
    MasterScreen::BlankForm(); // also clears the Service box, which runs its handling
    m_settingService = false;
    m_spesifikasi->clear();
    m_ket->clear();
    // A blank product starts with unit factors 1 and the other figures 0.
    setNumberText(m_pecahan, QStringLiteral("1"));
    setNumberText(m_pecahanBeli, QStringLiteral("1"));
    setNumberText(m_hargaBeli, QStringLiteral("0"));
    // The minimum order shows empty while its stored value is 0.
    m_minimumOrder->clear();
    m_numbers[m_minimumOrder] = {0, false};
    setNumberText(m_pecahanJual, QStringLiteral("1"));
    for (QLineEdit *e : {m_hargaJual, m_hppRata, m_qAwal, m_onHand})
        setNumberText(e, QStringLiteral("0"));
    clearOptions();
    m_frmAcc->setVisible(AppState::instance().ledgerInUse());
    // Each account list is emptied and, only with the ledger in use, refilled from LoadAkunDetail.
    for (QComboBox *c : m_acc) {
        c->clear();
        if (AppState::instance().ledgerInUse())
            c->addItems(Akuntansi::LoadAkunDetail(db()));
        c->setCurrentIndex(-1);
        c->clearEditText();
    }
    // Photos: slot 0, three empty pictures, nothing waiting, the panel hidden.
    m_photos = {};
    for (auto &p : m_pending)
        p.reset();
    m_indexFoto = 0;
    for (int k = 0; k < 3; ++k) {
        m_image[k]->setVisible(k == m_indexFoto); // the three lie in one place: one shows
        m_image[k]->clear();
    }
    m_frmFoto->hide();
}

// The type options and the account frame open together with the base's fields.
void fProduk::formHidup()
{
    MasterScreen::formHidup();
    for (QRadioButton *o : m_options)
        o->setEnabled(true);
    m_frmAcc->setEnabled(true);
}

void fProduk::formMati()
{
    MasterScreen::formMati();
    for (QRadioButton *o : m_options)
        o->setEnabled(false);
    // The product details (Spesifikasi), remarks and account lists stay open: the next save reads them.
}

QWidget *fProduk::firstField() const
{
    // The Service box when it can take the focus, else the name.
    return m_service->isEnabled() ? static_cast<QWidget *>(m_service) : m_nama;
}

// ---- showing a product -----------------------------------------------------

void fProduk::showNumber(QLineEdit *field, double value, bool whole)
{
    field->setText(whole ? Formats::plain(value) : Formats::amount(value));
    m_numbers[field] = {value, false};
}

// A stored value goes back as it was, however its shown text rounds it, until the user types in
// the box; then the typed text is parsed.
double fProduk::number(QLineEdit *field) const
{
    const StoredNumber n = m_numbers.value(field);
    return n.edited ? TextToNumber(field->text()) : n.value;
}

// Only a typed value that NumberBoxCheck took and CheckTypedNumber accepts is shown again in its
// format.
void fProduk::numberLeft(QLineEdit *field, bool whole)
{
    double value = 0;
    if (field == m_onHand) {
        // The current balance is not reformatted; while adding it is the beginning balance too.
        if (ModeForm() == Adding)
            showNumber(m_qAwal, number(m_onHand));
        return;
    }
    if (!m_numbers.value(field).edited || !NumberBoxCheck::taken(field) ||
        CheckTypedNumber(field->text(), &value) != TypedNumberCheck::Ok)
        return; // not typed, or refused (told as it was left): left as it stands
    showNumber(field, value, whole);
    // While adding, a typed purchase price also becomes the average cost: 5000 typed there sets
    // the average cost to 5000.
    if (field == m_hargaBeli && ModeForm() == Adding)
        showNumber(m_hppRata, value);
}

bool fProduk::codeExists(const QString &code)
{
    return m_store.exists(code);
}

// Looks the product up by the code in the box and returns false, leaving the form as it is, when
// none is found.
bool fProduk::CetakData()
{
    const auto p = m_store.find(m_kode->text());
    if (!p)
        return false;
    BlankForm();
    m_kode->setText(p->kodeBrg);
    m_nama->setText(p->namaBrg);
    m_spesifikasi->setPlainText(p->spesifikasi);
    // The Service box is set before any figure: its handler zeroes figures and units, and the
    // stored values shown after it replace those zeros.
    m_settingService = true;
    m_service->setChecked(p->jasa);
    m_settingService = false;
    m_jenis->setText(p->jenisBrg);
    // Shows the category list's text for the stored category code.
    categoryLookUp();
    setNumberText(m_pecahan, QStringLiteral("1"));
    m_satuan->setEditText(p->satuan);
    showNumber(m_pecahanBeli, p->pecahanBeli, true);
    m_satuanBeli->setEditText(p->satuanBeli);
    showNumber(m_hargaBeli, p->hargaBeli);
    showNumber(m_qAwal, p->qAwal);
    showNumber(m_hppRata, p->hppRata);
    showNumber(m_pecahanJual, p->pecahanJual, true);
    m_satuanJual->setEditText(p->satuanJual);
    showNumber(m_hargaJual, p->hargaJual);
    showNumber(m_onHand, p->onHand);
    showNumber(m_minimumOrder, p->minimumOrder);
    // The figures the books move: untouched until the user types in them.
    m_figures.remember({m_qAwal, m_onHand, m_hppRata});
    QString namaSup;
    // The vendor's name is read only when a vendor code is stored.
    if (!p->kodeSup.isEmpty())
        namaSup = Db::toText(db().scalar(QStringLiteral("SELECT NamaSup FROM Supplier WHERE KodeSup = ?"), {p->kodeSup}));
    m_kodeSup->setCurrentIndex(-1);
    m_kodeSup->setEditText(vendorText(p->kodeSup, namaSup));
    m_kodeRef->setText(p->kodeRef);
    m_ket->setPlainText(p->ket);
    if (AppState::instance().ledgerInUse())
        for (int i = 0; i < 5; ++i)
            m_acc[i]->setEditText(LedgerAccount::displayOf(db(), p->kodeAcc[i]));
    // The type comes last, so its layout resets the figures it hides over the stored ones; raw
    // materials, for example, get sales factor 1 and price 0.
    setTipe(p->tipe);
    // The stored photos, each slot byte for byte.
    m_photos = m_store.photos(p->kodeBrg);
    for (int k = 0; k < 3; ++k)
        showPhoto(k);
    return true;
}

void fProduk::categoryLookUp()
{
    // The category of the code by the look-up rule over the list's rows
    // (every category): its own code, else the one matching in any case;
    // codes differing only in case name none and open the list on them.
    QList<int> several;
    // Example: "abc" typed where the row "ABC | Food" is the only case-blind match rewrites the
    // box to "ABC".
    const int row = PickBox::rowOfCode(m_combo1, m_jenis->text(), &several);
    // With no row chosen, the edit text set below is what shows.
    m_combo1->setCurrentIndex(-1);
    if (row >= 0) {
        const QString code = LedgerAccount::codeOf(m_combo1->itemText(row));
        if (m_jenis->text() != code)
            m_jenis->setText(code);
        m_combo1->setEditText(m_combo1->itemText(row));
    } else {
        m_combo1->clearEditText();
        // While only browsing, several case-differing codes leave the list closed.
        if (!several.isEmpty() && ModeForm() != Browse)
            PickBox::openOn(m_combo1, several);
    }
}

// Example: "B02 | Bahan" sets the category code to "B02". Text without a bar is looked up as a
// code; when codes differ only in case the list opens on them and the method stops there, without
// moving the focus.
void fProduk::comboCategoryLeft()
{
    const QString text = m_combo1->currentText();
    const int bar = text.indexOf(QLatin1Char('|'));
    if (bar >= 0) {
        m_jenis->setText(text.left(bar).trimmed());
    } else {
        // A category's code typed: that category; codes differing only in
        // case open the list on them.
        QList<int> several;
        const int row = PickBox::rowOfCode(m_combo1, text, &several);
        if (row >= 0) {
            m_jenis->setText(LedgerAccount::codeOf(m_combo1->itemText(row)));
        } else if (!several.isEmpty()) {
            PickBox::openOn(m_combo1, several);
            return;
        }
    }
    // categoryLookUp then puts the box and list text in step with the code set.
    categoryLookUp();
    if (ModeForm() != Browse && m_satuan->isEnabled())
        m_satuan->setFocus();
}

void fProduk::accountLookUp(int list)
{
    const QString text = m_acc[list]->currentText().trimmed();
    // Text with a bar is already in display form; an empty list is left as it is.
    if (text.isEmpty() || text.contains(QLatin1Char('|')))
        return;
    m_acc[list]->setEditText(LedgerAccount::displayOf(db(), text));
}

// ---- saving ----------------------------------------------------------------

ProdukStore::Product fProduk::typed() const
{
    ProdukStore::Product p;
    p.kodeBrg = m_kode->text().trimmed();
    p.namaBrg = m_nama->text();
    p.spesifikasi = m_spesifikasi->toPlainText();
    p.jasa = m_service->isChecked();
    p.jenisBrg = m_jenis->text().trimmed();
    p.tipe = tipe();
    p.satuan = m_satuan->currentText().trimmed();
    p.pecahanBeli = number(m_pecahanBeli);
    p.satuanBeli = m_satuanBeli->currentText().trimmed();
    p.hargaBeli = number(m_hargaBeli);
    p.pecahanJual = number(m_pecahanJual);
    p.satuanJual = m_satuanJual->currentText().trimmed();
    p.hargaJual = number(m_hargaJual);
    p.minimumOrder = number(m_minimumOrder);
    p.qAwal = number(m_qAwal);
    p.onHand = number(m_onHand);
    p.hppRata = number(m_hppRata);
    // The vendor's code: the chosen item's own, or what stands before " | " (a code of any length).
    const int v = m_kodeSup->currentIndex();
    // Example: the row "S01" padded to ten, then " | Sinar", chosen unchanged gives its data
    // "S01". Text edited away from the row is read by codeOf instead.
    p.kodeSup = v >= 0 && m_kodeSup->itemText(v) == m_kodeSup->currentText() ? m_kodeSup->itemData(v).toString()
                                                                             : LedgerAccount::codeOf(m_kodeSup->currentText());
    p.kodeRef = m_kodeRef->text();
    p.ket = m_ket->toPlainText();
    for (int i = 0; i < 5; ++i)
        p.kodeAcc[i] = LedgerAccount::codeOf(m_acc[i]->currentText());
    return p;
}

// The code is required. The number boxes are checked in order and the first refusal stops the
// save. Any picture still waiting for OK is moved into its slot and shown, so Save with the panel
// open keeps the picture.
bool fProduk::validate()
{
    const AppState &s = AppState::instance();
    if (m_kode->text().trimmed().isEmpty()) {
        Prompter::get().tell(s.PesanIsikan + m_lblKode->text(), s.NamaAplikasi);
        m_kode->setFocus();
        return false;
    }
    // Every number field the user can key holds a plain number (or nothing, 0).
    for (QLineEdit *e : {m_pecahan, m_pecahanJual, m_hargaJual, m_minimumOrder, m_pecahanBeli, m_hargaBeli, m_qAwal,
                         m_onHand, m_hppRata})
        if (!NumberBoxCheck::checkBox(e))
            return false;
    // A picture chosen but not yet shown with OK is stored all the same.
    for (int k = 0; k < 3; ++k)
        if (m_pending[k]) {
            m_photos[k] = m_pending[k]->bytes;
            m_pending[k].reset();
            showPhoto(k);
        }
    return true;
}

// NoCode runs validate again, which shows the code message and puts the focus on the code.
// AccountRefused moves the focus to the refused list only when it is visible; Aborted returns
// false without a message.
bool fProduk::tellSaveResult(ProdukStore::SaveResult r, int refusedList)
{
    const AppState &s = AppState::instance();
    switch (r) {
    case ProdukStore::SaveResult::Saved: return true;
    case ProdukStore::SaveResult::NoCode: validate(); return false;
    case ProdukStore::SaveResult::Duplicate: Prompter::get().tell(s.PesanSudahAda, s.NamaAplikasi); return false;
    case ProdukStore::SaveResult::NotFound: Prompter::get().tell(s.PesanTidakAda, s.NamaAplikasi); return false;
    case ProdukStore::SaveResult::AccountRefused:
        Prompter::get().tell(LedgerAccount::refusalText(), s.NamaAplikasi);
        if (refusedList >= 0 && refusedList < 5 && m_acc[refusedList]->isVisible())
            m_acc[refusedList]->setFocus();
        return false;
    case ProdukStore::SaveResult::Aborted: return false;
    case ProdukStore::SaveResult::HoldsStock:
        Prompter::get().tell(ProdukStore::heldStockText(m_store.heldStock(), s.indonesian()), s.NamaAplikasi);
        return false;
    }
    return false;
}

bool fProduk::RekamData()
{
    if (!rights().add)
        return false;
    // The store fills refused with the index of an account list it refuses; -1 means none.
    int refused = -1;
    const auto r = m_store.RekamData(typed(), m_photos, ProdukStore::Settings::now(), &refused);
    const bool ok = tellSaveResult(r, refused);
    // The unit lists are read again after each successful add.
    if (ok)
        LoadSatuan();
    return ok;
}

bool fProduk::RekamData2()
{
    if (!rights().edit)
        return false;
    int refused = -1;
    ProdukStore::Product p = typed();
    // A non-empty editedCode() replaces the box's code as the key handed to the store.
    p.kodeBrg = editedCode().isEmpty() ? p.kodeBrg : editedCode();
    // Taken before the save, for use after a refusal.
    const QString periode = AppState::instance().PeriodeAktif;
    // A figure the user left alone is the one stored when the save runs.
    ProdukStore::Figures figures;
    figures.onHand = m_figures.typed(m_onHand);
    figures.hppRata = m_figures.typed(m_hppRata);
    figures.qAwal = m_figures.typed(m_qAwal);
    const auto r = m_store.RekamData2(p, m_photos, ProdukStore::Settings::now(), &refused, figures);
    const bool ok = tellSaveResult(r, refused);
    if (ok) {
        LoadSatuan();
    } else {
        // After a refusal the stored record is read again and the balance and cost boxes follow it
        // (followNumber).
        ShownFigures::followAfterRefusal(periode, [this, code = p.kodeBrg] {
            if (const auto stored = m_store.find(code)) {
                followNumber(m_qAwal, stored->qAwal);
                followNumber(m_onHand, stored->onHand);
                followNumber(m_hppRata, stored->hppRata);
            }
        });
    }
    return ok;
}

void fProduk::followNumber(QLineEdit *field, double stored)
{
    // The exact value behind the shown text follows with it.
    if (m_figures.untouched(field))
        m_numbers[field] = {stored, false};
    m_figures.follow(field, Formats::amount(stored));
}

bool fProduk::deleteRefused()
{
    // Returns true, after telling the user, only when the store reports the product in use; any
    // other result lets the delete go on.
    if (m_store.deletable(m_kode->text()) != ProdukStore::DeleteResult::InUse)
        return false;
    Prompter::get().tell(QLatin1String(kCannotDelete), AppState::instance().NamaAplikasi, Prompter::Information);
    return true;
}

bool fProduk::HapusData()
{
    // Without the delete right nothing is removed and false is returned.
    if (!rights().hapus)
        return false;
    const AppState &s = AppState::instance();
    switch (m_store.remove(m_kode->text())) {
    case ProdukStore::DeleteResult::Deleted: return true;
    case ProdukStore::DeleteResult::NotFound: Prompter::get().tell(s.PesanTidakAda, s.NamaAplikasi); return false;
    case ProdukStore::DeleteResult::InUse:
        Prompter::get().tell(QLatin1String(kCannotDelete), s.NamaAplikasi, Prompter::Information);
        return false;
    case ProdukStore::DeleteResult::Aborted: return false;
    }
    return false;
}

QString fProduk::NomorKode()
{
    // The code that New proposes comes from the store.
    return m_store.NomorKode();
}

QString fProduk::typeCaption(int t) const
{
    return typeCaptionOf(t, AppState::instance().indonesian());
}

QList<QStringList> fProduk::searchRows(int criterion, const QString &value)
{
    QList<QStringList> rows;
    const auto found = m_store.search(criterion, value);
    rows.reserve(found.size());
    for (const ProdukStore::Found &f : found)
        rows.append({f.kodeBrg, f.namaBrg, typeCaption(f.tipe), Formats::amount(f.qtyInSalesUnits()), f.satuanJual,
                     Formats::amount(f.hargaJual), f.ket});
    return rows;
}

ReportRequest fProduk::printRequest() const
{
    // The print right is passed on with the report's headers.
    return LedgerPrint::withHeaders(ProdukStore::printRequest(), rights().print);
}

void fProduk::CetakLaporan()
{
    // Without the print right nothing is launched.
    if (!rights().print)
        return;
    lumerak::CetakLaporan::launchOrTell(db(), printRequest(), this);
}

bool fProduk::eventFilter(QObject *watched, QEvent *event)
{
    // Seen before the box ends its editing: how the focus left it.
    if (watched == m_jenis || watched == m_combo1) {
        // FocusIn clears the flag; FocusOut records whether the focus went to another window,
        // which the editingFinished handlers read.
        if (event->type() == QEvent::FocusIn) {
            m_categoryAway = false;
        } else if (event->type() == QEvent::FocusOut) {
            m_categoryAway = leftForAnotherWindow(static_cast<QFocusEvent *>(event)->reason());
        }
    }
    // With the ledger in use, leaving the remarks goes on to the inventory account.
    if (watched == m_ket && event->type() == QEvent::FocusOut && AppState::instance().ledgerInUse()) {
        const Qt::FocusReason why = static_cast<QFocusEvent *>(event)->reason();
        // Only Tab goes on to the inventory account, and only when that list is shown and enabled;
        // Shift+Tab or a click goes where it points.
        if ((why == Qt::TabFocusReason) && m_acc[0]->isEnabled() && m_acc[0]->isVisible())
            m_acc[0]->setFocus();
    }
    // Every event is passed on to the base filter, and its result is returned.
    return MasterScreen::eventFilter(watched, event);
}

// ---- photos ----------------------------------------------------------------

void fProduk::showPhoto(int slot)
{
    QImage image;
    // A picture Qt cannot draw (a Windows metafile) is kept byte for byte and shown empty.
    if (!m_photos[slot].isEmpty() && image.loadFromData(m_photos[slot])) {
        // Scaled to the label's minimum size with the aspect kept; the stored bytes stay
        // unchanged.
        m_image[slot]->setPixmap(QPixmap::fromImage(
            image.scaled(m_image[slot]->minimumSize(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    } else {
        m_image[slot]->clear();
    }
}

QString fProduk::photoState() const
{
    QStringList parts;
    for (int k = 0; k < 3; ++k) {
        // A picture waiting for OK is stored all the same (validate).
        const QByteArray &bytes = m_pending[k] ? m_pending[k]->bytes : m_photos[k];
        // Each slot gives its byte count, a colon and its hash in hex; the three parts are joined
        // by spaces.
        parts << QString::number(bytes.size()) + u':' + QString::number(qHash(bytes), 16);
    }
    return parts.join(u' ');
}

void fProduk::chooseSlot(int slot)
{
    // A slot outside 0..2 is ignored.
    if (slot < 0 || slot > 2)
        return;
    for (int k = 0; k < 3; ++k)
        m_image[k]->setVisible(k == slot);
    m_indexFoto = slot;
    // The source panel opens only while keying; browsing just shows the slot.
    if (ModeForm() != Browse) {
        m_frmFoto->show();
        m_frmFoto->raise();
    }
}

void fProduk::cmdImg(int index)
{
    const AppState &s = AppState::instance();
    switch (index) {
    case 0: // Kamera
        if (ModeForm() == Browse)
            return;
        // The camera window is made once and reused. Its captures and clears arrive with their
        // slot and are handled by captureTaken and captureCleared.
        if (!m_camera) {
            m_camera = new frmCamera(nullptr);
            m_camera->setAttribute(Qt::WA_DeleteOnClose);
            connect(m_camera, &frmCamera::captured, this, [this](int slot, const QByteArray &jpeg, const QString &path) {
                captureTaken(slot, jpeg, path);
            });
            connect(m_camera, &frmCamera::cleared, this,
                    [this](int slot, const QString &path) { captureCleared(slot, path); });
        }
        // The camera is told the current slot, so its captures return to that slot.
        m_camera->setSlot(m_indexFoto);
        if (!m_camera->start())
            delete m_camera.data(); // no camera: told, and the rest of the screen goes on
        break;
    case 1: // File
        if (ModeForm() == Browse)
            return;
        // Without a chooser the path is empty and nothing changes.
        fileChosen(m_chooser ? m_chooser(this) : QString());
        break;
    case 2: // OK: the waiting picture becomes the slot's
        m_frmFoto->hide();
        if (m_pending[m_indexFoto]) {
            // OK moves the waiting bytes into the slot; with nothing waiting it only redraws the
            // slot.
            m_photos[m_indexFoto] = m_pending[m_indexFoto]->bytes;
            m_pending[m_indexFoto].reset();
        }
        showPhoto(m_indexFoto);
        break;
    case 3: // Cancel: the slot stays as it was
        m_frmFoto->hide();
        m_pending[m_indexFoto].reset();
        break;
    default: break;
    }
    Q_UNUSED(s);
}

// Reads the chosen file into the current slot's waiting picture. It shows only after OK, or is
// stored at Save.
void fProduk::fileChosen(const QString &path)
{
    if (path.trimmed().isEmpty())
        return; // the dialog was cancelled: the slot stays as it was
    const AppState &s = AppState::instance();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        Prompter::get().tell(QStringLiteral("The file can not be read: ") + path, s.NamaAplikasi, Prompter::Information);
        return;
    }
    const QByteArray bytes = f.readAll();
    QImage probe;
    const bool metafile = QFileInfo(path).suffix().compare(QLatin1String("wmf"), Qt::CaseInsensitive) == 0;
    // An empty file and a .wmf file are taken without a probe, since Qt does not draw metafiles;
    // any other file Qt cannot load is refused.
    if (!bytes.isEmpty() && !metafile && !probe.loadFromData(bytes)) {
        Prompter::get().tell(QStringLiteral("The file is not a picture: ") + path, s.NamaAplikasi,
                             Prompter::Information);
        return;
    }
    m_pending[m_indexFoto] = Pending{bytes, path};
}

void fProduk::captureTaken(int slot, const QByteArray &jpeg, const QString &path)
{
    // The slot comes from the camera, not m_indexFoto, so a capture lands in the slot the camera
    // was started for even after another slot is chosen.
    if (slot < 0 || slot > 2)
        return;
    m_pending[slot] = Pending{jpeg, path};
}

void fProduk::captureCleared(int slot, const QString &path)
{
    if (slot < 0 || slot > 2)
        return;
    // Only the capture itself is dropped; a file chosen since stays.
    if (m_pending[slot] && m_pending[slot]->path == path)
        m_pending[slot].reset();
}

} // namespace lumerak
