#include "picture/areareducer.h"

#include <algorithm>
#include <cmath>

namespace PictureDecoder {

AreaReducer::AreaReducer(QSize source, QSize target)
    : source(source), target(target), columns(size_t(source.width())),
      sums(size_t(target.width()) * size_t(target.height()) * 4, 0.0f),
      line(size_t(target.width()) * 4)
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

void AreaReducer::addRow(int y, const QRgb *pixels)
{
    std::fill(line.begin(), line.end(), 0.0f);
    for (size_t x = 0; x < columns.size(); ++x) {
        const QRgb pixel = pixels[x];
        const Span &column = columns[x];
        for (int k = 0; k < column.count; ++k) {
            const float weight = column.weights[k];
            float *out = &line[size_t(column.first + k) * 4];
            out[0] += weight * float(qRed(pixel));
            out[1] += weight * float(qGreen(pixel));
            out[2] += weight * float(qBlue(pixel));
            out[3] += weight * float(qAlpha(pixel));
        }
    }
    const Span row = span(y, source.height(), target.height());
    for (int k = 0; k < row.count; ++k) {
        float *out = &sums[size_t(row.first + k) * size_t(target.width()) * 4];
        for (size_t i = 0; i < line.size(); ++i)
            out[i] += row.weights[k] * line[i];
    }
}

QImage AreaReducer::result(bool alpha) const
{
    QImage image(target, alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    if (image.isNull())
        return image;
    auto channel = [this](float sum) {
        return int(std::lround(std::clamp(sum / area, 0.0f, 255.0f)));
    };
    for (int y = 0; y < target.height(); ++y) {
        auto *out = reinterpret_cast<QRgb *>(image.scanLine(y));
        const float *in = &sums[size_t(y) * size_t(target.width()) * 4];
        for (int x = 0; x < target.width(); ++x, in += 4)
            out[x] =
                qRgba(channel(in[0]), channel(in[1]), channel(in[2]), alpha ? channel(in[3]) : 255);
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
