/*
 * Purchase order window built on PurchaseDocumentScreen. orderSettings supplies the captions,
 * object names and purchase grid that the base screen builds from, and the overridden hooks add
 * what is specific to orders. Reads go through queries() (proposal, existence, load), and writes
 * go through store(), which is fetched from m_storage on use; when it yields null, the write
 * command returns without writing. CetakData shows a stored order and records in m_shownBilled
 * whether it is billed, which mayChange then consults. Cancelling takes two steps: cancelCommand
 * opens the cancel frame, then processCancel asks, hands the work to the store and closes the
 * frame unless a conflict was given up.
 */
#include "purchasing/PurchasesOrder.h"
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
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QToolButton>

namespace lumerak {

// Registers the window under screen code "T06"; the factory builds it from the screen context with
// no parent.
LUMERAK_REGISTER_SCREEN("T06", [](const ScreenContext &c) { return new PurchasesOrder(c); })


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
    buildPurchaseHeader();
    // The toolbar: New, Edit (shown by the add right, used by the edit right),
    // the order's "&Cancel" (the cancel frame), "&Delete", Find, Print, Exit.
    toolbar()->button(ScreenToolbar::Delete)->setObjectName(QStringLiteral("bttnhapus"));
    addCancelCommand(true);
    // The order number can be typed with at most 12 characters.
    numberBox()->setMaxLength(12);
}

PurchasesOrder::~PurchasesOrder() = default;

void PurchasesOrder::setStorage(std::unique_ptr<PurchaseOrderStorage> storage) { m_storage.set(std::move(storage)); }

PurchaseOrderStorage *PurchasesOrder::store()
{
    // Yields null, with this message told, when no order store is registered; every write path
    // checks for null before using it.
    return m_storage.get(db(), QStringLiteral("Purchase orders cannot be stored in this program."));
}

// ---- Captions

// ---- The blank order

void PurchasesOrder::BlankForm()
{
    PurchaseDocumentScreen::BlankForm();
    // Cleared here so that a billed order shown earlier does not make mayChange refuse the blank
    // form.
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
    // Trimmed, so that spaces around a typed number do not make a stored order look absent.
    return queries().exists(number.trimmed());
}

// ---- Showing a stored order

bool PurchasesOrder::CetakData(const QString &number)
{
    // The lambda loads the order and noPO keys what is shown; an empty result ends CetakData with
    // false and leaves m_shownBilled unchanged.
    const auto shown = showStored(&PurchaseOrderHeader::noPO, [&] { return queries().load(number); });
    if (!shown)
        return false;
    const PurchaseOrderHeader &h = shown->header;
    showStoredHeader(h);
    showStatus(h.paid, h.bill, h.take, h.canceled, h.cod);
    // Remembered for mayChange, which decides from the last shown order rather than loading it
    // again.
    m_shownBilled = h.bill;
    showStoredTotals(storedTotals(h, shown->pieces), h.typeTaxBeli, shown->pieces);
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
    // The number is ignored: only the billed flag of the order shown last counts, and a billed
    // order is refused with PesanTidakBisaHapus.
    if (!m_shownBilled)
        return true;
    const AppState &a = AppState::instance();
    Prompter::get().tell(a.PesanTidakBisaHapus, a.NamaAplikasi);
    return false;
}

void PurchasesOrder::EditDocument()
{
    // Returns silently without the edit right, outside Browse, or when canEdit fails (no add
    // right, or a cancelled order shown).
    if (!rights().edit || mode() != Browse || !canEdit())
        return;
    const AppState &a = AppState::instance();
    const QString number = numberBox()->text().trimmed();
    std::optional<PurchaseOrderShown> shown;
    // An empty number skips the load, so the not-found message below names the order caption and
    // the box's untrimmed text.
    if (!number.isEmpty()) {
        BusyPointer busy;
        shown = queries().load(number);
    }
    if (!shown) {
        Prompter::get().tell(a.PesanTidakAda + QStringLiteral(", ") + LblOrder()->text() + QStringLiteral(" : ") +
                                 numberBox()->text(),
                             a.NamaAplikasi);
        return;
    }
    // Decided from the freshly loaded record, not from m_shownBilled, so a billed or cancelled
    // order is refused even when the screen shows older state.
    if (shown->header.bill || shown->header.canceled) {
        Prompter::get().tell(a.PesanTidakBisaHapus, a.NamaAplikasi);
        return;
    }
    // The mode is switched before the order is shown again; only then does the grid get its entry
    // row and the Add Line button appear.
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
    // The save goes on only when taxRateTyped holds.
    return taxRateTyped();
}

PurchaseOrderHeader PurchasesOrder::gatherHeader() const
{
    PurchaseOrderHeader h;
    h.noPO = numberBox()->text().trimmed();
    gatherStoredHeader(h);
    // The header amounts are copied from the screen's current totals, so the store receives the
    // figures that were shown.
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
    // Passes whether this is a change to a stored order, the order caption, and the vendor label's
    // text, which is empty when there is no LblVendorID label.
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
    // Cancelling is gated by the rights' hapus flag; without it the command does nothing and says
    // nothing.
    if (!rights().hapus)
        return;
    const QString number = numberBox()->text().trimmed();
    // The order is shown again before the frame opens; an empty or unknown number gets
    // PesanTidakAda.
    if (number.isEmpty() || !CetakData(number)) {
        const AppState &a = AppState::instance();
        Prompter::get().tell(a.PesanTidakAda, a.NamaAplikasi);
        return;
    }
    PurchaseOrderStorage *s = store();
    if (!s)
        return;
    // The store decides the step from the order's state; None leaves the frame closed, and the
    // frame's caption follows the step, e.g. UnCancel gives "Un-Cancel".
    const PurchaseOrderStorage::CancelStep step = s->openCancel(number, rights());
    if (step == PurchaseOrderStorage::CancelStep::None)
        return;
    bttnBatal()->hide();
    CmdBatalin()->setText(step == PurchaseOrderStorage::CancelStep::UnCancel ? QStringLiteral("Un-Cancel")
                                                                            : QStringLiteral("Process"));
    FrameCancel()->show();
    FrameCancel()->raise();
    // The frame opens with today's date and an empty note.
    tglBatalin()->setDate(QDate::currentDate());
    txtKetBatalin()->clear();
}

void PurchasesOrder::processCancel()
{
    const QString number = numberBox()->text().trimmed();
    const bool sure = Prompter::get().ask(Prompter::OkCancel, Prompter::NoIcon, QString(),
                                          QStringLiteral("Are you sure to ") + CmdBatalin()->text() +
                                              QStringLiteral(" this record(s)... ? ")) == Prompter::AnswerOk;
    // A refused question or an empty number leaves s null, so nothing is written, yet the frame
    // still closes below.
    PurchaseOrderStorage *s = sure && !number.isEmpty() ? store() : nullptr;
    // Created before the store call, so that a conflict given up during processCancel can be seen
    // afterwards.
    const ConflictWatch conflict(db());
    if (s && s->processCancel(number, tglBatalin()->date(), txtKetBatalin()->text(), rights(), this)) {
        // On success the form is blanked and the order is shown again, so the status it now has
        // appears.
        BlankForm();
        CetakData(number);
    }
    if (conflict.givenUp())
        return; // given up behind another workstation: the frame stays as typed
    FrameCancel()->hide();
    Cancel();
}

bool PurchasesOrder::HapusData(const QString &number)
{
    PurchaseOrderStorage *s = store();
    // False when no order store is registered.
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
    // The user's rights go with the request; the check of the print right is left to the store.
    if (PurchaseOrderStorage *s = store())
        s->print(number, rights(), this);
}

} // namespace lumerak
