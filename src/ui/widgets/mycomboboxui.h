#pragma once

#include <QProxyStyle>

class MyComboBox;

// The look of one MyComboBox: Fusion's combo look, except that the drop-down list always
// opens as a list below the box (Fusion opens non-editable combos as a menu over the box,
// with scroll arrows that would take room from the list area).
class MyComboBoxUI : public QProxyStyle
{
    Q_OBJECT

public:
    explicit MyComboBoxUI(MyComboBox *box);

    int styleHint(StyleHint hint, const QStyleOption *option = nullptr,
                  const QWidget *widget = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override;
};
