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

// Decodes the JPEG in the open file, at its start, as PictureDecoder::decode does; path
// names the picture in the problem. Memory stays bounded for any header: libjpeg's own
// buffers are limited to PictureDecoder::fullDecodeLimitMegabytes, and a picture whose
// DCT-scaled decode would exceed wholeScaledDecodeMegabytes (only frames of about a
// gigapixel and more, as forged headers claim) has its rows averaged into the target as
// they are decoded instead of being held whole and scaled by Qt.
PictureDecoder::Result decode(QFile &file, const QString &path,
                              const std::function<QSize(QSize)> &targetFor);

constexpr int wholeScaledDecodeMegabytes = 64;

} // namespace JpegDecoder
