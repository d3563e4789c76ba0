/*
 * Builds the window shared by orders, invoices and purchase documents on top of DocumentScreen: a
 * header with number, date, time, tax rate and notes, a line grid over a LineModel with a
 * FrameIsiBarang editor under it, a totals strip and a hidden cancel frame. The settings in m_base
 * give captions, object names and which number-box rules apply. The number box drives loading:
 * typing a stored number, Enter or leaving the box reach CetakData through numberChanged or
 * numberLeft, with m_numberQuiet and m_numberLeaving keeping those rules from running again while
 * a load writes the number back. Editor changes and tax-rate edits end in recomputeTotals, which
 * rebuilds DocumentTotals from the grid's lines and shows them.
 */
#include "documents/TradeDocumentScreen.h"
#include "documents/DateBox.h"
#include "core/TextLimit.h"
#include "core/AppState.h"
#include "core/DatePattern.h"
#include "core/Db.h"
#include "core/Formats.h"
#include "core/Helpers.h"
#include "core/Prompter.h"
#include "core/TypedNumber.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace lumerak {

namespace {
// Small builders for the window's boxes; the object names they set are how label(), statusBox()
// and other findChild lookups reach the widgets later.
QLineEdit *lineEdit(QWidget *parent, const char *name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    return e;
}
// Totals boxes are read-only and start at "0", the same text BlankForm puts back.
QLineEdit *totalBox(QWidget *parent, const char *name)
{
    QLineEdit *e = lineEdit(parent, name);
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight);
    e->setText(QStringLiteral("0"));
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
} // namespace

// Order matters: buildHeader runs first because the text limits and setNumberField below use
// m_number, m_ppn and m_ket; buildCancelFrame must run before its frame is inserted and
// m_ketBatalin limited.
TradeDocumentScreen::TradeDocumentScreen(const ScreenContext &context, const TradeDocumentSettings &settings,
                                         QWidget *parent)
    : DocumentScreen(context, parent)
    , m_base(settings)
{
    buildHeader();

    // The line grid: one record per line behind a view; the twin's columns stay hidden.
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("OrderGrid"));
    m_grid->setModel(&m_model);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Cells are never edited in place; lines change through the editor, which is built on the same
    // model and view.
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lineGrid()->hide();
    m_grid->viewport()->installEventFilter(this); // the column widths follow the grid's width
    auto *vl = static_cast<QVBoxLayout *>(layout());
    const int gridAt = vl->indexOf(lineGrid());
    // The grid goes in at the place of the base layout's own lineGrid, which stays hidden, and the
    // editor right under the grid.
    vl->insertWidget(gridAt, m_grid, 1);
    m_editor = new FrameIsiBarang(*this, m_model, m_grid, this);
    vl->insertWidget(gridAt + 1, m_editor);
    m_editor->hide();
    // Every change the editor reports recomputes the totals, inside guarded like the other
    // handlers here.
    connect(m_editor, &FrameIsiBarang::linesChanged, this, [this] { guarded([this] { recomputeTotals(); }); });

    buildTotals();
    buildCancelFrame();
    // The cancel frame sits just above the search frame and stays hidden until cancelCommand shows
    // it.
    vl->insertWidget(vl->indexOf(frmCari()), m_cancelFrame);

    // Every header and line box takes what its column holds (the header
    // tables of orders, invoices and purchase documents have the same sizes).
    TextLimit::fitToColumn(m_number, db(), QStringLiteral("Invoice"), QStringLiteral("NoInvoice"));
    TextLimit::fitNumber(m_ppn);
    TextLimit::fitToColumn(m_ket, db(), QStringLiteral("Invoice"), QStringLiteral("Ket"));
    // The cancel notes box gets the size of Invoice.Ket, like the header notes.
    TextLimit::fitToColumn(m_ketBatalin, db(), QStringLiteral("Invoice"), QStringLiteral("Ket"));
    m_editor->limitBoxes(db());

    setNumberField(m_number, false);
    // Only a non-empty deleteCaption renames the toolbar's Delete button.
    if (!m_base.deleteCaption.isEmpty())
        toolbar()->button(ScreenToolbar::Delete)->setText(m_base.deleteCaption);

    // The criterion is chosen from the list or typed.
    txtKreteria()->setEditable(true);
    // Typed criteria are not added to the list; both search boxes take at most 50 characters.
    txtKreteria()->setInsertPolicy(QComboBox::NoInsert);
    TextLimit::fit(txtKreteria()->lineEdit(), 50);
    TextLimit::fit(txtValue(), 50);
    // Enter in the value box runs the search.
    connect(txtValue(), &QLineEdit::returnPressed, this, [this] { guarded([this] { cmdExecute(); }); });
    grdCari()->setSelectionBehavior(QAbstractItemView::SelectRows);
}

TradeDocumentScreen::~TradeDocumentScreen() = default;

// Browsing always gives 0; while keying, the entry mode the settings carry.
int TradeDocumentScreen::entryModeNow() const
{
    return keying() ? m_base.entryMode : 0;
}

// Widgets get a parent and object name here; none of them is added to m_headerGrid in this method.
void TradeDocumentScreen::buildHeader()
{
    QWidget *h = headerArea();
    m_headerGrid = new QGridLayout(h);
    m_headerGrid->setContentsMargins(0, 0, 0, 0);
    m_lblNumber = namedLabel(h, "LblOrder", m_base.numberCaption);
    m_number = new QLineEdit(h);
    // The first object names are replaced by the ones the settings carry, so each kind of document
    // keeps its own names.
    m_number->setObjectName(m_base.numberObjectName);
    m_tgl = userDateBox(h, "TxtTglSalesOrder");
    m_tgl->setObjectName(m_base.dateObjectName);
    m_jam = timeEdit(h, "txtJamSalesOrder");
    m_jam->setObjectName(m_base.timeObjectName);
    m_ppn = lineEdit(h, "TxtPPN");
    m_ket = lineEdit(h, "TxtKet");

    m_number->installEventFilter(this);
    // The same capitals rule as typeInCapitals, cursor kept in place.
    connect(m_number, &QLineEdit::textEdited, this, [this](const QString &t) {
        const QString up = t.toUpper();
        if (up != t) {
            const int pos = m_number->cursorPosition();
            m_number->setText(up);
            m_number->setCursorPosition(pos);
        }
    });
    // Every text change, typed or set by code, goes to numberChanged; m_numberQuiet is what lets
    // loads set the number without it acting.
    connect(m_number, &QLineEdit::textChanged, this, [this](const QString &t) {
        guarded([this, t] { numberChanged(t); });
    });
    connect(m_number, &QLineEdit::returnPressed, this, [this] { guarded([this] { numberLeft(); }); });
    // Focus-out and Enter of the tax box are handled in eventFilter.
    m_ppn->installEventFilter(this);
}

// Nine grid columns: captions and boxes in pairs, the large total spanning both rows at column 7,
// and the balance caption above its box at column 8.
void TradeDocumentScreen::buildTotals()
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
    // The height is the 28-point font's line height plus 8 pixels, so the large total is not
    // clipped.
    m_jumTotal->setMinimumHeight(QFontMetrics(f).height() + 8);
}

void TradeDocumentScreen::addStatusBoxes(const QStringList &names, const QStringList &captions)
{
    auto *g = static_cast<QGridLayout *>(frmCari()->layout());
    auto *boxes = new QWidget(frmCari());
    auto *bg = new QGridLayout(boxes);
    bg->setContentsMargins(0, 0, 0, 0);
    // Two rows, beside the captions and the boxes of the criterion and value.
    const int perRow = int(names.size() + 1) / 2;
    for (int i = 0; i < names.size(); ++i) {
        auto *c = new QCheckBox(captions.value(i), boxes);
        c->setObjectName(names.at(i));
        bg->addWidget(c, i / perRow, i % perRow);
    }
    g->addWidget(boxes, 0, kSearchColumns, 2, 1);
}

void TradeDocumentScreen::addCancelCommand(bool greyWhenDenied)
{
    // Both branches make the same bttnDelete command running cancelCommand and checking the delete
    // right; only the argument position of that check in addCommand differs.
    const auto mayCancel = [](const Rights &r) { return r.hapus; };
    if (greyWhenDenied)
        m_bttnBatal = addCommand(QStringLiteral("bttnDelete"), m_base.cancelCaption, QStringLiteral("error.bmp"),
                                 {}, [this] { cancelCommand(); }, mayCancel);
    else
        m_bttnBatal = addCommand(QStringLiteral("bttnDelete"), m_base.cancelCaption, QStringLiteral("error.bmp"),
                                 mayCancel, [this] { cancelCommand(); });
}

// Columns listed in rightAligned go in as amounts, the others as text; the header captions are set
// again on every call.
void TradeDocumentScreen::showFound(const QStringList &captions, const QList<QStringList> &rows,
                                    const QList<int> &rightAligned)
{
    SearchRowsModel *m = searchModel();
    m->setHorizontalHeaderLabels(captions);
    QList<SearchRowsModel::Row> found;
    for (const QStringList &r : rows) {
        SearchRowsModel::Row row;
        for (int c = 0; c < r.size(); ++c)
            rightAligned.contains(c) ? row.amount(r.at(c)) : row.text(r.at(c));
        found.append(row);
    }
    m->appendRows(found);
}

void TradeDocumentScreen::buildCancelFrame()
{
    m_cancelFrame = new QFrame(this);
    m_cancelFrame->setObjectName(QStringLiteral("FrameCancel"));
    m_cancelFrame->setFrameShape(QFrame::Box);
    auto *g = new QHBoxLayout(m_cancelFrame);
    g->addWidget(namedLabel(m_cancelFrame, "lblTgl2", QStringLiteral("Date")));
    m_tglBatalin = userDateBox(m_cancelFrame, "tglBatalin");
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
            // Process acts only with the delete right and only while browsing, never on a document
            // being keyed.
            if (rights().hapus && !keying())
                processCancel();
        });
    });
    connect(m_command2, &QPushButton::clicked, this, [this] {
        guarded([this] {
            // Close hides the frame before Cancel runs.
            m_cancelFrame->hide();
            Cancel();
        });
    });
}

QLabel *TradeDocumentScreen::label(const QString &objectName) const
{
    // Searches every child of the window; null when no label has that name.
    return findChild<QLabel *>(objectName);
}

QCheckBox *TradeDocumentScreen::statusBox(const QString &objectName) const
{
    // Searches only inside the search frame, where addStatusBoxes put the boxes.
    return frmCari()->findChild<QCheckBox *>(objectName);
}

ProductLookups &TradeDocumentScreen::productLookups()
{
    // Made on first use with the side the settings give, then reused for every later lookup.
    if (!m_products)
        m_products = std::make_unique<ProductLookups>(db(), m_base.productSide);
    return *m_products;
}

// ---- Captions and lists

void TradeDocumentScreen::SetBahasa()
{
    const bool id = AppState::instance().indonesian();
    // Names that no label carries are skipped, since label() gives null for them.
    auto set = [this, id](const char *name, const char *en, const char *in) {
        if (QLabel *l = label(QLatin1String(name)))
            l->setText(QString::fromUtf8(id ? in : en));
    };
    m_lblNumber->setText(id ? m_base.numberCaptionId : m_base.numberCaption);
    set("lblTgl2", "Date", "Tanggal");
    set("lblKet2", "Notes", "Catatan");
    set("LblSaldo", "Balance :", "Saldo :");
    set("lblTotDisc", "Discount :", "Diskon:");
    set("LblNettoTotal", "Net :", "Netto");
    m_editor->setCaptions(id);
    txtKreteria()->setToolTip(id ? QStringLiteral("Kreteria") : QStringLiteral("Search By"));
    txtValue()->setToolTip(id ? QStringLiteral("Nilai") : QStringLiteral("Values"));
}

void TradeDocumentScreen::loadProducts()
{
    // The editor calls this function for each page it needs, so every page is read through
    // productLookups at that time.
    m_editor->setProductPages([this](const QString &prefix, int offset, int limit) {
        return productLookups().page(prefix, offset, limit);
    });
}

void TradeDocumentScreen::LoadLists()
{
    loadProducts();
    m_editor->setSettings(editorSettings());
}

LineEditorSettings TradeDocumentScreen::editorSettings() const
{
    // The editor's rules come from the window's settings plus the tax mode and currency symbol at
    // the time of the call.
    const AppState &a = AppState::instance();
    LineEditorSettings es;
    es.handOverLayout = m_base.handOverEditor;
    es.rules.tipePPNJual = taxMode();
    es.rules.promotionApplies = m_base.promotionApplies;
    es.rules.customBoxForAnyCustomOption = m_base.customBoxForAnyCustomOption;
    es.checkQuantityOnEdit = m_base.checkQuantityOnEdit;
    es.quantityOnly = m_base.quantityOnlyEditor;
    es.currencySymbol = a.SimbolMataUang;
    return es;
}

// ---- The blank document

void TradeDocumentScreen::BlankForm()
{
    // Puts back a blank document: today's date and time, the program's tax percent, the editor and
    // cancel frame hidden, every total at 0 and a fresh grid layout with an entry row only while
    // keying.
    const AppState &a = AppState::instance();
    const QDate today = QDate::currentDate();
    m_tgl->setDate(today);
    m_tgl->setEnabled(true);
    m_jam->setDateTime(QDateTime::currentDateTime());
    m_jam->setEnabled(true);
    m_ppn->setText(Formats::plain(a.PersenPPN));
    m_ppn->show();
    m_cancelFrame->hide();
    m_tglBatalin->setDate(today);
    m_tglBatalin->setEnabled(true);
    m_ketBatalin->clear();
    m_editor->BlankLine();
    m_editor->hide();
    for (QLineEdit *e : {m_totQty, m_jumBru, m_jumDis, m_jumNetto, m_jumPPN, m_jumTotal, m_saldo})
        e->setText(QStringLiteral("0"));
    // The totals are zeroed too, so the bayar carried into recomputeTotals starts again at 0.
    m_totals = DocumentTotals{};
    m_model.setLayout(LineGridLayout::forDocument(a.indonesian(), a.SimbolMataUang, m_base.gridHeaders));
    m_model.setEntryRow(keying());
    m_model.BlankGrid();
    m_model.applyTo(m_grid);
    // m_shownCanceled goes back to false for the blank document.
    m_shownCanceled = false;
    if (keying()) {
        // A new document starts with empty notes.
        if (mode() == NewDocument)
            m_ket->clear();
        // An edited document keeps its notes; only the add-line button is shown again.
        m_editor->bttnAddLine()->show();
    }
}

// ---- Showing a stored document

void TradeDocumentScreen::setNumberQuietly(const QString &number)
{
    // The flag is raised only around setText, so numberChanged returns at once for this change.
    m_numberQuiet = true;
    m_number->setText(number);
    m_numberQuiet = false;
}

// Shows a stored document's own totals instead of working them out; the piece count comes from the
// caller.
void TradeDocumentScreen::showStoredTotals(const DocumentTotals &stored, int typeTax, qint64 pieces)
{
    m_totals = stored;
    m_jumBru->setText(Formats::amount(stored.bruto));
    m_jumDis->setText(Formats::amount(stored.disc));
    m_jumNetto->setText(Formats::amount(stored.netto));
    // The tax box follows the tax type stored with the document, not the window's current taxMode.
    m_jumPPN->setText(Formats::amount(taxShown(stored, typeTax)));
    m_jumTotal->setText(Formats::amount(stored.total));
    m_saldo->setText(Formats::amount(stored.saldo));
    m_totQty->setText(QString::number(pieces));
    balanceShown(stored.saldo);
    // The commands follow the window's rights and the document's state.
    if (!keying())
        ShowButtons();
}

// ---- The number box

void TradeDocumentScreen::numberChanged(const QString &text)
{
    // Nothing happens for a quiet change, without a database, with the rule off, or while a
    // hand-over editor keys; an empty or unknown number does nothing either.
    if (m_numberQuiet || !hasDb() || !m_base.numberActsOnChange)
        return;
    if (m_base.handOverEditor && keying())
        return;
    if (text.trimmed().isEmpty() || !documentExists(text))
        return;
    // Shown once: the load writes the number back without running this rule again.
    m_numberQuiet = true;
    // The flag is put back before the error goes on, so a failed load does not stop later typing
    // from acting.
    try {
        BlankForm();
        CetakData(text.trimmed());
    } catch (...) {
        m_numberQuiet = false;
        throw;
    }
    m_numberQuiet = false;
}

void TradeDocumentScreen::numberLeft()
{
    // A browsing window with numberLeftInBrowse handles the box in numberLeftBrowsing; otherwise
    // only keying without a hand-over editor acts.
    if (m_base.numberLeftInBrowse && !keying() && !m_numberLeaving) {
        numberLeftBrowsing();
        return;
    }
    if (!keying() || m_base.handOverEditor || m_numberLeaving)
        return;
    // m_numberLeaving, restored on every return, stops a second run should the box be left again
    // while this one works.
    QScopedValueRollback<bool> leaving(m_numberLeaving, true);
    const AppState &a = AppState::instance();
    const QString text = m_number->text();
    // An empty number is refused with PesanIsikan plus the number's caption, and the focus goes
    // back to the box.
    if (text.trimmed().isEmpty()) {
        Prompter::get().tell(a.PesanIsikan + m_lblNumber->text() + QStringLiteral("..."), a.NamaAplikasi);
        m_number->setFocus();
        return;
    }
    // A number not yet stored blanks the form and shows Save, so a new document is keyed under it.
    if (!documentExists(text)) {
        BlankForm();
        toolbar()->button(ScreenToolbar::Save)->show();
        return;
    }
    // A stored number is loaded quietly and the user told PesanSudahAda; then keying ends or Save
    // is hidden, as storedNumberEndsEntry says.
    m_numberQuiet = true;
    CetakData(text.trimmed());
    m_numberQuiet = false;
    Prompter::get().tell(a.PesanSudahAda, a.NamaAplikasi);
    if (m_base.storedNumberEndsEntry)
        Cancel();
    else
        toolbar()->button(ScreenToolbar::Save)->hide();
}

void TradeDocumentScreen::numberLeftBrowsing()
{
    // Browsing: an unknown number blanks the form, tells PesanTidakAda and cancels; a known one is
    // loaded with m_numberQuiet held until the end of the method.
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

// ---- Lines and totals

bool TradeDocumentScreen::taxRateTyped()
{
    // Only a box the user keys is read: a return's or a hand-over's tax is the invoice's.
    if (!keying() || m_base.handOverEditor || !m_ppn->isEnabled() || m_ppn->isReadOnly())
        return true;
    // m_taxTelling stops a second message while the first is up: a check arriving then reports
    // failure without telling.
    if (m_taxTelling)
        return false;
    // A plain percent of 0 or more, else PesanNumerik with the text kept as typed.
    QScopedValueRollback<bool> telling(m_taxTelling, true);
    return ReadUnsignedBox(m_ppn, nullptr, false);
}

// Saving checks only the typed tax rate here.
bool TradeDocumentScreen::validate() { return taxRateTyped(); }

void TradeDocumentScreen::taxRateChanged()
{
    // Only a window keying a document works its totals again.
    if (!keying())
        return;
    if (!taxRateTyped())
        return; // told; the totals keep the last rate read
    // A DbError from working the totals out is caught here, so leaving the tax box does not fail
    // and the totals shown before stay.
    try {
        recomputeTotals();
    } catch (const DbError &) {
    }
    // The focus goes back to the grid only when it is shown and enabled.
    if (m_grid->isEnabled() && !m_grid->isHidden())
        m_grid->setFocus();
}

std::optional<ProductRow> TradeDocumentScreen::findProduct(const QString &code)
{
    return productLookups().product(code);
}

LineUnits TradeDocumentScreen::readUnits()
{
    return productLookups().units();
}

void TradeDocumentScreen::recomputeTotals()
{
    // Each grid line becomes a TotalsLine: quantity, pricing quantity from the unit's sizes, unit
    // factor, base and line price, option code and discount.
    const LineUnits units = readUnits();
    QList<TotalsLine> rows;
    for (int r = 0; r < m_model.lineCount(); ++r) {
        const DocumentLine &l = m_model.line(r);
        TotalsLine t;
        t.qty = l.qty;
        t.pricingQty = LinePricing::QtyDimensiGrid(units, l.satuan, l.qty, l.panjang, l.lebar);
        t.unitFactor = l.faktor;
        t.basePrice = l.hargaAsli;
        t.linePrice = l.harga;
        t.optionCode = l.special;
        t.discount = l.disc;
        rows.append(t);
    }
    // computeTotals combines the lines with the editor's options and rules, the express tick, the
    // rate in the tax box and the bayar from the last totals.
    m_totals = LinePricing::computeTotals(rows, m_editor->options(), m_editor->settings().rules, expressTicked(),
                                          TextToNumber(m_ppn->text()), m_totals.bayar);
    showTotals();
}

void TradeDocumentScreen::showTotals()
{
    // Shows m_totals, the tax box by the window's current taxMode.
    m_totQty->setText(QString::number(m_totals.pieces));
    m_jumBru->setText(Formats::amount(m_totals.bruto));
    m_jumDis->setText(Formats::amount(m_totals.disc));
    m_jumNetto->setText(Formats::amount(m_totals.netto));
    m_jumPPN->setText(Formats::amount(taxShown(m_totals, taxMode())));
    m_jumTotal->setText(Formats::amount(m_totals.total));
    m_saldo->setText(Formats::amount(m_totals.saldo));
}

// With express 5,000 and tax 10,000, type 1 shows 5,000 and any other type 15,000.
double TradeDocumentScreen::taxShown(const DocumentTotals &t, int typeTax) const
{
    // The sales box "Express+Tax": express alone where prices include the tax.
    return typeTax == 1 ? t.expres : t.expres + t.ppn;
}

// ---- Commands

void TradeDocumentScreen::cancelCommand()
{
    // The cancel frame opens only for a stored number; otherwise the user is told PesanTidakAda.
    const QString number = m_number->text().trimmed();
    if (number.isEmpty() || !documentExists(number)) {
        Prompter::get().tell(AppState::instance().PesanTidakAda, AppState::instance().NamaAplikasi);
        return;
    }
    m_cancelFrame->show();
    m_cancelFrame->raise();
}

bool TradeDocumentScreen::eventFilter(QObject *watched, QEvent *event)
{
    // Each resize of the grid's viewport applies the layout again so the column widths follow; the
    // event still goes on to the view.
    if (watched == m_grid->viewport() && event->type() == QEvent::Resize) {
        m_model.applyTo(m_grid);
        return false;
    }
    const bool keyPress = event->type() == QEvent::KeyPress;
    const auto *k = keyPress ? static_cast<QKeyEvent *>(event) : nullptr;
    const bool enter = k && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter);
    if (watched == m_number && event->type() == QEvent::FocusOut) {
        // A message box or another window taking the focus is no leaving of the box.
        if (!leftForAnotherWindow(static_cast<QFocusEvent *>(event)->reason()))
            guarded([this] { numberLeft(); });
        // The focus-out is never consumed, so the box loses focus as usual.
        return false;
    }
    if (watched == m_ppn && (event->type() == QEvent::FocusOut || enter)) {
        // A message box or another window taking the focus is no leaving of the box.
        if (!enter && leftForAnotherWindow(static_cast<QFocusEvent *>(event)->reason()))
            return false;
        taxRateChanged();
        // Enter is consumed once the rate is taken; a focus-out goes on.
        return enter;
    }
    return DocumentScreen::eventFilter(watched, event);
}

void TradeDocumentScreen::closeEvent(QCloseEvent *event)
{
    // With closeDropsKeying, a close while keying first switches to Browse and hides the editor,
    // then the base close runs.
    if (m_base.closeDropsKeying && keying()) {
        setMode(Browse);
        m_editor->hide();
    }
    DocumentScreen::closeEvent(event);
}

} // namespace lumerak
