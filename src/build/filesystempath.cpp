/*
 * Converts a QString to a std::filesystem path, refusing any string that the local file-name
 * encoding cannot carry unchanged.
 */
#include "build/filesystempath.h"

#include <QFile>

namespace FileSystemPath {

std::optional<std::filesystem::path> of(const QString &path)
{
    const QByteArray encoded = QFile::encodeName(path);
    // A round trip that changes the string marks such characters.
    if (QFile::decodeName(encoded) != path)
        return std::nullopt;
#ifdef Q_OS_WIN
    return std::filesystem::path(path.toStdWString());
#else
    return std::filesystem::path(encoded.toStdString());
#endif
}

QString unencodableReason()
{
    return QStringLiteral("the name holds characters that the file system cannot store");
}

} // namespace FileSystemPath
