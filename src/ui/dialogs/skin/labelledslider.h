#pragma once

#include <QMap>
#include <QSlider>
#include <QString>

// A horizontal slider that paints major and minor tick marks below its track and, below the
// ticks, a text label at each value of its label table. A label that would reach past an end
// of the slider is moved inside it, whole.
class LabelledSlider : public QSlider
{
    Q_OBJECT

public:
    explicit LabelledSlider(QWidget *parent = nullptr);

    // Spacing in values; 0 paints none of that kind.
    void setMajorTickSpacing(int spacing);
    int majorTickSpacing() const { return tickInterval(); }
    void setMinorTickSpacing(int spacing);
    int minorTickSpacing() const { return minorSpacing; }
    void setPaintTicks(bool paint);
    bool paintTicks() const { return tickPosition() != NoTicks; }
    void setLabelTable(const QMap<int, QString> &labels);
    QMap<int, QString> labelTable() const { return labels; }
    void setPaintLabels(bool paint);
    bool paintLabels() const { return labelsPainted; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    // The track, handle and ticks live in the strip above the labels, for painting and for
    // the mouse alike.
    void initStyleOption(QStyleOptionSlider *option) const override;
    void paintEvent(QPaintEvent *event) override;

private:
    int labelAreaHeight() const;
    // The x coordinate of a value's tick in the given style option.
    int tickX(const QStyleOptionSlider &option, int value) const;

    QMap<int, QString> labels;
    int minorSpacing = 0;
    bool labelsPainted = false;
};
