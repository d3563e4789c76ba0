// Company: the company screen. It keeps the one company row — name, slogan,
// address, city, phone, fax, ZIP and e-mail — which heads every report until
// a user signs in at a branch. A save sets the report-header lines at once.
#pragma once

#include "core/ChildScreen.h"
#include "core/CompanyStore.h"

class QLineEdit;
class QToolButton;

namespace lumerak {

class Company : public ChildScreen {
    Q_OBJECT
public:
    explicit Company(const ScreenContext &context, QWidget *parent = nullptr);

    QLineEdit *txtNama() const { return m_nama; }
    QLineEdit *TxtKet() const { return m_ket; }
    QLineEdit *TxtAlamat1() const { return m_alamat1; }
    QLineEdit *TxtAlamat2() const { return m_alamat2; }
    QLineEdit *txtKota() const { return m_kota; }
    QLineEdit *txtTelp() const { return m_telp; }
    QLineEdit *txtFax() const { return m_fax; }
    QLineEdit *txtZIP() const { return m_zip; }
    QLineEdit *txtEmail() const { return m_email; }
    QToolButton *Command1() const { return m_save; }
    QToolButton *Command2() const { return m_exit; }

    // Fills the boxes from the company row (adding the row on an empty table).
    void Load();
    // Writes the boxes into the company row and sets the report-header lines.
    bool Save();

protected:
    void showEvent(QShowEvent *e) override;

private:
    CompanyRecord typed() const;

    CompanyStore m_store;
    bool m_loaded = false;
    QLineEdit *m_nama, *m_ket, *m_alamat1, *m_alamat2, *m_kota, *m_telp, *m_fax, *m_zip, *m_email;
    QToolButton *m_save, *m_exit;
};

} // namespace lumerak
