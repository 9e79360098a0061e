/*
 * Builds the SWF tag stream for a parsed movie description and hands it to SwfWriter::file, which
 * puts the header in front. compile drives one MovieCompiler through the root frames. Each frame's
 * assets are defined first, with the movie-level ones at the start of frame one. Then comes one
 * ExportAssets tag for the ids registered since the last one, a PlaceObject2 for each place and a
 * ShowFrame. Each define method reads its import, takes the next character id, appends a
 * definition tag to m_tags and registers the id in m_symbols, which placeObject later consults.
 * Clips recurse into their own frames, each with its own Timeline.
 */
#include "moviecompiler.h"

#include "compileerror.h"
#include "filereader.h"
#include "fontinfo.h"
#include "mp3info.h"
#include "swfwriter.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <algorithm>
#include <cmath>

namespace {

// SWF tag codes used here.
enum TagCode
{
    End = 0,
    ShowFrame = 1,
    SetBackgroundColor = 9,
    DefineSound = 14,
    DefineBitsLossless = 20,
    DefineBitsJPEG2 = 21,
    PlaceObject2 = 26,
    DefineSprite = 39,
    DefineFont2 = 48,
    ExportAssets = 56,
    DefineVideoStream = 60,
    FileAttributes = 69,
    DefineBinaryData = 87,
};

// Converts pixels to twips, 20 to the pixel, rounding to nearest: 12.34 px is 246.8, written as
// 247. The negated comparison also refuses NaN and infinity, since comparisons with them are
// false; what names the value in the message.
std::int32_t toTwips(double pixels, const QString &what)
{
    const double twips = std::round(pixels * 20);
    if (!(std::abs(twips) < double(1 << 30)))
        throw CompileError(what + u" is out of range"_qs);
    return std::int32_t(twips);
}

// The SWF sound rate field offers 5.5, 11, 22 and 44 kHz; other MP3 rates get the nearest.
int soundRateCode(long rate)
{
    // Keeps the index of the nearest rate, the lower one on a tie, and that index is the two-bit
    // field value. For example, 48000 gives 3 (44100), and 16000 gives 1, since 11025 is 4975 away
    // and 22050 is 6050 away.
    static constexpr long rates[] = {5512, 11025, 22050, 44100};
    int code = 0;
    for (int i = 1; i < 4; ++i) {
        if (std::abs(rate - rates[i]) < std::abs(rate - rates[code]))
            code = i;
    }
    return code;
}

// Assembles size bytes from offset, last byte first so that it ends highest: 36 00 00 00 gives 54.
// The caller checks that the bytes exist.
quint32 littleEndian(const QByteArray &bytes, qsizetype offset, int size)
{
    quint32 value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | quint8(bytes[offset + i]);
    return value;
}

// Refuses a BMP whose header claims more pixels than the file can hold, before the
// decoder allocates the claimed picture: a 70-byte file may claim 65535 by 65535 pixels.
// Uncompressed rows must all be in the file; run-length data holds at most 255 pixels in
// every two bytes.
void checkBmpSize(const QString &path, const QByteArray &bytes)
{
    const auto fail = [&](const QString &reason) {
        throw CompileError(u"cannot read the picture \""_qs + path + u"\": "_qs + reason);
    };
    // Twenty-six bytes reach the last field that the 12-byte core header needs, the bit depth at
    // 24 and 25. Longer headers need 34 bytes, up to the compression field at 30.
    if (bytes.size() < 26)
        fail(u"the BMP header is cut short"_qs);
    const quint32 dataOffset = littleEndian(bytes, 10, 4);
    const quint32 headerSize = littleEndian(bytes, 14, 4);
    qint64 width = 0;
    qint64 height = 0;
    quint32 bitsPerPixel = 0;
    quint32 compression = 0;
    if (headerSize == 12) {
        width = littleEndian(bytes, 18, 2);
        height = littleEndian(bytes, 20, 2);
        bitsPerPixel = littleEndian(bytes, 24, 2);
    } else {
        if (headerSize < 40 || bytes.size() < 34)
            fail(u"the BMP header is cut short"_qs);
        width = qint32(littleEndian(bytes, 18, 4));
        height = qint32(littleEndian(bytes, 22, 4));
        bitsPerPixel = littleEndian(bytes, 28, 2);
        compression = littleEndian(bytes, 30, 4);
    }
    height = std::abs(height); // negative: rows stored top down
    if (width <= 0 || height == 0)
        fail(u"the BMP header gives no picture size"_qs);
    if (width > 0xffff || height > 0xffff)
        fail(u"wider or higher than 65535 pixels"_qs);
    // This counts the bytes from the pixel data offset to the end of the file. An offset at or
    // past the end leaves 0, so any claimed picture then fails.
    const qint64 pixelBytes = bytes.size() - std::min<qint64>(dataOffset, bytes.size());
    const bool runLength = compression == 1 || compression == 2;
    // Rows are padded to whole 32-bit words: 3 pixels at 24 bits are 72 bits, rounded up to 96
    // bits, which is 12 bytes.
    const qint64 rowBytes = (width * bitsPerPixel + 31) / 32 * 4;
    const bool fits =
        runLength ? width * height <= pixelBytes * 128 : rowBytes * height <= pixelBytes;
    if (!fits)
        fail(u"the BMP header claims "_qs + QString::number(width) + u'x' +
             QString::number(height) + u" pixels, more than the file's "_qs +
             QString::number(bytes.size()) + u" bytes hold"_qs);
}

bool isSwf(const QByteArray &bytes)
{
    // The three signatures are those of uncompressed, zlib-compressed and LZMA-compressed SWF; 8
    // bytes cover the signature, the version and the file length.
    return bytes.size() >= 8 &&
           (bytes.startsWith("FWS") || bytes.startsWith("CWS") || bytes.startsWith("ZWS"));
}

} // namespace

QByteArray MovieCompiler::compile(const Description &description)
{
    MovieCompiler compiler;
    QByteArray &tags = compiler.m_tags;
    // FileAttributes leads the tags; four zero bytes leave every flag clear.
    tags += SwfWriter::tag(FileAttributes, QByteArray(4, '\0'));
    SwfWriter background;
    // Each shift brings red, then green, then blue of 0xRRGGBB into the low byte, so 0x336699
    // writes 33, 66, 99.
    background.u8(description.background >> 16);
    background.u8(description.background >> 8);
    background.u8(description.background);
    tags += SwfWriter::tag(SetBackgroundColor, background.data());

    std::vector<Description::Frame> frames = description.frames;
    // A description without frames still yields a movie of one empty frame, so the header never
    // counts zero frames.
    if (frames.empty())
        frames.emplace_back();
    if (frames.size() > 0xffff)
        throw CompileError(u"the movie has more than 65535 frames"_qs);

    // One Timeline serves the whole root, so depths chosen automatically keep rising from frame to
    // frame.
    Timeline timeline;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        if (i == 0) {
            // Movie-level assets are defined in the first frame, ahead of that frame's own assets,
            // so any frame may place them.
            for (const Description::Asset &asset : description.assets)
                compiler.define(asset);
        }
        for (const Description::Asset &asset : frames[i].assets)
            compiler.define(asset);
        // Exports follow the frame's definitions and come before its places. defineSprite writes
        // no exports, so ids registered for a clip's inner assets are exported in the root frame
        // that defines the clip.
        compiler.writeExports();
        for (const Description::Place &place : frames[i].places)
            tags += compiler.placeObject(place, timeline);
        tags += SwfWriter::tag(ShowFrame, {});
    }
    tags += SwfWriter::tag(End, {});

    // 8.8 fixed point; a rate just under 256 must not round up past the field.
    const auto frameRate =
        std::uint16_t(std::clamp(std::lround(description.frameRate * 256), 1L, 0xffffL));
    // The header's 32-bit length counts the whole file, so a margin below 4 GB is kept for what
    // SwfWriter::file puts in front of the tags.
    if (tags.size() > qsizetype(0xffffffffLL) - 64)
        throw CompileError(u"the movie would be larger than 4 GB, the most an SWF file holds"_qs);
    // Width and height go to the header in twips, 20 per pixel.
    return SwfWriter::file(swfVersion, description.width * 20, description.height * 20, frameRate,
                           std::uint16_t(frames.size()), tags);
}

std::uint16_t MovieCompiler::nextCharacterId()
{
    // Ids start at 1 and rise by one, so 0 is never handed out; the request after 65535 throws
    // instead of wrapping.
    if (m_lastCharacterId == 0xffff)
        throw CompileError(u"the movie defines more than 65535 characters"_qs);
    return std::uint16_t(++m_lastCharacterId);
}

void MovieCompiler::define(const Description::Asset &asset)
{
    using Kind = Description::Asset::Kind;
    switch (asset.kind) {
    case Kind::Clip:
        // A clip without an import is built from its own frames; one with an import embeds a
        // library movie or a picture.
        if (asset.import.isEmpty())
            defineSprite(asset);
        else
            defineImportedClip(asset);
        break;
    case Kind::Sound:
        defineSound(asset);
        break;
    case Kind::Font:
        defineFont(asset);
        break;
    case Kind::Video:
        defineVideo(asset);
        break;
    }
}

QByteArray MovieCompiler::readImport(const QString &path, const QString &what)
{
    // An SWF file, and each tag in it, holds its length in 32 bits.
    constexpr qint64 limit = qint64(1) << 30;
    return FileReader::read(path, limit,
                            u"cannot read the "_qs + what + u" \""_qs + path + u"\": "_qs);
}

void MovieCompiler::defineImportedClip(const Description::Asset &asset)
{
    const QByteArray bytes = readImport(asset.import, u"clip"_qs);
    // Both branches register a symbol that is not placeable: the id is exported, but a place
    // naming it is refused.
    const std::uint16_t characterId = nextCharacterId();
    if (isSwf(bytes)) {
        // A library movie travels inside this one as it is.
        SwfWriter body;
        body.u16(characterId);
        // The zero is the reserved field of DefineBinaryData, and the imported movie follows byte
        // for byte.
        body.u32(0);
        body.bytes(bytes);
        m_tags += SwfWriter::tag(DefineBinaryData, body.data());
        registerSymbol(asset.id, {characterId, false, u"library"_qs});
        return;
    }
    definePicture(characterId, asset.import, bytes);
    registerSymbol(asset.id, {characterId, false, u"picture"_qs});
}

void MovieCompiler::definePicture(std::uint16_t characterId, const QString &path,
                                  const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    // The format comes from the bytes, not the file name; a file no reader recognises leaves it
    // empty and fails below.
    const QByteArray format = reader.canRead() ? reader.format() : QByteArray();

    SwfWriter body;
    body.u16(characterId);
    if (format == "jpeg" || format == "png" || format == "gif") {
        // Since SWF 8 this tag takes PNG and GIF data as well as JPEG, byte for byte. Its GIF
        // data must be GIF89a; an older GIF87a stream is a valid GIF89a stream once stamped so.
        if (bytes.startsWith("GIF87a"))
            body.bytes(QByteArray("GIF89a") + bytes.mid(6));
        else
            body.bytes(bytes);
        m_tags += SwfWriter::tag(DefineBitsJPEG2, body.data());
        return;
    }
    if (format != "bmp")
        throw CompileError(u"cannot read the picture \""_qs + path +
                           u"\": not a JPEG, PNG, GIF or BMP picture"_qs);

    // This runs before read(), which would otherwise allocate whatever size the header claims.
    checkBmpSize(path, bytes);
    // RGB32 holds every pixel as 0xffRRGGBB, so the loop below picks the channels the same way
    // whatever the BMP's bit depth.
    const QImage image = reader.read().convertToFormat(QImage::Format_RGB32);
    if (image.isNull())
        throw CompileError(u"cannot read the picture \""_qs + path + u"\": "_qs +
                           reader.errorString());
    if (image.width() > 0xffff || image.height() > 0xffff)
        throw CompileError(u"cannot use the picture \""_qs + path +
                           u"\": wider or higher than 65535 pixels"_qs);
    // One padding byte and then red, green and blue for every pixel, row by row.
    QByteArray pixels(qsizetype(image.width()) * image.height() * 4, '\0');
    // The padding byte out[0] of each pixel stays zero from the initialisation of pixels and is
    // never written.
    char *out = pixels.data();
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            out[1] = char(qRed(line[x]));
            out[2] = char(qGreen(line[x]));
            out[3] = char(qBlue(line[x]));
            out += 4;
        }
    }
    body.u8(5); // 24-bit colour, one padding byte per pixel
    body.u16(image.width());
    body.u16(image.height());
    // qCompress puts the length in front of the zlib stream; the tag wants the stream only.
    body.bytes(qCompress(pixels).mid(4));
    m_tags += SwfWriter::tag(DefineBitsLossless, body.data());
}

void MovieCompiler::defineSprite(const Description::Asset &asset)
{
    // Definition tags may not stand inside a sprite: the clip's own assets come first.
    for (const Description::Frame &frame : asset.frames) {
        for (const Description::Asset &inner : frame.assets)
            define(inner);
    }
    // The clip's id is taken after its inner assets have been defined, so every inner id is lower
    // than the clip's.
    const std::uint16_t characterId = nextCharacterId();
    if (asset.frames.size() > 0xffff)
        throw CompileError(u"<clip> \""_qs + asset.id + u"\" has more than 65535 frames"_qs);

    SwfWriter body;
    body.u16(characterId);
    // A clip without frames is declared with one frame, matching the single ShowFrame written
    // below.
    body.u16(std::max<std::size_t>(asset.frames.size(), 1));
    // Each clip has its own depth counter starting at 0, so its automatic depths begin at 1
    // independently of the root.
    Timeline timeline;
    for (const Description::Frame &frame : asset.frames) {
        for (const Description::Place &place : frame.places)
            body.bytes(placeObject(place, timeline));
        body.bytes(SwfWriter::tag(ShowFrame, {}));
    }
    if (asset.frames.empty())
        body.bytes(SwfWriter::tag(ShowFrame, {}));
    body.bytes(SwfWriter::tag(End, {}));
    m_tags += SwfWriter::tag(DefineSprite, body.data());
    // Registered only after the inner assets, so the clip's places can name them but not the clip
    // itself.
    registerSymbol(asset.id, {characterId, true, u"clip"_qs});
}

void MovieCompiler::defineSound(const Description::Asset &asset)
{
    // The MP3 is parsed before an id is taken. Rate, channels and length come from libmpg123,
    // while the sound data is the file with its tags dropped.
    const Mp3Info mp3 = Mp3Info::read(asset.import, readImport(asset.import, u"sound"_qs));
    const std::uint16_t characterId = nextCharacterId();
    SwfWriter body;
    body.u16(characterId);
    // The first byte packs format (4 bits), rate code (2), sample size (1) and stereo (1); for 48
    // kHz stereo that is 2, 3, 1, 1.
    body.ubits(2, 4); // MP3
    body.ubits(soundRateCode(mp3.rate), 2);
    body.ubits(1, 1); // 16-bit samples, as for every compressed format
    body.ubits(mp3.channels > 1 ? 1 : 0, 1);
    body.u32(mp3.sampleCount);
    body.u16(0); // seek samples
    body.bytes(mp3.frames);
    m_tags += SwfWriter::tag(DefineSound, body.data());
    registerSymbol(asset.id, {characterId, false, u"sound"_qs});
}

void MovieCompiler::defineFont(const Description::Asset &asset)
{
    // The newline keeps id and import apart, so "a" with "bc" and "ab" with "c" give different
    // keys. A repeated pair writes no tag and registers nothing again.
    const QString key = asset.id + u'\n' + asset.import;
    if (m_fonts.contains(key))
        return;
    const FontInfo font = FontInfo::read(asset.import, readImport(asset.import, u"font"_qs));
    const std::uint16_t characterId = nextCharacterId();
    // The name length is a single byte, so the UTF-8 name is cut to 255 bytes.
    const QByteArray name = font.family.toUtf8().left(255);

    // A font without glyphs: the player draws it as a device font of that name.
    SwfWriter body;
    body.u16(characterId);
    body.ubits(0, 1); // no layout
    body.ubits(0, 1); // no Shift-JIS
    body.ubits(0, 1); // not small text
    body.ubits(0, 1); // not ANSI
    body.ubits(0, 1); // narrow offsets
    body.ubits(1, 1); // wide codes
    body.ubits(font.italic ? 1 : 0, 1);
    body.ubits(font.bold ? 1 : 0, 1);
    body.u8(0); // language
    body.u8(name.size());
    body.bytes(name);
    body.u16(0); // glyph count
    m_tags += SwfWriter::tag(DefineFont2, body.data());
    m_fonts.insert(key, characterId);
    registerSymbol(asset.id, {characterId, false, u"font"_qs});
}

void MovieCompiler::defineVideo(const Description::Asset &asset)
{
    // Width and height are 16-bit fields, so larger values are refused rather than wrapped.
    if (asset.width > 0xffff || asset.height > 0xffff)
        throw CompileError(u"<video> \""_qs + asset.id + u"\" is larger than 65535 pixels"_qs);
    const std::uint16_t characterId = nextCharacterId();
    SwfWriter body;
    body.u16(characterId);
    body.u16(0); // frames arrive with the stream
    body.u16(asset.width);
    body.u16(asset.height);
    // Four reserved bits, then three for deblocking and one for smoothing, filling one byte.
    body.ubits(0, 4);
    body.ubits(0, 3); // deblocking as the video says
    body.ubits(asset.smoothing != 0 ? 1 : 0, 1);
    body.u8(2); // Sorenson H.263, the codec of FLV movies
    m_tags += SwfWriter::tag(DefineVideoStream, body.data());
    registerSymbol(asset.id, {characterId, true, u"video"_qs});
}

void MovieCompiler::registerSymbol(const QString &id, const Symbol &symbol)
{
    // An asset without an id still gets its tag but can be neither placed nor exported.
    if (id.isEmpty())
        return;
    // A later asset with the same id replaces the earlier one for lookups, while both stay in the
    // export list.
    m_symbols.insert(id, symbol);
    m_pendingExports.emplace_back(symbol.characterId, id);
}

void MovieCompiler::writeExports()
{
    // A frame that registered nothing gets no ExportAssets tag.
    if (m_pendingExports.empty())
        return;
    if (m_pendingExports.size() > 0xffff)
        throw CompileError(u"more than 65535 ids in one frame"_qs);
    SwfWriter body;
    // The count comes first, then the id and name of each pair in registration order.
    body.u16(m_pendingExports.size());
    for (const auto &[characterId, name] : m_pendingExports) {
        body.u16(characterId);
        body.string(name);
    }
    m_tags += SwfWriter::tag(ExportAssets, body.data());
    // Cleared so that each registration is exported once, in the frame that defined it.
    m_pendingExports.clear();
}

QByteArray MovieCompiler::placeObject(const Description::Place &place, Timeline &timeline) const
{
    const QString what = u"<place> \""_qs + place.id + u'"';
    const auto symbol = m_symbols.constFind(place.id);
    // Only ids registered so far are found, so a place cannot name an asset defined after it, nor
    // the clip it stands in.
    if (symbol == m_symbols.cend())
        throw CompileError(what + u" names no clip or video defined before it"_qs);
    if (!symbol->placeable)
        throw CompileError(what + u" names a "_qs + symbol->kind + u", which cannot be placed"_qs);

    // Without a depth, a place goes one above the highest depth used on this timeline. Places with
    // no depth, depth 5 and no depth get 1, 5 and 6. An explicit depth below the highest never
    // lowers it.
    int depth = place.depth.value_or(timeline.highestDepth + 1);
    // Once 65535 is the highest, the next automatic depth is 65536 and fails here.
    if (depth > 0xffff)
        throw CompileError(what + u" has no free depth left"_qs);
    timeline.highestDepth = std::max(timeline.highestDepth, depth);

    SwfWriter body;
    const bool hasName = !place.name.isEmpty();
    // The flag byte is 0x26 with a name and 0x06 without; the fields follow in order: depth,
    // character id, matrix, then name.
    body.u8((hasName ? 0x20 : 0) | 0x04 | 0x02); // name, matrix, character
    body.u16(depth);
    body.u16(symbol->characterId);
    body.translation(toTwips(place.x, what + u" x"_qs), toTwips(place.y, what + u" y"_qs));
    if (hasName)
        body.string(place.name);
    return SwfWriter::tag(PlaceObject2, body.data());
}
