#pragma once

#include <QObject>

class QWidget;

// Lets a value control (a closed combo, a spinner) take the mouse wheel only while it has the
// keyboard focus. Without focus the wheel passes on to its parents, so a strip of cards
// scrolls instead of changing the values that happen to pass under the pointer. Guarded
// widgets take focus by a click or the tab key, never by the wheel.
class WheelGuard final : public QObject
{
    Q_OBJECT

public:
    // Guards the widget from now on; a QApplication must exist.
    static void install(QWidget *widget);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;
};
