#pragma once

#include <QProxyStyle>

// The look of one MyComboBox (and, shared, of every other PlainComboBox): Fusion's combo look,
// except that the drop-down always opens as a list below the box, maxVisibleItems() rows high.
// Fusion opens non-editable combos as a menu over the box instead, ignoring maxVisibleItems()
// and with scroll arrows that take room from the list area.
class MyComboBoxUI : public QProxyStyle
{
    Q_OBJECT

public:
    // The look belongs to its owner (a box, or the application for the shared look) and is
    // deleted with it.
    explicit MyComboBoxUI(QObject *owner);

    int styleHint(StyleHint hint, const QStyleOption *option = nullptr,
                  const QWidget *widget = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override;
};
