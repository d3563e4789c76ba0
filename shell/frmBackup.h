// frmBackup: backing the books up to a file and restoring them from one.
// A backup is a complete copy of the database taken while the program works
// on it; a restore accepts only a database of this program, keeps a copy of
// the books as they were, closes every connection, puts the chosen books in
// place and opens them again.
#pragma once

#include "core/ChildScreen.h"

class QPushButton;
class QToolButton;

namespace lumerak {

class frmBackup : public ChildScreen {
    Q_OBJECT
public:
    explicit frmBackup(const ScreenContext &context, QWidget *parent = nullptr);

    QPushButton *cmdBackUp() const { return m_backup; }
    QPushButton *cmdRestore() const { return m_restore; }

    void cmdBackUp_Click();  // asks for the file, then BackUp
    void cmdRestore_Click(); // asks for the file and a confirmation, then Restore

    bool BackUp(const QString &file);
    bool Restore(const QString &file);
    // The copy of the books kept by the last restore.
    QString safetyCopy() const { return m_safetyCopy; }

private:
    QString m_filter; // the backup filter, once a backup has set it
    QString m_safetyCopy;
    QPushButton *m_backup, *m_restore;
    QToolButton *m_close;
};

} // namespace lumerak
