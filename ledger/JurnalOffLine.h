// JurnalOffLine: the batch journal-and-posting screen. The user picks a
// transaction date and ticks the kinds of documents to journalise; Process
// runs the kinds in their fixed order and lists a header line, a line per
// document (none for one another workstation's run journalised meanwhile)
// and a Finish line per kind while the run goes on ("Left for a later run"
// for a kind whose documents were given up behind a row another workstation
// held); while it waits for such a row, its last line says so.
#pragma once

#include "core/ChildScreen.h"

class QCheckBox;
class QDateEdit;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QToolButton;

namespace lumerak {

class JurnalOffLine : public ChildScreen {
    Q_OBJECT
public:
    explicit JurnalOffLine(const ScreenContext &context, QWidget *parent = nullptr);

    QDateEdit *TxtTglTrans() const { return m_date; }
    QCheckBox *Check(int box) const { return m_checks[box - 1]; } // Check1 .. Check8
    QListWidget *txtStatus() const { return m_status; }
    QToolButton *cmdProses() const { return m_process; }

public slots:
    void cmdProses_Click();
    void CancelButton_Click();

protected:
    void rightsChanged() override;

private:
    void Form_Load();
    void addLine(const QString &line);
    // While the run waits for a row another workstation holds: the list's
    // last line says so, and the window keeps painting.
    void showHeldRowWait(qint64 waitedMs);
    void endHeldRowWait();

    QDateEdit *m_date;
    QCheckBox *m_checks[8] = {};
    QListWidget *m_status;
    QListWidgetItem *m_waitLine = nullptr;
    QToolButton *m_process;
    QToolButton *m_exit;
    QLabel *m_lblTgl;
    QLabel *m_lblJenis;
};

} // namespace lumerak
