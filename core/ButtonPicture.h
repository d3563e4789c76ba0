// The picture on a command button ("ok.bmp", "close.bmp", "print.bmp", ...):
// the program's own picture file from its icons folder when there is one,
// else the matching picture of the desktop's icon theme (with the Tango theme,
// a Debian package, to fall back on; the system's icon folders are searched
// even on a platform without a theme of its own, such as offscreen), else one
// of Qt's standard pictures, so a button never stands without its picture.
//   button->setIcon(buttonPicture(QStringLiteral("close.bmp")));
#pragma once

#include <QIcon>
#include <QString>

namespace lumerak {

QIcon buttonPicture(const QString &pictureFile);

} // namespace lumerak
