// CashBankPicker: the cash or bank account box of every voucher window (other
// payments and receipts, transfers, cost payments and advances). It lists the
// accounts of QryDaftarKasBank (every account, the ordinary ones or the
// prepaid ones) in four columns — code, name, account number, owner — and
// keeps the chosen account's RekID as the item's data. Typed characters are
// upper-cased. Leaving the box (Tab, mouse, shortcut) or Save (complete())
// looks the typed code up and shows the account as "RekID | NamaBank"; a text
// that names no account of the list is refused with PesanTidakAda and chooses
// nothing. rekId() is the account shown, or empty when none is: the account
// checked is the account charged.
//   CashBankPicker *p = new CashBankPicker(parent, CashBankPicker::All);
//   p->reload(db);
//   ...
//   if (!p->complete()) return;   // Save first completes the box being left
//   const QString rekId = p->rekId();
#pragma once

#include <QComboBox>
#include <QList>
#include <QString>

namespace lumerak {

class Db;

class CashBankPicker : public QComboBox {
    Q_OBJECT
public:
    // Which accounts the list offers: every account, the ordinary ones only
    // or the prepaid (advance) ones only.
    enum Choice { All, NonPrepaid, PrepaidOnly };

    struct Account {
        QString rekId;
        QString namaBank;
        QString noRek;
        QString namaPemilik;
        bool prepaid = false;
    };

    explicit CashBankPicker(QWidget *parent = nullptr, Choice choice = All);

    // The accounts of a choice, in RekID order.
    static QList<Account> accounts(Db &db, Choice choice);
    // Whether the books hold the account now (a Bank row of the RekID), read
    // at the moment of asking: another workstation may have removed it since
    // the list was read.
    static bool stored(Db &db, const QString &rekId);
    // "RekID | NamaBank": what the box shows of a chosen account.
    static QString shownText(const Account &a);

    Choice choice() const { return m_choice; }
    void setChoice(Choice choice) { m_choice = choice; }
    // Reads the list again (at the window's load).
    void reload(Db &db);
    int accountCount() const;

    // The leave handling: the typed code (or a shown "code | name") chooses
    // its row; an empty box chooses nothing and is not refused here. False,
    // after telling PesanTidakAda, when the text names no account of the list.
    bool complete();
    // The RekID of the account shown; empty when none is.
    QString rekId() const;
    // Shows a stored account by its RekID (a load); false when the list has none.
    bool showAccount(const QString &rekId);
    // Empties the box.
    void clearAccount();

protected:
    void focusOutEvent(QFocusEvent *e) override;

private:
    int rowOf(const QString &code) const;

    Choice m_choice;
    bool m_completing = false;
};

} // namespace lumerak
