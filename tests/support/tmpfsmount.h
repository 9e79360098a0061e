#pragma once

#include <QDir>
#include <QProcess>
#include <QString>
#include <QStringList>

// A small tmpfs mounted at a folder while it lives, to fill a disk for real. Mounting
// needs root (as in CI); where it is not allowed, isMounted() is false and the test skips.
class TmpfsMount
{
public:
    TmpfsMount(const QString &folder, const QString &size) : folder(folder)
    {
        QDir().mkpath(folder);
        mounted = QProcess::execute(QStringLiteral("mount"),
                                    {QStringLiteral("-t"), QStringLiteral("tmpfs"),
                                     QStringLiteral("-o"), QStringLiteral("size=") + size,
                                     QStringLiteral("tmpfs"), folder}) == 0;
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
        return QStringLiteral("cannot mount a tmpfs here (needs root); skipped");
    }

private:
    QString folder;
    bool mounted = false;
};
