/*
 * Backs up and restores the books from a child screen registered under "mnuUtilBackup". Each
 * button first asks for a file through FileChooser, and a restore also asks for confirmation. The
 * work is then handed to DatabaseBackup under a wait cursor, and the outcome is reported through
 * the Prompter. A restore refuses while another window of the MDI area is open. It passes
 * DatabaseBackup callbacks that close and reopen every Db connection to the same data source, and
 * after success it reloads the global parameters from the restored books.
 */
#include "shell/frmBackup.h"
#include "core/ButtonPicture.h"
#include "core/AppPaths.h"
#include "core/AppState.h"
#include "core/ChildForms.h"
#include "core/DatabaseBackup.h"
#include "core/Db.h"
#include "core/ParameterLoader.h"
#include "core/Prompter.h"
#include "core/ScreenRegistry.h"
#include "shell/FileChooser.h"
#include "shell/WaitCursor.h"

#include <QHBoxLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace lumerak {

LUMERAK_REGISTER_SCREEN("mnuUtilBackup", [](const ScreenContext &c) -> QWidget * { return new frmBackup(c); })

frmBackup::frmBackup(const ScreenContext &context, QWidget *parent)
    : ChildScreen(context, parent)
{
    setObjectName(QStringLiteral("frmBackup"));
    setWindowTitle(QStringLiteral("Back Up and Restore Files"));
    auto *layout = new QVBoxLayout(this);
    // The white band across the top, with Exit on it.
    auto *band = new QWidget(this);
    band->setObjectName(QStringLiteral("Shape1"));
    band->setAutoFillBackground(true);
    QPalette white = band->palette();
    white.setColor(QPalette::Window, Qt::white);
    band->setPalette(white);
    auto *bandLayout = new QHBoxLayout(band);
    m_close = new QToolButton(band);
    m_close->setObjectName(QStringLiteral("bttnClose"));
    m_close->setText(QStringLiteral("E&xit"));
    m_close->setToolTip(QStringLiteral("Exit"));
    m_close->setIcon(buttonPicture(QStringLiteral("close.bmp")));
    m_close->setIconSize(QSize(32, 32));
    m_close->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_close->setAutoRaise(true);
    m_close->setStyleSheet(QStringLiteral("color: black;"));
    bandLayout->addStretch(1);
    bandLayout->addWidget(m_close);
    layout->addWidget(band);

    auto *buttons = new QHBoxLayout;
    m_backup = new QPushButton(QStringLiteral("&Back UP"), this);
    m_backup->setObjectName(QStringLiteral("cmdBackUp"));
    m_restore = new QPushButton(QStringLiteral("&Restore"), this);
    m_restore->setObjectName(QStringLiteral("cmdRestore"));
    buttons->addWidget(m_backup);
    buttons->addWidget(m_restore);
    layout->addLayout(buttons);
    layout->addStretch(1);

    connect(m_backup, &QPushButton::clicked, this, &frmBackup::cmdBackUp_Click);
    connect(m_restore, &QPushButton::clicked, this, &frmBackup::cmdRestore_Click);
    connect(m_close, &QToolButton::clicked, this, [this] { CloseChildForm(this); });
}

void frmBackup::cmdBackUp_Click()
{
    // The filter is set only here. A restore chosen before any backup in this screen's life
    // therefore opens the chooser with an empty filter.
    m_filter = QStringLiteral("Backup files (*.bck)");
    const QString file = FileChooser::saveFile(this, m_filter);
    if (file.isEmpty())
        return; // cancelled: no file, no message
    BackUp(file);
}

bool frmBackup::BackUp(const QString &file)
{
    QString error;
    bool done = false;
    {
        // The cursor lives only inside this block, so it is restored before any message box
        // appears.
        WaitCursor busy;
        done = DatabaseBackup::backup(db(), file, &error);
    }
    if (!done) {
        // DatabaseBackup fills the error text. The false result lets a caller of BackUp tell
        // failure from success.
        Prompter::get().tell(error, Prompter::defaultTitle(), Prompter::Critical);
        return false;
    }
    Prompter::get().tell(QStringLiteral("Backup Completed!!"), Prompter::defaultTitle());
    return true;
}

void frmBackup::cmdRestore_Click()
{
    const QString file = FileChooser::openFile(this, m_filter);
    if (file.isEmpty())
        return;
    // Declining leaves the books and all connections untouched.
    if (!Prompter::get().confirm(QStringLiteral("Are you sure to restore the database... ?"),
                                 Prompter::defaultTitle()))
        return;
    Restore(file);
}

bool frmBackup::Restore(const QString &file)
{
    // Another screen would go on showing, and saving, rows of the books being replaced.
    QMdiSubWindow *own = childWindowOf(this);
    // When this screen is not inside a subwindow, own is null and the program's child-form area is
    // checked instead. In that case any open subwindow at all blocks the restore.
    QMdiArea *area = own ? own->mdiArea() : childFormArea();
    if (area) {
        for (QMdiSubWindow *sub : area->subWindowList()) {
            if (sub != own) {
                Prompter::get().tell(QStringLiteral("Close the other windows before restoring the database."),
                                     Prompter::defaultTitle(), Prompter::Warning);
                return false;
            }
        }
    }
    Db &books = db();
    // Every connection the program holds on the books is closed while the file
    // is replaced and opened again on the restored one; whoever holds one keeps it.
    const QList<Db *> connections = Db::connectionsTo(books.dsnName());
    auto closeAll = [&connections] {
        for (Db *c : connections)
            c->disconnect();
    };
    auto reopen = [&connections] {
        bool all = true;
        for (Db *c : connections)
            all = c->reconnect() && all;
        return all;
    };
    QString error;
    bool done = false;
    {
        WaitCursor busy;
        // On return m_safetyCopy holds the path DatabaseBackup reports for the kept copy, which
        // safetyCopy() exposes.
        done = DatabaseBackup::restore(books, file, closeAll, reopen, &error, &m_safetyCopy);
    }
    if (!done) {
        Prompter::get().tell(error, Prompter::defaultTitle(), Prompter::Critical);
        return false;
    }
    // The restored books bring their own parameters.
    ParameterLoader::LoadGlobalKons(books, AppState::instance());
    Prompter::get().tell(QStringLiteral("Database has been fully restored!!"), Prompter::defaultTitle());
    return true;
}

} // namespace lumerak
