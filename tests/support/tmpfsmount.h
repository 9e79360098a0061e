#pragma once

#include "requiredprogram.h"

#include <QDir>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <unistd.h>

// A small tmpfs mounted at a folder while it lives, to fill a disk for real. Mounting needs
// root, as in CI: there a mount that fails is a test failure that says why. Without root,
// isMounted() is false and the test skips with skipMessage().
class TmpfsMount
{
public:
    TmpfsMount(const QString &folder, const QString &size) : folder(folder)
    {
        QDir().mkpath(folder);
        if (geteuid() != 0)
            return;
        const QString missing = missingProgram(QStringLiteral("mount"), QStringLiteral("mount"));
        if (!missing.isEmpty()) {
            ADD_FAILURE() << missing.toStdString();
            return;
        }
        QProcess mount;
        mount.setProcessChannelMode(QProcess::MergedChannels);
        mount.start(QStringLiteral("mount"),
                    {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                     QStringLiteral("size=") + size, QStringLiteral("tmpfs"), folder});
        mount.waitForFinished(-1);
        mounted = mount.exitStatus() == QProcess::NormalExit && mount.exitCode() == 0;
        if (!mounted)
            ADD_FAILURE() << "cannot mount a tmpfs at " << folder.toStdString()
                          << " as root: " << mount.readAll().trimmed().toStdString();
    }
    ~TmpfsMount()
    {
        if (mounted)
            QProcess::execute(QStringLiteral("umount"), {QStringLiteral("-l"), folder});
    }
    TmpfsMount(const TmpfsMount &) = delete;
    TmpfsMount &operator=(const TmpfsMount &) = delete;

    bool isMounted() const { return mounted; }

    // Remounts the file system read-only.
    bool makeReadOnly()
    {
        return QProcess::execute(QStringLiteral("mount"),
                                 {QStringLiteral("-o"), QStringLiteral("remount,ro"), folder}) == 0;
    }

    static QString skipMessage()
    {
        if (geteuid() == 0)
            return QStringLiteral("the tmpfs was not mounted (see the failure above)");
        return QStringLiteral("cannot mount a tmpfs here (needs root); skipped");
    }

private:
    QString folder;
    bool mounted = false;
};
