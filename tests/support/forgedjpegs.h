#pragma once

#include "picturefixtures.h"

#include <QByteArray>
#include <QImage>
#include <QtEndian>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

// jpeglib.h needs the definitions of <cstdio> before it.
#include <jpeglib.h>

// JPEG files that stand for far more work or memory than they hold, built from a few bytes,
// and valid pictures of any size encoded row by row through libjpeg, for the tests and the
// benchmark of the picture step over them.
namespace ForgedJpegs {

// How a picture is encoded by libjpeg: colour model, luma sampling and coding.
struct Encoding
{
    J_COLOR_SPACE colours = JCS_YCbCr;
    int hSampling = 2;
    int vSampling = 2;
    bool progressive = false;
    // Progressive in one scan for every AC coefficient of every component, lowest first, after
    // one DC scan of all components: 190 scans in colour, where real files have about ten.
    bool scanPerCoefficient = false;
    bool arithmetic = false;
    int restartRows = 0;
    int quality = 90;
};

// Fills one row of samples: for each pixel one (grey), three (RGB) or four (CMYK) bytes.
using RowFiller = std::function<void(int y, JSAMPLE *row)>;

// A picture of width x height whose rows come from fill, encoded by libjpeg as asked: no
// more than one row of it is held, so a picture of any size can be made.
inline QByteArray encodeRows(int width, int height, const Encoding &encoding, const RowFiller &fill)
{
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char *data = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &data, &size);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    const bool grey = encoding.colours == JCS_GRAYSCALE;
    const bool cmyk = encoding.colours == JCS_CMYK;
    info.input_components = grey ? 1 : (cmyk ? 4 : 3);
    info.in_color_space = grey ? JCS_GRAYSCALE : (cmyk ? JCS_CMYK : JCS_RGB);
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, encoding.quality, TRUE);
    if (!grey && !cmyk) {
        info.comp_info[0].h_samp_factor = encoding.hSampling;
        info.comp_info[0].v_samp_factor = encoding.vSampling;
    }
    if (encoding.progressive)
        jpeg_simple_progression(&info);
    std::vector<jpeg_scan_info> scans;
    if (encoding.scanPerCoefficient) {
        jpeg_scan_info dc{};
        dc.comps_in_scan = info.num_components;
        for (int c = 0; c < info.num_components; ++c)
            dc.component_index[c] = c;
        scans.push_back(dc);
        for (int k = 1; k < 64; ++k) {
            for (int c = 0; c < info.num_components; ++c) {
                jpeg_scan_info ac{};
                ac.comps_in_scan = 1;
                ac.component_index[0] = c;
                ac.Ss = k;
                ac.Se = k;
                scans.push_back(ac);
            }
        }
        info.scan_info = scans.data();
        info.num_scans = int(scans.size());
    }
    info.arith_code = encoding.arithmetic ? TRUE : FALSE;
    info.restart_in_rows = encoding.restartRows;
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(size_t(width) * size_t(info.input_components));
    for (int y = 0; y < height; ++y) {
        fill(y, row.data());
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    const QByteArray result(reinterpret_cast<const char *>(data), qsizetype(size));
    std::free(data);
    return result;
}

// A smooth colour gradient: red across, green down, blue along the diagonal.
inline QByteArray gradientJpeg(int width, int height, const Encoding &encoding)
{
    return encodeRows(width, height, encoding, [=](int y, JSAMPLE *row) {
        for (int x = 0; x < width; ++x, row += 3) {
            row[0] = JSAMPLE(qint64(255) * x / width);
            row[1] = JSAMPLE(qint64(255) * y / height);
            row[2] = JSAMPLE((qint64(255) * x / width + qint64(255) * y / height) / 2);
        }
    });
}

// A marker segment: the marker, its big-endian length and what it holds.
inline QByteArray segment(quint8 marker, const QByteArray &payload)
{
    QByteArray bytes(4, '\0');
    bytes[0] = char(0xff);
    bytes[1] = char(marker);
    qToBigEndian(quint16(payload.size() + 2), bytes.data() + 2);
    return bytes + payload;
}

// A scan of the first components of a frame, interleaved, over the coefficients from first
// to last; every component uses Huffman tables 0.
inline QByteArray scanHeader(int components, int first, int last)
{
    QByteArray header(1, char(components));
    for (int c = 1; c <= components; ++c)
        header += QByteArray(1, char(c)) + QByteArray(1, '\0');
    header.append(char(first));
    header.append(char(last));
    header.append('\0');
    return segment(0xda, header);
}

// A progressive picture of width x height in one (grey) or three components at full
// resolution, whose first scan (DC, every component) is followed by scans holding no data,
// the same scan again and again, each a pass of the decoder over the blocks it covers: for
// grey an AC scan (ten bytes), for three components the DC scan over every block (fourteen
// bytes). The first scan holds no data either, unless firstScanWhole: then it codes every
// block in one bit, so that the file justifies the coefficients of its frame.
inline QByteArray progressiveWithRepeatedScans(int width, int height, int scans, int components = 1,
                                               bool firstScanWhole = false)
{
    QByteArray frame = QByteArray::fromHex("08");
    QByteArray size(4, '\0');
    qToBigEndian(quint16(height), size.data());
    qToBigEndian(quint16(width), size.data() + 2);
    frame += size + QByteArray(1, char(components));
    for (int c = 1; c <= components; ++c)
        frame += QByteArray(1, char(c)) + QByteArray::fromHex("1100");
    // Huffman tables of one one-bit code each: DC difference 0 and end of block.
    const QByteArray oneCode = QByteArray::fromHex("01") + QByteArray(16, '\0');
    QByteArray jpeg = QByteArray::fromHex("ffd8") +
                      segment(0xdb, QByteArray(1, '\0') + QByteArray(64, '\1')) +
                      segment(0xc2, frame) + segment(0xc4, QByteArray(1, '\0') + oneCode) +
                      segment(0xc4, QByteArray(1, '\x10') + oneCode) + scanHeader(components, 0, 0);
    if (firstScanWhole) {
        const qint64 blocks = qint64((width + 7) / 8) * ((height + 7) / 8) * components;
        jpeg += QByteArray(qsizetype((blocks + 7) / 8), '\0');
    }
    const QByteArray scan = components == 1 ? scanHeader(1, 1, 63) : scanHeader(components, 0, 0);
    jpeg.reserve(jpeg.size() + qsizetype(scans) * scan.size() + 2);
    for (int i = 0; i < scans; ++i)
        jpeg += scan;
    return jpeg + QByteArray::fromHex("ffd9");
}

// A small baseline or progressive JPEG whose frame says width x height instead, its first
// scan cut to a few bytes: a file of a few hundred bytes that stands for every pixel of the
// frame.
inline QByteArray claimingFrame(QByteArray jpeg, int width, int height)
{
    qsizetype sof = jpeg.indexOf(QByteArray::fromHex("ffc0"));
    if (sof < 0)
        sof = jpeg.indexOf(QByteArray::fromHex("ffc2"));
    const qsizetype sos = jpeg.indexOf(QByteArray::fromHex("ffda"));
    if (sof < 0 || sos < 0)
        return QByteArray();
    // Height and width follow the segment length and the sample precision.
    qToBigEndian(quint16(height), jpeg.data() + sof + 5);
    qToBigEndian(quint16(width), jpeg.data() + sof + 7);
    const int scanHeader = qFromBigEndian<quint16>(jpeg.constData() + sos + 2);
    return jpeg.left(sos + 2 + scanHeader + 20) + QByteArray::fromHex("ffd9");
}

// A baseline colour JPEG of a few hundred bytes whose frame says width x height.
inline QByteArray colourClaimingFrame(int width, int height, bool progressive = false)
{
    const QImage picture = PictureFixtures::quarters(16, 16);
    return claimingFrame(progressive ? PictureFixtures::progressiveJpeg(picture)
                                     : PictureFixtures::encoded(picture, "jpeg"),
                         width, height);
}

// A grey baseline JPEG of a few hundred bytes whose frame says width x height.
inline QByteArray greyClaimingFrame(int width, int height)
{
    QImage grey(16, 16, QImage::Format_Grayscale8);
    grey.fill(128);
    return claimingFrame(PictureFixtures::encoded(grey, "jpeg"), width, height);
}

// A 64x48 picture of four coloured quarters whose first APP1 segment holds its EXIF
// orientation (6: turned a quarter clockwise), followed by count - 1 more APP1 segments of
// six bytes each.
inline QByteArray jpegWithApp1Segments(int count)
{
    const QByteArray jpeg = PictureFixtures::encoded(PictureFixtures::quarters(64, 48), "jpeg");
    const QByteArray exif = segment(0xe1, QByteArray::fromHex("457869660000"
                                                              "4d4d002a00000008"
                                                              "0001"
                                                              "011200030000000100060000"
                                                              "00000000"));
    const QByteArray filler = segment(0xe1, QByteArray(6, '\0'));
    QByteArray forged = jpeg.left(2) + exif;
    forged.reserve(forged.size() + qsizetype(count) * filler.size() + jpeg.size());
    for (int i = 1; i < count; ++i)
        forged += filler;
    return forged + jpeg.mid(2);
}

} // namespace ForgedJpegs
