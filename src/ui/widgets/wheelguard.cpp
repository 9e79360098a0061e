#include "ui/widgets/wheelguard.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWidget>

void WheelGuard::install(QWidget *widget)
{
    static QPointer<WheelGuard> guard;
    if (!guard)
        guard = new WheelGuard(QCoreApplication::instance());
    widget->setFocusPolicy(Qt::StrongFocus);
    widget->installEventFilter(guard);
}

// An ignored event that a filter has taken travels on to the widget's parents.
bool WheelGuard::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Wheel || static_cast<QWidget *>(watched)->hasFocus())
        return false;
    event->ignore();
    return true;
}
