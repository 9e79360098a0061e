/*
 * Wraps a new Fusion style and answers 0 to the combo-popup hint.
 */
#include "ui/widgets/mycomboboxui.h"

#include <QStyleFactory>

MyComboBoxUI::MyComboBoxUI(QObject *owner)
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
{
    // Parenting the style to its owner deletes it together with the owner.
    setParent(owner);
}

int MyComboBoxUI::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                            QStyleHintReturn *returnData) const
{
    if (hint == SH_ComboBox_Popup)
        return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}
