#pragma once

#include <QComboBox>

// A combo box as the editor's forms use it: Fusion's look, with a drop-down list that opens
// below the box (above it when the screen ends below), shows at most eight rows and scrolls
// through the rest, however many items it holds (the font list can hold thousands). The list
// is as wide as its longest item needs, and at least as wide as the box.
//
// Fusion alone opens a list of any length as a menu over the box, so the box takes a look that
// opens it as a list (a shared MyComboBoxUI) when the list first drops down, in place of any
// other style set on it. Not sooner: a box with a style of its own makes its list at once, and
// the lists of the many boxes an opened project's cards hold tripled the time Open took and
// added half to its memory. The box itself looks the same either way.
class PlainComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit PlainComboBox(QWidget *parent = nullptr);
    explicit PlainComboBox(const QStringList &items, QWidget *parent = nullptr);

    void showPopup() override;
    // A box of a fixed size (those of the slide card's forms) takes that size as its hints
    // without measuring its items: with hundreds of cards, each measuring every font name,
    // Open would grow with the cards times the fonts.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The rows the drop-down list shows at once until setMaxVisibleItems() says otherwise.
    static constexpr int defaultVisibleRows = 8;

private:
    void takeListLook();
};
