#pragma once

#include <QByteArray>
#include <QString>

// The name and style of a font file, read with FreeType; the outlines are not kept.
struct FontInfo
{
    QString family;
    bool bold = false;
    bool italic = false;

    // Loads the first face of bytes (the contents of path, which names the file in messages);
    // throws CompileError when FreeType cannot load it.
    static FontInfo read(const QString &path, const QByteArray &bytes);
};
