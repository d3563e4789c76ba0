/*
 * Fits the shared hand-over screen to packing. packingSettings fills its stage, captions and
 * messages, and each data step goes to a fresh PackingStore built from the database and the
 * current sales settings. The frame calls the overrides to list the lines with the pieces packed
 * before, the latest packing, the lines a new packing starts from, and to save, undo and print.
 * gatherPacking joins the keyed line draft to the header boxes before saving.
 */
#include "sales/SalesMutation.h"
#include "core/AppState.h"
#include "core/ScreenRegistry.h"
#include "sales/PackingSlip.h"

#include <QDateEdit>
#include <QDateTimeEdit>
#include <QLineEdit>

namespace lumerak {

LUMERAK_REGISTER_SCREEN("T17", [](const ScreenContext &c) { return new SalesMutation(c); })

HandOverSettings SalesMutation::packingSettings()
{
    HandOverSettings h;
    h.stage = LineGridLayout::PackingStage;
    h.handOverObjectName = QStringLiteral("bttnQC");
    h.handOverCaption = QStringLiteral("Pac&kaging");
    h.handOverTip = QStringLiteral("Edit");
    h.documentCaption = QStringLiteral("Packing ID");
    h.undoQuestion = QStringLiteral("Item was Packaging. Are you want to UN-Packaging this records... ? ");
    h.undoCaption = QStringLiteral("Un-Packaging");
    // This is the same message text that the store reports, and RekamData compares the two to
    // decide whether to browse again.
    h.nothingLeft = PackingStore::nothingToPack();
    return h;
}

SalesMutation::SalesMutation(const ScreenContext &context, QWidget *parent)
    : HandOverScreen(context, documentSettings(3), packingSettings(), parent)
{
    setObjectName(QStringLiteral("SalesMutation"));
}

SalesMutation::~SalesMutation() = default;

PackingStore SalesMutation::store()
{
    // A new store is built on every call, so each step reads the sales settings as they stand at
    // that moment.
    return PackingStore(db(), SalesSettings::fromAppState());
}

QList<DocumentLine> SalesMutation::handedLines(const QString &noInvoice)
{
    // Each shown line carries the pieces that earlier packings already hold.
    return handOverLines(store().lines(noInvoice), [](const PackingLine &p) { return p.packedBefore; });
}

HandOverDocument SalesMutation::latestDocument(const QString &noInvoice)
{
    return store().latest(noInvoice);
}

HandOverStart SalesMutation::startLines(const QString &noInvoice)
{
    // Offered: the pieces left, at most.
    return handOverStart(store().start(noInvoice, rights()), [](const PackingLine &p) { return p.packed; });
}

Packing SalesMutation::gatherPacking()
{
    Packing p;
    // Only the draft base of Packing is assigned, with packed as each line's keyed quantity; the
    // header fields are set from the boxes below.
    static_cast<HandOverDraftOf<PackingLine> &>(p) = keyedDraft(&PackingLine::packed);
    p.noQC = TxtNoDo()->text().trimmed();
    p.tglQC = txtTglDo()->date();
    p.jamQC = TxtJamTglDo()->dateTime();
    p.ket = TxtCatatanDO()->text();
    return p;
}

bool SalesMutation::RekamData()
{
    const PackingStore::Result r = saveKeyed(store(), [this] { return gatherPacking(); });
    // The invoice can no longer be packed: browse again.
    return saved(r, r.message == PackingStore::nothingToPack());
}

void SalesMutation::undoDocument(const QString &noInvoice, const QString &number)
{
    store().unpack(noInvoice, number, rights());
}

void SalesMutation::CetakLaporan()
{
    const QString number = TxtNoInvoice()->text().trimmed();
    // When prepare reports failure, nothing is printed or marked.
    const PackingSlip::Prepared slip = PackingSlip::prepare(db(), number, rights());
    if (!slip.ok)
        return;
    // Marked printed only once the report was produced.
    if (produce(slip.request))
        PackingSlip::markPrinted(db(), number);
}

} // namespace lumerak
