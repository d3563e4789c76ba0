// EmployeeStore: the company's employees (table Karyawan, the window
// fEmployer, F10), one row per badge number (Kode): personal data, job, pay,
// qualification and contract. An employee's department is saved from a list
// entry ("code | name", DepartementStore::entries()) or the bare code of a
// stored department; anything else is refused. Other windows read employees
// by Kode: a user's employee, a customer's account manager, the staff of sales
// documents, the payee of cost payments, so an employee they name is not
// deleted. The window shows an employee only with the view right (pay data).
//   EmployeeStore s(db);
//   EmployeeStore::Employee e; e.kode = "E01"; e.nama = "ANI";
//   e.dept = "001 | FINANCE";   // a list entry, or the bare code of a department
//   s.add(e);                   // Duplicate when E01 is already stored
#pragma once

#include "masterdata/CodeTable.h"
#include "report/ReportRequest.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace lumerak {

class EmployeeStore {
public:
    struct Employee {
        QString kode, nama;
        QString alamatA1, alamatA2, telpA, alamatB1, alamatB2, telpB;
        QString tmpLahir;
        QDate tglLahir, tglDOJ, tglAgreement; // an invalid date is stored as no date
        // The department: saved from a list entry ("001 | FINANCE") or the bare
        // code of a department; read back as the code.
        QString dept;
        QString jabatan, areaKerja, workPosition, supervisor;
        double gajiBasic = 0, gajiOT = 0, gajiJamsostek = 0, gajiFoodMoney = 0, gajiAdvance = 0, gajiUangHadir = 0;
        QString qAkademik, qProfesional, qTeknikal, exp1, exp2, exp3, exp4;
        QString jenKel = QStringLiteral("P");  // "L" male, "P" female
        QString resign = QStringLiteral("T");  // "Y" resigned, "T" not
        QString statKawin;                     // the number of children follows from it
        int jmlAnak = 0;                       // read back only; the save derives it
        QString tempatPemerimaan, namaPihak1, jabatanPihak1;
    };
    // The six pay boxes of the screen, as typed.
    struct PayTexts {
        QString basic, overtime, insurance, foodMoney, advance, siteAllowance;
    };
    enum class SaveResult { Saved, NoCode, NoName, Duplicate, NotFound, UnknownDept, Aborted };
    using DeleteResult = SetupDelete;
    // One row of the search grid.
    struct Found {
        QString kode, nama, dept, jabatan, areaKerja;
        QDate tglDOJ;
    };

    explicit EmployeeStore(Db &db);

    bool exists(const QString &code);
    std::optional<Employee> find(const QString &code);

    // Stores a new employee; a badge number already stored is refused (Duplicate).
    SaveResult add(const Employee &e);
    // Writes the employee stored under `code` (the code Edit loaded); the badge
    // number itself never changes.
    SaveResult update(const QString &code, const Employee &e);
    // What remove() would answer, without deleting: Deleted when it may go.
    DeleteResult deletable(const QString &code);
    // Refused (InUse) while a user, a customer (account manager), a sales order
    // or invoice (staff) or a payment voucher (payee) names the employee.
    DeleteResult remove(const QString &code);

    // The department code of what the department box holds: the code of a list
    // entry, or the text itself; empty for an empty box.
    static QString deptCode(const QString &text);
    // The number of children a marital status gives: "MARRIED (1)" to "(3)"
    // (blanks around and letter case aside), else 0.
    static int jmAnak(const QString &statKawin);
    static QStringList maritalStatuses();
    // The pay amounts of the six boxes: the overtime rate read digit by digit
    // (TextToNumber), the other five only when they are numbers (else 0).
    static void setPay(Employee &e, const PayTexts &t);

    // The search of the employee screen: the employees whose column of the
    // criterion ("Kode", "Name", "Departement", "Designation", "Area Of Work";
    // case and blanks around ignored) begins with the value as typed; any other
    // criterion lists everyone. In badge-number order.
    QList<Found> search(const QString &criterion, const QString &value);
    static QStringList searchCriteria();

    // The staff list ("ManPowerStat") by department and badge number.
    static ReportRequest printRequest(bool indonesian);

private:
    Db &m_db;
    CodeTable m_rows;
};

} // namespace lumerak
