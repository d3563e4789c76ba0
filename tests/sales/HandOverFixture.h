// The packing and delivery window tests' small book: an invoice of order SO1
// for C001 with two lines of one item and a line with sizes — A1 3 (1 of 2),
// A1 2.5 (2 of 2), B2 4 of 2.5 x 2 — packed or not; and the gestures both
// windows share.
#pragma once

#include "sales/Billing.h"
#include "report/CetakLaporan.h"
#include "sales/HandOverScreen.h"
#include "tests/sales/SalesFixture.h"
#include "tests/support/TestDatabase.h"

#include <QTableView>
#include <QToolButton>
#include <memory>

namespace lumerak::test {

inline const QString kInv = QStringLiteral("01.24.00031");

// packed: the invoice and its order packed whole; 1,000 of its 6,050 paid.
inline void bookHandOverInvoice(Db &db, bool packed)
{
    SalesFixture::book(db);
    SalesFixture::Order o;
    o.noSO = QStringLiteral("SO1");
    o.kodeCus = QStringLiteral("C001");
    o.tglSO = QDate(2024, 3, 10);
    o.bill = true;
    o.qc = packed;
    o.total = 1000;
    o.saldo = 1000;
    SalesFixture::order(db, o);
    const double bayar = packed ? 1000 : 0;
    db.exec(QStringLiteral("INSERT INTO Invoice (NoInvoice, TglInvoice, JamTglInvoice, CusPO, TglOrder, KodeCus, Ket, "
                           "Bruto, Disc, Netto, PPN, Expres, Total, Bayar, Saldo, TypeTaxJual, KodeSales, EXPRESS, BILL, "
                           "QC, ShippingAddress1, ShippingAddress2, ShippingAddress3, KodePerusahaan, KodeCabang) "
                           "VALUES (?, ?, ?, 'SO1', ?, 'C001', 'notes', 5500, 0, 5500, 550, 0, 6050, ?, ?, 2, 'K01', "
                           "TRUE, TRUE, ?, 'Gudang 1', 'Jl. Dua', 'Kota', '001', '01')"),
            {kInv, QDate(2024, 3, 15), QDateTime(QDate(2024, 3, 15), QTime(9, 30)), QDate(2024, 3, 10), bayar,
             6050 - bayar, packed});
    auto line = [&](int urut, const QString &kode, double qty, double harga, double p, double l, int ke, int tot) {
        db.exec(QStringLiteral("INSERT INTO InvoiceDetail (NoInvoice, KodeBrg, Diskripsi, Qty, Satuan, Harga, Panjang, "
                               "Lebar, Qty2, HargaExpress, Bruto, Disc, Total, ItemMerk, ItemRemark, SpecialPrice, "
                               "OriginalPrice, NoUrutNota, ItemKe, ItemTotal, ItemQC, ItemAmbil) "
                               "VALUES (?, ?, ?, ?, 'PCS', ?, ?, ?, 1, 0, ?, 0, ?, 'MERK', 'REMARK', '', ?, ?, ?, ?, ?, 0)"),
                {kInv, kode, kode + QStringLiteral(" item"), qty, harga, p, l, harga * qty * p * l,
                 harga * qty * p * l, harga, urut, ke, tot, packed ? qty : 0.0});
    };
    line(1, QStringLiteral("A1"), 3, 1000, 1, 1, 1, 2);
    line(2, QStringLiteral("A1"), 2.5, 1000, 1, 1, 2, 2);
    line(3, QStringLiteral("B2"), 4, 10, 2.5, 2, 1, 1);
}

template <typename Screen>
std::unique_ptr<Screen> makeHandOverScreen(TestDatabase &tdb, const char *menuId, const char *title,
                                           Rights rights = Rights::all())
{
    auto w = std::make_unique<Screen>(
        ScreenContext{&tdb.db(), rights, QLatin1String(menuId), QLatin1String(title)});
    w->Load();
    return w;
}

inline bool usable(QWidget &w, const char *name)
{
    auto *b = w.findChild<QToolButton *>(QLatin1String(name));
    return b && !b->isHidden() && b->isEnabled();
}

inline QString cell(HandOverScreen &w, int row, int column)
{
    return w.lines().cellText(row, column);
}

inline QString caption(HandOverScreen &w, int column)
{
    return w.lines().headerData(column, Qt::Horizontal).toString();
}

inline QStringList gridCaptions(HandOverScreen &w, std::initializer_list<int> columns)
{
    QStringList out;
    for (int c : columns)
        out << caption(w, c);
    return out;
}

// The hand-over command on the invoice typed into the number box.
inline void startHandOver(HandOverScreen &w)
{
    w.TxtNoInvoice()->setText(kInv);
    w.handOverButton()->click();
}

// A grid row opened in the line editor, its quantity typed and written back.
inline bool editLine(HandOverScreen &w, int row, const QString &qty)
{
    FrameIsiBarang *e = w.editor();
    e->openRow(row);
    e->txtQty()->setText(qty);
    return e->commitLine();
}

// An invoice window keying a new invoice beside the window under test: one
// line of A1 x 2 for customer C002 (Budi O'Hara).
inline std::unique_ptr<Billing> keyingInvoiceWindow(Db &db)
{
    auto invoice = std::make_unique<Billing>(
        ScreenContext{&db, Rights::all(), QStringLiteral("T03"), QStringLiteral("Sales Invoice")});
    invoice->Load();
    invoice->New();
    FrameIsiBarang *e = invoice->editor();
    e->openRow(invoice->lines().lineCount() - 1);
    e->TxtKodeBrg()->setEditText(QStringLiteral("A1"));
    e->itemLookUp();
    e->txtQty()->setText(QStringLiteral("2"));
    e->commitLine();
    invoice->txtKodeCus()->setEditText(QStringLiteral("C002"));
    invoice->CariCustomer();
    return invoice;
}

inline qint64 count(Db &db, const QString &sql)
{
    return db.scalar(sql).toLongLong();
}

// With LUMERAK_SHOTS set to a folder, the window as it stands is saved there as a picture.
inline void shot(QWidget *w, const QString &name)
{
    const QString dir = qEnvironmentVariable("LUMERAK_SHOTS");
    if (!dir.isEmpty()) {
        w->resize(1200, 700);
        w->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
    }
}

// With LUMERAK_KEEP_PDF set to a folder, a print is rendered there as <name>.pdf, to look at.
inline void keepPdf(Db &db, const ReportRequest &request, const QString &name)
{
    const QString dir = qEnvironmentVariable("LUMERAK_KEEP_PDF");
    if (!dir.isEmpty())
        lumerak::CetakLaporan::renderToPdf(db, request, dir + QLatin1Char('/') + name + QStringLiteral(".pdf"));
}

} // namespace lumerak::test
