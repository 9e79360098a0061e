#include "platform/browseropener.h"

#include <QProcess>
#include <cstdio>

QString BrowserOpener::windowsCommandLine(const QString &address)
{
    QString quoted = address;
    quoted.replace(u'"', QStringLiteral("%22"));
    return QStringLiteral("explorer.exe \"") + quoted + u'"';
}

bool BrowserOpener::open(const QString &address)
{
    QProcess process;
#ifdef Q_OS_WIN
    process.setProgram(QStringLiteral("explorer.exe"));
    const QString commandLine = windowsCommandLine(address);
    process.setNativeArguments(commandLine.mid(commandLine.indexOf(u' ') + 1));
#else
    process.setProgram(QStringLiteral("xdg-open"));
    process.setArguments({address});
#endif
    if (process.startDetached())
        return true;
    std::fprintf(stderr, "Frameloom : cannot start %s for %s: %s\n", qPrintable(process.program()),
                 qPrintable(address), qPrintable(process.errorString()));
    return false;
}
