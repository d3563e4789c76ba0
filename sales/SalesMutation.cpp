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
    return PackingStore(db(), SalesSettings::fromAppState());
}

QList<DocumentLine> SalesMutation::handedLines(const QString &noInvoice)
{
    QList<DocumentLine> out;
    for (const PackingLine &p : store().lines(noInvoice))
        out << handOverLine(p, p.packedBefore, 0);
    return out;
}

HandOverDocument SalesMutation::latestDocument(const QString &noInvoice)
{
    return store().latest(noInvoice);
}

HandOverStart SalesMutation::startLines(const QString &noInvoice)
{
    const PackingStore::Start s = store().start(noInvoice, rights());
    HandOverStart h;
    h.ok = s.ok;
    h.message = s.message;
    h.proposal = s.proposal;
    h.earlier = s.earlier;
    h.pieces = s.totalPieces;
    for (const PackingLine &p : s.lines)
        h.lines << handOverLine(p, p.packed, p.packed); // offered: the pieces left, at most
    return h;
}

Packing SalesMutation::gatherPacking()
{
    Packing p;
    p.noQC = TxtNoDo()->text().trimmed();
    p.tglQC = txtTglDo()->date();
    p.jamQC = TxtJamTglDo()->dateTime();
    p.ket = TxtCatatanDO()->text();
    p.noInvoice = TxtNoInvoice()->text().trimmed();
    for (const DocumentLine &l : keyedLines()) {
        PackingLine pl = storeLine<PackingLine>(l);
        pl.packed = l.handed;
        p.lines << pl;
    }
    return p;
}

bool SalesMutation::RekamData()
{
    editor()->hide();
    const PackingStore::Result r =
        store().save(gatherPacking(), rights(), lines().gridLayout().captions.value(LineModel::ColHarga));
    if (r.ok())
        return true;
    // The invoice can no longer be packed, or Abort rolled the save back: browse again.
    if (r.outcome == PackingStore::Outcome::Aborted || r.message == PackingStore::nothingToPack())
        Cancel();
    return false;
}

void SalesMutation::undoDocument(const QString &noInvoice, const QString &number)
{
    store().unpack(noInvoice, number, rights());
}

void SalesMutation::CetakLaporan()
{
    const QString number = TxtNoInvoice()->text().trimmed();
    const PackingSlip::Prepared slip = PackingSlip::prepare(db(), number, rights());
    if (!slip.ok)
        return;
    // Marked printed only once the report was produced.
    if (produce(slip.request))
        PackingSlip::markPrinted(db(), number);
}

} // namespace lumerak
