/*
 * Registers the delivery window under menu T02 and answers each HandOverScreen hook with a
 * DeliveryStore call. The store is built afresh from db() and the application's sales settings on
 * every call, so the window keeps no store state between calls. The handed-over quantity per line
 * is each line's deliveredBefore, and what a new delivery may offer is each line's left(). Save
 * gathers the keyed lines and the delivery header into a Delivery for saveKeyed. Paid runs the
 * receipt dialog (or a replacement set by setPaymentDialog) and then shows the invoice again.
 */
#include "sales/SalesDeliver.h"
#include "core/AppState.h"
#include "core/ScreenRegistry.h"
#include "sales/Bayar.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPointer>
#include <QToolButton>

namespace lumerak {

// Each time the menu code is opened, the registry calls this factory with the screen context and
// gets a fresh window.
LUMERAK_REGISTER_SCREEN("T02", [](const ScreenContext &c) { return new SalesDeliver(c); })

SalesDocumentSettings SalesDeliver::deliverySettings()
{
    // Mode 4 is the delivery entry mode, which ModeJual() reports while a delivery is being keyed.
    SalesDocumentSettings s = documentSettings(4);
    s.paidCommand = true;
    s.deleteCaption = QStringLiteral("&Un Delevery");
    return s;
}

HandOverSettings SalesDeliver::handOver()
{
    HandOverSettings h;
    h.stage = LineGridLayout::DeliveryStage;
    h.search = PackingSearch::Delivery;
    h.handOverObjectName = QStringLiteral("bttnDO");
    h.handOverCaption = QStringLiteral("D&elivery");
    h.handOverTip = QStringLiteral("Delivery");
    h.handOverPicture = QStringLiteral("delivery.bmp");
    h.documentCaption = QStringLiteral("Delivery ID");
    h.undoFrame = false;
    h.undoQuestion = DeliveryStore::undeliverQuestion();
    h.nothingLeft = DeliveryStore::nothingToDeliver();
    return h;
}

SalesDeliver::SalesDeliver(const ScreenContext &context, QWidget *parent)
    : HandOverScreen(context, deliverySettings(), handOver(), parent)
{
    setObjectName(QStringLiteral("SalesDeliver"));
    // Paid stands beside Delivery, where Cancel takes its place while a delivery is keyed.
    if (auto *row = qobject_cast<QBoxLayout *>(toolbar()->layout())) {
        row->removeWidget(bttnBayar());
        row->insertWidget(row->indexOf(toolbar()->button(ScreenToolbar::Save)) + 1, bttnBayar());
    }
}

SalesDeliver::~SalesDeliver() = default;

DeliveryStore SalesDeliver::store()
{
    return DeliveryStore(db(), SalesSettings::fromAppState());
}

QList<DocumentLine> SalesDeliver::handedLines(const QString &noInvoice)
{
    // Each shown line's handed-over quantity is taken from that line's deliveredBefore.
    return handOverLines(store().lines(noInvoice), [](const DeliveryLine &d) { return d.deliveredBefore; });
}

HandOverDocument SalesDeliver::latestDocument(const QString &noInvoice)
{
    return store().latest(noInvoice);
}

HandOverStart SalesDeliver::startLines(const QString &noInvoice)
{
    // Offered: what is left, at most.
    return handOverStart(store().start(noInvoice, rights()), [](const DeliveryLine &d) { return d.left(); });
}

// With qRound64, 0.004 left gives 0.4, which rounds to 0 (nothing left), while 0.006 gives 0.6,
// which rounds to 1 (something left).
bool SalesDeliver::somethingLeft(const QString &noInvoice)
{
    // In pieces, at cents: a line left at a fraction of a cent counts as delivered.
    return qRound64(store().remaining(noInvoice) * 100) > 0;
}

bool SalesDeliver::CetakData(const QString &number)
{
    // The base shows the document first, so the Paid caption set next overrides any caption that
    // showing the document produced.
    const bool shown = HandOverScreen::CetakData(number);
    // Paid takes a payment here, whatever the balance; there is no un-pay on this window.
    bttnBayar()->setText(QStringLiteral("Pa&id"));
    return shown;
}

Delivery SalesDeliver::gatherDelivery()
{
    Delivery d;
    // The static_cast assigns only the shared draft part (the keyed lines, with delivered as each
    // line's quantity). Delivery's own fields are then filled from the header boxes below.
    static_cast<HandOverDraftOf<DeliveryLine> &>(d) = keyedDraft(&DeliveryLine::delivered);
    d.noPengambilan = TxtNoDo()->text().trimmed();
    d.tglPengambilan = txtTglDo()->date();
    d.jamPengambilan = TxtJamTglDo()->dateTime();
    d.ket = TxtCatatanDO()->text();
    return d;
}

bool SalesDeliver::RekamData()
{
    // The second argument to saved is true exactly when the store's message is one of the five
    // listed.
    const DeliveryStore::Result r = saveKeyed(store(), [this] { return gatherDelivery(); });
    // The invoice can no longer be delivered: browse again.
    return saved(r, r.message == DeliveryStore::nothingToDeliver() || r.message == DeliveryStore::orderCancelled() ||
                        r.message == DeliveryStore::orderDeleted() || r.message == DeliveryStore::orderNotFound() ||
                        r.message == DeliveryStore::notPacked());
}

void SalesDeliver::undoDocument(const QString &noInvoice, const QString &number)
{
    store().undeliver(noInvoice, number, rights());
}

void SalesDeliver::paidCommand()
{
    const QString number = TxtNoInvoice()->text().trimmed();
    // A refusal from the store ends the command with no dialog, and the Paid button stays visible.
    if (!store().mayTakePayment(TxtNoInvoice()->text(), rights()))
        return;
    // Paid is hidden while the dialog runs, so it cannot be pressed a second time. The QPointer
    // becomes null if the window is destroyed during the dialog.
    bttnBayar()->hide();
    const QPointer<SalesDeliver> self(this);
    // A callable set through setPaymentDialog replaces Bayar::open, and it receives the same
    // arguments.
    if (m_payment)
        m_payment(db(), number, txtKodeCus()->currentText().trimmed(), TxtNamaCus()->text(), rights());
    else
        Bayar::open(db(), ReceiptStore::Kind::Bayar2, number, txtKodeCus()->currentText().trimmed(),
                    TxtNamaCus()->text(), rights(), this);
    if (!self)
        return; // the window went while the dialog ran
    bttnBayar()->show();
    // The invoice shown again: its balance and marks as the payment left them.
    if (!number.isEmpty())
        Cancel();
}

void SalesDeliver::CetakLaporan()
{
    // Nothing is produced unless the store reports ok.
    const DeliveryStore::Print p = store().printRequest(TxtNoInvoice()->text().trimmed(), rights());
    if (p.ok)
        produce(p.request);
}

} // namespace lumerak
