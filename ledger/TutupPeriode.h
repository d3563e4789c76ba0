// TutupPeriode: the closing screen, the one place where the ledger period
// moves. While the ledger has balance rows it closes a month (or, ticked, a
// year) into the next, its status text saying so while it waits for a row
// another workstation holds; while it has none it runs the one-time beginning
// set-up for the period to open, with or without the general ledger. A
// refused closing takes the active period the books hold into the program's
// state, so a month another workstation closed is followed at once.
#pragma once

#include "core/ChildScreen.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace lumerak {

class TutupPeriode : public ChildScreen {
    Q_OBJECT
public:
    explicit TutupPeriode(const ScreenContext &context, QWidget *parent = nullptr);

    bool setupMode() const { return m_setupMode; }
    QLabel *lblCaption() const { return m_caption; }
    QComboBox *TxtBl1() const { return m_bl1; }
    QLineEdit *txtTgl1() const { return m_tgl1; }
    QComboBox *TxtBl2() const { return m_bl2; }
    QLineEdit *TxtTgl2() const { return m_tgl2; }
    QCheckBox *Check1() const { return m_check1; }
    QCheckBox *Check2() const { return m_check2; }
    QPushButton *bttnOk() const { return m_ok; }
    QPushButton *bttnCancel() const { return m_cancel; }
    QLabel *lblKet() const { return m_ket; }

public slots:
    void bttnOk_Click();
    void bttnCancel_Click();
    // The year to close was typed: propose the month after it as the one to open.
    void txtTgl1_LostFocus();

protected:
    void rightsChanged() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_Load();
    void say(const QString &text);
    // While the closing waits for a row another workstation holds: the
    // status text says so, and the window keeps painting; then it is back.
    void showHeldRowWait(qint64 waitedMs);
    void endHeldRowWait();
    void runClosing(const QString &month1, const QString &year1, const QString &month2, const QString &year2);
    void runSetup(const QString &month2, const QString &year2);
    void showRunButtons(bool ok, bool cancel);
    static QString monthText(const QString &typed);

    bool m_setupMode = false;
    QLabel *m_caption;
    QLabel *m_lblPeriode1, *m_lblTh1, *m_lblPeriode2, *m_lblTh2;
    QComboBox *m_bl1, *m_bl2;
    QLineEdit *m_tgl1, *m_tgl2;
    QCheckBox *m_check1, *m_check2;
    QPushButton *m_ok, *m_cancel;
    QToolButton *m_close;
    QLabel *m_ket;
    QString m_textBeforeWait; // the status text the wait covers
    bool m_waiting = false;
};

} // namespace lumerak
