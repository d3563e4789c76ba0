// OdbcManagerDialog: the data sources this computer knows, for the data-source
// setup screen's "Show ODBC Manager": each system and per-user data source with
// its driver and the database it reaches, and the odbc.ini files that hold them.
#pragma once

#include <QDialog>

class QTableWidget;
class QLabel;

namespace lumerak {

class OdbcManagerDialog : public QDialog {
    Q_OBJECT
public:
    explicit OdbcManagerDialog(QWidget *parent = nullptr);

    QTableWidget *list() const { return m_list; }
    // Reads the odbc.ini files again.
    void refresh();

    enum Column { ColScope = 0, ColName, ColDriver, ColDatabase };

private:
    QTableWidget *m_list;
    QLabel *m_files;
};

} // namespace lumerak
