#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

// Keeps guarded widgets from taking the second press of a double-click whose first press went
// to another widget. A button that appears or moves under the pointer between the two presses
// (a page switch, a card removed or moved) would otherwise act on a click aimed at what stood
// there before. The guard watches every press of the application, so it knows the first
// press's target even when that widget is not guarded.
class DoubleClickGuard final : public QObject
{
    Q_OBJECT

public:
    // Guards the widget from now on; a QApplication must exist.
    static void install(QWidget *widget);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit DoubleClickGuard(QObject *parent);

    // The widget that received the last press that began a click, and that press's time.
    QPointer<QObject> firstPressTarget;
    quint64 firstPressTime = 0;
};
