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

    void addRow(int y, const QRgb *pixels);

    QImage result(bool alpha) const;

private:
    struct Share
    {
        int index;
        float weight;
    };

    // For each source cell [i, i + 1), the output cells it overlaps and by how much;
    // the source is at least as large as the target, so there are one or two.
    static std::vector<std::vector<Share>> spans(int source, int target);

    QSize target;
    std::vector<std::vector<Share>> columns;
    std::vector<std::vector<Share>> rows;
    std::vector<float> sums;
    std::vector<float> line;
    float area = 1;
};

} // namespace PictureDecoder
