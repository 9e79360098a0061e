#pragma once

#include <QLayout>
#include <QList>

// Stacks the visible items from top to bottom, each as wide as the inner width and as high
// as its size hint, with a gap below every item. The size hint counts the gap once for every
// item, hidden ones included, and after the last one too. Items that reach below the bottom
// edge are placed all the same; nothing is shrunk. Hidden items keep their geometry.
// Its contents margins start at 0.
class VerticalFlowLayout : public QLayout
{
    Q_OBJECT

public:
    // A negative gap given here becomes 0.
    explicit VerticalFlowLayout(int vgap = 0, QWidget *parent = nullptr);
    ~VerticalFlowLayout() override;

    // Any gap, a negative one too (items then overlap); it applies from the next layout on.
    void setVgap(int gap);
    int getVgap() const { return vgap; }
    // The gap is the layout's spacing.
    void setSpacing(int gap) override { setVgap(gap); }
    int spacing() const override { return vgap; }

    void addItem(QLayoutItem *item) override;
    int count() const override { return int(items.size()); }
    QLayoutItem *itemAt(int index) const override { return items.value(index); }
    QLayoutItem *takeAt(int index) override;

    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect &rect) override;

private:
    QSize layoutSize(bool minimum) const;

    QList<QLayoutItem *> items;
    int vgap = 0;
};
