/*
 * Starts explorer.exe or xdg-open detached on the address, tracing why when it cannot start.
 */
#include "platform/browseropener.h"

#include "platform/console.h"

#include <QProcess>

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
    // Native arguments reach explorer.exe unparsed: the quoted address after the first blank, so
    // a"b becomes "a%22b".
    process.setNativeArguments(commandLine.mid(commandLine.indexOf(u' ') + 1));
#else
    process.setProgram(QStringLiteral("xdg-open"));
    process.setArguments({address});
#endif
    if (process.startDetached())
        return true;
    Console::trace(QStringLiteral("Frameloom : cannot start %1 for %2: %3")
                       .arg(process.program(), address, process.errorString()));
    return false;
}
