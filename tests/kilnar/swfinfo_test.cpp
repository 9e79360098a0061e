#include "fixtures.h"
#include "swfinfo.h"
#include "swfreader.h"

#include <gtest/gtest.h>

namespace {

// A movie of 550 x 400 pixels at 24 frames a second with one SetBackgroundColor tag, a long
// tag and End, written out by hand.
QByteArray handMadeMovie()
{
    QByteArray body;
    // RECT: 15-bit fields 0, 11000, 0, 8000, then rate 24.0 and 1 frame.
    body += QByteArray::fromHex("7800055f00000fa000");
    body += QByteArray::fromHex("00180100");
    // SetBackgroundColor 102030; a tag of code 36 in the long form with 4 bytes of body.
    body += QByteArray::fromHex("4302102030");
    body += QByteArray::fromHex("3f090400000061626364");
    body += QByteArray::fromHex("0000"); // End
    QByteArray file("FWS\x0a", 4);
    const int length = 8 + body.size();
    file += char(length);
    file += QByteArray(3, '\0');
    return file + body;
}

TEST(SwfInfo, ReadsAnUncompressedMovie)
{
    const QByteArray bytes = handMadeMovie();
    QString error;
    const auto swf = SwfInfo::read(bytes, &error);
    ASSERT_TRUE(swf) << error.toStdString();
    EXPECT_EQ(swf->signature, QByteArray("FWS"));
    EXPECT_EQ(swf->version, 10);
    EXPECT_EQ(swf->declaredLength, std::uint32_t(bytes.size()));
    EXPECT_EQ(swf->uncompressedLength, bytes.size());
    EXPECT_EQ(swf->frameWidthTwips(), 11000);
    EXPECT_EQ(swf->frameHeightTwips(), 8000);
    EXPECT_EQ(swf->frameRate(), 24.0);
    EXPECT_EQ(swf->frameCount, 1);
    EXPECT_EQ(swf->tagCodes(), (std::vector<int>{9, 36, 0}));
    EXPECT_EQ(swf->tags[0].body, QByteArray("\x10\x20\x30"));
    EXPECT_EQ(swf->tags[1].body, QByteArray("abcd"));
    EXPECT_FALSE(swf->tags[0].longHeader);
    EXPECT_TRUE(swf->tags[1].longHeader);
}

TEST(SwfInfo, ReadsAZlibCompressedMovie)
{
    const QByteArray plain = handMadeMovie();
    QByteArray compressed = "CWS" + plain.mid(3, 5) + qCompress(plain.mid(8)).mid(4);
    const auto swf = SwfInfo::read(compressed);
    ASSERT_TRUE(swf);
    EXPECT_EQ(swf->signature, QByteArray("CWS"));
    EXPECT_EQ(swf->uncompressedLength, plain.size());
    EXPECT_EQ(swf->tagCodes(), (std::vector<int>{9, 36, 0}));
}

TEST(SwfInfo, RefusesWhatItCannotRead)
{
    const QByteArray movie = handMadeMovie();
    const struct
    {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"empty", {}},
        {"not an SWF", "GIF89a and then some more"},
        {"LZMA", "ZWS" + movie.mid(3)},
        {"tag past the end", movie.left(movie.size() - 5)},
        {"header cut", movie.left(10)},
        {"zlib body broken", "CWS" + movie.mid(3, 5) + QByteArray(20, 'x')},
    };
    for (const auto &refused : cases) {
        QString error;
        EXPECT_FALSE(SwfInfo::read(refused.bytes, &error)) << refused.name;
        EXPECT_FALSE(error.isEmpty()) << refused.name;
    }
}

TEST(SwfReader, ReadsSignedBitFieldsAndMatrices)
{
    // MATRIX: no scale, no rotation, 5-bit translate fields -16 and 15.
    // bits: 0 0 00101 10000 01111, then one bit of padding.
    SwfReader reader(QByteArray::fromHex("0b0780"));
    const SwfReader::Matrix matrix = reader.matrix();
    EXPECT_TRUE(reader.ok());
    EXPECT_EQ(matrix.translateX, -16);
    EXPECT_EQ(matrix.translateY, 15);
    EXPECT_TRUE(reader.atEnd());
    reader.u8();
    EXPECT_FALSE(reader.ok());
}

} // namespace
