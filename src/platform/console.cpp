/*
 * Both streams share one writer: the newline is added before conversion to the local 8-bit
 * encoding, so each line leaves in one write and one flush.
 */
#include "platform/console.h"

#include <cstdio>

namespace Console {

namespace {

void writeLine(std::FILE *stream, const QString &line)
{
    const QByteArray bytes = (line + u'\n').toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}

} // namespace

void trace(const QString &line)
{
    writeLine(stderr, line);
}

void print(const QString &line)
{
    writeLine(stdout, line);
}

} // namespace Console
