/*
 * Joins the platform's compiler file name to the current directory, which is read anew on each
 * call.
 */
#include "platform/compilerlocation.h"

#include <QDir>

namespace CompilerLocation {

QString fileName()
{
#ifdef Q_OS_WIN
    return QStringLiteral("kilnar.exe");
#else
    return QStringLiteral("kilnar");
#endif
}

QString program()
{
    return QDir::current().absoluteFilePath(fileName());
}

} // namespace CompilerLocation
