#pragma once

#include <QImage>
#include <QSize>
#include <vector>

namespace PictureDecoder {

// Area-averaging reduction of 32-bit premultiplied rows, fed in any order: every output
// pixel is the mean of the source area it covers, so a 1-bit or palette picture comes out
// in smooth shades rather than in its own few colours.
class AreaReducer
{
public:
    AreaReducer(QSize source, QSize target);

    // What a reducer from source to target holds.
    static qint64 bytes(QSize source, QSize target);

    void addRow(int y, const QRgb *pixels);

    QImage result(bool alpha) const;

private:
    // The output cells a source cell overlaps, from first on, and by how much.
    struct Span
    {
        int first;
        int count;
        float weights[2];
    };

    // For source cell [i, i + 1): the source is at least as large as the target, so it
    // overlaps one output cell or two. Rows are spanned as they come, so a tall picture
    // costs nothing per row.
    static Span span(int i, int source, int target);

    QSize source;
    QSize target;
    std::vector<Span> columns;
    std::vector<float> sums;
    std::vector<float> line;
    float area = 1;
};

} // namespace PictureDecoder
