// FileChooser: the open and save file dialogs of the setup screens (the
// database file of the data source, a backup file). Tests install answers in
// place of the dialog, the way they answer message boxes.
//   QString file = FileChooser::saveFile(this, "Backup files (*.bck)");  // "" when cancelled
#pragma once

#include <QQueue>
#include <QString>

class QWidget;

namespace lumerak {

class FileChooser {
public:
    // The chosen file, or "" when the user cancelled. A save never asks before
    // replacing an existing file and adds no extension to the typed name.
    static QString openFile(QWidget *parent, const QString &filter = QString(), const QString &folder = QString());
    static QString saveFile(QWidget *parent, const QString &filter = QString(), const QString &folder = QString());

    // Tests: while scripted, each dialog takes the next queued answer ("" = cancel)
    // instead of showing itself, and records the filter it was given.
    static void script(const QStringList &answers);
    static void stopScript();
    static QString lastFilter();

private:
    static QString choose(bool save, QWidget *parent, const QString &filter, const QString &folder);
};

} // namespace lumerak
