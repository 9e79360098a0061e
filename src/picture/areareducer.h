#pragma once

#include <QImage>
#include <QSize>
#include <vector>

namespace PictureDecoder {

// Area-averaging reduction of 32-bit premultiplied rows (or of grey rows), fed in any order,
// whole or a pixel in every few: every output pixel is the mean of the source area it covers,
// so a 1-bit or palette picture comes out in smooth shades rather than in its own few colours.
class AreaReducer
{
public:
    // What the rows carry: only the channels a picture has are summed.
    enum class Channels
    {
        Grey,
        Colour,
        ColourAndAlpha,
    };

    AreaReducer(QSize source, QSize target, Channels channels = Channels::ColourAndAlpha);

    // What a reducer from source to target holds.
    static qint64 bytes(QSize source, QSize target);

    // Row y, whole.
    void addRow(int y, const QRgb *pixels);
    // count pixels of row y, at columns first, first + step, first + 2 step, ...
    void addRow(int y, const QRgb *pixels, int first, int step, int count);
    // The same for a grey reducer: one byte a pixel.
    void addGreyRow(int y, const uchar *pixels, int first, int step, int count);

    // Opaque (Format_RGB32) unless alpha is asked of a reducer that sums it.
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

    template<int stride, typename Pixel>
    void add(int y, const Pixel *pixels, int first, int step, int count);

    QSize source;
    QSize target;
    Channels channels;
    // Floats per output pixel: 1 or 4.
    int stride;
    std::vector<Span> columns;
    std::vector<float> sums;
    std::vector<float> line;
    float area = 1;
};

} // namespace PictureDecoder
