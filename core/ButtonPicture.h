// The picture on a command button ("ok.bmp", "close.bmp", "print.bmp", ...):
// the program's own picture file from its icons folder when there is one,
// else the matching picture of the desktop's icon theme (with the Tango theme,
// a Debian package, to fall back on), else one of Qt's standard pictures, so
// a button never stands without its picture.
//   button->setIcon(buttonPicture(QStringLiteral("close.bmp")));
//
// `buttonPicture("close.bmp")` (core/ButtonPicture) gives every command button its picture: the
// program's own file from `icons/` when there is one, else the icon theme's (Tango, a Debian
// package, as fallback theme; the system's icon folders are searched even on a platform without a
// theme of its own, such as offscreen), else Qt's standard picture. `MenuDispatcher::OpenMenu`
// reads the rights first, keeps one window per class and shows it with its title band.
#pragma once

#include <QIcon>
#include <QString>

namespace lumerak {

QIcon buttonPicture(const QString &pictureFile);

} // namespace lumerak
