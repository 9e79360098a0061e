/*
 * Adds minor ticks and value labels to a horizontal QSlider by painting over what the style draws.
 * initStyleOption shrinks the style's rectangle so that a strip is left free at the bottom. The
 * style draws the track, handle and major ticks above that strip. paintEvent then adds minor ticks
 * and the labels below, at x positions from tickX, which follow the handle's centre. Turning
 * labels on or off changes both size hints by the strip's height.
 */
#include "ui/dialogs/skin/labelledslider.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>

LabelledSlider::LabelledSlider(QWidget *parent) : QSlider(Qt::Horizontal, parent)
{
    setTickPosition(TicksBelow);
}

void LabelledSlider::setMajorTickSpacing(int spacing)
{
    setTickInterval(spacing);
    update();
}

void LabelledSlider::setMinorTickSpacing(int spacing)
{
    minorSpacing = spacing;
    update();
}

void LabelledSlider::setPaintTicks(bool paint)
{
    setTickPosition(paint ? TicksBelow : NoTicks);
}

void LabelledSlider::setLabelTable(const QMap<int, QString> &table)
{
    labels = table;
    updateGeometry();
    update();
}

void LabelledSlider::setPaintLabels(bool paint)
{
    labelsPainted = paint;
    updateGeometry();
    update();
}

int LabelledSlider::labelAreaHeight() const
{
    // One font line plus two pixels; for example, a 16-pixel line gives 18, and hidden labels give
    // 0.
    return labelsPainted ? fontMetrics().height() + 2 : 0;
}

QSize LabelledSlider::sizeHint() const
{
    return QSlider::sizeHint() + QSize(0, labelAreaHeight());
}

QSize LabelledSlider::minimumSizeHint() const
{
    return QSlider::minimumSizeHint() + QSize(0, labelAreaHeight());
}

void LabelledSlider::initStyleOption(QStyleOptionSlider *option) const
{
    QSlider::initStyleOption(option);
    // qMax keeps a widget shorter than the label strip from getting a negative height. For
    // example, height 40 with an 18-pixel strip leaves 22 for the slider.
    option->rect.setHeight(qMax(0, height() - labelAreaHeight()));
}

int LabelledSlider::tickX(const QStyleOptionSlider &option, int value) const
{
    // Where the style puts its own ticks: the handle's centre at that value.
    const int length = style()->pixelMetric(QStyle::PM_SliderLength, &option, this);
    // The handle travels the width minus its own length, and half a length more gives its centre.
    // For example, width 200, length 20, range 0..255 and value 127 give about 90, plus 10, so
    // about 100.
    return QStyle::sliderPositionFromValue(minimum(), maximum(), value,
                                           option.rect.width() - length, invertedAppearance()) +
           length / 2;
}

void LabelledSlider::paintEvent(QPaintEvent *event)
{
    // Track, handle and the major ticks (the tick interval) as the style paints them.
    QSlider::paintEvent(event);

    QStyleOptionSlider option;
    initStyleOption(&option);
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    const int bottom = option.rect.bottom();
    // Minor ticks step from the minimum by minorSpacing, and a spacing of 0 or less draws none.
    if (paintTicks() && minorSpacing > 0) {
        const int tickSize = style()->pixelMetric(QStyle::PM_SliderTickmarkOffset, &option, this);
        for (int value = minimum(); value <= maximum(); value += minorSpacing) {
            // Values that fall on a major tick are skipped. With major 10 and minor 2 on 0..255,
            // the ticks at 2, 4, 6, 8 and 12 are drawn, but 0, 10 and 20 are not.
            if (tickInterval() > 0 && (value - minimum()) % tickInterval() == 0)
                continue;
            const int x = tickX(option, value);
            // Each minor tick runs from two pixels above the strip's bottom to half the style's
            // tick offset above it.
            painter.drawLine(x, bottom - 2, x, bottom - tickSize / 2);
        }
    }
    if (labelsPainted) {
        const QFontMetrics metrics = fontMetrics();
        for (auto it = labels.cbegin(); it != labels.cend(); ++it) {
            // Labels for values outside the current range are not drawn.
            if (it.key() < minimum() || it.key() > maximum())
                continue;
            const int x = tickX(option, it.key());
            const int textWidth = metrics.horizontalAdvance(it.value());
            // Keep the outermost labels whole, with a pixel to spare: the slider's ends can be
            // a window's edges, and a glyph's ink can reach past its advance.
            const QRect ink = metrics.boundingRect(it.value());
            const int leftmost = 1 - ink.left();
            const int rightmost = width() - 2 - ink.right();
            // The upper bound is raised to leftmost when the label is wider than the slider, so
            // the label then starts at the left limit. For example, width 200 with ink 0..23 and x
            // 197 gives a centred start of 185, which is capped at 200 - 2 - 23 = 175.
            const int left = qBound(leftmost, x - textWidth / 2, qMax(leftmost, rightmost));
            // The text's top lies one pixel below the strip, since the baseline is one ascent
            // below that.
            painter.drawText(left, bottom + 1 + metrics.ascent(), it.value());
        }
    }
}
