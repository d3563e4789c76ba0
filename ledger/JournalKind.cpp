#include "ledger/JournalKind.h"

namespace lumerak {

namespace {
struct KindRow {
    JournalKind::Kind kind;
    int box;
    const char *header;
    const char *english;
    const char *indonesian;
    const char *name;
};
// In run order: the general journals run fourth, before the payments.
const KindRow kRows[] = {
    {JournalKind::Purchases, 1, "Purchases Journal Date :", "&Purchases", "Pembelian", "Purchases"},
    {JournalKind::Sales, 2, "Sales Journal Date :", "&Sales", "Penjualan", "Sales"},
    {JournalKind::Receipts, 3, "Receipts Journal Date :", "&Receivables And Other Receipt",
     "Penerimaan Dan Pembayaran Piutang", "Receipts"},
    {JournalKind::GeneralJournal, 5, "Common Journal Date :", "&General Journal", "Jurnal Umum & Penyesuaian",
     "General journal"},
    {JournalKind::Payments, 4, "Payables Journal Date :", "&Payment And Other Payment",
     "Pengeluaran Dan Pembayaran Hutang", "Payments"},
    {JournalKind::PurchasesReturn, 6, "Purchases Return Journal Date :", "Purchases Return", "Retur Pembelian",
     "Purchases return"},
    {JournalKind::SalesReturn, 7, "Sales Return Journal Date :", "Sales Return", "Retur Penjualan", "Sales return"},
    {JournalKind::Others, 8, "Material Distribution Date :", "&Others Transaction", "Transaksi Lainnya", "Others"},
};

const KindRow &row(JournalKind::Kind kind)
{
    for (const KindRow &r : kRows)
        if (r.kind == kind)
            return r;
    return kRows[0];
}
} // namespace

QList<JournalKind::Kind> JournalKind::runOrder()
{
    QList<Kind> out;
    for (const KindRow &r : kRows)
        out.append(r.kind);
    return out;
}

JournalKind::Kind JournalKind::fromBox(int box)
{
    for (const KindRow &r : kRows)
        if (r.box == box)
            return r.kind;
    return Purchases;
}

int JournalKind::box(Kind kind) { return row(kind).box; }

QString JournalKind::headerText(Kind kind) { return QString::fromLatin1(row(kind).header); }

QString JournalKind::caption(Kind kind, bool indonesian)
{
    return QString::fromLatin1(indonesian ? row(kind).indonesian : row(kind).english);
}

QString JournalKind::name(Kind kind) { return QString::fromLatin1(row(kind).name); }

} // namespace lumerak
