/*
 * Manages a system ODBC data source for the program's SQLite database file. The data source name
 * and description are both the application name, or the product name when NamaAplikasi is empty.
 * The database path starts at AppPaths::databaseFile and changes only through Select File. Create
 * first checks for the SQLite ODBC driver and then writes the data source with OdbcSetup. Modify
 * and Delete go through clsOdbc::ExecuteDSN, and resultBox treats the empty text it returns as
 * success. Show ODBC Manager opens a dialog that deletes itself on close.
 */
#include "shell/f_CreateDSN.h"
#include "core/AppPaths.h"
#include "core/AppState.h"
#include "core/OdbcSetup.h"
#include "core/Prompter.h"
#include "core/ScreenRegistry.h"
#include "core/clsOdbc.h"
#include "shell/FileChooser.h"
#include "shell/OdbcManagerDialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace lumerak {

LUMERAK_REGISTER_SCREEN("mnuUtilDbConn", [](const ScreenContext &c) -> QWidget * { return new f_CreateDSN(c); })

f_CreateDSN::f_CreateDSN(const ScreenContext &context, QWidget *parent)
    : ChildScreen(context, parent)
{
    setObjectName(QStringLiteral("f_CreateDSN"));
    const QString name = AppState::instance().NamaAplikasi.isEmpty() ? AppState::productName()
                                                                     : AppState::instance().NamaAplikasi;
    m_dsn = name;
    m_description = name;
    setWindowTitle(name);

    auto *grid = new QGridLayout(this);
    auto *label = new QLabel(QStringLiteral("Database:"), this);
    label->setObjectName(QStringLiteral("Label1_2"));
    m_database = new QLineEdit(AppPaths::databaseFile(), this);
    m_database->setObjectName(QStringLiteral("Text1_2"));
    // Read-only, so the path is changed only by Select File.
    m_database->setReadOnly(true);
    m_database->setMinimumWidth(360);
    auto button = [this](const QString &objectName, const QString &caption) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(objectName);
        return b;
    };
    QPushButton *select = button(QStringLiteral("Command4"), QStringLiteral("Select File ..."));
    QPushButton *modify = button(QStringLiteral("cmdModify"), QStringLiteral("Modify"));
    QPushButton *create = button(QStringLiteral("cmdCreate"), QStringLiteral("Create"));
    QPushButton *remove = button(QStringLiteral("cmdDelete"), QStringLiteral("Delete"));
    QPushButton *manager = button(QStringLiteral("cmdShowOM"), QStringLiteral("Show ODBC Manager"));
    grid->addWidget(label, 0, 0);
    grid->addWidget(m_database, 0, 1, 1, 3);
    grid->addWidget(select, 0, 4);
    grid->addWidget(modify, 1, 1);
    grid->addWidget(create, 1, 2);
    grid->addWidget(remove, 1, 3);
    grid->addWidget(manager, 1, 4);

    connect(select, &QPushButton::clicked, this, &f_CreateDSN::Command4_Click);
    connect(create, &QPushButton::clicked, this, &f_CreateDSN::cmdCreate_Click);
    connect(modify, &QPushButton::clicked, this, &f_CreateDSN::cmdModify_Click);
    connect(remove, &QPushButton::clicked, this, &f_CreateDSN::cmdDelete_Click);
    connect(manager, &QPushButton::clicked, this, &f_CreateDSN::cmdShowOM_Click);
}

void f_CreateDSN::Command4_Click()
{
    const QString file = FileChooser::openFile(this, QStringLiteral("SQLite3 Database (*.db);;All files (*)"),
                                               AppPaths::dataDir());
    // A cancelled choice returns an empty name and leaves the path as it was.
    if (!file.isEmpty())
        m_database->setText(file);
}

void f_CreateDSN::cmdCreate_Click()
{
    Prompter &p = Prompter::get();
    const QString title = Prompter::defaultTitle();
    // When the driver is missing, driver stays empty. After the install message, the check below
    // also reports it and returns; the OkCancel answers are not used.
    QString driver;
    if (OdbcSetup::driverInstalled(OdbcSetup::sqliteDriverName()))
        driver = OdbcSetup::sqliteDriverName();
    else
        p.ask(Prompter::OkCancel, Prompter::Critical, title,
              QStringLiteral("You must Install SQLite3 ODBC Drivers before use this program."));
    if (driver.isEmpty()) {
        p.ask(Prompter::OkCancel, Prompter::Critical, title, QStringLiteral("can not find SQLite3 ODBC driver."));
        return;
    }
    // The attributes are built from the path shown in the box at the moment Create is pressed.
    if (!OdbcSetup::writeDataSource(OdbcSetup::System, m_dsn, driver,
                                    OdbcSetup::sqliteAttributes(m_database->text()))) {
        p.ask(Prompter::OkCancel, Prompter::Critical, title, QStringLiteral("can not create database ODBC."));
        return;
    }
    p.tell(QStringLiteral("Databases ODBC Created..."), title);
}

void f_CreateDSN::cmdModify_Click()
{
    clsOdbc odbc;
    // Changes the system data source of this name so that DBQ points at the shown path, with the
    // stored description.
    resultBox(odbc.ExecuteDSN(clsOdbc::ChangeSystem, 1,
                              clsOdbc::attributeText({{QStringLiteral("DSN"), m_dsn},
                                                      {QStringLiteral("DBQ"), m_database->text()},
                                                      {QStringLiteral("DESCRIPTION"), m_description}})));
}

void f_CreateDSN::cmdDelete_Click()
{
    clsOdbc odbc;
    // Only the DSN key is passed; the database file itself is not touched.
    resultBox(odbc.ExecuteDSN(clsOdbc::RemoveSystem, 1, clsOdbc::attributeText({{QStringLiteral("DSN"), m_dsn}})));
}

void f_CreateDSN::resultBox(const QString &result)
{
    // Non-empty result text is an error and is shown as a warning titled "Error"; empty text shows
    // "Done".
    if (!result.isEmpty())
        Prompter::get().tell(result, QStringLiteral("Error"), Prompter::Warning);
    else
        Prompter::get().tell(QStringLiteral("Done"), Prompter::defaultTitle());
}

void f_CreateDSN::cmdShowOM_Click()
{
    auto *dialog = new OdbcManagerDialog(this);
    // open() shows the dialog window-modal and returns at once, so the dialog deletes itself when
    // closed instead of being deleted here.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

} // namespace lumerak
