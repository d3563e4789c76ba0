#include "sales/SalesDocumentScreen.h"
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
QLineEdit *lineEdit(QWidget *parent, const char *name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    return e;
}
QLineEdit *totalBox(QWidget *parent, const char *name)
{
    QLineEdit *e = lineEdit(parent, name);
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight);
    e->setText(QStringLiteral("0"));
    return e;
}
QDateEdit *dateEdit(QWidget *parent, const char *name)
{
    auto *d = new QDateEdit(parent);
    d->setObjectName(QLatin1String(name));
    d->setCalendarPopup(true);
    // The user's date pattern, as the document's other dates are written.
    const QString pattern = AppState::instance().FormatTanggal;
    if (!pattern.isEmpty())
        d->setDisplayFormat(DatePattern::toQtFormat(pattern));
    return d;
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
const char *statusNames[] = {"chkBill", "chkPack", "chkDelivery", "chkPaid",
                             "chkUnBill", "chkUnPack", "chkUnDelivery", "chkUNPaid"};
const char *statusCaptions[] = {"Billing", "Packed", "Delivered", "Paid",
                                "Un-Billing", "Un-Packed", "Un-Delivered", "Un-Paid"};
} // namespace

SalesDocumentScreen::SalesDocumentScreen(const ScreenContext &context, const SalesDocumentSettings &settings,
                                         QWidget *parent)
    : DocumentScreen(context, parent)
    , m_settings(settings)
{
    setObjectName(QStringLiteral("SalesDocumentScreen"));
    buildHeader();

    // The line grid: one record per line behind a view; the twin's columns stay hidden.
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("OrderGrid"));
    m_grid->setModel(&m_model);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lineGrid()->hide();
    m_grid->viewport()->installEventFilter(this); // the column widths follow the grid's width
    auto *vl = static_cast<QVBoxLayout *>(layout());
    const int gridAt = vl->indexOf(lineGrid());
    vl->insertWidget(gridAt, m_grid, 1);
    m_editor = new FrameIsiBarang(*this, m_model, m_grid, this);
    vl->insertWidget(gridAt + 1, m_editor);
    m_editor->hide();
    connect(m_editor, &FrameIsiBarang::linesChanged, this, [this] { guarded([this] { recomputeTotals(); }); });

    buildTotals();
    buildSearchBoxes();
    buildCancelFrame();
    vl->insertWidget(vl->indexOf(frmCari()), m_cancelFrame);

    setNumberField(m_number, false);

    // The window's own toolbar: no Edit (a stored document is not changed here);
    // the base Delete is the document's "&Delete"; Paid, the document's Cancel and
    // Letter are its own commands.
    toolbar()->setUnused(ScreenToolbar::Edit);
    toolbar()->button(ScreenToolbar::Delete)->setObjectName(QStringLiteral("bttnhapus"));
    if (m_settings.paidCommand)
        m_bttnBayar = addCommand(QStringLiteral("bttnBayar"), QStringLiteral("&Paid"), QStringLiteral("creditcards.bmp"),
                                 [this](const Rights &r) { return r.add && !documentCanceled(); },
                                 [this] { paidCommand(); });
    if (m_settings.cancelCommand)
        m_bttnBatal = addCommand(QStringLiteral("bttnDelete"), m_settings.cancelCaption, QStringLiteral("error.bmp"),
                                 [](const Rights &r) { return r.hapus; }, [this] { cancelCommand(); });
    if (m_settings.letterCommand)
        m_bttnMarker = addCommand(QStringLiteral("bttnMarker"), QStringLiteral("&Letter"), QStringLiteral("letter.bmp"),
                                  [](const Rights &r) { return r.print; }, [this] { letterCommand(); });
    if (!m_settings.deleteCaption.isEmpty())
        toolbar()->button(ScreenToolbar::Delete)->setText(m_settings.deleteCaption);

    // The criterion is chosen from the list or typed.
    txtKreteria()->setEditable(true);
    txtKreteria()->setInsertPolicy(QComboBox::NoInsert);
    txtValue()->setMaxLength(50);
    connect(txtValue(), &QLineEdit::returnPressed, this, [this] { guarded([this] { cmdExecute(); }); });
    grdCari()->setSelectionBehavior(QAbstractItemView::SelectRows);
}

SalesDocumentScreen::~SalesDocumentScreen() = default;

int SalesDocumentScreen::ModeJual() const
{
    return keying() ? m_settings.entryMode : 0;
}

void SalesDocumentScreen::buildHeader()
{
    QWidget *h = headerArea();
    auto *g = new QGridLayout(h);
    g->setContentsMargins(0, 0, 0, 0);
    m_lblNumber = namedLabel(h, "LblOrder", m_settings.numberCaption);
    m_number = new QLineEdit(h);
    m_number->setObjectName(m_settings.numberObjectName);
    m_tgl = dateEdit(h, "TxtTglSalesOrder");
    m_tgl->setObjectName(m_settings.dateObjectName);
    m_jam = timeEdit(h, "txtJamSalesOrder");
    m_jam->setObjectName(m_settings.timeObjectName);
    m_cus = new QComboBox(h);
    m_cus->setObjectName(QStringLiteral("txtKodeCus"));
    m_cus->setEditable(true);
    m_cus->setInsertPolicy(QComboBox::NoInsert);
    auto *cusModel = new QStandardItemModel(0, 4, m_cus);
    m_cus->setModel(cusModel);
    auto *cusView = new QTableView(m_cus);
    cusView->setSelectionBehavior(QAbstractItemView::SelectRows);
    cusView->horizontalHeader()->hide();
    cusView->verticalHeader()->hide();
    m_cus->setView(cusView);
    m_cus->setModelColumn(1);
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
    m_cusPoDate = dateEdit(h, "txtCusPoDate");
    m_jtp = dateEdit(h, "txtTglJtp");
    m_jamJtp = timeEdit(h, "txtJamJtp");
    m_pic = new QComboBox(h);
    m_pic->setObjectName(QStringLiteral("txtPIC"));
    m_pic->setEditable(true);
    m_pic->setInsertPolicy(QComboBox::NoInsert);
    m_ppn = lineEdit(h, "TxtPPN");
    m_ket = lineEdit(h, "TxtKet");
    m_chkExpress = new QCheckBox(QStringLiteral("&Express"), h);
    m_chkExpress->setObjectName(QStringLiteral("chkExpress"));

    auto *cusRow = new QHBoxLayout;
    cusRow->addWidget(m_cus, 1);
    cusRow->addWidget(m_bttnCus);
    auto *dateRow = new QHBoxLayout;
    dateRow->addWidget(m_tgl);
    dateRow->addWidget(m_jam);
    auto *jtpRow = new QHBoxLayout;
    jtpRow->addWidget(m_jtp);
    jtpRow->addWidget(m_jamJtp);
    int r = 0;
    g->addWidget(m_lblNumber, r, 0);
    g->addWidget(m_number, r, 1);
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
    g->addWidget(m_ppn, r, 5);
    ++r;
    g->addWidget(namedLabel(h, "LblAlamat", QStringLiteral("Address")), r, 0);
    g->addWidget(m_alamat1, r, 1);
    g->addWidget(namedLabel(h, "lblShipTo", QStringLiteral("Delivery")), r, 2);
    g->addWidget(m_ship1, r, 3);
    g->addWidget(namedLabel(h, "LblKet", QStringLiteral("Notes")), r, 4);
    g->addWidget(m_ket, r, 5);
    ++r;
    g->addWidget(m_alamat2, r, 1);
    g->addWidget(m_ship2, r, 3);
    g->addWidget(m_chkExpress, r, 5);
    ++r;
    g->addWidget(m_alamat3, r, 1);
    g->addWidget(m_ship3, r, 3);
    auto *status = new QHBoxLayout;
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

    if (!m_settings.orderHeaderFields) {
        for (QWidget *w : std::initializer_list<QWidget *>{m_cusPO, m_cusPoDate, m_ship1, m_ship2, m_ship3,
                                                           label(QStringLiteral("lblPONumber")),
                                                           label(QStringLiteral("lblPODate")),
                                                           label(QStringLiteral("lblShipTo"))})
            w->hide();
    }

    m_number->installEventFilter(this);
    connect(m_number, &QLineEdit::textEdited, this, [this](const QString &t) {
        const QString up = t.toUpper();
        if (up != t) {
            const int pos = m_number->cursorPosition();
            m_number->setText(up);
            m_number->setCursorPosition(pos);
        }
    });
    connect(m_number, &QLineEdit::textChanged, this, [this](const QString &t) {
        guarded([this, t] { numberChanged(t); });
    });
    connect(m_number, &QLineEdit::returnPressed, this, [this] { guarded([this] { numberLeft(); }); });
    m_cus->installEventFilter(this);
    m_cus->lineEdit()->installEventFilter(this);
    connect(m_cus, qOverload<int>(&QComboBox::activated), this, [this](int row) {
        guarded([this, row] { pickCustomer(row); });
    });
    connect(m_bttnCus, &QToolButton::clicked, this, [this] { guarded([this] { bttnCusClick(); }); });
    connect(m_pic, qOverload<int>(&QComboBox::activated), this, [this](int row) { pickStaff(row); });
    m_ppn->installEventFilter(this);
}

void SalesDocumentScreen::buildTotals()
{
    QWidget *t = totalsArea();
    auto *g = new QGridLayout(t);
    g->setContentsMargins(0, 0, 0, 0);
    m_totQty = totalBox(t, "txtTotQty");
    m_jumBru = totalBox(t, "TxtJumBru");
    m_jumDis = totalBox(t, "TxtJumDis");
    m_jumNetto = totalBox(t, "TxtJumNetto");
    m_jumPPN = totalBox(t, "TxtJumPPN");
    m_jumTotal = totalBox(t, "txtJumTotal");
    m_saldo = totalBox(t, "TxtSaldo");
    m_lblJumPPN = namedLabel(t, "LblJumPPN", QStringLiteral("Express+Tax :"));
    m_lblSaldo = namedLabel(t, "LblSaldo", QStringLiteral("Balance :"));
    g->addWidget(namedLabel(t, "lblItems", QStringLiteral("Items")), 0, 0);
    g->addWidget(namedLabel(t, "lblTotQty", QStringLiteral("Qty:")), 1, 0);
    g->addWidget(m_totQty, 1, 1);
    g->addWidget(namedLabel(t, "lblSubTotal", QStringLiteral("Sub Total:")), 0, 2);
    g->addWidget(m_jumBru, 0, 3);
    g->addWidget(namedLabel(t, "lblTotDisc", QStringLiteral("Discount :")), 1, 2);
    g->addWidget(m_jumDis, 1, 3);
    g->addWidget(namedLabel(t, "LblNettoTotal", QStringLiteral("Net :")), 0, 4);
    g->addWidget(m_jumNetto, 0, 5);
    g->addWidget(m_lblJumPPN, 1, 4);
    g->addWidget(m_jumPPN, 1, 5);
    g->addWidget(namedLabel(t, "lblTotal", QStringLiteral("Total :")), 0, 6);
    g->addWidget(m_jumTotal, 0, 7, 2, 1);
    g->addWidget(m_lblSaldo, 0, 8);
    g->addWidget(m_saldo, 1, 8);
    QFont f = m_jumTotal->font();
    f.setPointSize(28);
    m_jumTotal->setFont(f);
    m_jumTotal->setMinimumHeight(QFontMetrics(f).height() + 8);
}

void SalesDocumentScreen::buildSearchBoxes()
{
    auto *g = static_cast<QGridLayout *>(frmCari()->layout());
    auto *boxes = new QWidget(frmCari());
    auto *bg = new QGridLayout(boxes);
    bg->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 8; ++i) {
        auto *c = new QCheckBox(QLatin1String(statusCaptions[i]), boxes);
        c->setObjectName(QLatin1String(statusNames[i]));
        bg->addWidget(c, i % 4, i / 4);
    }
    g->addWidget(boxes, 0, 4);
}

void SalesDocumentScreen::buildCancelFrame()
{
    m_cancelFrame = new QFrame(this);
    m_cancelFrame->setObjectName(QStringLiteral("FrameCancel"));
    m_cancelFrame->setFrameShape(QFrame::Box);
    auto *g = new QHBoxLayout(m_cancelFrame);
    g->addWidget(namedLabel(m_cancelFrame, "lblTgl2", QStringLiteral("Date")));
    m_tglBatalin = dateEdit(m_cancelFrame, "tglBatalin");
    g->addWidget(m_tglBatalin);
    g->addWidget(namedLabel(m_cancelFrame, "lblKet2", QStringLiteral("Notes")));
    m_ketBatalin = lineEdit(m_cancelFrame, "txtKetBatalin");
    g->addWidget(m_ketBatalin, 1);
    m_cmdBatalin = new QPushButton(QStringLiteral("&Process"), m_cancelFrame);
    m_cmdBatalin->setObjectName(QStringLiteral("CmdBatalin"));
    m_command2 = new QPushButton(QStringLiteral("&Close"), m_cancelFrame);
    m_command2->setObjectName(QStringLiteral("Command2"));
    g->addWidget(m_cmdBatalin);
    g->addWidget(m_command2);
    m_cancelFrame->hide();
    connect(m_cmdBatalin, &QPushButton::clicked, this, [this] {
        guarded([this] {
            if (rights().hapus && !keying())
                processCancel();
        });
    });
    connect(m_command2, &QPushButton::clicked, this, [this] {
        guarded([this] {
            m_cancelFrame->hide();
            Cancel();
        });
    });
}

QLabel *SalesDocumentScreen::label(const QString &objectName) const
{
    return findChild<QLabel *>(objectName);
}

QCheckBox *SalesDocumentScreen::statusBox(const QString &objectName) const
{
    return frmCari()->findChild<QCheckBox *>(objectName);
}

SalesLookups &SalesDocumentScreen::lookups()
{
    if (!m_lookups)
        m_lookups = std::make_unique<SalesLookups>(db());
    return *m_lookups;
}

// ---- Captions and lists

void SalesDocumentScreen::SetBahasa()
{
    const bool id = AppState::instance().indonesian();
    auto set = [this, id](const char *name, const char *en, const char *in) {
        if (QLabel *l = label(QLatin1String(name)))
            l->setText(QString::fromUtf8(id ? in : en));
    };
    m_lblNumber->setText(id ? m_settings.numberCaptionId : m_settings.numberCaption);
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
    set("lblTgl2", "Date", "Tanggal");
    set("lblKet2", "Notes", "Catatan");
    set("LblSaldo", "Balance :", "Saldo :");
    set("lblTotDisc", "Discount :", "Diskon:");
    set("LblNettoTotal", "Net :", "Netto");
    m_editor->setCaptions(id);
    txtKreteria()->setToolTip(id ? QStringLiteral("Kreteria") : QStringLiteral("Search By"));
    txtValue()->setToolTip(id ? QStringLiteral("Nilai") : QStringLiteral("Values"));
}

void SalesDocumentScreen::LoadLists()
{
    const AppState &a = AppState::instance();
    LoadCustomer();
    m_editor->setProducts(lookups().products());
    LoadPIC();
    m_editor->setOptions(lookups().specialPrices());
    SalesLineEditorSettings es;
    es.handOverLayout = m_settings.handOverEditor;
    es.rules.persenExpress = a.PersenExpress;
    es.rules.tipePPNJual = a.TipePPNJual;
    es.rules.mayChangePrice = a.SesiUbahHarga;
    es.rules.promotionApplies = m_settings.promotionApplies;
    es.rules.customBoxForAnyCustomOption = m_settings.customBoxForAnyCustomOption;
    es.mayChangeDiscount = a.SesiUbahDiscount;
    es.checkQuantityOnEdit = m_settings.checkQuantityOnEdit;
    es.quantityOnly = m_settings.quantityOnlyEditor;
    es.currencySymbol = a.SimbolMataUang;
    m_editor->setSettings(es);
}

void SalesDocumentScreen::fillCustomerList(const QList<CustomerRow> &customers)
{
    const QString text = m_cus->currentText();
    auto *model = static_cast<QStandardItemModel *>(m_cus->model());
    model->removeRows(0, model->rowCount());
    for (const CustomerRow &c : customers)
        model->appendRow({new QStandardItem(c.telp), new QStandardItem(c.nama), new QStandardItem(c.kode),
                          new QStandardItem(c.address())});
    m_cus->setCurrentIndex(-1);
    m_cus->setEditText(text);
}

void SalesDocumentScreen::LoadCustomer()
{
    fillCustomerList(lookups().customers());
}

void SalesDocumentScreen::LoadPIC()
{
    AppState &a = AppState::instance();
    const QString text = m_pic->currentText();
    m_pic->clear();
    const QString mine = a.SesiKodePegawai.trimmed().toUpper();
    for (const StaffRow &s : lookups().staff()) {
        m_pic->addItem(s.kode + QStringLiteral(" | ") + s.nama, s.kode);
        if (s.kode.trimmed().toUpper() == mine && !mine.isEmpty())
            a.SesiNamaPegawai = s.nama;
    }
    m_pic->setCurrentIndex(-1);
    m_pic->setEditText(text);
}

// ---- The blank document

void SalesDocumentScreen::BlankForm()
{
    const AppState &a = AppState::instance();
    const QDate today = QDate::currentDate();
    m_tgl->setDate(today);
    m_tgl->setEnabled(true);
    m_jam->setDateTime(QDateTime::currentDateTime());
    m_jam->setEnabled(true);
    if (m_bttnBayar)
        m_bttnBayar->setText(QStringLiteral("&Paid"));
    m_jtp->setDate(today.addDays(1));
    m_jamJtp->setDateTime(QDateTime(today.addDays(1), QTime(17, 0, 0)));
    m_cusPoDate->setDate(today);
    m_cus->setCurrentIndex(-1);
    m_cus->setEditText(QString());
    for (QLineEdit *e : {m_nama, m_alamat1, m_alamat2, m_alamat3, m_ship1, m_ship2, m_ship3, m_cusPO})
        e->clear();
    m_pic->setCurrentIndex(-1);
    m_pic->setEditText(a.SesiKodePegawai + QStringLiteral(" | ") + a.SesiNamaPegawai);
    for (const char *name : {"lblPAID", "lblExpress", "lblBILL", "lblQC", "lblTake", "lblCanceled"})
        label(QLatin1String(name))->hide();
    m_ppn->setText(Formats::plain(a.PersenPPN));
    m_ppn->show();
    m_lblJumPPN->setText(a.TipePPNJual == 1 ? QStringLiteral("Express :") : QStringLiteral("Express+Tax :"));
    m_cancelFrame->hide();
    m_tglBatalin->setDate(today);
    m_tglBatalin->setEnabled(true);
    m_ketBatalin->clear();
    m_chkExpress->setChecked(false);
    m_editor->BlankLine();
    m_editor->hide();
    for (QLineEdit *e : {m_totQty, m_jumBru, m_jumDis, m_jumNetto, m_jumPPN, m_jumTotal, m_saldo})
        e->setText(QStringLiteral("0"));
    m_totals = SalesTotals{};
    m_model.setLayout(SalesGridLayout::forDocument(a.indonesian(), a.SimbolMataUang, m_settings.gridHeaders));
    m_model.setEntryRow(keying());
    m_model.BlankGrid();
    m_model.applyTo(m_grid);
    m_diskonMember = 0;
    m_shownCanceled = false;
    if (keying()) {
        // A new document starts with empty notes.
        if (mode() == NewDocument)
            m_ket->clear();
        m_editor->bttnAddLine()->show();
    }
}

void SalesDocumentScreen::rightsChanged()
{
    DocumentScreen::rightsChanged();
}

// ---- Showing a stored document

void SalesDocumentScreen::setNumberQuietly(const QString &number)
{
    m_numberQuiet = true;
    m_number->setText(number);
    m_numberQuiet = false;
}

void SalesDocumentScreen::setStaff(const QString &kode, const QString &nama)
{
    m_pic->setCurrentIndex(-1);
    m_pic->setEditText(nama.isEmpty() && kode.isEmpty() ? QString()
                       : nama.isNull()                  ? kode
                                                        : kode + QStringLiteral(" | ") + nama);
}

QString SalesDocumentScreen::staffCode() const
{
    return m_pic->currentText().section(QLatin1Char('|'), 0, 0).trimmed();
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
    m_shownCanceled = canceled;
}

void SalesDocumentScreen::showStoredTotals(const SalesTotals &stored, int typeTaxJual, qint64 pieces)
{
    m_totals = stored;
    m_jumBru->setText(Formats::amount(stored.bruto));
    m_jumDis->setText(Formats::amount(stored.disc));
    m_jumNetto->setText(Formats::amount(stored.netto));
    m_jumPPN->setText(Formats::amount(typeTaxJual == 1 ? stored.expres : stored.expres + stored.ppn));
    m_jumTotal->setText(Formats::amount(stored.total));
    m_saldo->setText(Formats::amount(stored.saldo));
    m_totQty->setText(QString::number(pieces));
    setPaidCaption(stored.saldo);
    // Paid follows the window's add right and is hidden for a cancelled document.
    if (!keying())
        ShowButtons();
}

void SalesDocumentScreen::setPaidCaption(double saldo)
{
    if (m_bttnBayar)
        m_bttnBayar->setText(saldo > 0 ? QStringLiteral("&Paid") : QStringLiteral("&Un Paid"));
}

// ---- The number box

void SalesDocumentScreen::numberChanged(const QString &text)
{
    if (m_numberQuiet || !hasDb())
        return;
    if (m_settings.handOverEditor && keying())
        return;
    if (text.trimmed().isEmpty() || !documentExists(text))
        return;
    // Shown once: the load writes the number back without running this rule again.
    m_numberQuiet = true;
    try {
        BlankForm();
        CetakData(text.trimmed());
    } catch (...) {
        m_numberQuiet = false;
        throw;
    }
    m_numberQuiet = false;
}

void SalesDocumentScreen::numberLeft()
{
    if (m_settings.numberLeftInBrowse && !keying() && !m_numberLeaving) {
        numberLeftBrowsing();
        return;
    }
    if (!keying() || m_settings.handOverEditor || m_numberLeaving)
        return;
    QScopedValueRollback<bool> leaving(m_numberLeaving, true);
    const AppState &a = AppState::instance();
    const QString text = m_number->text();
    if (text.trimmed().isEmpty()) {
        Prompter::get().tell(a.PesanIsikan + m_lblNumber->text() + QStringLiteral("..."), a.NamaAplikasi);
        m_number->setFocus();
        return;
    }
    if (!documentExists(text)) {
        BlankForm();
        toolbar()->button(ScreenToolbar::Save)->show();
        return;
    }
    m_numberQuiet = true;
    CetakData(text.trimmed());
    m_numberQuiet = false;
    Prompter::get().tell(a.PesanSudahAda, a.NamaAplikasi);
    Cancel();
}

void SalesDocumentScreen::numberLeftBrowsing()
{
    QScopedValueRollback<bool> leaving(m_numberLeaving, true);
    const AppState &a = AppState::instance();
    const QString text = m_number->text();
    if (text.trimmed().isEmpty())
        return;
    if (!documentExists(text.trimmed())) {
        BlankForm();
        Prompter::get().tell(a.PesanTidakAda, a.NamaAplikasi);
        Cancel();
        return;
    }
    QScopedValueRollback<bool> quiet(m_numberQuiet, true);
    BlankForm();
    CetakData(text.trimmed());
}

// ---- Header look-ups

void SalesDocumentScreen::CariCustomer()
{
    if (!keying())
        return;
    const QString t = m_cus->currentText().trimmed();
    if (t.isEmpty())
        return; // nothing typed: nothing looked up
    m_diskonMember = 0;
    for (QLineEdit *e : {m_nama, m_alamat1, m_alamat2, m_alamat3})
        e->clear();
    std::optional<CustomerRow> c;
    try {
        c = lookups().findCustomer(t);
    } catch (const DbError &) {
        return; // a look-up that cannot read leaves the boxes for the user to fill
    }
    if (!c)
        return;
    m_alamat1->setText(c->alamat1);
    m_alamat2->setText(c->alamat2);
    m_alamat3->setText(c->telp);
    m_cus->setEditText(c->kode);
    m_nama->setText(c->nama);
    if (c->langganan)
        m_diskonMember = AppState::instance().DiskonLangganan;
}

void SalesDocumentScreen::pickCustomer(int row)
{
    const QString code = m_cus->model()->index(row, 2).data().toString();
    if (!keying()) {
        m_cus->setEditText(code);
        return;
    }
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
    CustomerLookUpTarget::open(this, [] { return ScreenRegistry::openMenu(QStringLiteral("F05")); });
}

void SalesDocumentScreen::takeCustomer(const LookedUpCustomer &customer)
{
    auto *model = static_cast<QStandardItemModel *>(m_cus->model());
    model->appendRow({new QStandardItem(customer.phone), new QStandardItem(customer.name),
                      new QStandardItem(customer.code), new QStandardItem(customer.address())});
    m_cus->setCurrentIndex(-1);
    m_cus->setEditText(customer.code);
    m_nama->setText(customer.name);
    m_alamat1->setText(customer.alamat1);
    m_alamat2->setText(customer.alamat2);
    m_alamat3->setText(customer.phone);
    guarded([this, &customer] { CekDiskon(customer.code); });
    m_grid->setFocus();
}

void SalesDocumentScreen::pickStaff(int row)
{
    if (row < 0)
        return;
    const QString text = m_pic->itemText(row);
    m_pic->setCurrentIndex(-1);
    m_pic->setEditText(text);
    if (m_ppn->isEnabled() && !m_ppn->isHidden())
        m_ppn->setFocus();
}

void SalesDocumentScreen::taxRateChanged()
{
    if (!keying())
        return;
    try {
        recomputeTotals();
    } catch (const DbError &) {
    }
    if (m_grid->isEnabled() && !m_grid->isHidden())
        m_grid->setFocus();
}

// ---- Lines and totals

bool SalesDocumentScreen::expressTicked() const
{
    return m_chkExpress->isChecked();
}

std::optional<ProductRow> SalesDocumentScreen::findProduct(const QString &code)
{
    return lookups().product(code);
}

SalesUnits SalesDocumentScreen::readUnits()
{
    return lookups().units();
}

void SalesDocumentScreen::recomputeTotals()
{
    const AppState &a = AppState::instance();
    const SalesUnits units = readUnits();
    QList<SalesTotalsLine> rows;
    for (int r = 0; r < m_model.lineCount(); ++r) {
        const SalesLine &l = m_model.line(r);
        SalesTotalsLine t;
        t.qty = l.qty;
        t.pricingQty = SalesLinePricing::QtyDimensiGrid(units, l.satuan, l.qty, l.panjang, l.lebar);
        t.unitFactor = l.faktor;
        t.basePrice = l.hargaAsli;
        t.linePrice = l.harga;
        t.optionCode = l.special;
        t.discount = l.disc;
        rows.append(t);
    }
    m_totals = SalesLinePricing::computeTotals(rows, m_editor->options(), m_editor->settings().rules,
                                               expressTicked(), TextToNumber(m_ppn->text()), m_totals.bayar);
    showTotals();
    Q_UNUSED(a)
}

void SalesDocumentScreen::showTotals()
{
    const AppState &a = AppState::instance();
    m_totQty->setText(QString::number(m_totals.pieces));
    m_jumBru->setText(Formats::amount(m_totals.bruto));
    m_jumDis->setText(Formats::amount(m_totals.disc));
    m_jumNetto->setText(Formats::amount(m_totals.netto));
    m_jumPPN->setText(Formats::amount(a.TipePPNJual == 1 ? m_totals.expres : m_totals.expres + m_totals.ppn));
    m_jumTotal->setText(Formats::amount(m_totals.total));
    m_saldo->setText(Formats::amount(m_totals.saldo));
}

// ---- Commands

void SalesDocumentScreen::cancelCommand()
{
    const QString number = m_number->text().trimmed();
    if (number.isEmpty() || !documentExists(number)) {
        Prompter::get().tell(AppState::instance().PesanTidakAda, AppState::instance().NamaAplikasi);
        return;
    }
    m_cancelFrame->show();
    m_cancelFrame->raise();
}

bool SalesDocumentScreen::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_grid->viewport() && event->type() == QEvent::Resize) {
        m_model.applyTo(m_grid);
        return false;
    }
    const bool keyPress = event->type() == QEvent::KeyPress;
    const auto *k = keyPress ? static_cast<QKeyEvent *>(event) : nullptr;
    const bool enter = k && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter);
    if (watched == m_number && event->type() == QEvent::FocusOut) {
        // A message box or another window taking the focus is no leaving of the box.
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            guarded([this] { numberLeft(); });
        return false;
    }
    if (watched == m_cus || watched == m_cus->lineEdit()) {
        if (event->type() == QEvent::FocusOut && watched == m_cus) {
            guarded([this] { CariCustomer(); });
            return false;
        }
        if (enter && keying()) {
            guarded([this] { CariCustomer(); });
            return true;
        }
        if (k && k->key() == Qt::Key_F2) {
            guarded([this] {
                LoadCustomer();
                m_cus->showPopup();
            });
            return true;
        }
        if (k && k->key() == Qt::Key_Down && !(k->modifiers() & Qt::AltModifier)) {
            m_cus->showPopup();
            return true;
        }
        return false;
    }
    if (watched == m_ppn && (event->type() == QEvent::FocusOut || enter)) {
        taxRateChanged();
        return enter;
    }
    return DocumentScreen::eventFilter(watched, event);
}

} // namespace lumerak
