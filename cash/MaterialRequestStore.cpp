/*
 * Reads and writes material requests, which take stock items out to an account and a department:
 * item look-ups, the proposed number, loading one request with its lines, paged search, the print
 * request, saving and deleting. save checks the request first, then in one unit of work checks the
 * account when the ledger is in use, draws the number, holds the products, moves each line's stock
 * out, prices it by the configured cost method and inserts the header and the lines. remove holds
 * the request, refuses one already journalled, gives back what the lines took and deletes both
 * tables' rows. Inside each unit a Refusal is thrown, caught, rolled back and passed to refuse,
 * which tells the user and returns a Refused result. Settings are taken from AppState by
 * fromAppState, and captions follow the app's language.
 */
#include "documents/LookupPrefix.h"
#include "cash/MaterialRequestStore.h"

#include "core/AppState.h"
#include "core/DatePattern.h"
#include "core/DocumentHold.h"
#include "core/Numbering.h"
#include "core/Prompter.h"
#include "core/RowInserts.h"
#include "core/Terbilang.h"
#include "core/UnitOfWork.h"
#include "ledger/Akuntansi.h"
#include "masterdata/DepartementStore.h"
#include "masterdata/LedgerAccount.h"
#include "masterdata/StockEffects.h"
#include "masterdata/StockUnits.h"
#include "report/CetakLaporan.h"

#include <QHash>
#include <algorithm>
#include <cmath>

namespace lumerak {

namespace {

// A refusal found inside the unit: the unit is rolled back and the message shown.
struct Refusal {
    // The text handed to refuse once the unit has been rolled back.
    QString message;
};

const QString kNoPrivilege = QStringLiteral("You did not have privilege ...");
// The series name given to Numbering::nomorUser, both for the proposal and for the number drawn
// again at save.
const QString kView = QStringLiteral("QryIDMaterialRequest");

const AppState &app() { return AppState::instance(); }
// A Bahasa of "ID" picks the Indonesian captions; any other value gives the English ones.
bool indonesian() { return app().Bahasa == QStringLiteral("ID"); }

// Quantities and amounts are compared as whole cents, so float noise below half a cent is ignored:
// 0.004 gives 0, and so does -0.004.
qint64 cents(double v) { return std::llround(v * 100.0); }
// Rounds to two decimals through cents: 12.3456 gives 1234.56, which rounds to 1235 and comes back
// as 12.35.
double atCents(double v) { return double(cents(v)) / 100.0; }

// The part of a box text before its first bar, trimmed; the whole text, trimmed, without one.
QString beforeBar(const QString &text)
{
    // "D01 | Sales" gives "D01", and "D01" with no bar gives "D01".
    const int bar = text.indexOf(u'|');
    return (bar < 0 ? text : text.left(bar)).trimmed();
}

// The item look-up's row: the listed types only.
const QString kItemSql = QStringLiteral(
    "SELECT KodeBrg, NamaBrg, Jasa, Tipe, OnHand, Satuan, SatuanJual, SatuanBeli, Pecahan, PecahanJual, PecahanBeli "
    "FROM Produk WHERE KodeBrg = ? AND Tipe IN (0, 1, 2, 4)");

// Reads a row by column position, so it fits both kItemSql and itemPage, which select the same
// columns in the same order. A null Tipe reads as 0. The factor is PecahanJual, the selling unit's
// column, read through StockUnits::nullToOne.
MaterialItem itemOf(const QSqlQuery &q)
{
    MaterialItem i;
    i.found = true;
    i.kodeBrg = Db::toText(q.value(0));
    i.namaBrg = Db::toText(q.value(1)).trimmed();
    i.jasa = Db::toBool(q.value(2));
    i.tipe = q.value(3).isNull() ? 0 : q.value(3).toInt();
    i.onHand = Db::toDouble(q.value(4));
    i.satuan = Db::toText(q.value(5));
    i.satuanJual = Db::toText(q.value(6));
    const QString satuanBeli = Db::toText(q.value(7));
    i.factor = StockUnits::nullToOne(q.value(9));
    // The unit box's list: the selling unit, then the stock and purchase
    // units unless they are the selling unit again.
    auto same = [](const QString &a, const QString &b) { return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0; };
    // The units are compared trimmed and without case. A selling unit "PCS", a stock unit "pcs"
    // and a purchase unit "BOX" give the list PCS, BOX.
    i.units << i.satuanJual;
    if (!same(i.satuan, i.satuanJual))
        i.units << i.satuan;
    if (!same(satuanBeli, i.satuanJual))
        i.units << satuanBeli;
    return i;
}

} // namespace

// The user number, the cost method and the ledger flag are copied when this is called, so a store
// already built keeps the values it was given.
MaterialRequestStore::Settings MaterialRequestStore::Settings::fromAppState()
{
    const AppState &s = app();
    return {s.SesiNoUser, s.MetodeHPP, s.ledgerInUse()};
}

MaterialRequestStore::MaterialRequestStore(Db &db, Settings settings) : m_db(db), m_settings(std::move(settings)) {}

// criterionOf returns positions in this list, and searchPages switches on those same criteria.
QStringList MaterialRequestStore::criteria()
{
    return {QStringLiteral("Request Number"), QStringLiteral("Request Date"), QStringLiteral("Account"),
            QStringLiteral("Department")};
}

// The match ignores case and surrounding blanks: " request date " gives 1, and a text that is not
// in the list gives -1.
int MaterialRequestStore::criterionOf(const QString &text)
{
    const QStringList all = criteria();
    for (int i = 0; i < all.size(); ++i)
        if (all[i].compare(text.trimmed(), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString MaterialRequestStore::invalidDate()
{
    // The example is today's date in the app's date format.
    return QStringLiteral("Invalid Date Formats\nExample : ") + app().formatDate(QDate::currentDate());
}

QString MaterialRequestStore::notFound(const QString &noReq)
{
    return QStringLiteral("Request No. ") + noReq.trimmed() + QStringLiteral(" not found ... ");
}

QString MaterialRequestStore::numberCaption()
{
    return indonesian() ? QStringLiteral("No. Reques") : QStringLiteral("Request No.");
}

QString MaterialRequestStore::accountCaption()
{
    return indonesian() ? QStringLiteral("Akun Penyusutan") : QStringLiteral("Depreciation Acc");
}

// Every refusal in save goes through here, so the user sees the message under the app's message
// title and the Result carries the number and the text.
MaterialRequestStore::Result MaterialRequestStore::refuse(const QString &number, const QString &message)
{
    Prompter::get().tell(message, app().JudulPesan);
    return {Outcome::Refused, number, message};
}

QStringList MaterialRequestStore::accounts()
{
    // With no ledger in use the account box gets no list.
    if (!m_settings.ledgerInUse)
        return {};
    return Akuntansi::LoadAkunDetail(m_db);
}

QStringList MaterialRequestStore::departments() { return DepartementStore(m_db).entries(); }

// Matches the trimmed prefix against code and name through LookupPrefix, limited to the same types
// as item. Rows are ordered by name and the page is cut by offset and limit.
QList<MaterialItem> MaterialRequestStore::itemPage(const QString &prefix, int offset, int limit)
{
    QList<MaterialItem> out;
    QVariantList values;
    const QString match = LookupPrefix::condition(m_db, QStringLiteral("Produk"),
                                                  {QStringLiteral("KodeBrg"), QStringLiteral("NamaBrg")}, prefix.trimmed(), values);
    QSqlQuery q = m_db.query(
        QStringLiteral("SELECT KodeBrg, NamaBrg, Jasa, Tipe, OnHand, Satuan, SatuanJual, SatuanBeli, Pecahan, PecahanJual, "
                       "PecahanBeli FROM Produk WHERE Tipe IN (0, 1, 2, 4) AND %1 ORDER BY NamaBrg, Jasa, JenisBrg, KodeBrg")
                .arg(match) +
            LookupPrefix::page(offset, limit),
        values);
    while (q.next())
        out << itemOf(q);
    return out;
}

// A code that is missing or of an unlisted type returns a MaterialItem that itemOf never filled,
// so its found flag keeps its default.
MaterialItem MaterialRequestStore::item(const QString &kodeBrg)
{
    QSqlQuery q = m_db.query(kItemSql, {kodeBrg.trimmed()});
    MaterialItem i;
    if (q.next())
        i = itemOf(q);
    q.finish();
    return i;
}

// Drawn outside any unit, so another save can take this number first; save then draws again.
QString MaterialRequestStore::proposal() { return Numbering::nomorUser(m_db, kView, QStringLiteral("ID"), m_settings.noUser); }

bool MaterialRequestStore::exists(const QString &noReq)
{
    // Matches the number exactly as given, without trimming.
    return m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM MaterialRequest WHERE NoReq = ?"), {noReq}).toLongLong() > 0;
}

bool MaterialRequestStore::enoughStock(const QString &kodeBrg, double stockQuantity)
{
    // The quantity is in stock units, and the code is trimmed before CekStok sees it.
    return CekStok(m_db, kodeBrg.trimmed(), stockQuantity);
}

MaterialRequestStore::Shown MaterialRequestStore::load(const QString &noReq)
{
    Shown s;
    // The left joins still load a request whose account or department row is gone. In that case
    // the display falls back to the trimmed code alone.
    QSqlQuery q = m_db.query(
        QStringLiteral("SELECT m.NoReq, m.TglReq, m.KodeOutput, a.NamaAcc, m.KodeDept, d.NamaDept, m.Ket, m.Total, "
                       "m.DiJurnal, a.KodeAcc, d.KodeDept FROM MaterialRequest m "
                       "LEFT JOIN AccountTab a ON a.KodeAcc = TRIM(m.KodeOutput) "
                       "LEFT JOIN Departement d ON d.KodeDept = TRIM(m.KodeDept) WHERE m.NoReq = ?"),
        {noReq});
    // Not found: a Shown with found left at its default and no lines.
    if (!q.next()) {
        q.finish();
        return s;
    }
    s.found = true;
    s.noReq = Db::toText(q.value(0));
    s.tglReq = Db::toDate(q.value(1));
    s.kodeOutput = Db::toText(q.value(2));
    // A KodeAcc that joined gives LedgerAccount's display of the code and name; a null one gives
    // the code alone.
    s.account = q.value(9).isNull() ? s.kodeOutput.trimmed() : LedgerAccount::display(s.kodeOutput.trimmed(), Db::toText(q.value(3)));
    s.kodeDept = Db::toText(q.value(4));
    // "D01 | Sales" when the department joined, and "D01" when it did not.
    s.department = q.value(10).isNull() ? s.kodeDept.trimmed()
                                        : s.kodeDept.trimmed() + QStringLiteral(" | ") + Db::toText(q.value(5));
    s.ket = Db::toText(q.value(6));
    s.total = Db::toDouble(q.value(7));
    s.diJurnal = Db::toBool(q.value(8));
    q.finish();

    QSqlQuery l = m_db.query(QStringLiteral("SELECT KodeBrg, Diskripsi, Qty, Satuan, Qty2, HPP, HPPRATA "
                                            "FROM MaterialRequestDetail WHERE NoReq = ? ORDER BY ID"),
                             {noReq});
    while (l.next()) {
        MaterialRequestLine line;
        line.kodeBrg = Db::toText(l.value(0));
        line.diskripsi = Db::toText(l.value(1));
        line.qty = Db::toDouble(l.value(2));
        line.satuan = Db::toText(l.value(3));
        // Qty2 holds the unit factor that save writes, so a loaded line keeps the factor it was
        // saved with.
        line.factor = StockUnits::nullToOne(l.value(4));
        line.hpp = Db::toDouble(l.value(5));
        line.hppRata = Db::toDouble(l.value(6));
        s.lines << line;
    }
    l.finish();
    return s;
}

QList<MaterialRequestStore::Found> MaterialRequestStore::search(int criterion, const QString &value,
                                                                const QString &formatTanggal, bool *ok)
{
    // Only the first page of searchPages.
    return searchPages(criterion, value, formatTanggal, ok).next(0);
}

MaterialRequestStore::FoundPages MaterialRequestStore::searchPages(int criterion, const QString &value,
                                                                   const QString &formatTanggal, bool *ok)
{
    // ok stays true unless a date criterion cannot be read.
    if (ok)
        *ok = true;
    QString sql = QStringLiteral("SELECT KodeOutput, KodeDept, NoReq, TglReq, Total FROM MaterialRequest");
    QVariantList values;
    switch (criterion) {
    case RequestNumber:
        sql += QStringLiteral(" WHERE ") + Db::likeAnyCase(QStringLiteral("NoReq"));
        values << Db::containsPattern(value);
        break;
    case RequestDate: {
        const QDate day = DatePattern::readDate(value.trimmed(), formatTanggal);
        // An unreadable date tells the user with an example and, through WHERE 1 = 0, gives pages
        // with no rows.
        if (!day.isValid()) {
            if (ok)
                *ok = false;
            Prompter::get().tell(invalidDate(), app().JudulPesan);
            sql += QStringLiteral(" WHERE 1 = 0");
            break;
        }
        // The day as a range, so a date stored with a time of day still belongs to it.
        sql += QStringLiteral(" WHERE TglReq >= ? AND TglReq < ?");
        // A day D selects rows with D ≤ TglReq < D + 1.
        values << day << day.addDays(1);
        break;
    }
    case Account:
        sql += QStringLiteral(" WHERE ") + Db::likeAnyCase(QStringLiteral("KodeOutput"));
        values << Db::containsPattern(value);
        break;
    case Department:
        sql += QStringLiteral(" WHERE ") + Db::likeAnyCase(QStringLiteral("KodeDept"));
        values << Db::containsPattern(value);
        break;
    // Any other criterion adds no filter, so every request is listed.
    default:
        break;
    }
    // Ordered by account (which may be empty) and number.
    return FoundPages(PagedQuery(m_db, sql, values, {{QStringLiteral("KodeOutput"), 0, true}, {QStringLiteral("NoReq"), 2}}),
                      [](const QVariantList &r) {
                          // The fields follow the SELECT order: account, department, number, date
                          // and total.
                          return Found{Db::toText(r.value(0)), Db::toText(r.value(1)), Db::toText(r.value(2)),
                                       Db::toDate(r.value(3)), Db::toDouble(r.value(4))};
                      });
}

ReportRequest MaterialRequestStore::printRequest(const QString &noReq, bool printRight)
{
    // Starts from CetakLaporan's defaults for the print right, then selects one request's lines by
    // its trimmed number, ordered by item code.
    ReportRequest r = CetakLaporan::defaultsFor(app(), printRight);
    r.reportName = QStringLiteral("MaterialRequest");
    r.sql = QStringLiteral("SELECT NoReq, TglReq, Ket, KodeBrg, NamaBrg, Qty, Satuan FROM QryMaterialRequest "
                           "WHERE NoReq = ? ORDER BY NoReq, KodeBrg");
    r.values << noReq.trimmed();
    r.windowTitle = QStringLiteral("Print Depreciation Material Request");
    return r;
}

MaterialRequestStore::Result MaterialRequestStore::save(const MaterialRequest &request, const Rights &rights)
{
    const AppState &s = app();
    // All checks up to the unit are done before the database is touched, in this order: right,
    // number, date, account, lines.
    if (!rights.add)
        return refuse(request.noReq, kNoPrivilege);
    QString number = request.noReq.trimmed();
    if (number.isEmpty())
        return refuse(number, s.PesanIsikan + numberCaption() + QStringLiteral(" ..."));
    if (!request.tglReq.isValid())
        return refuse(number, invalidDate());
    if (request.account.trimmed().isEmpty())
        return refuse(number, s.PesanIsikan + accountCaption() + QStringLiteral(" ..."));
    if (request.lines.isEmpty())
        return refuse(number, s.PesanIsikan + QStringLiteral("Item ID ..."));
    // A line needs a code, a quantity of at least one cent (0.004 rounds to 0 and is refused,
    // naming its code) and a factor above zero; the negated comparison also refuses a NaN factor.
    for (const MaterialRequestLine &l : request.lines)
        if (l.kodeBrg.trimmed().isEmpty() || cents(l.qty) <= 0 || !(l.factor > 0.0))
            return refuse(number, s.PesanIsikan + QStringLiteral("Qty ...") + u'\n' + l.kodeBrg);

    // The account: a detail account of the chart while the ledger is in use;
    // otherwise the code before the bar is kept, or a blank.
    QString kodeOutput;
    // With the ledger, LedgerAccount::codeOf gives the code. Without it, "A01 | Cash" gives "A01",
    // and a text without a bar is stored as a single space.
    if (m_settings.ledgerInUse)
        kodeOutput = LedgerAccount::codeOf(request.account);
    else
        kodeOutput = request.account.contains(u'|') ? beforeBar(request.account) : QStringLiteral(" ");
    // The department code is the text before the bar, and may be empty.
    const QString kodeDept = beforeBar(request.department);

    QString refusal;
    UnitOfWork::Options options;
    options.prefix = QStringLiteral("Err No ");
    // Returns whether the unit committed. A Refusal is caught inside and rolled back; any other
    // failure leaves committed false, which is reported as Aborted.
    const bool committed = UnitOfWork::run(
        m_db,
        [&](UnitOfWork &u) {
            try {
                // While the ledger is in use, a code that LedgerAccount::check does not report as
                // Fits for the listed set refuses the whole save.
                if (m_settings.ledgerInUse &&
                    LedgerAccount::check(u.db(), kodeOutput, {1, 2, 3, 4, 5, 6, 7, 8, 9}) != LedgerAccount::Check::Fits)
                    throw Refusal{LedgerAccount::refusalText()};

                // The number is drawn under the lock of the user's series; one
                // taken meanwhile gives way to the next free.
                const QString next = Numbering::nomorUser(u, kView, QStringLiteral("ID"), m_settings.noUser);
                // The next number is drawn first in any case. If the typed number is already
                // stored, the request is saved under that next one, and the Result carries the
                // number actually used.
                if (u.scalar(QStringLiteral("SELECT COUNT(*) FROM MaterialRequest WHERE NoReq = ?"), {number})
                        .toLongLong() > 0)
                    number = next;

                StockEffects stock(u);
                StockDocument doc;
                doc.number = number;
                doc.reference = number;
                doc.date = request.tglReq;
                doc.internal = true;
                doc.memoPart = QStringLiteral("Depreciation Request No. ") + number + QStringLiteral(" To : ") +
                               request.department + QStringLiteral(" For : ") + request.account;
                doc.memoWhole = QStringLiteral("Depreciation Request No. ") + number + QStringLiteral(" To : ") +
                                request.department + QStringLiteral(" For : ") + QStringLiteral(" To : ") +
                                request.account;
                // A batch taken only in part reads as one emptied.
                doc.layerMemoWhole = true;
                const CostMethod method = costMethodOf(m_settings.metodeHPP);

                // The request's products held first, in code order.
                QStringList codes;
                // Codes go in line order, duplicates included; stock.hold locks them before any
                // line moves.
                for (const MaterialRequestLine &l : request.lines)
                    codes << l.kodeBrg.trimmed();
                stock.hold(codes);

                double total = 0.0;
                QList<QVariantList> rows;
                for (const MaterialRequestLine &l : request.lines) {
                    const QString code = l.kodeBrg.trimmed();
                    // The line's quantity in stock units, as MaterialRequestLine computes it from
                    // the quantity and the factor.
                    const double out = l.stockQuantity();
                    // Everything but a service goes out of OnHand and the warehouse.
                    const ProductStock p = stock.move(code, -out, 0.0, nullptr, true);
                    if (!p.found)
                        throw Refusal{s.PesanTidakAda + u'\n' + code};
                    stock.moveWarehouse(code, -out);
                    // A stock item's quantity on hand, after this and the
                    // request's earlier lines of it, may not go below 0.
                    if (p.stockItem() && cents(p.onHand) < 0)
                        throw Refusal{outOfStock() + u'\n' + code};
                    double hpp = 0.0, hppRata = 0.0;
                    if (p.stockItem()) {
                        StockOut o;
                        o.kodeBrg = code;
                        o.namaBrg = l.diskripsi;
                        o.satuan = l.satuan;
                        o.unitFactor = l.factor;
                        o.quantity = out;
                        // takeOut is given the quantity on hand before this line: onHand 7 after
                        // moving out 3 gives 10. A service skips this, so its cost and average
                        // cost stay 0.
                        hpp = atCents(stock.takeOut(doc, o, p, p.onHand + out, method));
                        // The average cost times the quantity: 2.5 × 3 gives 7.50.
                        hppRata = atCents(p.hppRata * out);
                    }
                    total += hpp;
                    // Qty2 receives the factor and QtyOrder the stock quantity, and QtyRetur is
                    // written as 0. remove gives back exactly these QtyOrder values.
                    rows << QVariantList{number, request.tglReq, code, l.diskripsi, l.qty, l.satuan, l.factor, out,
                                         hppRata, hpp, p.jasa};
                }

                const QDateTime now = QDateTime::currentDateTime();
                // The sum of the rounded line costs is rounded again before it is stored.
                total = atCents(total);
                // Both TglEntry and LastUpdate get the same moment. Terbilang spells the total
                // rounded to a whole number, so 1234.56 is spelled as 1235.
                u.exec(QStringLiteral("INSERT INTO MaterialRequest (NoReq, TglReq, KodeOutput, Total, NoUser, Terbilang, "
                                      "KodeDept, Status, Ket, TglEntry, LastUpdate) "
                                      "VALUES (?, ?, ?, ?, ?, ?, ?, 'A', ?, ?, ?)"),
                       {number, request.tglReq, kodeOutput, total, m_settings.noUser,
                        GetTerbilang(QString::number(std::llround(total))).trimmed(), kodeDept, request.ket, now, now});
                // The lines in a few statements, in grid order.
                RowInserts::write(u,
                                  QStringLiteral("INSERT INTO MaterialRequestDetail (NoReq, TglReq, KodeBrg, Diskripsi, "
                                                 "Qty, Satuan, Qty2, QtyOrder, QtyRetur, HPPRATA, HPP, Jasa) VALUES "),
                                  QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?)"), rows);
            } catch (const Refusal &r) {
                refusal = r.message;
                u.rollback();
            }
        },
        options);
    // A refusal is checked first, because a rolled-back unit also reports that it did not commit.
    if (!refusal.isEmpty())
        return refuse(number, refusal);
    if (!committed)
        return {Outcome::Aborted, number, QString()};
    return {Outcome::Done, number, QString()};
}

MaterialRequestStore::Result MaterialRequestStore::remove(const QString &noReqGiven, const Rights &rights, bool ask,
                                                          const QString &accountText)
{
    const AppState &s = app();
    const QString noReq = noReqGiven.trimmed();
    // Without the delete right the command does nothing.
    if (!rights.hapus)
        return {Outcome::Refused, noReq, QString()};
    // Anything other than OK in the prompt gives Declined, and nothing is touched.
    if (ask && Prompter::get().ask(Prompter::OkCancel, Prompter::Question, s.JudulPesan, s.PesanHapus) !=
                   Prompter::AnswerOk)
        return {Outcome::Declined, noReq, QString()};

    QString refusal;
    UnitOfWork::Options options;
    options.prefix = QStringLiteral("Err ");
    const bool committed = UnitOfWork::run(
        m_db,
        [&](UnitOfWork &u) {
            try {
                // The request row is held first: a second workstation deleting
                // or journalling it meanwhile waits, then finds it changed.
                if (!DocumentHold::hold(u, DocumentHold::materialRequest(), noReq))
                    throw Refusal{notFound(noReq)};
                QSqlQuery q = u.step(QStringLiteral("SELECT TglReq, KodeOutput, DiJurnal FROM MaterialRequest "
                                                    "WHERE NoReq = ?"),
                                     {noReq});
                // A failed step or a missing row also reads as not found.
                if (!q.isActive() || !q.next())
                    throw Refusal{notFound(noReq)};
                const QDate tglReq = Db::toDate(q.value(0));
                const QString kodeOutput = Db::toText(q.value(1)).trimmed();
                const bool diJurnal = Db::toBool(q.value(2));
                q.finish();
                // Its journal is posted: the stock given back would leave the
                // ledger's cost standing.
                if (diJurnal)
                    throw Refusal{s.PesanTidakBisaHapus};

                // What the save took out, per product in line order.
                QStringList products;
                QHash<QString, double> out;
                QSqlQuery l = u.step(QStringLiteral("SELECT KodeBrg, QtyOrder, Jasa FROM MaterialRequestDetail "
                                                    "WHERE NoReq = ? ORDER BY ID"),
                                     {noReq});
                // Sums QtyOrder per product and skips services. Two lines of one code with 2 and 3
                // give back 5 in one move, and products are kept in the order they first appear.
                while (l.isActive() && l.next()) {
                    if (Db::toBool(l.value(2)))
                        continue; // a service moved nothing
                    const QString code = Db::toText(l.value(0));
                    if (!out.contains(code))
                        products << code;
                    out[code] += Db::toDouble(l.value(1));
                }
                l.finish();

                StockEffects stock(u);
                StockDocument doc;
                doc.number = noReq;
                doc.reference = noReq;
                doc.date = tglReq;
                doc.internal = true;
                // The account as the window shows it, trimmed and then as it stands.
                const QString account = accountText.isNull() ? kodeOutput : accountText;
                doc.memoPart = QStringLiteral("MATERIAL REQUEST (DELETE) REQUEST-") + noReq + QStringLiteral(" ACC-") +
                               account.trimmed() + QLatin1Char(' ') + account;
                stock.hold(products); // in code order, before any of them moves
                for (const QString &code : std::as_const(products)) {
                    const double q = out.value(code);
                    // Moves the quantity back in, then into the warehouse. giveBack gets the
                    // quantity on hand before the return: 15 after giving back 5 gives 10.
                    const ProductStock p = stock.move(code, q, 0.0);
                    if (!p.found)
                        throw Refusal{s.PesanTidakAda + u'\n' + code};
                    stock.moveWarehouse(code, q);
                    stock.giveBack(doc, p, p.onHand - q);
                }
                // The lines are deleted before the header, both inside the same unit.
                u.exec(QStringLiteral("DELETE FROM MaterialRequestDetail WHERE NoReq = ?"), {noReq});
                u.exec(QStringLiteral("DELETE FROM MaterialRequest WHERE NoReq = ?"), {noReq});
            } catch (const Refusal &r) {
                refusal = r.message;
                u.rollback();
            }
        },
        options);
    if (!refusal.isEmpty())
        return refuse(noReq, refusal);
    if (!committed)
        return {Outcome::Aborted, noReq, QString()};
    return {Outcome::Done, noReq, QString()};
}

} // namespace lumerak
