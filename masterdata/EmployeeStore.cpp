/*
 * Reads and writes employee rows of Karyawan through one shared column list: kColumns fixes the
 * order that values() fills for a save and that find() reads back, so the three must change
 * together. add() and update() check the typed name and code first, then run inside a UnitOfWork
 * that resolves the department and writes the row; a failing statement the user cancels becomes
 * Aborted. Deletes and existence checks go through CodeTable, which is given the queries of the
 * tables that name an employee. The static helpers turn screen texts into stored values: the
 * department code, the number of children and the pay.
 */
#include "masterdata/EmployeeStore.h"
#include "core/AppState.h"
#include "core/Helpers.h"
#include "core/UnitOfWork.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace lumerak {

namespace {

// Every column a save writes, in the order of values() below.
const char *const kColumns[] = {
    "Kode", "Nama", "Alamat_A1", "Alamat_A2", "Telp_A", "Alamat_B1", "Alamat_B2", "Telp_B", "TmpLAhir",
    "TglLahir", "TglDOJ", "TglAgreement", "Dept", "Jabatan", "AreaKerja", "WorkPosition", "Supervisor",
    "GajiBasic", "GajiOT", "GajiJamsostek", "GajiFoodMoney", "GajiAdvance", "GajiUangHadir",
    "QAkademik", "QProfesional", "QTeknikal", "Exp1", "Exp2", "Exp3", "Exp4",
    "JenKel", "Resign", "StatKawin", "JmlAnak", "TempatPemerimaan", "NamaPihak1", "JabatanPihak1"};

// An invalid date becomes a null QDate-typed value, so the column is written as no date.
QVariant date(const QDate &d)
{
    return d.isValid() ? QVariant(d) : QVariant(QMetaType::fromType<QDate>());
}

// Code and department arrive already trimmed and resolved. Designation and area are trimmed;
// gender is L only for exactly "L" and P for anything else, and resign is Y only for exactly "Y".
// The stored number of children comes from the marital status, never from e.jmlAnak: "MARRIED (2)"
// stores JmlAnak 2.
QVariantList values(const EmployeeStore::Employee &e, const QString &code, const QString &dept)
{
    return {code, e.nama, e.alamatA1, e.alamatA2, e.telpA, e.alamatB1, e.alamatB2, e.telpB, e.tmpLahir,
            date(e.tglLahir), date(e.tglDOJ), date(e.tglAgreement), dept, e.jabatan.trimmed(), e.areaKerja.trimmed(),
            e.workPosition, e.supervisor,
            e.gajiBasic, e.gajiOT, e.gajiJamsostek, e.gajiFoodMoney, e.gajiAdvance, e.gajiUangHadir,
            e.qAkademik, e.qProfesional, e.qTeknikal, e.exp1, e.exp2, e.exp3, e.exp4,
            e.jenKel == QLatin1String("L") ? QStringLiteral("L") : QStringLiteral("P"),
            e.resign == QLatin1String("Y") ? QStringLiteral("Y") : QStringLiteral("T"),
            e.statKawin, EmployeeStore::jmAnak(e.statKawin), e.tempatPemerimaan, e.namaPihak1, e.jabatanPihak1};
}

QString columnList()
{
    QStringList names;
    for (const char *c : kColumns)
        names << QLatin1String(c);
    return names.join(QStringLiteral(", "));
}

const char *const kCount = "SELECT COUNT(*) FROM Karyawan WHERE Kode = ?";

// The department a save stores: empty, or the code of a stored department.
bool resolveDept(UnitOfWork &u, const QString &text, QString *code)
{
    *code = EmployeeStore::deptCode(text);
    // An empty box passes and stores empty. Otherwise the code must exist, so "001 | FINANCE"
    // passes only while Departement holds 001; the count runs inside the same unit of work as the
    // write.
    return code->isEmpty() ||
           u.scalar(QStringLiteral("SELECT COUNT(*) FROM Departement WHERE KodeDept = ?"), {*code}).toLongLong() > 0;
}

// The name is checked before the code, so an employee with neither gets NoName.
EmployeeStore::SaveResult checkTyped(const EmployeeStore::Employee &e, const QString &code)
{
    if (e.nama.trimmed().isEmpty())
        return EmployeeStore::SaveResult::NoName;
    if (code.isEmpty())
        return EmployeeStore::SaveResult::NoCode;
    return EmployeeStore::SaveResult::Saved;
}

} // namespace

// m_db serves this class's own reads and writes, while m_rows answers exists, deletable and remove
// for Karyawan, keyed on Kode.
EmployeeStore::EmployeeStore(Db &db)
    : m_db(db)
    // Who names an employee: users, customers (account manager), sales orders
    // and invoices (staff), payment vouchers (payee).
    , m_rows(db, QStringLiteral("Karyawan"), QStringLiteral("Kode"),
             {QStringLiteral("SELECT COUNT(*) FROM T_User WHERE KodePegawai = ?"),
              QStringLiteral("SELECT COUNT(*) FROM Customer WHERE AccountManager = ?"),
              QStringLiteral("SELECT COUNT(*) FROM SalesOrder WHERE KodeSales = ?"),
              QStringLiteral("SELECT COUNT(*) FROM Invoice WHERE KodeSales = ?"),
              QStringLiteral("SELECT COUNT(*) FROM BKK WHERE KodePenerima = ?")})
{
}

bool EmployeeStore::exists(const QString &code)
{
    return m_rows.exists(code.trimmed());
}

std::optional<EmployeeStore::Employee> EmployeeStore::find(const QString &code)
{
    // The code is trimmed before the lookup, and the columns are selected in kColumns order so
    // that the reader lambdas below can take them one after another.
    QSqlQuery q = m_db.query(QStringLiteral("SELECT %1 FROM Karyawan WHERE Kode = ?").arg(columnList()), {code.trimmed()});
    if (!q.next())
        return std::nullopt;
    // i advances with every read, so the assignments must keep kColumns order; one out of place
    // shifts every later field.
    int i = 0;
    auto text = [&] { return Db::toText(q.value(i++)); };
    auto day = [&] { return Db::toDate(q.value(i++)); };
    auto amount = [&] { return Db::toDouble(q.value(i++)); };
    Employee e;
    e.kode = text();
    e.nama = text();
    e.alamatA1 = text();
    e.alamatA2 = text();
    e.telpA = text();
    e.alamatB1 = text();
    e.alamatB2 = text();
    e.telpB = text();
    e.tmpLahir = text();
    e.tglLahir = day();
    e.tglDOJ = day();
    e.tglAgreement = day();
    e.dept = text();
    e.jabatan = text();
    e.areaKerja = text();
    e.workPosition = text();
    e.supervisor = text();
    e.gajiBasic = amount();
    e.gajiOT = amount();
    e.gajiJamsostek = amount();
    e.gajiFoodMoney = amount();
    e.gajiAdvance = amount();
    e.gajiUangHadir = amount();
    e.qAkademik = text();
    e.qProfesional = text();
    e.qTeknikal = text();
    e.exp1 = text();
    e.exp2 = text();
    e.exp3 = text();
    e.exp4 = text();
    e.jenKel = text();
    e.resign = text();
    e.statKawin = text();
    // JmlAnak is read as a number and truncated to int.
    e.jmlAnak = int(amount());
    e.tempatPemerimaan = text();
    e.namaPihak1 = text();
    e.jabatanPihak1 = text();
    return e;
}

EmployeeStore::SaveResult EmployeeStore::add(const Employee &e)
{
    const QString code = e.kode.trimmed();
    if (const SaveResult typed = checkTyped(e, code); typed != SaveResult::Saved)
        return typed;
    SaveResult result = SaveResult::Saved;
    // The duplicate check and the insert run in the same unit of work. result records why the body
    // stopped early, and done is false only when the run did not finish, which is returned as
    // Aborted.
    const bool done = UnitOfWork::run(m_db, [&](UnitOfWork &u) {
        // A colleague's record under the same badge number is never overwritten.
        if (u.scalar(QLatin1String(kCount), {code}).toLongLong() > 0) {
            result = SaveResult::Duplicate;
            return;
        }
        QString dept;
        if (!resolveDept(u, e.dept, &dept)) {
            result = SaveResult::UnknownDept;
            return;
        }
        // One ? per entry of kColumns, 37 in all, matching the 37 values that values() returns.
        const int n = int(std::size(kColumns));
        QStringList marks;
        for (int i = 0; i < n; ++i)
            marks << QStringLiteral("?");
        u.exec(QStringLiteral("INSERT INTO Karyawan (%1) VALUES (%2)").arg(columnList(), marks.join(QStringLiteral(", "))),
               values(e, code, dept));
    }, UnitOfWork::retryOrCancel(AppState::instance().NamaAplikasi));
    return done ? result : SaveResult::Aborted;
}

// The key and the typed employee pass the same checks as in add(). There is no duplicate check,
// since the row is found by its key.
EmployeeStore::SaveResult EmployeeStore::update(const QString &code, const Employee &e)
{
    const QString key = code.trimmed();
    if (const SaveResult typed = checkTyped(e, key); typed != SaveResult::Saved)
        return typed;
    SaveResult result = SaveResult::Saved;
    const bool done = UnitOfWork::run(m_db, [&](UnitOfWork &u) {
        QString dept;
        if (!resolveDept(u, e.dept, &dept)) {
            result = SaveResult::UnknownDept;
            return;
        }
        // Every column except Kode is set, in kColumns order, so this statement cannot change the
        // badge number.
        QStringList sets;
        for (const char *c : kColumns) {
            if (qstrcmp(c, "Kode") != 0)
                sets << QLatin1String(c) + QStringLiteral(" = ?");
        }
        // values() starts with the code, so dropping the first value lines the rest up with the
        // SET list, and the key appended last fills the WHERE.
        QVariantList v = values(e, key, dept);
        v.removeFirst(); // the badge number stays
        v << key;
        // When exec reports that zero rows were changed, the result is NotFound.
        if (u.exec(QStringLiteral("UPDATE Karyawan SET %1 WHERE Kode = ?").arg(sets.join(QStringLiteral(", "))), v) == 0)
            result = SaveResult::NotFound;
    }, UnitOfWork::retryOrCancel(AppState::instance().NamaAplikasi));
    return done ? result : SaveResult::Aborted;
}

// Trimmed like every other lookup here, so a code with blanks around it matches the stored badge
// number.
EmployeeStore::DeleteResult EmployeeStore::deletable(const QString &code)
{
    return m_rows.deletable(code.trimmed());
}

EmployeeStore::DeleteResult EmployeeStore::remove(const QString &code)
{
    return m_rows.remove(code.trimmed());
}

// Examples: "001 | FINANCE" gives 001, " 001 " gives 001, "FIN" with no bar gives FIN, and a blank
// box gives empty.
QString EmployeeStore::deptCode(const QString &text)
{
    const QString t = text.trimmed();
    const int bar = t.indexOf(QLatin1Char('|'));
    return bar < 0 ? t : t.left(bar).trimmed();
}

// The order matters, because jmAnak finds MARRIED (1) to MARRIED (3) at positions 2 to 4.
QStringList EmployeeStore::maritalStatuses()
{
    return {QStringLiteral("SINGLE"), QStringLiteral("MARRIED (0)"), QStringLiteral("MARRIED (1)"),
            QStringLiteral("MARRIED (2)"), QStringLiteral("MARRIED (3)")};
}

// Example: " married (2) " is trimmed and upper-cased to MARRIED (2), found at position 3, which
// gives 2; SINGLE, MARRIED (0) and any other text give 0.
int EmployeeStore::jmAnak(const QString &statKawin)
{
    const QString s = statKawin.trimmed().toUpper();
    const QStringList list = maritalStatuses();
    for (int children = 1; children <= 3; ++children) {
        if (s == list.at(children + 1))
            return children;
    }
    return 0;
}

// Only the six pay fields of e are set; every other field is left as it was.
void EmployeeStore::setPay(Employee &e, const PayTexts &t)
{
    e.gajiBasic = NullToZero(t.basic);
    e.gajiOT = TextToNumber(t.overtime);
    e.gajiJamsostek = NullToZero(t.insurance);
    e.gajiFoodMoney = NullToZero(t.foodMoney);
    e.gajiAdvance = NullToZero(t.advance);
    e.gajiUangHadir = NullToZero(t.siteAllowance);
}

// The positions match the columns array in search(): Kode, Nama, Dept, Jabatan, AreaKerja.
QStringList EmployeeStore::searchCriteria()
{
    return {QStringLiteral("Kode"), QStringLiteral("Name"), QStringLiteral("Departement"), QStringLiteral("Designation"),
            QStringLiteral("Area Of Work")};
}

QList<EmployeeStore::Found> EmployeeStore::search(const QString &criterion, const QString &value)
{
    // The column comes from this fixed list, never from what was typed.
    static const char *const columns[] = {"Kode", "Nama", "Dept", "Jabatan", "AreaKerja"};
    const QStringList criteria = searchCriteria();
    // Without a match, column stays -1 and no WHERE is added, so every employee is listed.
    int column = -1;
    for (int i = 0; i < criteria.size(); ++i) {
        if (criteria.at(i).compare(criterion.trimmed(), Qt::CaseInsensitive) == 0)
            column = i;
    }
    QString sql = QStringLiteral("SELECT Kode, Nama, Dept, Jabatan, AreaKerja, TglDOJ FROM Karyawan");
    QVariantList bound;
    if (column >= 0) {
        // The value as typed is the beginning of the column; % _ and ' are plain characters.
        sql += QStringLiteral(" WHERE ") + Db::likeAnyCase(QStringLiteral("COALESCE(%1, '')").arg(QLatin1String(columns[column])));
        bound << Db::startsWithPattern(value);
    }
    sql += QStringLiteral(" ORDER BY Kode");
    QSqlQuery q = m_db.query(sql, bound);
    QList<Found> out;
    while (q.next())
        out.append({Db::toText(q.value(0)), Db::toText(q.value(1)), Db::toText(q.value(2)), Db::toText(q.value(3)),
                    Db::toText(q.value(4)), Db::toDate(q.value(5))});
    return out;
}

// Only the title changes with the language, DATA KARYAWAN or MAN POWER STATUS; the subtitle stays
// empty.
ReportRequest EmployeeStore::printRequest(bool indonesian)
{
    ReportRequest r;
    r.reportName = QStringLiteral("ManPowerStat");
    r.sql = QStringLiteral("SELECT * FROM qryManPower ORDER BY Dept, Kode");
    r.windowTitle = QStringLiteral("Employee Profile");
    r.parameters = {{QStringLiteral("Judul"), indonesian ? QStringLiteral("DATA KARYAWAN") : QStringLiteral("MAN POWER STATUS")},
                    {QStringLiteral("SubJudul"), QString()}};
    return r;
}

} // namespace lumerak
