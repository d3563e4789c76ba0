/*
 * Builds and runs the line editor panel that sits under a document's grid: one row of captioned
 * boxes for an item's code, name, quantity, unit, sizes, price, special-price option, discount and
 * the figures worked from them. The host (LineEditorHost) answers what the panel cannot know
 * itself: whether lines may be keyed, the units table, product lookup, the member discount and the
 * express tick. The LineModel holds the lines; a row is read into the boxes (openRow,
 * openHandOver), repriced through LinePricing as boxes change, and written back with addLine or
 * replaceLine when Add is pressed. LineEditorSettings picks one of three layouts: the full pricing
 * editor, the hand-over layout where only the handed quantity is keyed against a limit, and the
 * quantity-only layout where the host prices the line and takes its quantity. Every fill done by
 * code sets m_filling, and restores its old value after, so change signals neither reprice nor
 * look up the unit partway through a fill.
 */
#include "documents/FrameIsiBarang.h"
#include "core/PickBox.h"
#include "core/TextLimit.h"
#include "core/NumberBoxCheck.h"
#include "core/TypedNumber.h"
#include "core/AppState.h"
#include "core/Formats.h"
#include "core/Helpers.h"
#include "core/Prompter.h"
#include "core/TextLimit.h"
#include "documents/LineModel.h"
#include "documents/LookupList.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace lumerak {

namespace {
// The Add button's caption doubles as the panel's mode: editing() compares it with editCaption. So
// every change of mode must set the caption, and the two captions must stay different.
const QString addCaption = QStringLiteral("&Add");
const QString editCaption = QStringLiteral("&Edit");

// Makes a child line edit under the given object name; the parent owns it.
QLineEdit *box(QWidget *parent, const char *name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    return e;
}

QLabel *label(QWidget *parent, const char *name, const QString &text)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

// A box's text read through TextToNumber, with nothing told to the user; ReadNumberBox and
// NumberBoxCheck do the telling where a bad figure must be refused.
double number(const QLineEdit *e) { return TextToNumber(e->text()); }
} // namespace

// Default for a host that does not price a line by quantity: no line comes back, so typing a
// quantity leaves the gross and net boxes as they are.
std::optional<DocumentLine> LineEditorHost::lineForQuantity(int row, double qty)
{
    Q_UNUSED(row)
    Q_UNUSED(qty)
    return std::nullopt;
}

// Default for a host that does not take quantities: the refusal keeps commitQuantity's editor open
// with the quantity selected, and zeroRow changes nothing.
bool LineEditorHost::takeQuantity(int row, double qty)
{
    Q_UNUSED(row)
    Q_UNUSED(qty)
    return false;
}

// Builds every box, lays them out as caption-over-box columns and wires the signals and event
// filters. grid may be null; then no grid keys, double-clicks or refocusing after a line are
// handled.
FrameIsiBarang::FrameIsiBarang(LineEditorHost &host, LineModel &model, QTableView *grid, QWidget *parent)
    : QFrame(parent)
    , m_host(host)
    , m_model(model)
    , m_grid(grid)
{
    setObjectName(QStringLiteral("FrameIsiBarang"));
    setFrameShape(QFrame::StyledPanel);
    auto *g = new QGridLayout(this);
    g->setContentsMargins(4, 4, 4, 4);

    m_lblKode = label(this, "LblKodeBrg", QStringLiteral("Item ID"));
    m_kode = new QComboBox(this);
    m_kode->setObjectName(QStringLiteral("TxtKodeBrg"));
    m_kode->setEditable(true);
    m_kode->setInsertPolicy(QComboBox::NoInsert);
    m_kode->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_kode->setMinimumContentsLength(10);
    m_lblNama = label(this, "LblDiskripsi", QStringLiteral("I t e m  N a m e"));
    m_nama = box(this, "TxtDiskripsi");
    m_lblQty = label(this, "LblQty", QStringLiteral("Qty"));
    m_qty = box(this, "txtQty");
    TextLimit::fit(m_qty, 20); // a plain number: a sign, 15 digits, their separators
    m_lblSatuan = label(this, "LblSatuan", QStringLiteral("Unit"));
    m_satuan = box(this, "TxtSatuan");
    m_lblKali = label(this, "lblKali", QStringLiteral("Length"));
    m_pcs = box(this, "txtPcs");
    m_lblKali2 = label(this, "lblKali2", QStringLiteral("Width"));
    m_pcs2 = box(this, "txtPCS2");
    m_unit = box(this, "TxtUnit");
    m_lblHarga = label(this, "Lblharga", QStringLiteral("Price"));
    m_harga = box(this, "txtHarga");
    m_harga2 = box(this, "txtHarga2");
    m_hargaAsli = box(this, "txtHargaAsli");
    m_chkOpsi = new QCheckBox(QStringLiteral("&Special Prices"), this);
    m_chkOpsi->setObjectName(QStringLiteral("chkOpsi"));
    m_opsi = new QComboBox(this);
    m_opsi->setObjectName(QStringLiteral("txtOpsi"));
    m_opsi->setEditable(true);
    m_opsi->setInsertPolicy(QComboBox::NoInsert);
    PickBox::typedStays(m_opsi);
    m_lblDis = label(this, "LblDis", QStringLiteral("Discount"));
    m_dis = box(this, "TxtDis");
    m_disAmount = box(this, "TxtDisAmount");
    // The discount amount is worked out, never keyed, so it is read-only and left out of the focus
    // chain.
    m_disAmount->setReadOnly(true);
    m_disAmount->setFocusPolicy(Qt::NoFocus);
    m_lblExpress = label(this, "lblKetExpress", QStringLiteral("Express"));
    m_express = box(this, "TxtExpress");
    m_express->setReadOnly(true);
    m_lblBru = label(this, "LblHrgTot", QStringLiteral("Gross :"));
    m_bru = box(this, "TxtBru");
    m_bru->setReadOnly(true);
    m_lblNetto = label(this, "LblNetto", QStringLiteral("Net :"));
    m_hrgTot = box(this, "TxtHrgTot");
    m_hrgTot->setReadOnly(true);
    m_lblMerk = label(this, "lblDescription", QStringLiteral("Description"));
    m_merk = box(this, "TxtMerk");
    m_lblRemark = label(this, "lblRemark", QStringLiteral("Remark"));
    m_remark = box(this, "txtRemark");
    m_add = new QPushButton(addCaption, this);
    m_add->setObjectName(QStringLiteral("bttnAddLine"));
    m_add->setAutoDefault(true);
    m_batal = new QPushButton(QStringLiteral("&Cancel"), this);
    m_batal->setObjectName(QStringLiteral("cmdBatalLine"));
    for (QLineEdit *e : {m_qty, m_pcs, m_pcs2, m_harga, m_harga2, m_dis, m_disAmount, m_express, m_bru, m_hrgTot})
        e->setAlignment(Qt::AlignRight);
    // m_unit holds the unit's factor and m_hargaAsli the item's list price; both are worked values
    // kept hidden.
    m_unit->hide();
    m_hargaAsli->hide();

    // Each call to column puts a caption in grid row 0 and its box in row 1 of the next column;
    // afterwards c is one past the last column used.
    int c = 0;
    auto column = [&](QWidget *top, QWidget *bottom) {
        g->addWidget(top, 0, c);
        g->addWidget(bottom, 1, c);
        ++c;
    };
    column(m_lblKode, m_kode);
    column(m_lblNama, m_nama);
    column(m_lblQty, m_qty);
    column(m_lblSatuan, m_satuan);
    column(m_lblKali, m_pcs);
    column(m_lblKali2, m_pcs2);
    column(m_lblHarga, m_harga);
    // The custom price box shares the price column's cell; CekOpsiHarga shows only one of the two
    // at a time.
    g->addWidget(m_harga2, 1, c - 1);
    column(m_chkOpsi, m_opsi);
    column(m_lblDis, m_dis);
    // The discount amount sits in row 2 under the discount box. Row 2 also holds the description
    // across columns 1 to 3 and the remark across 5 to 7.
    g->addWidget(m_disAmount, 2, c - 1);
    column(m_lblExpress, m_express);
    column(m_lblBru, m_bru);
    column(m_lblNetto, m_hrgTot);
    g->addWidget(m_lblMerk, 2, 0);
    g->addWidget(m_merk, 2, 1, 1, 3);
    g->addWidget(m_lblRemark, 2, 4);
    g->addWidget(m_remark, 2, 5, 1, 3);
    // Add and Cancel take the column after Net, one above the other.
    g->addWidget(m_add, 0, c);
    g->addWidget(m_batal, 1, c);

    // Item codes are typed in capitals.
    connect(m_kode->lineEdit(), &QLineEdit::textEdited, this, [this](const QString &t) {
        // Only while the host lets lines be keyed. The cursor is saved and put back because
        // setText moves it to the end of the text.
        if (!m_host.keyingLines())
            return;
        const QString up = t.toUpper();
        if (up != t) {
            const int pos = m_kode->lineEdit()->cursorPosition();
            m_kode->lineEdit()->setText(up);
            m_kode->lineEdit()->setCursorPosition(pos);
        }
    });
    // A row chosen from the item list puts its code in the box.
    connect(m_kode, qOverload<int>(&QComboBox::activated), this, [this](int row) {
        // The item list carries each product's code as its item data (setProductPages), so the
        // code goes in the box, not the whole shown row of name, specification and price.
        const QString code = m_kode->itemData(row).toString();
        m_kode->setEditText(code);
    });
    connect(m_qty, &QLineEdit::textChanged, this, [this] {
        // Reprices only for a change the user made in a visible panel of the pricing layout;
        // m_filling is true while the panel fills itself.
        if (!m_filling && !isHidden() && pricing())
            UpDateHarga();
        if (!m_filling && !isHidden() && m_settings.quantityOnly && editing()) {
            // The opened line priced for the quantity as typed.
            if (const std::optional<DocumentLine> l = m_host.lineForQuantity(m_editRow, number(m_qty))) {
                m_bru->setText(Formats::amount(l->gross));
                m_hrgTot->setText(Formats::amount(l->amount));
            }
        }
    });
    // Length, width and unit feed the pricing quantity (QtyDimensi), so a change to any of them
    // reprices the line.
    for (QLineEdit *e : {m_pcs, m_pcs2, m_satuan})
        connect(e, &QLineEdit::textChanged, this, [this] {
            if (!m_filling && !isHidden() && pricing())
                UpDateHarga();
        });
    // A unit the user types updates the hidden factor box. Fills are skipped because openRow sets
    // the factor from the stored line itself.
    connect(m_satuan, &QLineEdit::textChanged, this, [this] {
        if (!m_filling)
            unitChanged();
    });
    // Only textEdited records a typed discount; the panel's own setText of the discount box leaves
    // m_typedDiscount to the code that fills it.
    connect(m_dis, &QLineEdit::textEdited, this, &FrameIsiBarang::setDiscountTyped);
    connect(m_chkOpsi, &QCheckBox::clicked, this, [this] { optionChosen(); });
    connect(m_opsi, qOverload<int>(&QComboBox::activated), this, [this] { optionChosen(); });
    // A database failure while committing is told in a box titled with the application's name and
    // not let out of the slot.
    connect(m_add, &QPushButton::clicked, this, [this] {
        try {
            commitLine();
        } catch (const DbError &e) {
            Prompter::get().tell(e.text(), AppState::instance().NamaAplikasi);
        }
    });
    connect(m_batal, &QPushButton::clicked, this, [this] { cancelLine(); });

    // Focus-out and key presses of these widgets go to eventFilter. Both the combo and its line
    // edit are watched, because keys typed in the code box reach the line edit.
    for (QObject *o : {static_cast<QObject *>(m_kode), static_cast<QObject *>(m_kode->lineEdit()),
                       static_cast<QObject *>(m_nama), static_cast<QObject *>(m_qty),
                       static_cast<QObject *>(m_satuan), static_cast<QObject *>(m_harga),
                       static_cast<QObject *>(m_harga2), static_cast<QObject *>(m_dis),
                       static_cast<QObject *>(m_merk), static_cast<QObject *>(m_remark),
                       static_cast<QObject *>(m_opsi)})
        o->installEventFilter(this);
    // Each number box the user keys is checked as it is left, before the line
    // is repriced or the figure rewritten (installed last: it runs first). A
    // discount may be below 0; an empty box is taken where Add takes it.
    for (QLineEdit *e : {m_qty, m_pcs, m_pcs2, m_harga, m_harga2, m_hargaAsli})
        NumberBoxCheck::watch(e, NumberBoxCheck::Sign::NotNegative, true);
    NumberBoxCheck::watch(m_dis, NumberBoxCheck::Sign::Any, true);
    // The grid's own keys ('.' and Enter) and double-clicks open, zero or remove the current row.
    if (m_grid) {
        m_grid->installEventFilter(this);
        connect(m_grid, &QTableView::doubleClicked, this, [this](const QModelIndex &i) {
            try {
                if (!m_host.keyingLines())
                    return;
                BlankLine(); // as Enter on the row: nothing of the line open before stays
                openRow(i.row());
            } catch (const DbError &e) {
                Prompter::get().tell(e.text(), AppState::instance().NamaAplikasi);
            }
        });
    }
}

// Takes the layout and rules. With numericChecks on, an empty number box is no longer read as
// zero, and purchaseChecks tells its own message for it. The quantity-only lock applies at once;
// BlankLine applies the rest of the settings each time the line is cleared.
void FrameIsiBarang::setSettings(const LineEditorSettings &settings)
{
    m_settings = settings;
    // The purchase side takes no empty quantity, price or discount.
    for (QLineEdit *e : {m_qty, m_pcs, m_pcs2, m_harga, m_harga2, m_hargaAsli, m_dis})
        NumberBoxCheck::of(e)->setEmptyIsZero(!m_settings.numericChecks);
    if (m_settings.quantityOnly)
        lockForQuantity();
}

// Each option shows as "code | description" with its code as item data. The box is left with no
// row and no text, so no special price is picked until the user chooses one.
void FrameIsiBarang::setOptions(const QList<PriceOption> &options)
{
    m_options = options;
    m_opsi->clear();
    for (const PriceOption &o : options)
        m_opsi->addItem(o.kode + QStringLiteral(" | ") + o.description, o.kode);
    m_opsi->setCurrentIndex(-1);
    m_opsi->setEditText(QString());
}

// The first call builds the item list over pages and attaches it to the code box. Later calls only
// clear the list's prefix and reload it; the list's callback reads m_pages, so it uses the new
// pages.
void FrameIsiBarang::setProductPages(const ProductPages &pages)
{
    m_pages = pages;
    if (!m_products) {
        // Each row as the list always showed it: name, specification, code, price and unit; the code its data.
        m_products = new LookupList(1, [this](const QString &prefix, int offset, int limit) {
            QList<LookupRow> rows;
            // With no pages function set the list stays empty.
            if (!m_pages)
                return rows;
            for (const ProductRow &p : m_pages(prefix, offset, limit))
                rows.append({{p.namaBrg + QLatin1Char('\t') + p.spesifikasi + QLatin1Char('\t') + p.kodeBrg +
                              QLatin1Char('\t') + Formats::amount(p.price()) + QLatin1Char('\t') + p.unit()},
                             p.kodeBrg});
            return rows;
        }, this);
        // The typed code is saved before attaching and put back after, with no row chosen, so
        // attaching never swaps in a list entry.
        const QString text = m_kode->currentText();
        m_products->attach(m_kode);
        m_kode->setCurrentIndex(-1);
        m_kode->setEditText(text);
        return;
    }
    m_products->setPrefix(QString());
    m_products->reload();
}

// Switches only the captions that have an Indonesian form. Quantity, size and price captions are
// set elsewhere, by BlankLine and CekSatuan, so they are not switched here.
void FrameIsiBarang::setCaptions(bool indonesian)
{
    m_lblKode->setText(indonesian ? QStringLiteral("Kode Produk") : QStringLiteral("Item ID"));
    m_lblNama->setText(indonesian ? QStringLiteral("N a m a  Produk") : QStringLiteral("I t e m  N a m e"));
    m_lblDis->setText(indonesian ? QStringLiteral("Diskon") : QStringLiteral("Discount"));
    m_lblBru->setText(indonesian ? QStringLiteral("Bruto") : QStringLiteral("Gross :"));
    m_lblNetto->setText(indonesian ? QStringLiteral("Netto") : QStringLiteral("Net :"));
    m_lblMerk->setText(indonesian ? QStringLiteral("Diskripsi") : QStringLiteral("Description"));
    m_lblRemark->setText(QStringLiteral("Remark"));
}

// An edit of a stored line is open exactly when Add reads Edit. openRow and openHandOver set it;
// the commits, zeroRow and removeRow set it back to Add.
bool FrameIsiBarang::editing() const
{
    return m_add->text() == editCaption;
}

// Repricing runs only in the full layout while lines may be keyed; the hand-over and quantity-only
// layouts show stored figures.
bool FrameIsiBarang::pricing() const
{
    return m_host.keyingLines() && !m_settings.handOverLayout && !m_settings.quantityOnly;
}

bool FrameIsiBarang::shown(QWidget *w) const
{
    return w->isEnabled() && !w->isHidden();
}

// Focuses the first widget in the chain that is enabled and not hidden; a read-only box still
// counts. When none qualifies, focus stays where it is.
void FrameIsiBarang::moveFocus(const QList<QWidget *> &chain)
{
    for (QWidget *w : chain)
        if (shown(w)) {
            w->setFocus();
            return;
        }
}

// The typed discount is kept apart from the box, so UpDateHarga and lineFromEditor price with the
// figure the user keyed even after the box is refilled.
void FrameIsiBarang::setDiscountTyped(const QString &text)
{
    m_typedDiscount = TextToNumber(text);
}

// Resets the panel to a new line and sets each box's shown, enabled and read-only state from the
// settings and the session. A new line starts with quantity 1; price, discount and net at 0; no
// special price; and sizes, custom price and factor hidden.
void FrameIsiBarang::BlankLine()
{
    const bool was = m_filling;
    m_filling = true;
    m_kode->setCurrentIndex(-1);
    m_kode->setEditText(QString());
    // With m_filledCode cleared, the next Add looks up the typed code again in commitLine.
    m_filledCode.clear();
    for (QLineEdit *e : {m_nama, m_merk, m_remark, m_hargaAsli, m_satuan, m_unit, m_pcs, m_pcs2})
        e->clear();
    m_opsi->setCurrentIndex(-1);
    m_opsi->setEditText(QString());
    for (QLineEdit *e : {m_harga2, m_harga, m_dis, m_hrgTot})
        e->setText(QStringLiteral("0"));
    m_disAmount->setText(QStringLiteral("0"));
    m_bru->clear();
    m_express->clear();
    m_typedDiscount = 0;
    m_qty->setText(QStringLiteral("1"));
    m_lblQty->setText(QStringLiteral("Qty"));
    m_chkOpsi->setChecked(false);
    m_remark->setReadOnly(false);
    for (QWidget *w : {static_cast<QWidget *>(m_harga2), static_cast<QWidget *>(m_hargaAsli),
                       static_cast<QWidget *>(m_lblKali), static_cast<QWidget *>(m_lblKali2),
                       static_cast<QWidget *>(m_pcs), static_cast<QWidget *>(m_pcs2), static_cast<QWidget *>(m_unit)})
        w->hide();
    // The express figure and its caption show only while the host's express box is ticked.
    const bool express = m_host.expressTicked();
    m_express->setVisible(express);
    m_lblExpress->setVisible(express);
    // Packing and delivery: only the quantity handed over is keyed; the line is shown, never changed.
    const bool handOver = m_settings.handOverLayout;
    m_kode->show();
    m_kode->setEnabled(!handOver);
    m_nama->setReadOnly(handOver);
    m_lblQty->show();
    m_qty->show();
    m_qty->setReadOnly(false);
    m_satuan->show();
    m_satuan->setReadOnly(handOver);
    if (!m_settings.quantityOnly) // the return's caption is its window's
        m_lblHarga->setText(QStringLiteral("Price"));
    m_lblHarga->setVisible(!handOver);
    m_harga->setVisible(!handOver);
    m_harga->setReadOnly(false);
    // The price can be keyed only where the settings keep it open or the session may change
    // prices.
    m_harga->setEnabled(m_settings.priceAlwaysOpen || AppState::instance().SesiUbahHarga);
    m_chkOpsi->setVisible(!handOver && m_settings.specialPrices);
    m_opsi->setVisible(!handOver && m_settings.specialPrices);
    m_bru->setVisible(!handOver);
    for (QWidget *w : {static_cast<QWidget *>(m_lblDis), static_cast<QWidget *>(m_dis),
                       static_cast<QWidget *>(m_disAmount), static_cast<QWidget *>(m_lblBru),
                       static_cast<QWidget *>(m_hrgTot), static_cast<QWidget *>(m_lblNetto)})
        w->setVisible(!handOver);
    if (handOver) {
        m_express->hide();
        m_lblExpress->hide();
    }
    // Whether the discount may be typed follows mayChangeDiscount, in every layout.
    m_dis->setReadOnly(!m_settings.mayChangeDiscount);
    m_merk->show();
    m_remark->setVisible(m_settings.remarkBox);
    m_lblRemark->setVisible(m_settings.remarkBox);
    m_merk->setReadOnly(handOver);
    m_remark->setReadOnly(handOver);
    // The quantity-only lock runs last, so it overrides the states set above, including the
    // starting quantity of 1.
    if (m_settings.quantityOnly)
        lockForQuantity();
    m_filling = was;
}

// Quantity-only layout: the quantity starts at 0 and every other box becomes read-only or hidden.
// The code box is disabled, and the price box is enabled again (still read-only) after BlankLine
// may have disabled it.
void FrameIsiBarang::lockForQuantity()
{
    // Only the quantity is typed: the rest of the line shows what it is.
    m_qty->setText(QStringLiteral("0"));
    m_kode->setEnabled(false);
    m_kode->lineEdit()->setReadOnly(true);
    m_opsi->lineEdit()->setReadOnly(true);
    for (QLineEdit *e : {m_nama, m_satuan, m_pcs, m_pcs2, m_unit, m_harga, m_harga2, m_hargaAsli, m_dis, m_bru,
                         m_hrgTot, m_merk, m_remark})
        e->setReadOnly(true);
    m_harga->setEnabled(true);
    for (QWidget *w : {static_cast<QWidget *>(m_chkOpsi), static_cast<QWidget *>(m_opsi),
                       static_cast<QWidget *>(m_disAmount), static_cast<QWidget *>(m_merk),
                       static_cast<QWidget *>(m_remark), static_cast<QWidget *>(m_lblMerk),
                       static_cast<QWidget *>(m_lblRemark), static_cast<QWidget *>(m_express),
                       static_cast<QWidget *>(m_lblExpress)})
        w->hide();
}

QString FrameIsiBarang::quantityShown(double qty) const
{
    // A return's quantity carries two decimals, as its grid shows it.
    return m_settings.quantityOnly ? Formats::amount(qty) : LineModel::quantityText(qty);
}

// Fills the boxes of the quantity-only layout from a stored line: code, name, quantity, unit,
// price, discount and the two totals.
void FrameIsiBarang::showLine(const DocumentLine &line)
{
    const bool was = m_filling;
    m_filling = true;
    m_kode->setEditText(line.kodeBrg);
    m_nama->setText(line.diskripsi);
    m_qty->setText(quantityShown(line.qty));
    m_satuan->setText(line.satuan);
    m_harga->setText(Formats::amount(line.harga));
    // The discount as a percentage of the gross when both are above 0, else a plain "0".
    m_dis->setText(line.disc > 0 && line.gross > 0 ? Formats::amount(line.disc / line.gross * 100) : QStringLiteral("0"));
    m_bru->setText(Formats::amount(line.gross));
    m_hrgTot->setText(Formats::amount(line.amount));
    m_filling = was;
}

// Quantity-only commit. An unreadable quantity is refused. Otherwise the quantity goes to the host
// for the open row, and a host refusal leaves the editor open with the quantity selected. On
// success the editor is cleared, linesChanged is sent, and cancelLine hides the panel and hands
// focus back to the grid.
bool FrameIsiBarang::commitQuantity()
{
    if (!editing() || m_editRow < 0 || m_editRow >= m_model.lineCount())
        return false;
    double qty = 0;
    if (!ReadNumberBox(m_qty, &qty))
        return false; // told; the editor stays open as it is
    if (!m_host.takeQuantity(m_editRow, qty)) {
        m_qty->setFocus();
        m_qty->selectAll();
        return false;
    }
    m_add->setText(addCaption);
    m_editRow = -1;
    BlankLine();
    emit linesChanged();
    cancelLine();
    return true;
}

// The '.' key of the quantity-only layout: a non-blank row's quantity is set to 0 through the
// host. If that row was open in the editor, the editor is cleared and hidden.
bool FrameIsiBarang::zeroRow(int row)
{
    if (row < 0 || row >= m_model.lineCount() || m_model.line(row).isBlank())
        return false;
    if (!m_host.takeQuantity(row, 0))
        return false;
    if (editing() && m_editRow == row) {
        m_add->setText(addCaption);
        m_editRow = -1;
        BlankLine();
        hide();
    }
    emit linesChanged();
    return true;
}

// Clears and hides the panel, then gives the grid focus on its last line.
void FrameIsiBarang::cancelLine()
{
    BlankLine();
    hide();
    // BlankLine leaves the Add caption alone, so an edit still open keeps its row; the commits set
    // the caption and row back before calling here.
    m_editRow = editing() ? m_editRow : -1;
    if (m_grid) {
        m_grid->setFocus();
        m_grid->setCurrentIndex(m_model.index(m_model.lineCount() - 1, 0));
    }
}

QString FrameIsiBarang::optionText() const
{
    return m_opsi->currentText();
}

// Passes the unit and the quantity, length and width boxes to LinePricing::QtyDimensi. Any size
// the unit does not use holds 1, set by CekSatuan.
double FrameIsiBarang::QtyDimensi(const LineUnits &units) const
{
    return LinePricing::QtyDimensi(units, m_satuan->text(), number(m_qty), number(m_pcs), number(m_pcs2));
}

// Shows as many size boxes as the unit's dimension needs. 3 takes the quantity caption from the
// unit and shows both sizes; 2 shows both; 1 shows length only; 0 shows none. Each hidden size box
// is set to 1.
void FrameIsiBarang::CekSatuan(const QString &symbol)
{
    const LineUnits units = m_host.readUnits();
    const LineUnit *u = units.find(symbol);
    // A unit not in the table counts as dimension 0: no size boxes.
    const int d = u ? u->dimensi : 0;
    const bool was = m_filling;
    // Under m_filling, so setting a hidden size to 1 does not reprice the line partway through.
    m_filling = true;
    auto size = [](QLabel *l, QLineEdit *e, bool on, const QString &caption) {
        l->setVisible(on);
        e->setVisible(on);
        l->setText(on ? caption : QString());
        if (!on)
            e->setText(QStringLiteral("1"));
    };
    if (d == 3) {
        m_lblQty->setText(u->label1);
        size(m_lblKali, m_pcs, true, u->label2);
        size(m_lblKali2, m_pcs2, true, u->label3);
    } else if (d == 2) {
        m_lblQty->setText(QStringLiteral("Qty"));
        size(m_lblKali, m_pcs, true, u->label1);
        size(m_lblKali2, m_pcs2, true, u->label2);
    } else if (d == 1) {
        m_lblQty->setText(QStringLiteral("Qty"));
        size(m_lblKali, m_pcs, true, u->label1);
        size(m_lblKali2, m_pcs2, false, QString());
    } else {
        m_lblQty->setText(QStringLiteral("Qty"));
        size(m_lblKali, m_pcs, false, QString());
        size(m_lblKali2, m_pcs2, false, QString());
    }
    m_lblQty->show();
    m_qty->show();
    m_unit->hide();
    m_filling = was;
}

// Prices the line from the boxes through LinePricing::priceLine, then writes unit price, gross,
// express, discount amount and net back under m_filling. Does nothing in the hand-over layout.
void FrameIsiBarang::UpDateHarga()
{
    if (m_settings.handOverLayout)
        return;
    const LineUnits units = m_host.readUnits();
    LineInput in;
    in.pricingQty = QtyDimensi(units);
    in.basePrice = basePrice();
    in.customPrice = number(m_harga2);
    // An option is passed on only when it is ticked and its text has at least two characters.
    if (m_chkOpsi->isChecked() && optionText().size() > 1)
        in.optionCode = LinePricing::optionCode(optionText());
    in.express = m_host.expressTicked();
    in.typedDiscount = m_typedDiscount;
    in.memberDiscount = m_host.memberDiscount();
    const LineAmounts a = LinePricing::priceLine(in, m_options, m_settings.rules);
    const bool was = m_filling;
    m_filling = true;
    m_harga->setText(Formats::amount(a.unitPrice));
    m_bru->setText(Formats::amount(a.gross));
    m_express->setText(Formats::amount(a.express));
    const bool express = in.express;
    // The express caption carries the currency symbol set in the settings.
    m_lblExpress->setText(QStringLiteral("Express(") + m_settings.currencySymbol + QLatin1Char(')'));
    m_express->setVisible(express);
    m_lblExpress->setVisible(express);
    m_disAmount->setText(Formats::amount(a.discount));
    m_hrgTot->setText(Formats::amount(a.net));
    m_filling = was;
}

// Chooses between the price box and the custom price box. Unticked shows the price box. Ticked
// with an option that LinePricing says takes a custom price, the custom box takes over, starting
// from the current price. Once shown, the custom box stays until the tick is cleared, even if a
// different option is picked.
void FrameIsiBarang::CekOpsiHarga()
{
    if (!m_chkOpsi->isChecked()) {
        m_harga->show();
        m_harga2->hide();
        return;
    }
    const QString code = LinePricing::optionCode(optionText());
    if (LinePricing::showsCustomBox(m_options, code, m_settings.rules) && m_harga2->isHidden()) {
        m_harga2->setText(m_harga->text());
        m_harga->hide();
        m_harga2->show();
    }
}

// After a tick or a pick: switches price boxes, rewrites the option text in its "code |
// description" form (or clears it when unticked), then reprices.
void FrameIsiBarang::optionChosen()
{
    if (!pricing())
        return;
    CekOpsiHarga();
    if (m_chkOpsi->isChecked()) {
        // The chosen option's code and name; nothing when the text names no option.
        const PriceOption *o = LinePricing::findOption(m_options, LinePricing::optionCode(optionText()));
        m_opsi->setEditText(o ? o->kode + QStringLiteral(" | ") + o->description : QString());
    } else {
        m_opsi->setCurrentIndex(-1);
        m_opsi->setEditText(QString());
    }
    UpDateHarga();
}

// Runs when the code box is left and before a new line is added. Looks up the code through the
// host and fills name, price, list price, unit and factor from the product, then reprices. A code
// not found leaves the boxes as they were, except that the factor goes back to 1.
void FrameIsiBarang::itemLookUp()
{
    if (!pricing())
        return;
    const std::optional<ProductRow> p = m_host.findProduct(m_kode->currentText());
    if (p && m_settings.keepLineOfSameItem && editing() && m_editRow >= 0 && m_editRow < m_model.lineCount() &&
        m_model.line(m_editRow).kodeBrg.trimmed().compare(p->kodeBrg.trimmed(), Qt::CaseInsensitive) == 0) {
        // The line's own item: its price, unit and discount stay as the line has them.
        m_product = p;
        return;
    }
    m_unit->setText(QStringLiteral("1"));
    if (!p)
        return;
    m_product = p;
    // m_filledCode records the code taken, so commitLine does not look it up a second time.
    m_filledCode = p->kodeBrg;
    const bool was = m_filling;
    m_filling = true;
    m_unit->setText(QString::number(p->factorOf(p->unit())));
    m_kode->setEditText(p->kodeBrg);
    m_nama->setText(p->namaBrg.trimmed());
    m_harga->setText(Formats::amount(p->price()));
    m_hargaAsli->setText(Formats::amount(p->price()));
    m_satuan->setText(p->unit());
    CekSatuan(m_satuan->text());
    const double member = m_host.memberDiscount();
    // A new line starts from the member discount, with the description and remark cleared.
    if (!editing()) {
        m_dis->setText(Formats::wholeAmount(member));
        m_typedDiscount = member;
        m_merk->clear();
        m_remark->clear();
    } else if (member > 0) {
        // A member discount wins; otherwise the line keeps its own discount.
        m_dis->setText(Formats::wholeAmount(member));
        m_typedDiscount = member;
    }
    m_filling = was;
    UpDateHarga();
}

// Builds the line to store from the boxes, priced the same way as UpDateHarga. An edited line
// starts as its stored copy, so any field the panel does not set carries over unchanged.
DocumentLine FrameIsiBarang::lineFromEditor(const LineUnits &units, const std::optional<ProductRow> &product) const
{
    LineInput in;
    in.pricingQty = QtyDimensi(units);
    in.basePrice = basePrice();
    in.customPrice = number(m_harga2);
    if (m_chkOpsi->isChecked() && optionText().size() >= 2)
        in.optionCode = LinePricing::optionCode(optionText());
    in.express = m_host.expressTicked();
    in.typedDiscount = m_typedDiscount;
    in.memberDiscount = m_host.memberDiscount();
    const LineAmounts a = LinePricing::priceLine(in, m_options, m_settings.rules);

    DocumentLine l;
    if (editing() && m_editRow >= 0 && m_editRow < m_model.lineCount())
        l = m_model.line(m_editRow); // keeps the line's place among its item's lines
    l.kodeBrg = m_kode->currentText().trimmed();
    l.diskripsi = m_nama->text();
    l.qty = number(m_qty);
    l.satuan = m_satuan->text();
    // When the custom price box is shown, its typed figure is the stored price instead of the
    // priced unit price.
    l.harga = (m_chkOpsi->isChecked() && !m_harga2->isHidden()) ? number(m_harga2) : a.unitPrice;
    l.subTotal = a.subTotal;
    l.express = a.express;
    l.gross = a.gross;
    l.disc = a.discount;
    l.amount = a.net;
    l.merk = m_merk->text();
    l.remark = m_remark->text();
    l.special = m_chkOpsi->isChecked() ? LinePricing::optionCode(optionText()) : QString();
    l.panjang = NullToOne(m_pcs->text());
    l.lebar = NullToOne(m_pcs2->text());
    // The factor of the unit the line ends with.
    l.faktor = product ? product->factorOf(l.satuan) : NullToOne(m_unit->text());
    // The base price the line was priced from is stored with it, so openRow can restore it into
    // the list-price box.
    l.hargaAsli = basePrice();
    l.typedDiscount = m_typedDiscount;
    return l;
}

// Hand-over commit. The quantity must read as a number, be 0 or more and not pass the line's
// handLimit; it is then stored as handed on the model's line. With no line open, the panel only
// closes.
bool FrameIsiBarang::commitHandOver()
{
    const AppState &a = AppState::instance();
    if (!editing() || m_editRow < 0 || m_editRow >= m_model.lineCount()) {
        cancelLine();
        return false;
    }
    double q = 0;
    if (!ReadNumberBox(m_qty, &q))
        return false;
    if (q < 0) {
        Prompter::get().tell(a.PesanNumerik, a.NamaAplikasi);
        m_qty->setFocus();
        return false;
    }
    DocumentLine line = m_model.line(m_editRow);
    // Quantities are compared to a millionth: what is left was worked out from stored doubles.
    if (q - line.handLimit > 1e-6) {
        Prompter::get().tell(m_settings.aboveLimitMessage, a.NamaAplikasi);
        m_qty->setFocus();
        return false;
    }
    line.handed = q;
    m_model.replaceLine(m_editRow, line);
    m_add->setText(addCaption);
    m_editRow = -1;
    BlankLine();
    cancelLine();
    return true;
}

// Limits each text box to its column in the InvoiceDetail table and the option box to the
// SpecialPrice pick; every number box gets TextLimit's number limit.
void FrameIsiBarang::limitBoxes(Db &db)
{
    const QString line = QStringLiteral("InvoiceDetail");
    TextLimit::fitToColumn(m_kode->lineEdit(), db, line, QStringLiteral("KodeBrg"));
    TextLimit::fitToColumn(m_nama, db, line, QStringLiteral("Diskripsi"));
    TextLimit::fitToColumn(m_satuan, db, line, QStringLiteral("Satuan"));
    TextLimit::fitToColumn(m_merk, db, line, QStringLiteral("ItemMerk"));
    TextLimit::fitToColumn(m_remark, db, line, QStringLiteral("ItemRemark"));
    TextLimit::fitToPick(m_opsi->lineEdit(), db, QStringLiteral("SpecialPrice"), QStringLiteral("Kode"),
                         QStringLiteral("Description"));
    for (QLineEdit *box : {m_qty, m_pcs, m_pcs2, m_unit, m_harga, m_harga2, m_hargaAsli, m_dis, m_disAmount, m_express,
                           m_bru, m_hrgTot})
        TextLimit::fitNumber(box);
}

bool FrameIsiBarang::typedNumbersArePlain()
{
    // Every number box the user can key: a plain number or nothing (an empty
    // size counts 1, an empty discount 0, an empty quantity is asked for), by
    // the check its leaving runs (no price, quantity or size below 0).
    for (QLineEdit *box : {m_qty, m_pcs, m_pcs2, m_harga, m_harga2, m_hargaAsli, m_dis}) {
        if (box->text().trimmed().isEmpty())
            continue;
        if (!NumberBoxCheck::checkBox(box))
            return false;
    }
    return true;
}

// Otherwise the base is the item's list price, kept in the hidden box by itemLookUp and openRow.
double FrameIsiBarang::basePrice() const
{
    // Where the price is always typed, the price box is the line's price.
    return number(m_settings.priceAlwaysOpen ? m_harga : m_hargaAsli);
}

// Checks a priced line just before it is stored. With itemUnitsOnly the unit must be one of the
// item's; with numericChecks the quantity, price and discount must each pass their check; with
// askDouble a new line of an item already listed needs a Yes. The first failure is told and
// focuses its box.
bool FrameIsiBarang::purchaseChecks(const ProductRow &product)
{
    const AppState &a = AppState::instance();
    if (m_settings.itemUnitsOnly && !product.hasUnit(m_satuan->text())) {
        Prompter::get().tell(m_settings.unitMessage, a.NamaAplikasi);
        m_satuan->setFocus();
        return false;
    }
    if (m_settings.numericChecks) {
        const std::pair<QLineEdit *, const char *> boxes[] = {
            {m_qty, "Please enter order quantity with numeric values..."},
            {m_harga, "Please enter unit price with numeric values..."},
            {m_dis, "Please enter discount with numeric values..."}};
        // Whatever the check its leaving runs refuses: no plain number, below 0
        // (but the discount), or beyond the largest.
        for (const auto &[box, message] : boxes) {
            // TooLarge gets the shared too-large message; any other failing verdict gets that
            // box's own message.
            const TypedNumberCheck c = NumberBoxCheck::of(box)->verdict();
            if (c == TypedNumberCheck::Ok)
                continue;
            if (c == TypedNumberCheck::TooLarge)
                TellTypedNumber(c);
            else
                Prompter::get().tell(QLatin1String(message), a.NamaAplikasi);
            box->setFocus();
            return false;
        }
    }
    if (m_settings.askDouble && !editing()) {
        // Asked once for every line that already holds the item.
        const QString code = m_kode->currentText().trimmed().toUpper();
        // One question for each line that already holds the code, so two such lines ask twice; any
        // No refuses.
        for (int r = 0; r < m_model.lineCount(); ++r)
            if (m_model.line(r).kodeBrg.trimmed().toUpper() == code &&
                !Prompter::get().confirm(QStringLiteral("Item already at list ,") + QLatin1Char('\n') +
                                             QStringLiteral("Do you want  to add  ?"),
                                         QStringLiteral("Double")))
                return false;
    }
    return true;
}

void FrameIsiBarang::unitChanged()
{
    // The factor box follows the unit typed (the line takes the factor of its unit when committed).
    const QString code = m_kode->currentText().trimmed();
    // The product is fetched again only when the code differs from the one held; a database error
    // leaves the factor as it was.
    if (code.isEmpty() || !pricing())
        return;
    try {
        if (!m_product || m_product->kodeBrg.trimmed().toUpper() != code.toUpper())
            m_product = m_host.findProduct(code);
    } catch (const DbError &) {
        return;
    }
    if (m_product)
        m_unit->setText(QString::number(m_product->factorOf(m_satuan->text())));
}

// Runs on Add or Edit. The hand-over and quantity-only layouts commit their own way. Otherwise the
// checks run in order: plain numbers, the item taken, a quantity above 0, the item found, then
// purchaseChecks. After that the line is priced, gross and net are checked against the
// typed-number limit, and the line is added or replaced.
bool FrameIsiBarang::commitLine()
{
    if (m_settings.handOverLayout)
        return commitHandOver();
    if (m_settings.quantityOnly)
        return commitQuantity();
    const AppState &a = AppState::instance();
    if (!m_settings.numericChecks && !typedNumbersArePlain())
        return false;
    // A new line that never took its item (the box not left since the code
    // was put in it) takes it now, as leaving the box gives it: never a line
    // of a found item at a price of 0.00 and without its name.
    if (!editing() && m_kode->currentText().trimmed() != m_filledCode)
        itemLookUp();
    const LineUnits units = m_host.readUnits();
    // !(x > 0) refuses 0, negatives and NaN alike. An edited line's quantity is checked only when
    // checkQuantityOnEdit is set.
    if (!(QtyDimensi(units) > 0) && (!editing() || m_settings.checkQuantityOnEdit)) {
        Prompter::get().tell(QStringLiteral("Please enter order quantity ..."), Prompter::defaultTitle());
        return false;
    }
    const std::optional<ProductRow> product = m_host.findProduct(m_kode->currentText());
    if (!product) {
        // A line whose item was not found is refused, naming the code typed.
        const QString code = m_kode->currentText().trimmed();
        Prompter::get().tell(code.isEmpty() ? a.PesanTidakAda : a.PesanTidakAda + u'\n' + code, a.NamaAplikasi);
        m_kode->setFocus();
        return false;
    }
    if (!purchaseChecks(*product))
        return false;
    UpDateHarga(); // the unit price box shows the price the line takes
    const DocumentLine line = lineFromEditor(units, product);
    // A gross or net beyond the largest figure a box may hold is refused before anything reaches
    // the model.
    if (!WithinTypedLimit(line.gross) || !WithinTypedLimit(line.amount)) {
        Prompter::get().tell(TooLargeMessage(), a.NamaAplikasi);
        m_qty->setFocus();
        return false;
    }
    if (editing()) {
        m_model.replaceLine(m_editRow, line);
        m_add->setText(addCaption);
        m_editRow = -1;
    } else {
        m_model.addLine(line);
    }
    BlankLine();
    emit linesChanged();
    cancelLine();
    return true;
}

// Runs on Enter or a double-click on a grid row; each layout opens the row its own way. In the
// full layout a row with a code opens for edit, and a row without one opens as a new line under
// Add. The boxes are filled from the line, its special price, sizes and factor restored, then the
// line is repriced and the panel shown.
void FrameIsiBarang::openRow(int row)
{
    if (!m_host.keyingLines() || row < 0 || row >= m_model.lineCount())
        return;
    const DocumentLine line = m_model.line(row);
    if (m_settings.handOverLayout) {
        openHandOver(row, line);
        return;
    }
    if (m_settings.quantityOnly) {
        if (line.kodeBrg.trimmed().isEmpty())
            return;
        m_add->setText(editCaption);
        m_editRow = row;
        BlankLine();
        showLine(line);
        show();
        raise();
        m_qty->setFocus();
        m_qty->selectAll();
        return;
    }
    if (!line.kodeBrg.trimmed().isEmpty()) {
        m_add->setText(editCaption);
        m_editRow = row;
    } else {
        m_add->setText(addCaption);
        m_editRow = -1;
    }
    const bool was = m_filling;
    m_filling = true;
    m_kode->setEditText(line.kodeBrg);
    m_nama->setText(line.diskripsi);
    // A blank row shows an empty quantity, and its sizes and factor start at 1.
    m_qty->setText(line.isBlank() ? QString() : quantityShown(line.qty));
    m_satuan->setText(line.satuan);
    if (!line.special.trimmed().isEmpty()) {
        m_chkOpsi->setChecked(true);
        m_opsi->setEditText(line.special);
        if (const PriceOption *o = LinePricing::findOption(m_options, line.special)) {
            // The custom price box comes back only for a custom option, where prices may be
            // changed, and only when it is not shown already.
            if (o->kind == PriceOptionKind::Custom && m_settings.rules.mayChangePrice && m_harga2->isHidden()) {
                m_harga2->setText(Formats::amount(line.harga));
                m_harga->setText(Formats::amount(line.harga));
                m_harga->hide();
                m_harga2->show();
            }
            m_opsi->setEditText(o->kode + QStringLiteral(" | ") + o->description);
        }
    } else {
        m_chkOpsi->setChecked(false);
        m_opsi->setCurrentIndex(-1);
        m_opsi->setEditText(QString());
    }
    CekSatuan(line.satuan.trimmed().toUpper());
    m_pcs->setText(QString::number(line.isBlank() ? 1.0 : line.panjang));
    m_pcs2->setText(QString::number(line.isBlank() ? 1.0 : line.lebar));
    m_unit->setText(QString::number(line.isBlank() ? 1.0 : line.faktor));
    m_hargaAsli->setText(Formats::amount(line.hargaAsli));
    m_merk->setText(line.merk);
    m_remark->setText(line.remark);
    for (QWidget *w : {static_cast<QWidget *>(m_dis), static_cast<QWidget *>(m_disAmount),
                       static_cast<QWidget *>(m_hrgTot), static_cast<QWidget *>(m_lblDis),
                       static_cast<QWidget *>(m_lblBru)})
        w->show();
    const bool mayChange = m_settings.priceAlwaysOpen || AppState::instance().SesiUbahHarga;
    m_harga->setEnabled(mayChange);
    m_harga->setReadOnly(!mayChange);
    // The stored price goes in the price box only when the custom box is hidden; otherwise both
    // were set above.
    if (m_harga2->isHidden())
        m_harga->setText(Formats::amount(line.harga));
    // The line's own discount comes back; a member discount wins.
    const double member = m_host.memberDiscount();
    m_typedDiscount = member > 0 ? member : line.typedDiscount;
    m_dis->setText(member > 0 ? Formats::wholeAmount(member) : QString::number(m_typedDiscount));
    m_filling = was;
    // Repricing rewrites price, gross, discount amount and net from the restored inputs.
    UpDateHarga();
    show();
    raise();
    if (shown(m_kode))
        m_kode->setFocus();
}

// Hand-over layout: a row with a code opens for its handed quantity only. The sizes are read-only,
// and the quantity is selected for typing.
void FrameIsiBarang::openHandOver(int row, const DocumentLine &line)
{
    // An empty row holds nothing to hand over.
    if (line.kodeBrg.trimmed().isEmpty())
        return;
    m_add->setText(editCaption);
    m_editRow = row;
    const bool was = m_filling;
    m_filling = true;
    m_kode->setEditText(line.kodeBrg);
    m_nama->setText(line.diskripsi);
    m_satuan->setText(line.satuan);
    CekSatuan(line.satuan.trimmed().toUpper());
    m_qty->setText(LineModel::quantityText(line.handed));
    m_pcs->setText(QString::number(line.panjang));
    m_pcs2->setText(QString::number(line.lebar));
    m_unit->setText(QString::number(line.faktor));
    m_hargaAsli->setText(Formats::amount(line.hargaAsli));
    m_merk->setText(line.merk);
    m_remark->setText(line.remark);
    for (QLineEdit *e : {m_pcs, m_pcs2})
        e->setReadOnly(true);
    m_filling = was;
    show();
    raise();
    if (shown(m_qty)) {
        m_qty->setFocus();
        m_qty->selectAll();
    }
}

// The '.' key on a grid row. The hand-over layout sets the handed quantity to 0 and keeps the
// line. Other layouts remove the row through the model, close the editor if that row was open, and
// move the edited row up one when a row above it goes: editing row 4 with row 2 removed leaves row
// 3.
bool FrameIsiBarang::removeRow(int row)
{
    if (m_settings.handOverLayout) {
        // "." hands nothing over of the line: its quantity becomes 0, the line stays.
        if (!m_host.keyingLines() || row < 0 || row >= m_model.lineCount() ||
            m_model.line(row).kodeBrg.trimmed().isEmpty())
            return false;
        DocumentLine line = m_model.line(row);
        line.handed = 0;
        m_model.replaceLine(row, line);
        return true;
    }
    if (!m_host.keyingLines() || !m_model.removeLine(row))
        return false;
    if (editing()) {
        if (m_editRow == row) {
            m_add->setText(addCaption);
            m_editRow = -1;
            BlankLine();
            hide();
        } else if (row < m_editRow) {
            --m_editRow;
        }
    }
    emit linesChanged();
    return true;
}

// Grid keys: '.' zeros or removes the current row (-1 when there is none) and Enter opens it.
// Focus-out looks the item up, reprices or applies the option, and never eats the event. In the
// boxes, Enter walks on along the line, F2 steps back and Esc cancels.
bool FrameIsiBarang::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        if (!m_host.keyingLines())
            return false;
        // With no current index the row is -1, which each handler checks against its range.
        const int row = m_grid->currentIndex().isValid() ? m_grid->currentIndex().row() : -1;
        if (k->text() == QLatin1String(".")) {
            if (m_settings.quantityOnly)
                zeroRow(row);
            else
                removeRow(row);
            return true;
        }
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            BlankLine();
            openRow(row);
            return true;
        }
        return false;
    }
    if (event->type() == QEvent::FocusOut) {
        // Leaving the code box always calls itemLookUp; that method returns at once outside the
        // pricing layout.
        if (watched == m_kode)
            itemLookUp();
        else if ((watched == m_harga || watched == m_dis) && !isHidden() && pricing())
            UpDateHarga();
        else if (watched == m_harga2 && !isHidden() && !m_harga2->isHidden() && pricing())
            UpDateHarga();
        else if (watched == m_opsi && pricing())
            optionChosen();
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *k = static_cast<QKeyEvent *>(event);
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    const bool esc = k->key() == Qt::Key_Escape;
    const bool f2 = k->key() == Qt::Key_F2;
    // F2 from the discount goes back to whichever price box is in use.
    QWidget *price = m_harga2->isHidden() ? static_cast<QWidget *>(m_harga) : m_harga2;
    if (watched == m_kode || watched == m_kode->lineEdit()) {
        if (!m_host.keyingLines())
            return false;
        if (enter) {
            moveFocus({m_nama, m_qty, m_satuan, m_harga, m_dis, m_merk});
            return true;
        }
    } else if (watched == m_nama && enter) {
        moveFocus({m_qty, m_satuan, m_harga, m_dis, m_merk});
        return true;
    } else if (watched == m_qty) {
        // In the quantity-only layout, Enter on the quantity goes straight to Add, since no other
        // box can be keyed.
        if (enter && m_settings.quantityOnly) {
            m_add->setFocus();
            return true;
        }
        if (enter) {
            moveFocus({m_satuan, m_harga, m_dis, m_merk});
            return true;
        }
        if (f2) {
            m_nama->setFocus();
            return true;
        }
    } else if (watched == m_satuan && enter) {
        moveFocus({m_harga, m_dis, m_merk});
        return true;
    } else if (watched == m_harga) {
        if (enter) {
            moveFocus({m_dis, m_merk});
            return true;
        }
        if (f2) {
            m_satuan->setFocus();
            return true;
        }
    } else if (watched == m_dis) {
        if (enter) {
            moveFocus({m_merk});
            return true;
        }
        if (f2) {
            price->setFocus();
            return true;
        }
    } else if (watched == m_merk && enter) {
        moveFocus({m_remark});
        return true;
    } else if (watched == m_remark && enter) {
        m_add->setFocus();
        return true;
    }
    // Esc cancels the line only from the code, name, quantity, price and discount boxes; from the
    // others it passes through.
    if (esc && (watched == m_kode || watched == m_kode->lineEdit() || watched == m_nama || watched == m_qty ||
                watched == m_harga || watched == m_dis)) {
        cancelLine();
        return true;
    }
    return false;
}

} // namespace lumerak
