#include "ui/widgets/mycomboboxui.h"

#include <QComboBox>
#include <QStyleFactory>

MyComboBoxUI::MyComboBoxUI(QComboBox *box)
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
{
    setParent(box);
}

int MyComboBoxUI::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                            QStyleHintReturn *returnData) const
{
    if (hint == SH_ComboBox_Popup)
        return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}
