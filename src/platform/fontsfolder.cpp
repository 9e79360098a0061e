/*
 * On Windows both folders are fixed strings that differ only in case; elsewhere importPath() is
 * path(), which rereads the variable on each call and treats an empty value as unset.
 */
#include "platform/fontsfolder.h"

#include <QtGlobal>

namespace FontsFolder {

QString path()
{
#ifdef Q_OS_WIN
    return QStringLiteral("C:/windows/fonts");
#else
    const QString folder = qEnvironmentVariable("FRAMELOOM_FONTS_DIR");
    return folder.isEmpty() ? QStringLiteral("/usr/share/fonts") : folder;
#endif
}

QString importPath()
{
#ifdef Q_OS_WIN
    return QStringLiteral("C:/Windows/fonts");
#else
    return path();
#endif
}

} // namespace FontsFolder
