// f_CreateDSN: the data-source screen. It points the program's ODBC data
// source "Lumerak Accounting" at a database file — creating, changing or
// removing it as a system data source — and shows which data sources the
// computer knows. It holds no connection to the books.
#pragma once

#include "core/ChildScreen.h"

class QLineEdit;
class QPushButton;

namespace lumerak {

class f_CreateDSN : public ChildScreen {
    Q_OBJECT
public:
    explicit f_CreateDSN(const ScreenContext &context, QWidget *parent = nullptr);

    QLineEdit *txtDatabase() const { return m_database; } // Text1(2)
    QString dataSourceName() const { return m_dsn; }       // Text1(1)

    void Command4_Click();  // Select File ...
    void cmdCreate_Click();
    void cmdModify_Click();
    void cmdDelete_Click();
    void cmdShowOM_Click(); // Show ODBC Manager

private:
    void resultBox(const QString &result);

    QString m_dsn;         // the data source's name, the product name
    QString m_description; // its description, the product name too
    QLineEdit *m_database;
};

} // namespace lumerak
