// HelpCommands: the Help menu — the help pages of the user's language, the
// maker's web site (after checking it can be reached) and the about box.
// They work before and after sign-in and read no rights.
#pragma once

#include <QUrl>
#include <functional>

#include <QString>

class QWidget;

namespace lumerak {

class HelpCommands {
public:
    // Opens Help/Help.html, or Help/HelpID.html when the language is "ID".
    static void HelpContents(QWidget *owner);
    static QString helpFile(const QString &bahasa);
    // Can the web site (or address) be reached from here? Waits up to a few seconds.
    static bool CekInternet();
    static bool CekInternet(const QString &address);
    // Checks the connection without holding the window up, then opens the web
    // site in the browser or says it cannot be reached; returns at once.
    static void VisitWebsite(QWidget *owner);
    // Shows the about box (not modal).
    static void About(QWidget *owner);

    static QString website();
    static void setWebsite(const QString &address); // tests point it elsewhere
    // What opens a page (the help file, the website): true when a viewer took
    // it. By default the desktop's browser; tests put a recorder in its place.
    using Viewer = std::function<bool(const QUrl &)>;
    static void setViewer(Viewer viewer); // an empty one puts the desktop's back
};

} // namespace lumerak
