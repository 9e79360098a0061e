/*
 * Turns SWF bytes into an SwfInfo. read checks the 8-byte header, takes the body as is (FWS) or
 * through qUncompress (CWS), and reads the frame fields with SwfReader. It then hands the rest to
 * readTags, which cuts it into tag records up to the End tag. Each error returns an empty optional
 * through failure, with the reason when one was asked for.
 */
#include "swfinfo.h"

#include "swfreader.h"

#include <QFile>

namespace {

// Fills in the reason only when the caller gave a place for it; T is the type the calling function
// returns in its optional.
template<typename T> std::optional<T> failure(QString *error, const QString &reason)
{
    if (error)
        *error = reason;
    return std::nullopt;
}

} // namespace

std::vector<SwfInfo::Tag> SwfInfo::tagsWithCode(int code) const
{
    std::vector<Tag> result;
    for (const Tag &tag : tags) {
        if (tag.code == code)
            result.push_back(tag);
    }
    return result;
}

std::vector<int> SwfInfo::tagCodes() const
{
    std::vector<int> result;
    for (const Tag &tag : tags)
        result.push_back(tag.code);
    return result;
}

std::optional<std::vector<SwfInfo::Tag>> SwfInfo::readTags(const QByteArray &data, QString *error)
{
    std::vector<Tag> result;
    SwfReader reader(data);
    while (!reader.atEnd()) {
        const qsizetype start = reader.position();
        const unsigned header = reader.u16();
        Tag tag;
        // The 16-bit header holds the code in its top 10 bits and the length in the low 6: 0x0040
        // is code 1 (ShowFrame) with an empty body.
        tag.code = int(header >> 6);
        qsizetype length = header & 0x3f;
        // A short length of 63 means the real length follows as a 32-bit value, so a 63-byte body
        // needs the long form.
        tag.longHeader = length == 0x3f;
        if (tag.longHeader)
            length = qsizetype(reader.u32());
        tag.body = reader.bytes(length);
        if (!reader.ok())
            return failure<std::vector<Tag>>(
                error, u"tag %1 at byte %2 runs past the end"_qs.arg(tag.code).arg(start));
        result.push_back(tag);
        if (tag.code == End)
            break;
    }
    return result;
}

std::optional<SwfInfo> SwfInfo::read(const QByteArray &bytes, QString *error)
{
    if (bytes.size() < 8)
        return failure<SwfInfo>(error, u"shorter than an SWF header"_qs);
    SwfInfo info;
    info.signature = bytes.left(3);
    info.version = quint8(bytes[3]);
    SwfReader lengthReader(bytes.mid(4, 4));
    info.declaredLength = lengthReader.u32();

    QByteArray body;
    if (info.signature == "FWS") {
        body = bytes.mid(8);
    } else if (info.signature == "CWS") {
        // qUncompress wants the expected length in front, big-endian.
        const std::uint32_t expected = info.declaredLength >= 8 ? info.declaredLength - 8 : 0;
        // A declaredLength of 1000 becomes expected 992, written as 00 00 03 e0 ahead of the zlib
        // data; a declared length under 8 gives 0.
        QByteArray framed;
        for (int shift = 24; shift >= 0; shift -= 8)
            framed.append(char((expected >> shift) & 0xff));
        framed.append(bytes.mid(8));
        body = qUncompress(framed);
        if (body.isEmpty())
            return failure<SwfInfo>(error, u"the zlib body cannot be decompressed"_qs);
    } else if (info.signature == "ZWS") {
        return failure<SwfInfo>(error, u"LZMA-compressed SWF is not supported"_qs);
    } else {
        return failure<SwfInfo>(error, u"no SWF signature"_qs);
    }
    info.uncompressedLength = 8 + body.size();

    SwfReader reader(body);
    const SwfReader::Rect frame = reader.rect();
    info.frameXMin = frame.xMin;
    info.frameXMax = frame.xMax;
    info.frameYMin = frame.yMin;
    info.frameYMax = frame.yMax;
    // The fraction byte comes first, so stored bytes 00 18 read as 0x1800, which frameRate() turns
    // into 24.0.
    info.frameRate8x8 = std::uint16_t(reader.u16());
    info.frameCount = int(reader.u16());
    if (!reader.ok())
        return failure<SwfInfo>(error, u"truncated header"_qs);

    std::optional<std::vector<Tag>> tags = readTags(reader.rest(), error);
    if (!tags)
        return std::nullopt;
    info.tags = std::move(*tags);
    return info;
}

std::optional<SwfInfo> SwfInfo::readFile(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return failure<SwfInfo>(error, path + u": "_qs + file.errorString());
    return read(file.readAll(), error);
}
