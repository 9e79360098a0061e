#pragma once

#include <QImage>
#include <QList>
#include <QStringList>

// Decodes the pictures of many slide cards at once (ImagePane::cardPicture for each path),
// spread over a bounded number of threads. Each thread holds one picture in decoding at a
// time, so the peak memory grows with the number of threads, not with the number of pictures;
// pictures that need a large full-size decode take turns, one at a time.
namespace CardPictures {

// The thread count decodeAll uses by default: the machine's hardware threads (at least 1).
int defaultThreadCount();

// The card pictures of paths, in the same order (a null image for a picture that failed).
// Blocks until all are decoded; with threads <= 1, or one path, everything runs on the
// calling thread.
QList<QImage> decodeAll(const QStringList &paths, int threads = defaultThreadCount());

} // namespace CardPictures
