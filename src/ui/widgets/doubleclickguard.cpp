#include "ui/widgets/doubleclickguard.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

namespace {

constexpr char guardedProperty[] = "frameloomDoubleClickGuarded";

// Qt delivers the second press of a double-click as a double-click event, and on some paths
// also as a press flagged as the one that made the double-click.
bool isSecondPress(const QMouseEvent *event)
{
    return event->type() == QEvent::MouseButtonDblClick ||
           event->flags().testFlag(Qt::MouseEventCreatedDoubleClick);
}

} // namespace

DoubleClickGuard::DoubleClickGuard(QObject *parent) : QObject(parent) {}

void DoubleClickGuard::install(QWidget *widget)
{
    static QPointer<DoubleClickGuard> guard;
    if (!guard) {
        QCoreApplication *application = QCoreApplication::instance();
        guard = new DoubleClickGuard(application);
        application->installEventFilter(guard);
    }
    widget->setProperty(guardedProperty, true);
}

bool DoubleClickGuard::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if ((type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick) ||
        !watched->isWidgetType())
        return false;
    auto *mouse = static_cast<QMouseEvent *>(event);
    if (!isSecondPress(mouse)) {
        // A press that a child ignored travels on to its parents: the child stays the target.
        const bool propagated = firstPressTarget && mouse->timestamp() == firstPressTime &&
                                static_cast<QWidget *>(watched)->isAncestorOf(
                                    static_cast<QWidget *>(firstPressTarget.data()));
        if (!propagated) {
            firstPressTarget = watched;
            firstPressTime = mouse->timestamp();
        }
        return false;
    }
    if (watched == firstPressTarget || !watched->property(guardedProperty).toBool())
        return false;
    event->accept();
    return true;
}
