#pragma once

#include <QComboBox>

// A combo box as the editor's forms use it: Fusion's look, with a drop-down list that opens
// below the box (above it when the screen ends below), shows at most eight rows and scrolls
// through the rest, however many items it holds (the font list can hold thousands). The list
// is as wide as its longest item needs, and at least as wide as the box.
class PlainComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit PlainComboBox(QWidget *parent = nullptr);
    explicit PlainComboBox(const QStringList &items, QWidget *parent = nullptr);

    void showPopup() override;

    // The rows the drop-down list shows at once until setMaxVisibleItems() says otherwise.
    static constexpr int defaultVisibleRows = 8;
};
