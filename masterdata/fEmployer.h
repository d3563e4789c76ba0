// fEmployer: the employee screen (menu F10, "Employee"). One employee at a
// time on three pages: personal data, job and contract ("Emp Detail"), pay
// ("Salary") and schooling and experience ("Qualification"). The bookkeeper
// types the badge number; the basic salary proposes the overtime rate (a
// 173-hour month) and the insurance (2 %); the marital status gives the number
// of children. Find opens the search frame, Print the staff list by department.
// A pay box is checked as it is left and at Save (NumberBoxCheck) before its
// amount is rewritten or read.
// The screen holds pay data: an employee is shown only with the view right.
#pragma once

#include "core/MasterScreen.h"
#include "masterdata/EmployeeStore.h"
#include "report/ReportRequest.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QRadioButton;
class QTabWidget;

namespace lumerak {

class fEmployer : public MasterScreen {
    Q_OBJECT
public:
    explicit fEmployer(const ScreenContext &context, QWidget *parent = nullptr);

    // The data controls, by their names on the screen.
    QLineEdit *txtKode() const { return m_kode; }
    QLineEdit *box(const QString &name) const;
    QComboBox *TxtDept() const { return m_dept; }
    QComboBox *txtStatkawin() const { return m_statKawin; }
    QDateEdit *txtTglLAhir() const { return m_tglLahir; }
    QDateEdit *txtDOJ() const { return m_doj; }
    QDateEdit *txtDOA() const { return m_doa; }
    QRadioButton *OpMale() const { return m_male; }
    QRadioButton *opFimale() const { return m_female; }
    QCheckBox *chkResign() const { return m_resign; }
    QTabWidget *FrmEmp() const { return m_pages; }
    // The page in front: 0 "Emp Detail", 1 "Salary", 2 "Qualification".
    int page() const;
    void BttnEmp(int index);

    // The number of children the marital status gives.
    int JmAnak() const;
    // The rules of leaving a field: the name may not stay blank while keying;
    // an amount box is written again as an amount.
    void nameLeft();
    void amountLeft(QLineEdit *box);
    ReportRequest printRequest() const;

    static QString nameMissingOnSave() { return QStringLiteral("Enter Name Of Employee..."); }
    static QString nameMissingOnLeave() { return QStringLiteral("Enter Name Of Employee ...!!"); }

protected:
    void SetBahasa() override;
    void BlankForm() override;
    bool CetakData() override;
    bool codeExists(const QString &code) override;
    bool validate() override;
    bool RekamData() override;
    bool RekamData2() override;
    bool HapusData() override;
    bool deleteRefused() override;
    QString NomorKode() override;
    void CetakLaporan() override;
    QWidget *firstField() const override;
    QList<QStringList> searchRows(int criterion, const QString &value) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *line(const char *name, const char *column);
    QLabel *label(const char *name);
    void derive();
    void loadLists();
    bool enterMove(QObject *watched);
    EmployeeStore::Employee typed() const;
    bool tell(EmployeeStore::SaveResult r);

    EmployeeStore m_store;
    QTabWidget *m_pages;
    QLineEdit *m_kode;
    QHash<QString, QLineEdit *> m_boxes;
    QComboBox *m_dept, *m_statKawin;
    QDateEdit *m_tglLahir, *m_doj, *m_doa;
    QRadioButton *m_male, *m_female;
    QCheckBox *m_resign;
    QLineEdit *m_basic, *m_ot, *m_jamsostek, *m_food, *m_advance, *m_site;
    QHash<QLineEdit *, int> m_payLimits;
    QHash<QString, QLabel *> m_labels;
    bool m_listsLoaded = false;
};

} // namespace lumerak
