#include "picture/areareducer.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define FRAMELOOM_SSE2_SUMS
#endif

namespace PictureDecoder {

namespace {

// Floats summed per output pixel: colour takes all four channels, whether the alpha is read
// or not, so that they are summed together.
int strideOf(AreaReducer::Channels channels)
{
    return channels == AreaReducer::Channels::Grey ? 1 : 4;
}

} // namespace

AreaReducer::AreaReducer(QSize source, QSize target, Channels channels)
    : source(source), target(target), channels(channels), stride(strideOf(channels)),
      columns(size_t(source.width())),
      sums(size_t(target.width()) * size_t(target.height()) * size_t(stride), 0.0f),
      line(size_t(target.width()) * size_t(stride))
{
    for (int x = 0; x < source.width(); ++x)
        columns[size_t(x)] = span(x, source.width(), target.width());
    area = float(double(source.width()) / target.width() * source.height() / target.height());
}

qint64 AreaReducer::bytes(QSize source, QSize target)
{
    return qint64(source.width()) * qint64(sizeof(Span)) +
           (qint64(target.width()) * target.height() + target.width()) * 4 * qint64(sizeof(float));
}

// One output cell's sums: one float for grey, four for colour.
template<int stride> struct Cell;

template<> struct Cell<1>
{
    float sum;
    static Cell load(const float *at) { return {*at}; }
    void store(float *at) const { *at = sum; }
    static float value(uchar pixel) { return float(pixel); }
    void add(float weight, float value) { sum += weight * value; }
};

// The four channels at once, in the pixel's own byte order (blue, green, red, alpha): each
// sum is the same as the channel's own, whichever way it is taken.
#ifdef FRAMELOOM_SSE2_SUMS
template<> struct Cell<4>
{
    __m128 sums;
    static Cell load(const float *at) { return {_mm_loadu_ps(at)}; }
    void store(float *at) const { _mm_storeu_ps(at, sums); }
    static __m128 value(QRgb pixel)
    {
        const __m128i words = _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(pixel)), _mm_setzero_si128());
        return _mm_cvtepi32_ps(_mm_unpacklo_epi16(words, _mm_setzero_si128()));
    }
    void add(float weight, __m128 value)
    {
        sums = _mm_add_ps(sums, _mm_mul_ps(_mm_set1_ps(weight), value));
    }
};
#else
template<> struct Cell<4>
{
    struct Channels
    {
        float values[4];
    };
    Channels sums;
    static Cell load(const float *at) { return {{{at[0], at[1], at[2], at[3]}}}; }
    void store(float *at) const { std::copy(sums.values, sums.values + 4, at); }
    static Channels value(QRgb pixel)
    {
        return {{float(pixel & 0xff), float((pixel >> 8) & 0xff), float((pixel >> 16) & 0xff),
                 float(pixel >> 24)}};
    }
    void add(float weight, const Channels &value)
    {
        for (int c = 0; c < 4; ++c)
            sums.values[c] += weight * value.values[c];
    }
};
#endif

template<int stride, typename Pixel>
void AreaReducer::add(int y, const Pixel *pixels, int first, int step, int count)
{
    std::fill(line.begin(), line.end(), 0.0f);
    if (count > 0) {
        // Pixels come in column order, so each output cell takes its sums in turn. They are
        // held in a register while the cell's pixels come, added in the same order as one by
        // one in memory, without a store and a load between two of them.
        const Span *column = columns.data() + first;
        int at = column->first;
        Cell<stride> cell = Cell<stride>::load(&line[size_t(at) * stride]);
        for (int i = 0; i < count; ++i, column += step) {
            if (column->first != at) {
                cell.store(&line[size_t(at) * stride]);
                at = column->first;
                cell = Cell<stride>::load(&line[size_t(at) * stride]);
            }
            const auto value = Cell<stride>::value(pixels[i]);
            cell.add(column->weights[0], value);
            if (column->count == 2) {
                cell.store(&line[size_t(at) * stride]);
                ++at;
                cell = Cell<stride>::load(&line[size_t(at) * stride]);
                cell.add(column->weights[1], value);
            }
        }
        cell.store(&line[size_t(at) * stride]);
    }
    const Span row = span(y, source.height(), target.height());
    for (int k = 0; k < row.count; ++k) {
        float *out = &sums[size_t(row.first + k) * line.size()];
        const float weight = row.weights[k];
        for (size_t i = 0; i < line.size(); ++i)
            out[i] += weight * line[i];
    }
}

void AreaReducer::addRow(int y, const QRgb *pixels)
{
    addRow(y, pixels, 0, 1, source.width());
}

void AreaReducer::addRow(int y, const QRgb *pixels, int first, int step, int count)
{
    add<4>(y, pixels, first, step, count);
}

void AreaReducer::addGreyRow(int y, const uchar *pixels, int first, int step, int count)
{
    add<1>(y, pixels, first, step, count);
}

QImage AreaReducer::result(bool alpha) const
{
    alpha = alpha && channels == Channels::ColourAndAlpha;
    QImage image(target, alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    if (image.isNull())
        return image;
    auto value = [this](float sum) {
        return int(std::lround(std::clamp(sum / area, 0.0f, 255.0f)));
    };
    for (int y = 0; y < target.height(); ++y) {
        auto *out = reinterpret_cast<QRgb *>(image.scanLine(y));
        const float *in = &sums[size_t(y) * line.size()];
        for (int x = 0; x < target.width(); ++x, in += stride) {
            if (stride == 1) {
                const int grey = value(in[0]);
                out[x] = qRgb(grey, grey, grey);
            } else {
                // Blue, green, red, alpha: a pixel's bytes as summed.
                out[x] =
                    qRgba(value(in[2]), value(in[1]), value(in[0]), alpha ? value(in[3]) : 255);
            }
        }
    }
    return image;
}

AreaReducer::Span AreaReducer::span(int i, int source, int target)
{
    const double step = double(source) / target;
    const int first = std::min(int(i / step), target - 1);
    const double boundary = (first + 1) * step;
    if (i + 1 <= boundary || first + 1 >= target)
        return {first, 1, {1.0f, 0.0f}};
    return {first, 2, {float(boundary - i), float(i + 1 - boundary)}};
}

} // namespace PictureDecoder
