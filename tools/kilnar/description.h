#pragma once

#include <QString>
#include <optional>
#include <vector>

// The parsed form of a "simple" movie description: the movie, its background, its frames and
// the assets and placements of each, in document order. Values are as written; imports are
// resolved only when the movie is compiled.
struct Description
{
    struct Place
    {
        QString id;
        QString name;
        double x = 0;
        double y = 0;
        std::optional<int> depth;
    };

    struct Frame;

    struct Asset
    {
        enum class Kind
        {
            Clip,
            Sound,
            Font,
            Video
        };

        Kind kind = Kind::Clip;
        QString id;
        QString import;
        QString className;
        QString glyphs;
        int width = 0;
        int height = 0;
        int smoothing = 0;
        // A clip's own timeline, when it has frames of its own.
        std::vector<Frame> frames;
    };

    struct Frame
    {
        std::vector<Asset> assets;
        std::vector<Place> places;
    };

    int width = 0;
    int height = 0;
    double frameRate = 0;
    // 0xRRGGBB; white when the description sets no background.
    unsigned background = 0xffffff;
    // Assets outside any frame, defined at the start of the first frame.
    std::vector<Asset> assets;
    std::vector<Frame> frames;

    // The deepest an element may stand below the document, the root element being 1.
    static constexpr int maxNesting = 100;
    // The largest description file read.
    static constexpr qint64 maxFileSize = qint64(64) << 20;

    // Reads and parses the description at path; throws CompileError naming the file and the
    // reason when it cannot be read, is not well-formed XML or is not a movie description.
    static Description load(const QString &path);
};
