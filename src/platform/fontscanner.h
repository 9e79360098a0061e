#pragma once

#include <QString>
#include <QStringList>

// Finds the TrueType fonts of a folder and the name each one carries. It touches no widget
// and keeps no state, so it can run on any thread.
class FontScanner
{
public:
    // The fonts of a scan, in loading order; both lists have the same length.
    struct Result
    {
        QStringList postscriptNames;
        // Each font's path relative to the scanned folder ("/"-separated); on a flat folder
        // this is the entry's name.
        QStringList fileNames;
    };

    // Walks the folder depth-first: each level's entries in the order the platform's folder
    // listing returns them, unsorted, a subfolder's fonts where the subfolder stands among its
    // siblings. Every file is opened once; those that do not load as TrueType (sfnt) fonts or carry
    // no PostScript name are passed over silently. Symbolic links to folders are not followed, so a
    // link loop cannot trap the walk. A missing or unreadable folder gives an empty result.
    static Result scan(const QString &folder);
};
