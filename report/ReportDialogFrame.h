// ReportDialogFrame: the small window every report dialog is built on: a Print
// and an Exit button at the top left, the dialog's own choices below them, and
// (for the ledger statements) the month and year lists filled from the ledger
// balances. Print runs the dialog's print handler; any error on the way is shown
// in an information box and the dialog stays open with its choices.
//   class LapRL : public ReportDialogFrame {
//       void printReport() override { if (!checkPeriod()) return; launch(request(...)); }
//   };
#pragma once

#include "report/ReportRequest.h"

#include <QWidget>

class QComboBox;
class QGridLayout;
class QLabel;
class QToolButton;
class QVBoxLayout;

namespace lumerak {

class Db;

class ReportDialogFrame : public QWidget {
    Q_OBJECT
public:
    // `launchDefaults` carries what every launch of this dialog shares: the
    // language, the four company header lines, the report folder and the print
    // right of the menu command that opened the dialog.
    ReportDialogFrame(Db &db, const ReportRequest &launchDefaults, QWidget *parent = nullptr);

    bool indonesian() const;
    // Where the dialog puts its own choices.
    QVBoxLayout *choicesLayout() const { return m_choices; }

    // The month (Text1) and year (Text2) lists of the ledger statements, with
    // their labels, filled from the ledger balances. A failure while reading
    // them leaves the lists as far as they got.
    void addPeriodLists();
    QComboBox *monthBox() const { return m_month; }
    QComboBox *yearBox() const { return m_year; }
    // Both period texts read as numbers; otherwise, when asked, says so.
    bool checkPeriod(bool tellUser = true) const;

    QToolButton *printButton() const { return m_print; }
    QToolButton *exitButton() const { return m_exit; }

public slots:
    // Print: the dialog's print handler under the dialog's one error box.
    void print();
    // Exit: closes the child window the dialog is shown in (the dialog alone
    // when it has none); nothing is saved.
    void exit();

protected:
    // Once shown, every box keeps its text whole and refuses a NUL (TextLimit).
    bool event(QEvent *e) override;
    // The dialog's own print handler: its checks, its query, then launch().
    virtual void printReport() = 0;

    // A launch request with this dialog's shared settings filled in.
    ReportRequest request(const QString &reportName, const QString &sql, const QVariantList &values,
                          const QString &windowTitle, const QString &reportTitle = QString()) const;
    // Shows the report's preview (errors go to print()'s error box).
    void launch(const ReportRequest &request);
    Db &db() const { return m_db; }

private:
    Db &m_db;
    ReportRequest m_defaults;
    QToolButton *m_print = nullptr;
    QToolButton *m_exit = nullptr;
    QVBoxLayout *m_choices = nullptr;
    QComboBox *m_month = nullptr;
    QComboBox *m_year = nullptr;
    QLabel *m_monthLabel = nullptr;
    QLabel *m_yearLabel = nullptr;
};

} // namespace lumerak
