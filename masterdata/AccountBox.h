// AccountBox: the ledger account box of a master screen whose record names a
// ledger account (fBank, PartnerScreen). An editable list "TxtKodeAcc" of the
// detail accounts ("KodeAcc | NamaAcc"; only those whose code starts with the
// given class, when one is given), shown with its caption only while the
// general ledger is in use; a typed code becomes "code | name" (lookUp); a
// record's account is shown the same way, read back as its code, and checked
// against the classes the record allows (fits, told with
// LedgerAccount::refusalText).
#pragma once

#include <QList>
#include <QObject>
#include <QString>

class QComboBox;
class QLabel;
class QWidget;

namespace lumerak {

class Db;

class AccountBox : public QObject {
public:
    AccountBox(QWidget *parent, Db &db, QLabel *caption, QChar accountClass = QChar());
    QComboBox *box() const { return m_box; }
    QLabel *caption() const { return m_caption; }

    // Shown with its caption while the ledger is in use.
    void showByLedger();
    // A blank form: the detail accounts listed again, none chosen.
    void refill();
    // The record's account, while the ledger is in use.
    void show(const QString &kodeAcc);
    // The typed code as "code | name"; true when the text changed to it.
    bool lookUp();
    QString code() const;
    // While the ledger is in use the account is a detail account of one of
    // the classes; otherwise told (LedgerAccount::refusalText) and focused.
    bool fits(const QList<int> &classes);

private:
    Db &m_db;
    QComboBox *m_box;
    QLabel *m_caption;
    QChar m_class;
};

} // namespace lumerak
