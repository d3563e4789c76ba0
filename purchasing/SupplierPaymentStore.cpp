#include "purchasing/SupplierPaymentStore.h"
#include "core/AppState.h"
#include "core/DocumentHold.h"
#include "core/Helpers.h"
#include "core/Numbering.h"
#include "core/Terbilang.h"
#include "core/UnitOfWork.h"

namespace lumerak {

namespace {

double cents(double v) { return VoucherCommon::cents(v); }

// The line's amount leaves the invoice only while that much is open on it:
// a second workstation paying the same invoice meanwhile is seen here.
const QString kPayInvoice = QStringLiteral(
    "UPDATE Faktur SET Saldo = Saldo - ?, Bayar = Bayar + ? WHERE NoFaktur = ? AND Saldo - ? > -0.005");
const QString kUnpayInvoice = QStringLiteral("UPDATE Faktur SET Saldo = Saldo + ?, Bayar = Bayar - ? WHERE NoFaktur = ?");
const QString kSupplier = QStringLiteral("UPDATE Supplier SET SaldoAkhir = SaldoAkhir - ? WHERE KodeSup = ?");
const QString kBank = QStringLiteral("UPDATE Bank SET SaldoAkhir = SaldoAkhir - ? WHERE RekID = ?");
const QString kSeries = QStringLiteral("QryIdBKK");
const QString kSeriesColumn = QStringLiteral("NoBukti");

using Read = std::function<QSqlQuery(const QString &, const QVariantList &)>;

// Why a stored voucher of this screen may not change; Saved when it may.
SupplierPaymentStore::Outcome frozenIn(const Read &read, const QString &number)
{
    using R = SupplierPaymentStore::Result;
    auto q = read(QStringLiteral("SELECT DiJurnal, JurnalID, Status, "
                                 "(SELECT COUNT(*) FROM FakturBayar fb WHERE fb.NoBKK = BKK.NoBKK) "
                                 "FROM BKK WHERE NoBKK = ? ORDER BY ID"),
                  {number});
    if (number.isEmpty() || !q.next())
        return {R::NotFound, {}, {}};
    const bool journalled = VoucherCommon::journalled(q.value(0), q.value(1));
    const QString jurnalId = Db::toText(q.value(1)).trimmed();
    const QString status = Db::toText(q.value(2)).trimmed();
    const qint64 rows = q.value(3).toLongLong();
    q.finish();
    if (status != QLatin1String("0") || rows == 0)
        return {R::NotFound, {}, {}};
    if (journalled)
        return {R::Journalled, number, jurnalId};
    return {R::Saved, number, {}};
}

} // namespace

SupplierPaymentStore::SupplierPaymentStore(Db &db, QString noUser)
    : m_db(db), m_noUser(noUser.isNull() ? AppState::instance().SesiNoUser : std::move(noUser))
{
}

SupplierPaymentStore::Outcome SupplierPaymentStore::run(const QString &prefix,
                                                        const std::function<Outcome(UnitOfWork &)> &body)
{
    return VoucherCommon::run<Outcome>(m_db, prefix, {Result::Aborted, {}, {}}, body);
}

QList<SupplierPaymentStore::Account> SupplierPaymentStore::accounts() const
{
    QList<Account> list;
    auto q = m_db.query(QStringLiteral("SELECT RekID, NamaBank, NoRek, NamaPemilik FROM Bank ORDER BY RekID"));
    while (q.next())
        list << Account{Db::toText(q.value(0)), Db::toText(q.value(1)), Db::toText(q.value(2)), Db::toText(q.value(3))};
    return list;
}

std::optional<SupplierPaymentStore::Account> SupplierPaymentStore::account(const QString &rekId) const
{
    auto q = m_db.query(QStringLiteral("SELECT RekID, NamaBank, NoRek, NamaPemilik FROM Bank WHERE RekID = ?"), {rekId});
    if (!q.next())
        return std::nullopt;
    return Account{Db::toText(q.value(0)), Db::toText(q.value(1)), Db::toText(q.value(2)), Db::toText(q.value(3))};
}

QString SupplierPaymentStore::accountText(const Account &a)
{
    return VoucherCommon::accountText(a.rekId, a.namaBank, a.noRek, QStringLiteral("/"));
}

QString SupplierPaymentStore::supplierName(const QString &kodeSup) const
{
    return Db::toText(m_db.scalar(QStringLiteral("SELECT NamaSup FROM Supplier WHERE KodeSup = ?"), {kodeSup.trimmed()}));
}

QString SupplierPaymentStore::proposeNumber() const
{
    return Numbering::nomorUser(m_db, kSeries, kSeriesColumn, m_noUser);
}

bool SupplierPaymentStore::exists(const QString &noBkk) const
{
    return m_db.scalar(QStringLiteral("SELECT 1 FROM BKK WHERE NoBKK = ?"), {noBkk.trimmed()}).isValid();
}

std::optional<SupplierPaymentStore::OpenInvoice> SupplierPaymentStore::openInvoice(const QString &noFaktur) const
{
    auto q = m_db.query(QStringLiteral("SELECT f.NoFaktur, f.KodeSup, s.NamaSup, f.Saldo FROM Faktur f "
                                       "LEFT JOIN Supplier s ON s.KodeSup = f.KodeSup WHERE f.NoFaktur = ?"),
                        {noFaktur.trimmed()});
    if (!q.next())
        return std::nullopt;
    return OpenInvoice{Db::toText(q.value(0)), Db::toText(q.value(1)), Db::toText(q.value(2)), Db::toDouble(q.value(3))};
}

std::optional<SupplierPaymentStore::Voucher> SupplierPaymentStore::loadVoucher(const QString &noBkk) const
{
    const QString number = noBkk.trimmed();
    auto h = m_db.query(QStringLiteral("SELECT NoBKK, TglBKK, CaraBayar, Keterangan, Penerima, RekID, NamaBankCek, NoCek, "
                                       "TglJtp, Jumlah, AtasNama FROM BKK WHERE NoBKK = ? AND Status = '0' ORDER BY ID"),
                        {number});
    if (!h.next())
        return std::nullopt;
    Voucher v;
    v.noBkk = Db::toText(h.value(0));
    v.numberProposed = false;
    v.tgl = Db::toDate(h.value(1));
    v.caraBayar = Db::toText(h.value(2));
    v.memo = Db::toText(h.value(3));
    v.penerima = Db::toText(h.value(4));
    v.rekId = Db::toText(h.value(5));
    v.namaBankCek = Db::toText(h.value(6));
    v.noCek = Db::toText(h.value(7));
    v.tglJtp = Db::toDate(h.value(8));
    v.jumlah = Db::toDouble(h.value(9));
    v.atasNama = Db::toText(h.value(10));
    h.finish();
    auto l = m_db.query(QStringLiteral("SELECT fb.NoFaktur, fb.Jumlah, fb.KodeSup, s.NamaSup FROM FakturBayar fb "
                                       "LEFT JOIN Supplier s ON s.KodeSup = fb.KodeSup WHERE fb.NoBKK = ? "
                                       "ORDER BY fb.NoFaktur, fb.ID"),
                        {number});
    while (l.next())
        v.lines << Line{Db::toText(l.value(0)), Db::toDouble(l.value(1)), Db::toText(l.value(2)), Db::toText(l.value(3))};
    if (v.lines.isEmpty())
        return std::nullopt; // not a voucher of the vendor payment screen
    return v;
}

SupplierPaymentStore::Outcome SupplierPaymentStore::frozen(const QString &noBkk) const
{
    return frozenIn([this](const QString &sql, const QVariantList &v) { return m_db.query(sql, v); }, noBkk.trimmed());
}

void SupplierPaymentStore::writeVoucher(UnitOfWork &u, const Voucher &v)
{
    // The paying account must be a cash/bank account, whatever the method.
    if (!u.scalar(QStringLiteral("SELECT 1 FROM Bank WHERE RekID = ?"), {v.rekId}).isValid())
        throw Refused{{Result::UnknownAccount, {}, {}}};
    // Lines without an amount (a cleared row) are passed over.
    QList<Line> lines;
    for (const Line &l : v.lines)
        if (cents(l.amount) >= VoucherCommon::halfCent)
            lines << Line{l.noFaktur.trimmed(), cents(l.amount), {}, {}};
    if (lines.isEmpty())
        throw Refused{{Result::NotPositive, {}, {}}};
    double total = 0;
    for (Line &l : lines) {
        // The invoice is held before it is read; it decides the line's vendor.
        if (!DocumentHold::hold(u, DocumentHold::purchaseInvoice(), l.noFaktur))
            throw Refused{{Result::NoInvoice, {}, l.noFaktur}};
        const QVariant kodeSup =
            u.scalar(QStringLiteral("SELECT KodeSup FROM Faktur WHERE NoFaktur = ?"), {l.noFaktur});
        if (!kodeSup.isValid())
            throw Refused{{Result::NoInvoice, {}, l.noFaktur}};
        l.kodeSup = Db::toText(kodeSup);
        total += l.amount;
    }
    total = cents(total);

    u.exec(QStringLiteral("INSERT INTO BKK (TglBKK, NoBKK, CaraBayar, Keterangan, Penerima, RekID, NamaBankCek, NoCek, "
                          "AtasNama, Jumlah, Terbilang, TglJtp, JumlahBiaya, DiJurnal, Status, Accepted, NoAccepted) "
                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
           {v.tgl, v.noBkk, v.caraBayar, v.memo, v.penerima, v.rekId, v.namaBankCek, v.noCek,
            Db::storedText(v.atasNama), total,
            GetTerbilang(total).trimmed(), v.tglJtp, total, false, QStringLiteral("0"), true,
            QStringLiteral("")});
    for (const Line &l : lines) {
        if (u.exec(kPayInvoice, {l.amount, l.amount, l.noFaktur, l.amount}) == 0 && !u.ignored())
            throw Refused{{Result::OverBalance, {}, l.noFaktur}};
        u.exec(QStringLiteral("INSERT INTO FakturBayar (NoFaktur, TglBKK, NoBKK, RekID, KodeSup, CaraBayar, Memo, Jumlah, "
                              "DiJurnal) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {l.noFaktur, v.tgl, v.noBkk, v.rekId, l.kodeSup, v.caraBayar, v.memo, l.amount, false});
        u.exec(kSupplier, {l.amount, l.kodeSup});
        u.exec(kBank, {l.amount, v.rekId});
    }
}

SupplierPaymentStore::Outcome SupplierPaymentStore::saveVoucher(const Voucher &voucher)
{
    return run(QStringLiteral("Err  "), [&](UnitOfWork &u) -> Outcome {
        Voucher v = voucher;
        v.noBkk = v.noBkk.trimmed();
        if (v.numberProposed) {
            // The number shown was a proposal; the one stored is drawn now.
            v.noBkk = Numbering::nomorUser(u, kSeries, kSeriesColumn, m_noUser);
        } else if (v.noBkk.isEmpty() ||
                   u.scalar(QStringLiteral("SELECT 1 FROM BKK WHERE NoBKK = ?"), {v.noBkk}).isValid()) {
            throw Refused{{Result::NumberTaken, v.noBkk, {}}};
        }
        writeVoucher(u, v);
        return {Result::Saved, v.noBkk, {}};
    });
}

SupplierPaymentStore::Outcome SupplierPaymentStore::replaceVoucher(const Voucher &voucher)
{
    const QString number = voucher.noBkk.trimmed();
    return run(QStringLiteral("Err  "), [&](UnitOfWork &u) -> Outcome {
        if (number.isEmpty() || !DocumentHold::hold(u, DocumentHold::paymentVoucher(), number))
            throw Refused{{Result::NotFound, {}, {}}};
        const Outcome state = frozenIn([&u](const QString &sql, const QVariantList &v) { return u.step(sql, v); }, number);
        if (!state.ok())
            throw Refused{state};
        reverse(u, number);
        Voucher v = voucher;
        v.noBkk = number;
        writeVoucher(u, v);
        return {Result::Saved, number, {}};
    });
}

SupplierPaymentStore::Outcome SupplierPaymentStore::deleteVoucher(const QString &noBkk)
{
    const QString number = noBkk.trimmed();
    return run(QStringLiteral("Err Id "), [&](UnitOfWork &u) -> Outcome {
        if (number.isEmpty() || !DocumentHold::hold(u, DocumentHold::paymentVoucher(), number))
            throw Refused{{Result::NotFound, {}, {}}};
        const Outcome state = frozenIn([&u](const QString &sql, const QVariantList &v) { return u.step(sql, v); }, number);
        if (!state.ok())
            throw Refused{state};
        reverse(u, number);
        return {Result::Saved, number, {}};
    });
}

void SupplierPaymentStore::reverse(UnitOfWork &u, const QString &noBkk)
{
    const QString rekId =
        Db::toText(u.scalar(QStringLiteral("SELECT RekID FROM BKK WHERE NoBKK = ? ORDER BY ID"), {noBkk}));
    struct Row { QString noFaktur; QString kodeSup; double amount; };
    QList<Row> rows;
    auto q = u.step(QStringLiteral("SELECT NoFaktur, KodeSup, Jumlah FROM FakturBayar WHERE NoBKK = ? ORDER BY ID"), {noBkk});
    while (q.next())
        rows << Row{Db::toText(q.value(0)), Db::toText(q.value(1)), Db::toDouble(q.value(2))};
    q.finish();
    for (const Row &r : rows) {
        u.exec(kUnpayInvoice, {r.amount, r.amount, r.noFaktur});
        u.exec(kBank, {-r.amount, rekId});
        u.exec(kSupplier, {-r.amount, r.kodeSup});
    }
    u.exec(QStringLiteral("DELETE FROM FakturBayar WHERE NoBKK = ?"), {noBkk});
    u.exec(QStringLiteral("DELETE FROM BKK WHERE NoBKK = ?"), {noBkk});
}

// ---------------------------------------------------------------------------
// Searches

std::optional<SupplierPaymentStore::Query> SupplierPaymentStore::voucherSearch(VoucherCriterion c, const QString &value)
{
    // The rows of the supplier payment vouchers (QrySupplierReceive's: the
    // voucher's header from its first line, the one no line of a lower row id
    // precedes), each payment line told apart by its row id, so the rows can
    // be read a page at a time in an index's order.
    const QString select = QStringLiteral(
        "SELECT * FROM (SELECT fb.KodeSup, s.NamaSup, fb.NoBKK, k.TglBKK, fb.NoFaktur, f.TglFaktur, fb.Jumlah, k.RekID, "
        "b.NamaBank, k.NoCek, k.TglJtp AS TglJTP, fb.ID FROM FakturBayar fb INNER JOIN BKK k ON k.NoBKK = fb.NoBKK "
        "AND NOT EXISTS (SELECT 1 FROM BKK x WHERE x.NoBKK = k.NoBKK AND x.ID < k.ID) LEFT JOIN Bank b ON b.RekID = k.RekID "
        "LEFT JOIN Faktur f ON f.NoFaktur = fb.NoFaktur LEFT JOIN Supplier s ON s.KodeSup = fb.KodeSup) v");
    const QString order = QStringLiteral(" ORDER BY KodeSup, NoBKK, NoFaktur, ID");
    const QList<PagedQuery::Key> keys{{QStringLiteral("KodeSup"), 0, true},
                                      {QStringLiteral("NoBKK"), 2},
                                      {QStringLiteral("NoFaktur"), 4},
                                      {QStringLiteral("ID"), 11}};
    auto like = [&](const char *column) {
        return VoucherCommon::pagedBy(VoucherCommon::contains(select, QLatin1String(column), value, order), order, keys);
    };
    switch (c) {
    case VoucherCriterion::PaymentId: return like("NoBKK");
    case VoucherCriterion::PaymentDate:
        return VoucherCommon::pagedBy(VoucherCommon::onDate(select, QStringLiteral("TglBKK"), value, order), order, keys);
    case VoucherCriterion::SupplierName: return like("NamaSup");
    case VoucherCriterion::SupplierId: return like("KodeSup");
    case VoucherCriterion::PurchaseId: return like("NoFaktur");
    case VoucherCriterion::None: break;
    }
    return VoucherCommon::pagedBy(Query{select + order, {}}, order, keys);
}

std::optional<SupplierPaymentStore::Query> SupplierPaymentStore::invoiceSearch(InvoiceCriterion c, const QString &value)
{
    const QString select = QStringLiteral("SELECT KodeSup, NamaSup, NoFaktur, TglFaktur, Bruto, Disc, Netto, PPN, Total, "
                                          "Bayar, Saldo FROM QryInvSupplier");
    const QString order = QStringLiteral(" ORDER BY KodeSup, TglFaktur, NoFaktur");
    const QString open = QStringLiteral(" AND Saldo > 0") + order;
    auto like = [&](const char *column) { return VoucherCommon::contains(select, QLatin1String(column), value, open); };
    switch (c) {
    case InvoiceCriterion::PurchaseId: return like("NoFaktur");
    case InvoiceCriterion::PurchaseDate: return VoucherCommon::onDate(select, QStringLiteral("TglFaktur"), value, open);
    case InvoiceCriterion::SupplierName: return like("NamaSup");
    case InvoiceCriterion::SupplierId: return like("KodeSup");
    case InvoiceCriterion::Balance:
        return Query{select + QStringLiteral(" WHERE Saldo >= ?") + order, {double(qRound64(TextToNumber(value)))}};
    case InvoiceCriterion::None: break;
    }
    return Query{select + QStringLiteral(" WHERE Saldo > 0") + order, {}};
}

ReportRequest SupplierPaymentStore::printRequest(const QString &noBkk, bool printRight)
{
    return VoucherCommon::printRequest(
        QStringLiteral("BKK"),
        QStringLiteral("SELECT KodeSup, NoBKK, TglBKK, RekID, NamaBank, Penerima, Jumlah, CaraBayar, Keterangan, NoCek, "
                       "NamaSup, NoFakSup, NoFaktur, NamaBankCek, JumlahBKK FROM QrySupplierReceive WHERE NoBKK = ? "
                       "ORDER BY NoFaktur"),
        {noBkk.trimmed()}, printRight);
}

} // namespace lumerak
