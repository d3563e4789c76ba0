// SalesMutation: the packing window (menu T17, "Packaging Order"). An invoice
// is shown as billed, or, once packed, with its latest packing and the pieces
// all its packings hold per line. "Pac&kaging" starts a packing of the pieces
// still to pack, the line editor sets the pieces of each line, Save stores it
// through PackingStore; Delete un-packs the packing shown, Find looks for
// invoices or the invoiced orders waiting for packing, Print gives the
// packing slip. The screen mechanics are HandOverScreen's; this class holds
// no SQL.
#pragma once

#include "sales/HandOverScreen.h"
#include "sales/PackingStore.h"

namespace lumerak {

class SalesMutation : public HandOverScreen {
    Q_OBJECT
public:
    explicit SalesMutation(const ScreenContext &context, QWidget *parent = nullptr);
    ~SalesMutation() override;

    static HandOverSettings packingSettings();

    // The packing keyed, as the store is handed it.
    Packing gatherPacking();

protected:
    bool handedOver(const InvoiceShownHeader &invoice) const override { return invoice.qc; }
    QList<DocumentLine> handedLines(const QString &noInvoice) override;
    HandOverDocument latestDocument(const QString &noInvoice) override;
    HandOverStart startLines(const QString &noInvoice) override;
    void undoDocument(const QString &noInvoice, const QString &number) override;
    QString aboveLimitMessage() const override { return PackingStore::aboveRemaining(); }
    bool RekamData() override;
    bool HapusData(const QString &) override { return false; } // un-packing goes through the frame
    void CetakLaporan() override;

private:
    PackingStore store();
};

} // namespace lumerak
