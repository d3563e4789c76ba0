// fuser: the user screen. It keeps the people who may sign in and, per user,
// the menu commands each may open with the rights inside every command (a
// Select tick plus View, Add, Edit, Delete and Print). Typing a sign-in name
// shows that user, by the look-up rule (UserStore::storedUserId); a new user
// whose id differs from another's only in case is refused with PesanSudahAda,
// as the sign-in could not tell the two apart. The password box is masked and always shown empty — leaving
// it blank keeps the stored password, typing one replaces it.
#pragma once

#include "core/MasterScreen.h"
#include "shell/UserStore.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace lumerak {

class fuser : public MasterScreen {
    Q_OBJECT
public:
    explicit fuser(const ScreenContext &context, QWidget *parent = nullptr);

    QLineEdit *txtUserId() const { return m_userId; }
    QLineEdit *TxtNoUser() const { return m_noUser; }
    QLineEdit *txtPass() const { return m_pass; }
    QComboBox *txtKodePeng() const { return m_employee; }
    QComboBox *txtCabang() const { return m_branch; }
    QCheckBox *UbahHarga() const { return m_ubahHarga; }
    QCheckBox *UbahDiscount() const { return m_ubahDiscount; }

    // The rights grid as it stands (what Save would write).
    QList<UserStore::MenuRight> gridRows() const;
    // Ticks one cell of the grid: column 3 Select, 4 View, 5 Add, 6 Edit, 7 Delete, 8 Print.
    void setTick(const QString &menuId, int column, bool ticked);

    enum Column { ColMenuId = 0, ColName, ColKet, ColSelect, ColView, ColAdd, ColEdit, ColDelete, ColPrint };

protected:
    void SetBahasa() override;
    void BlankForm() override;
    bool CetakData() override;
    bool codeExists(const QString &code) override;
    bool RekamData() override;
    bool RekamData2() override;
    bool HapusData() override;
    void LoadGrid() override;
    void codeLookUp() override;
    void gridRowTaken(int) override {}
    Rights toolbarCommands() const override;
    QWidget *firstField() const override;

private:
    bool saveUser();
    void showGrid(const QList<UserStore::MenuRight> &rows);
    static QString codePart(const QString &text);
    static void choose(QComboBox *combo, const QString &code, const QString &name);

    UserStore m_store;
    bool m_listsFilled = false;
    QString m_shownUserId; // the stored id of the user shown, "" when none
    QLineEdit *m_userId, *m_noUser, *m_pass, *m_hari;
    QComboBox *m_employee, *m_branch;
    QCheckBox *m_ubahHarga, *m_ubahDiscount, *m_cs;
    QLabel *m_labels[7] = {};
};

} // namespace lumerak
