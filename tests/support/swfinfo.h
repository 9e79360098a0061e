#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

// The outline of an SWF file, for tests: header fields and the top-level tags.
//
//   QString error;
//   const std::optional<SwfInfo> swf = SwfInfo::readFile(path, &error);
//   ASSERT_TRUE(swf) << error.toStdString();
//   EXPECT_EQ(swf->frameWidthTwips(), 320 * 20);
//   for (const SwfInfo::Tag &tag : swf->tagsWithCode(SwfInfo::DefineSound)) ...
//
// Reads uncompressed (FWS) and zlib-compressed (CWS) files; LZMA (ZWS) is refused. Tag bodies
// can be taken apart further with SwfReader (swfreader.h).
struct SwfInfo
{
    // Codes of the tags Frameloom's movies hold.
    enum TagCode
    {
        End = 0,
        ShowFrame = 1,
        SetBackgroundColor = 9,
        DefineSound = 14,
        DefineBitsLossless = 20,
        DefineBitsJPEG2 = 21,
        PlaceObject2 = 26,
        DefineBitsLossless2 = 36,
        DefineSprite = 39,
        DefineFont2 = 48,
        ExportAssets = 56,
        DefineVideoStream = 60,
        FileAttributes = 69,
        DefineBinaryData = 87,
    };

    struct Tag
    {
        int code = 0;
        QByteArray body;
        // Whether the record header has the long form (a 32-bit length after the code).
        bool longHeader = false;
    };

    QByteArray signature; // "FWS" or "CWS"
    int version = 0;
    // The file length the header declares: the uncompressed length, header included.
    std::uint32_t declaredLength = 0;
    // The length of the uncompressed file (what declaredLength should equal).
    qsizetype uncompressedLength = 0;
    std::int32_t frameXMin = 0, frameXMax = 0, frameYMin = 0, frameYMax = 0; // twips
    std::uint16_t frameRate8x8 = 0; // 8.8 fixed point, as stored
    int frameCount = 0;
    // Every top-level tag in file order, the End tag included (when present).
    std::vector<Tag> tags;

    std::int32_t frameWidthTwips() const { return frameXMax - frameXMin; }
    std::int32_t frameHeightTwips() const { return frameYMax - frameYMin; }
    double frameRate() const { return frameRate8x8 / 256.0; }
    std::vector<Tag> tagsWithCode(int code) const;
    std::vector<int> tagCodes() const;

    // Parses a whole SWF file; on failure returns nothing and, when error is given, says why
    // (bad signature, truncated header or tag, undecompressable body, a tag past the end).
    static std::optional<SwfInfo> read(const QByteArray &bytes, QString *error = nullptr);
    static std::optional<SwfInfo> readFile(const QString &path, QString *error = nullptr);

    // Splits a sequence of tags, such as a DefineSprite's control tags after its id and frame
    // count, into tags; nothing when a tag runs past the end.
    static std::optional<std::vector<Tag>> readTags(const QByteArray &data,
                                                    QString *error = nullptr);
};
