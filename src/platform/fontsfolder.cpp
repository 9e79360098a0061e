#include "platform/fontsfolder.h"

#include <QtGlobal>

QString FontsFolder::path()
{
#ifdef Q_OS_WIN
    return QStringLiteral("C:/windows/fonts");
#else
    const QString configured = qEnvironmentVariable("FRAMELOOM_FONTS_DIR");
    return configured.isEmpty() ? QStringLiteral("/usr/share/fonts") : configured;
#endif
}
