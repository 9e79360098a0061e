#pragma once

#include "picture/picturedecoder.h"

#include <QSize>
#include <functional>

class QFile;

// Reads JPEG files through libjpeg-turbo, scaled by the decoder's own DCT scaling while it
// decodes, then brought to the exact size by Qt's smooth scaling and turned upright as the
// EXIF orientation says: the same pixels as Qt's JPEG reader with a scaled size and
// automatic transformation. Whether the whole picture was read is learnt from the decode
// itself: a file cut short, or data the decoder reports as corrupt, makes the result's
// problem name the picture. Reentrant.
namespace JpegDecoder {

// Whether the open file, at its start, begins with the JPEG start-of-image marker; reads
// nothing away.
bool isJpeg(QFile &file);

// The frame of the JPEG in the open file, at its start, read as decode() reads it: its size
// (invalid when the header cannot be read), and the bytes of the buffers its decode holds
// for all its coefficients when it is stored in several scans (0 when it is not).
struct Frame
{
    QSize size;
    qint64 coefficientBytes = 0;
};
Frame frame(QFile &file);

// Decodes the JPEG in the open file, at its start, as PictureDecoder::decode does; path
// names the picture in the problem. Time and memory stay bounded for any file: a frame of
// more than PictureDecoder::largestPictureMegapixels is refused from its header; libjpeg's
// buffers are limited to the coefficients below and PictureDecoder::fullDecodeLimitMegabytes
// besides; a picture whose DCT-scaled decode would exceed wholeScaledDecodeMegabytes has its
// rows averaged into the target as they are decoded instead of being held whole and scaled
// by Qt; the file is read no further than scanLimit scans, and the picture drawn from them;
// and of the APP1 segments only the bytes the
// orientation needs are kept.
PictureDecoder::Result decode(QFile &file, const QString &path,
                              const std::function<QSize(QSize)> &targetFor);

constexpr int wholeScaledDecodeMegabytes = 64;

// A picture stored in several scans (progressive) is decoded from buffers holding all its
// coefficients: 128 bytes for every 8x8 block of every component, 288 MB for a photo of
// 8000x6000 in full colour resolution. Every block costs at least one bit of the file's
// first DC scan (a Huffman code is one bit at the shortest), so a file justifies 1 KB of
// these buffers for each of its bytes. A picture may always have
// unjustifiedCoefficientMegabytes of them, which also covers arithmetic coding, where a block
// can cost less; and never more than largestCoefficientMegabytes, enough for any frame within
// the pixel bound in three components (1.8 GB at 300 megapixels in full colour resolution).
constexpr int largestCoefficientMegabytes = 2048;
constexpr int unjustifiedCoefficientMegabytes = 64;

// libjpeg reads every scan of a file, and a scan repeated only warns, so a small file can
// make it pass over the blocks of its frame again and again. Real progressive files have
// about ten scans, libjpeg's own progression at most 18 (for four components). At the
// largest frame the bounds above allow (2 GB of coefficients) a scan over every block costs
// 60 to 110 ms of CPU on this machine, as busy as it is, on top of the 3 to 4 s that reading
// such a frame takes at all: 30 scans keep what repeated scans can add to about 3 s. A
// file of more scans is drawn from its first 30, as a file cut short there.
constexpr int scanLimit = 30;

} // namespace JpegDecoder
