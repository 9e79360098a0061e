#pragma once

#include <QByteArray>
#include <QString>

// Puts the finished movie at its output path whole or not at all: the bytes go to a
// temporary file beside the output, every write, the sync and the close are checked, and
// only then is it renamed into place. A run ended by SIGTERM, SIGINT or SIGHUP while
// writing removes the temporary file first.
namespace OutputWriter {

// Throws CompileError naming the output and the operating system's reason.
void write(const QString &path, const QByteArray &data);

} // namespace OutputWriter
