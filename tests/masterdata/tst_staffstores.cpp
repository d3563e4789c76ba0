// LUMERAK_BOTH_ENGINES
// Departments and employees: code proposals, capitals, duplicate codes, the
// department an employee names, pay amounts as typed, the number of children,
// the search with literal values, and the deletes that other records refuse.
#include "masterdata/DepartementStore.h"
#include "masterdata/EmployeeStore.h"
#include "tests/ledger/LedgerFixture.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestDatabase.h"

#include <QtTest>

using namespace lumerak;
using namespace lumerak::test;

namespace {
// Builds an employee with code, name and birth and join dates, leaving every other field at its
// default. search reads the join date back and employeeSaves the birth date.
EmployeeStore::Employee employee(const QString &kode, const QString &nama)
{
    EmployeeStore::Employee e;
    e.kode = kode;
    e.nama = nama;
    e.tglLahir = QDate(1990, 5, 17);
    e.tglDOJ = QDate(2020, 1, 2);
    return e;
}
} // namespace

class TestStaffStores : public QObject {
    Q_OBJECT
private:
    // Both are made fresh in init for every case and dropped in cleanup, so db() is valid only
    // while a case runs.
    std::unique_ptr<TestDatabase> m_t;
    std::unique_ptr<PrompterScope> m_prompts;
    Db &db() { return m_t->db(); }
    qint64 count(const QString &sql, const QVariantList &v = {}) { return db().scalar(sql, v).toLongLong(); }

private slots:
    // The prompter scope is made before the database and dropped after it in cleanup. An
    // unavailable engine skips the case instead of failing it. Every case starts with department
    // 001 FINANCE.
    void init()
    {
        LedgerFixture::setState();
        m_prompts = std::make_unique<PrompterScope>();
        m_t = std::make_unique<TestDatabase>();
        if (m_t->unavailable())
            QSKIP(qPrintable(m_t->error()));
        QVERIFY2(m_t->ok(), qPrintable(m_t->error()));
        db().exec("INSERT INTO Departement (KodeDept, NamaDept) VALUES ('001', 'FINANCE')");
    }
    void cleanup()
    {
        m_t.reset();
        m_prompts.reset();
    }

    void departmentProposals_data()
    {
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QString>("next");
        QTest::newRow("empty table") << QStringList{} << "001";
        // The highest numeric code is 9, so 9 + 1 = 10, padded to three digits as "010".
        QTest::newRow("past a nine") << QStringList{"001", "009"} << "010";
        // 999 + 1 = 1000 keeps all four digits; the padding never cuts.
        QTest::newRow("past 999") << QStringList{"998", "999"} << "1000";
        // "5" counts as 5, below 10, so 10 + 1 gives 011.
        QTest::newRow("a short hand-typed code") << QStringList{"001", "009", "010", "5"} << "011";
        // XYZ and A01 are not numbers and are skipped, so the highest is 2 and the proposal is
        // 003.
        QTest::newRow("codes that are not numbers") << QStringList{"XYZ", "A01", "002"} << "003";
        // With no numeric code the proposal is the same as for an empty table.
        QTest::newRow("only codes that are not numbers") << QStringList{"XYZ"} << "001";
        // 40000 is above 32767 and still gives 40001.
        QTest::newRow("past a 16-bit number") << QStringList{"40000"} << "40001";
    }
    void departmentProposals()
    {
        QFETCH(QStringList, codes);
        QFETCH(QString, next);
        // Removes init's FINANCE row so only the row's codes count.
        db().exec("DELETE FROM Departement");
        for (const QString &c : codes)
            db().exec("INSERT INTO Departement (KodeDept, NamaDept) VALUES (?, 'X')", {c});
        QCOMPARE(DepartementStore(db()).NomorKode(), next);
    }

    void departments()
    {
        DepartementStore store(db());
        // RekamData adds with code and name in capitals, keeping the apostrophe. An existing code
        // gives Duplicate and leaves FINANCE alone, and a blank code gives NoCode.
        QCOMPARE(store.RekamData({"a02", "o'neil works"}), DepartementStore::SaveResult::Saved);
        QCOMPARE(store.find("A02")->namaDept, QStringLiteral("O'NEIL WORKS"));
        QCOMPARE(store.RekamData({"001", "again"}), DepartementStore::SaveResult::Duplicate);
        QCOMPARE(store.find("001")->namaDept, QStringLiteral("FINANCE"));
        QCOMPARE(store.RekamData({" ", "none"}), DepartementStore::SaveResult::NoCode);
        // RekamData2 renames an existing code in capitals and gives NotFound for a code not
        // stored.
        QCOMPARE(store.RekamData2({"A02", "office"}), DepartementStore::SaveResult::Saved);
        QCOMPARE(store.find("A02")->namaDept, QStringLiteral("OFFICE"));
        QCOMPARE(store.RekamData2({"B99", "office"}), DepartementStore::SaveResult::NotFound);
        // entries lists "code | name" in code order, and neither store call asks the prompter
        // anything.
        QCOMPARE(store.entries(), (QStringList{"001 | FINANCE", "A02 | OFFICE"}));
        QCOMPARE(count("SELECT COUNT(*) FROM Departement"), qint64(2));
        QVERIFY((*m_prompts)->asked.isEmpty());
    }

    void departmentDeletes_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<int>("result");
        // A Karyawan row or a MaterialRequest row naming 001 gives InUse.
        QTest::newRow("an employee names it") << "INSERT INTO Karyawan (Kode, Nama, Dept) VALUES ('E1', 'A', '001')"
                                              << int(DepartementStore::DeleteResult::InUse);
        QTest::newRow("a write-off request names it")
            << "INSERT INTO MaterialRequest (NoReq, KodeDept) VALUES ('R1', '001')" << int(DepartementStore::DeleteResult::InUse);
        QTest::newRow("nothing names it") << "" << int(DepartementStore::DeleteResult::Deleted);
    }
    void departmentDeletes()
    {
        QFETCH(QString, setup);
        QFETCH(int, result);
        if (!setup.isEmpty())
            db().exec(setup);
        DepartementStore store(db());
        QCOMPARE(int(store.remove("001")), result);
        // A refused delete leaves the department stored, and a code never stored gives NotFound.
        QCOMPARE(store.exists("001"), result != int(DepartementStore::DeleteResult::Deleted));
        QCOMPARE(store.remove("077"), DepartementStore::DeleteResult::NotFound);
    }

    void employeeSaves_data()
    {
        QTest::addColumn<QString>("jenKel");
        QTest::addColumn<QString>("resign");
        QTest::addColumn<QString>("dept");
        QTest::addColumn<QString>("overtime");
        QTest::addColumn<QString>("site");
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("storedDept");
        QTest::addColumn<double>("storedOT");
        QTest::addColumn<int>("children");
        const int saved = int(EmployeeStore::SaveResult::Saved);
        QTest::newRow("male, a list entry, grouped overtime")
            << "L" << "T" << "001 | FINANCE" << "12,500.50" << "75" << "MARRIED (2)" << saved << "001" << 12500.5 << 2;
        QTest::newRow("female, resigned, a typed code")
            << "P" << "Y" << " 001 " << "1.500 abc" << "0" << "  married (3) " << saved << "001" << 1.5 << 3;
        QTest::newRow("a site allowance without digits, no department")
            << "P" << "T" << "" << "0" << "abc" << "SINGLE" << saved << "" << 0.0 << 0;
        // A text that is neither a stored code nor an entry, and an entry whose code is not in
        // Departement, both give UnknownDept, so find returns nothing.
        QTest::newRow("an unknown text is refused")
            << "L" << "T" << "SALES DEPT" << "0" << "0" << "MARRIED (1)" << int(EmployeeStore::SaveResult::UnknownDept)
            << "" << 0.0 << 0;
        QTest::newRow("an entry of a department that is gone is refused")
            << "L" << "T" << "077 | GONE" << "0" << "0" << "" << int(EmployeeStore::SaveResult::UnknownDept) << "" << 0.0 << 0;
    }
    void employeeSaves()
    {
        QFETCH(QString, jenKel);
        QFETCH(QString, resign);
        QFETCH(QString, dept);
        QFETCH(QString, overtime);
        QFETCH(QString, site);
        QFETCH(QString, status);
        QFETCH(int, result);
        QFETCH(QString, storedDept);
        QFETCH(double, storedOT);
        QFETCH(int, children);
        EmployeeStore store(db());
        // The apostrophes in code and name show that the values reach the table as data. The
        // padded designation comes back trimmed.
        EmployeeStore::Employee e = employee("E'01", "O'NEIL");
        e.jenKel = jenKel;
        e.resign = resign;
        e.dept = dept;
        e.statKawin = status;
        e.jabatan = "  CLERK ";
        // The six texts are basic, overtime, the third amount, food money, advance and site; the
        // third is not read back here. The advance "x" is stored as 0, and site is stored as
        // gajiUangHadir.
        EmployeeStore::setPay(e, {"865", overtime, "17", "10.5", "x", site});
        QCOMPARE(int(store.add(e)), result);
        const auto back = store.find("E'01");
        QCOMPARE(bool(back), result == int(EmployeeStore::SaveResult::Saved));
        if (!back)
            return;
        QCOMPARE(back->nama, QStringLiteral("O'NEIL"));
        QCOMPARE(back->jenKel, jenKel);
        QCOMPARE(back->resign, resign);
        QCOMPARE(back->dept, storedDept);
        QCOMPARE(back->jabatan, QStringLiteral("CLERK"));
        QVERIFY(qAbs(back->gajiOT - storedOT) < 0.005);
        QVERIFY(qAbs(back->gajiBasic - 865) < 0.005);
        QVERIFY(qAbs(back->gajiFoodMoney - 10.5) < 0.005);
        QVERIFY(qAbs(back->gajiAdvance) < 0.005);
        // The expected site amount is read the same way: 75 for "75" and 0 for "abc".
        QVERIFY(qAbs(back->gajiUangHadir - NullToZeroOf(site)) < 0.005);
        QCOMPARE(back->jmlAnak, children);
        QCOMPARE(back->statKawin, status);
        QCOMPARE(back->tglLahir, QDate(1990, 5, 17));
        // An agreement date never set is still invalid after the round trip.
        QVERIFY(!back->tglAgreement.isValid());
    }

    // Add never overwrites a colleague; edit writes the employee Edit loaded, never a second row.
    void addAndEdit()
    {
        EmployeeStore store(db());
        QCOMPARE(store.add(employee("E01", "ANI")), EmployeeStore::SaveResult::Saved);
        // A duplicate code leaves ANI stored. A blank code gives NoCode and a blank name NoName.
        QCOMPARE(store.add(employee("E01", "BUDI")), EmployeeStore::SaveResult::Duplicate);
        QCOMPARE(store.find("E01")->nama, QStringLiteral("ANI"));
        QCOMPARE(store.add(employee(" ", "BUDI")), EmployeeStore::SaveResult::NoCode);
        QCOMPARE(store.add(employee("E02", "  ")), EmployeeStore::SaveResult::NoName);

        // changed carries code E99, but update writes the row named by its first argument. The
        // table keeps one row and E99 never exists.
        EmployeeStore::Employee changed = employee("E99", "ANI SUSANTI");
        changed.tglAgreement = QDate(2024, 3, 1);
        QCOMPARE(store.update("E01", changed), EmployeeStore::SaveResult::Saved);
        QCOMPARE(count("SELECT COUNT(*) FROM Karyawan"), qint64(1));
        QCOMPARE(store.find("E01")->nama, QStringLiteral("ANI SUSANTI"));
        QCOMPARE(store.find("E01")->tglAgreement, QDate(2024, 3, 1));
        QVERIFY(!store.exists("E99"));
        // Updating a code that is not stored gives NotFound and adds no row.
        QCOMPARE(store.update("E02", changed), EmployeeStore::SaveResult::NotFound);
        QCOMPARE(count("SELECT COUNT(*) FROM Karyawan"), qint64(1));
    }

    void employeeDeletes_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<int>("result");
        const int inUse = int(EmployeeStore::DeleteResult::InUse);
        // Each row names E01 in a different table's column, and any one of them makes the delete
        // InUse.
        QTest::newRow("a user") << "INSERT INTO T_User (UserID, NoUser, KodePegawai) VALUES ('ANI', '09', 'E01')" << inUse;
        QTest::newRow("an account manager") << "INSERT INTO Customer (KodeCus, AccountManager) VALUES ('C1', 'E01')" << inUse;
        QTest::newRow("a sales order") << "INSERT INTO SalesOrder (NoSO, KodeSales) VALUES ('SO1', 'E01')" << inUse;
        QTest::newRow("an invoice") << "INSERT INTO Invoice (NoInvoice, KodeSales) VALUES ('I1', 'E01')" << inUse;
        QTest::newRow("a payment voucher") << "INSERT INTO BKK (NoBKK, KodePenerima) VALUES ('P1', 'E01')" << inUse;
        QTest::newRow("nothing") << "" << int(EmployeeStore::DeleteResult::Deleted);
    }
    void employeeDeletes()
    {
        QFETCH(QString, setup);
        QFETCH(int, result);
        EmployeeStore store(db());
        QCOMPARE(store.add(employee("E01", "ANI")), EmployeeStore::SaveResult::Saved);
        if (!setup.isEmpty())
            db().exec(setup);
        QCOMPARE(int(store.remove("E01")), result);
        QCOMPARE(store.exists("E01"), result != int(EmployeeStore::DeleteResult::Deleted));
        QCOMPARE(store.remove("E77"), EmployeeStore::DeleteResult::NotFound);
    }

    void search_data()
    {
        QTest::addColumn<QString>("criterion");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("found");
        // The expected order A%1, AB3, A_2, B'4 follows character codes, with % before B before _,
        // and not the insertion order.
        QTest::newRow("code, empty value: everyone") << "Kode" << "" << QStringList{"A%1", "AB3", "A_2", "B'4"};
        // The criterion is trimmed and its case ignored. "A%" and "A_" are matched as written, so
        // neither finds AB3.
        QTest::newRow("code with % is literal") << "kode " << "A%" << QStringList{"A%1"};
        QTest::newRow("code with _ is literal") << "  KODE" << "A_" << QStringList{"A_2"};
        QTest::newRow("code with an apostrophe") << "Kode" << "B'" << QStringList{"B'4"};
        // "bu" finds both BUDIMAN and BUDI S regardless of case.
        QTest::newRow("name") << "Name" << "bu" << QStringList{"AB3", "A_2"};
        // "00" finds departments 001 and 002 but not the empty ones.
        QTest::newRow("department") << "Departement" << "00" << QStringList{"A%1", "AB3"};
        QTest::newRow("designation") << "designation" << "sales" << QStringList{"A_2"};
        QTest::newRow("area of work") << "Area Of Work" << "JKT" << QStringList{"B'4"};
        QTest::newRow("another criterion: everyone") << "Salary" << "x" << QStringList{"A%1", "AB3", "A_2", "B'4"};
        // The trailing blank is kept, so "BUDI " finds BUDI S but not BUDIMAN.
        QTest::newRow("a value holding blanks is not trimmed") << "Name" << "BUDI " << QStringList{"A_2"};
    }
    void search()
    {
        QFETCH(QString, criterion);
        QFETCH(QString, value);
        QFETCH(QStringList, found);
        // Department 002 is stored so that add accepts AB3's department.
        db().exec("INSERT INTO Departement (KodeDept, NamaDept) VALUES ('002', 'SALES')");
        const struct { const char *kode, *nama, *dept, *jabatan, *area; } rows[] = {
            {"AB3", "BUDIMAN", "002", "DRIVER", "BDG"},
            {"A%1", "ANI", "001", "CLERK", "BDG"},
            {"A_2", "BUDI S", "", "SALES MANAGER", "BDG"},
            {"B'4", "CICI", "", "", "JKT"},
        };
        EmployeeStore store(db());
        for (const auto &r : rows) {
            EmployeeStore::Employee e = employee(QLatin1String(r.kode), QLatin1String(r.nama));
            e.dept = QLatin1String(r.dept);
            e.jabatan = QLatin1String(r.jabatan);
            e.areaKerja = QLatin1String(r.area);
            QCOMPARE(store.add(e), EmployeeStore::SaveResult::Saved);
        }
        QStringList codes;
        const auto result = store.search(criterion, value);
        for (const EmployeeStore::Found &f : result)
            codes << f.kode;
        QCOMPARE(codes, found);
        // Every case here finds at least one employee, and the first found keeps the join date.
        QCOMPARE(result.value(0).tglDOJ, QDate(2020, 1, 2));
    }

    void childrenOfAStatus_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("children");
        QTest::newRow("single") << "SINGLE" << 0;
        QTest::newRow("married (0)") << "MARRIED (0)" << 0;
        QTest::newRow("married (1)") << "MARRIED (1)" << 1;
        QTest::newRow("married (2) in lower case") << " married (2)" << 2;
        QTest::newRow("married (3)") << "MARRIED (3)" << 3;
        QTest::newRow("empty") << "" << 0;
        // Only zero to three children are recognised. MARRIED (4) gives 0 like any other text, and
        // a leading blank or lower case is accepted.
        QTest::newRow("another text") << "MARRIED (4)" << 0;
    }
    void childrenOfAStatus()
    {
        QFETCH(QString, status);
        QFETCH(int, children);
        QCOMPARE(EmployeeStore::jmAnak(status), children);
    }

private:
    // Reads the trimmed text as a number in the default locale, and gives 0 when it is not one.
    static double NullToZeroOf(const QString &t)
    {
        bool ok = false;
        const double d = QLocale().toDouble(t.trimmed(), &ok);
        return ok ? d : 0;
    }
};

QTEST_MAIN(TestStaffStores)
#include "tst_staffstores.moc"
