#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

// What a DefineSound needs from an MP3 file, read with libmpg123.
struct Mp3Info
{
    long rate = 0;
    int channels = 0;
    std::uint32_t sampleCount = 0;
    // The MPEG audio frames: the file without a leading ID3v2 or trailing ID3v1 tag.
    QByteArray frames;

    // Reads the stream properties from bytes (the contents of path, which names the file in
    // messages); throws CompileError when libmpg123 finds no MPEG Layer III audio in them.
    static Mp3Info read(const QString &path, const QByteArray &bytes);
};
