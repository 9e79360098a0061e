#pragma once

#include <QByteArrayView>

// Tells whether JPEG data holds its whole picture: the marker segments and entropy-coded
// scans are walked from the start-of-image marker to the end-of-image marker. A file cut
// short anywhere (a broken download or copy) never reaches the end marker.
namespace JpegCompleteness {

bool isComplete(QByteArrayView data);

} // namespace JpegCompleteness
