#include "build/outputfile.h"

#include <QSaveFile>

namespace OutputFile {

bool write(const QString &path, const QByteArray &data, QString *error)
{
    // QSaveFile writes to a temporary file and renames it on commit, so a failed
    // write never leaves a half-written file in place of the old one.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit()) {
        if (error)
            *error = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

} // namespace OutputFile
