#include "picture/areareducer.h"

#include <algorithm>
#include <cmath>

namespace PictureDecoder {

AreaReducer::AreaReducer(QSize source, QSize target)
    : target(target), columns(spans(source.width(), target.width())),
      rows(spans(source.height(), target.height())),
      sums(size_t(target.width()) * size_t(target.height()) * 4, 0.0f),
      line(size_t(target.width()) * 4)
{
    area = float(double(source.width()) / target.width() * source.height() / target.height());
}

void AreaReducer::addRow(int y, const QRgb *pixels)
{
    std::fill(line.begin(), line.end(), 0.0f);
    for (size_t x = 0; x < columns.size(); ++x) {
        const QRgb pixel = pixels[x];
        for (const Share &share : columns[x]) {
            float *out = &line[size_t(share.index) * 4];
            out[0] += share.weight * float(qRed(pixel));
            out[1] += share.weight * float(qGreen(pixel));
            out[2] += share.weight * float(qBlue(pixel));
            out[3] += share.weight * float(qAlpha(pixel));
        }
    }
    for (const Share &share : rows[size_t(y)]) {
        float *out = &sums[size_t(share.index) * size_t(target.width()) * 4];
        for (size_t i = 0; i < line.size(); ++i)
            out[i] += share.weight * line[i];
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

std::vector<std::vector<AreaReducer::Share>> AreaReducer::spans(int source, int target)
{
    const double step = double(source) / target;
    std::vector<std::vector<Share>> result(static_cast<size_t>(source));
    for (int i = 0; i < source; ++i) {
        const int first = std::min(int(i / step), target - 1);
        const double boundary = (first + 1) * step;
        if (i + 1 <= boundary || first + 1 >= target) {
            result[size_t(i)].push_back({first, 1.0f});
        } else {
            result[size_t(i)].push_back({first, float(boundary - i)});
            result[size_t(i)].push_back({first + 1, float(i + 1 - boundary)});
        }
    }
    return result;
}

} // namespace PictureDecoder
