// PartnerFields: the boxes the customer and vendor screens share. TermBoxes
// are the three boxes of the terms "discount / days, n / days": leaving one
// with a text that is no number (or days beyond a 16-bit whole number) tells
// PesanNumerik and puts the focus back. An AmountBox shows an amount as
// "#,##0.#0" and gives back the stored value exactly unless the user typed
// another one; a typed amount is checked as it is left (NumberBoxCheck),
// before the box rewrites it. The cash/bank, customer and vendor windows show
// a record's balances through it: whether the user typed in the box since the
// record was shown is the window's ShownFigures' to say (the box rewrites what
// is typed as it is left), and a change hands an untouched box "as shown",
// for the store to keep the figure stored (BalanceRecord::Boxes).
#pragma once

#include "masterdata/PartnerRecord.h"

#include <QObject>
#include <QString>

class QLabel;
class QLineEdit;
class QWidget;

namespace lumerak {

class ShownFigures;

// A partner screen's delete in the system's words: true when the partner went
// (tellRemoval), or when it may not go (tellInUse, asked before the delete
// question); a refusal is told as PesanTidakBisaHapus, a missing one as PesanTidakAda.
bool tellRemoval(PartnerRecord::Removal r);
bool tellInUse(PartnerRecord::Removal r);

class TermBoxes : public QObject {
    Q_OBJECT
public:
    explicit TermBoxes(QWidget *parent);
    QWidget *row() const { return m_row; }
    QLineEdit *nDis() const { return m_dis; }
    QLineEdit *nwDis() const { return m_wDis; }
    QLineEdit *nJTP() const { return m_jtp; }

    void blank();
    void show(double nDis, double nwDis, double nJTP);
    // Every box reads; otherwise PesanNumerik and the focus on the first that does not.
    bool check();
    double discount() const;
    double discountDays() const;
    double dueDays() const;

private:
    bool checkBox(QLineEdit *box);
    QWidget *m_row;
    QLineEdit *m_dis, *m_wDis, *m_jtp;
    bool m_telling = false;
};

class AmountBox : public QObject {
    Q_OBJECT
public:
    AmountBox(QLineEdit *box, QObject *parent);
    QLineEdit *box() const { return m_box; }
    void setValue(double value);
    // A blank form: "0", nothing stored.
    void blank();
    double value() const;
    // A typed amount is a plain number, else told (NumberBoxCheck); a stored one passes.
    bool check();

    // A record's figure shown: untouched in `figures` until the user edits it.
    void show(ShownFigures &figures, double value);
    // How a change hands the box: Typed once the user edited it since it was
    // shown, else AsShown.
    BalanceJournal::OpeningBox handed(const ShownFigures &figures) const;
    // After a refused save (ShownFigures::followAfterRefusal): the figure
    // stored now, unless the user typed in the box.
    void follow(ShownFigures &figures, double stored);

private:
    QLineEdit *m_box;
    double m_stored = 0;
    bool m_edited = false;
};

} // namespace lumerak
