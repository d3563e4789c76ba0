/*
 * Finds a command button's picture by trying three sources in turn: a file of that name in the
 * program's icons folder, then the theme names that kPictures lists for the file, then the Qt
 * style picture given there. The theme search paths and the Tango fallback are set up once, and
 * only when a listed name is first looked up. Buttons with their own file, and unknown names,
 * never touch them. A name with no own file and no row in the table gives an empty icon.
 */
#include "core/ButtonPicture.h"

#include "core/AppPaths.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStyle>

namespace lumerak {

namespace {

// One row per known button picture: the file name matched lower-case without its folder, up to
// three theme names where a nullptr ends the list early, and the style picture used when no theme
// name yields one.
struct ThemePicture {
    const char *file;          // the picture file the screen names
    const char *themeNames[3]; // icon-theme names, the usual one first
    QStyle::StandardPixmap standard;
};

const ThemePicture kPictures[] = {
    {"add.bmp", {"document-new", nullptr, nullptr}, QStyle::SP_FileIcon},
    {"ok.bmp", {"document-save", nullptr, nullptr}, QStyle::SP_DialogSaveButton},
    {"edit.bmp", {"document-properties", "document-edit", nullptr}, QStyle::SP_FileDialogDetailedView},
    {"cancel.bmp", {"edit-undo", "process-stop", nullptr}, QStyle::SP_DialogCancelButton},
    {"delete.bmp", {"edit-delete", nullptr, nullptr}, QStyle::SP_TrashIcon},
    {"search.bmp", {"edit-find", "system-search", nullptr}, QStyle::SP_FileDialogContentsView},
    {"print.bmp", {"document-print", nullptr, nullptr}, QStyle::SP_FileDialogInfoView},
    {"close.bmp", {"application-exit", "system-log-out", "window-close"}, QStyle::SP_DialogCloseButton},
    {"process.bmp", {"system-run", "media-playback-start", "go-next"}, QStyle::SP_MediaPlay},
    {"letter.bmp", {"mail-message-new", "mail-send", nullptr}, QStyle::SP_FileDialogDetailedView},
    {"packing.bmp", {"package-x-generic", "package", nullptr}, QStyle::SP_DirClosedIcon},
    {"delivery.bmp", {"mail-forward", "go-next", nullptr}, QStyle::SP_ArrowForward},
    {"creditcards.bmp", {"accessories-calculator", "x-office-spreadsheet", nullptr}, QStyle::SP_DialogApplyButton},
    {"error.bmp", {"process-stop", "dialog-error", nullptr}, QStyle::SP_BrowserStop},
};

void useIconThemes()
{
    // The function-local static runs the set-up lambda once per process, the first time any listed
    // picture is asked for.
    static const bool done = [] {
        // A desktop without a theme of its own (or with one of symbolic
        // pictures only) still finds the pictures in Tango.
        // A platform without a theme of its own (offscreen, minimal) searches
        // only the program's resources: add the system's icon folders.
        QStringList paths = QIcon::themeSearchPaths();
        // A folder already on the search path is not added a second time.
        for (const QString &dir :
             QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("icons"),
                                       QStandardPaths::LocateDirectory))
            if (!paths.contains(dir))
                paths << dir;
        QIcon::setThemeSearchPaths(paths);
        QIcon::setFallbackThemeName(QStringLiteral("Tango"));
        // Only an empty theme name or the bare hicolor theme is replaced with Tango; a desktop's
        // own named theme stays and falls back to Tango only for names it lacks.
        if (QIcon::themeName().isEmpty() || QIcon::themeName() == QLatin1String("hicolor"))
            QIcon::setThemeName(QStringLiteral("Tango"));
        return true;
    }();
    Q_UNUSED(done)
}

} // namespace

QIcon buttonPicture(const QString &pictureFile)
{
    // The own file is looked up under the name exactly as given, folder and case included, before
    // any lower-casing.
    const QString own = AppPaths::iconsDir() + QLatin1Char('/') + pictureFile;
    if (QFile::exists(own))
        return QIcon(own);
    // Only the last path part, lower-cased, is compared, so "pics/OK.BMP" matches the ok.bmp row.
    const QString name = QFileInfo(pictureFile).fileName().toLower();
    for (const ThemePicture &p : kPictures) {
        if (name != QLatin1String(p.file))
            continue;
        useIconThemes();
        for (const char *themeName : p.themeNames) {
            if (!themeName)
                break;
            const QIcon icon = QIcon::fromTheme(QLatin1String(themeName));
            // An icon with no available sizes counts as a miss, and the next theme name is tried.
            if (!icon.isNull() && !icon.availableSizes().isEmpty())
                return icon;
        }
        // Without a QApplication there is no style to ask, so an empty icon comes back.
        if (auto *app = qobject_cast<QApplication *>(QCoreApplication::instance()))
            return app->style()->standardIcon(p.standard);
        return QIcon();
    }
    return QIcon();
}

} // namespace lumerak
