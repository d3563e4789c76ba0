/*
 * Lists every system and per-user ODBC data source that OdbcSetup reports, one table row each with
 * its kind, name, driver and the database it reaches. The paths of the two odbc.ini files are
 * shown below the table. The constructor builds the table and buttons and then calls refresh,
 * which the Refresh button calls again.
 */
#include "shell/OdbcManagerDialog.h"
#include "core/OdbcSetup.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace lumerak {

namespace {
// Where a data source leads: the database file of the embedded driver, or
// server, port and database of a database server.
QString reaches(OdbcSetup::Scope scope, const QString &dsn)
{
    // Servername is tried before Server. When neither is set, the source is taken as file based
    // and shows Database or, failing that, DBQ.
    const QString database = OdbcSetup::attribute(scope, dsn, QStringLiteral("Database"));
    QString server = OdbcSetup::attribute(scope, dsn, QStringLiteral("Servername"));
    if (server.isEmpty())
        server = OdbcSetup::attribute(scope, dsn, QStringLiteral("Server"));
    if (server.isEmpty()) {
        const QString dbq = OdbcSetup::attribute(scope, dsn, QStringLiteral("DBQ"));
        return database.isEmpty() ? dbq : database;
    }
    // For example, Server "db1", Port "5432" and Database "books" give "db1:5432/books"; with no
    // port set, the result is "db1/books".
    const QString port = OdbcSetup::attribute(scope, dsn, QStringLiteral("Port"));
    return server + (port.isEmpty() ? QString() : u':' + port) + u'/' + database;
}
} // namespace

OdbcManagerDialog::OdbcManagerDialog(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("OdbcManagerDialog"));
    setWindowTitle(QStringLiteral("ODBC Data Sources"));
    auto *layout = new QVBoxLayout(this);
    m_list = new QTableWidget(0, 4, this);
    m_list->setObjectName(QStringLiteral("lstDataSources"));
    m_list->setHorizontalHeaderLabels({QStringLiteral("Kind"), QStringLiteral("Data Source"),
                                       QStringLiteral("Driver"), QStringLiteral("Database")});
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->verticalHeader()->hide();
    m_list->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(m_list, 1);
    m_files = new QLabel(this);
    m_files->setObjectName(QStringLiteral("lblFiles"));
    m_files->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(m_files);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    auto *again = buttons->addButton(QStringLiteral("&Refresh"), QDialogButtonBox::ActionRole);
    connect(again, &QPushButton::clicked, this, &OdbcManagerDialog::refresh);
    // Close has the reject role, so its rejected signal closes the dialog.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(720, 320);
    refresh();
}

void OdbcManagerDialog::refresh()
{
    // Emptying the table first keeps a second refresh from adding every source twice.
    m_list->setRowCount(0);
    // System sources are listed before user sources, and each row is appended at the current end.
    for (OdbcSetup::Scope scope : {OdbcSetup::System, OdbcSetup::User}) {
        const QString kind = scope == OdbcSetup::System ? QStringLiteral("System DSN") : QStringLiteral("User DSN");
        for (const auto &ds : OdbcSetup::dataSources(scope)) {
            const int row = m_list->rowCount();
            m_list->insertRow(row);
            m_list->setItem(row, ColScope, new QTableWidgetItem(kind));
            // dataSources gives each source's name and driver as a pair.
            m_list->setItem(row, ColName, new QTableWidgetItem(ds.first));
            m_list->setItem(row, ColDriver, new QTableWidgetItem(ds.second));
            m_list->setItem(row, ColDatabase, new QTableWidgetItem(reaches(scope, ds.first)));
        }
    }
    m_list->resizeColumnsToContents();
    m_files->setText(QStringLiteral("System DSN are kept in %1\nUser DSN are kept in %2")
                         .arg(OdbcSetup::iniFile(OdbcSetup::System), OdbcSetup::iniFile(OdbcSetup::User)));
}

} // namespace lumerak
