#pragma once

#include <QByteArray>
#include <QString>

// Puts the finished movie at its output path whole or not at all: the bytes go to a
// temporary file beside the output, every write, the sync and the close are checked, and
// only then is it renamed into place. A run ended by SIGTERM, SIGINT or SIGHUP while
// writing removes the temporary file first.
namespace OutputWriter {

// The temporary file beside path: path, ".kilnar-" and this process's id in lower-case
// hexadecimal, six digits with leading zeros (a Linux process id never needs more). Whoever
// started the run knows the id, so after a run that was killed or crashed it can remove
// exactly this run's file, and no other's.
QString temporaryPath(const QString &path);

// Throws CompileError naming the output and the operating system's reason.
void write(const QString &path, const QByteArray &data);

} // namespace OutputWriter
