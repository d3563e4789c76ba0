/*
 * Wraps the open and save file dialogs behind one private choose(). A single process-wide Script
 * record holds test answers: choose always stores the filter it was given, then either dequeues
 * the next answer (or returns "" once the queue runs dry) or shows the real dialog. stopScript
 * resets the whole record, so lastFilter is cleared as well.
 */
#include "shell/FileChooser.h"

#include <QFileDialog>
#include <QStringList>

namespace lumerak {

namespace {
struct Script {
    bool on = false;
    QQueue<QString> answers;
    QString lastFilter;
};
Script &script()
{
    static Script s;
    return s;
}
} // namespace

QString FileChooser::openFile(QWidget *parent, const QString &filter, const QString &folder)
{
    return choose(false, parent, filter, folder);
}

QString FileChooser::saveFile(QWidget *parent, const QString &filter, const QString &folder)
{
    return choose(true, parent, filter, folder);
}

void FileChooser::script(const QStringList &answers)
{
    Script &s = lumerak::script();
    // Turning the script on replaces any answers still queued from an earlier script.
    s.on = true;
    s.answers.clear();
    for (const QString &a : answers)
        s.answers.enqueue(a);
}

void FileChooser::stopScript()
{
    lumerak::script() = Script{};
}

QString FileChooser::lastFilter()
{
    return lumerak::script().lastFilter;
}

QString FileChooser::choose(bool save, QWidget *parent, const QString &filter, const QString &folder)
{
    Script &s = lumerak::script();
    s.lastFilter = filter;
    if (s.on)
        return s.answers.isEmpty() ? QString() : s.answers.dequeue();
    if (save)
        return QFileDialog::getSaveFileName(parent, QString(), folder, filter, nullptr,
                                            QFileDialog::DontConfirmOverwrite);
    return QFileDialog::getOpenFileName(parent, QString(), folder, filter);
}

} // namespace lumerak
