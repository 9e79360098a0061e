/*
 * Blocks input to one window through an application-wide event filter: setBlocking installs or
 * removes the filter on qApp, and eventFilter eats mouse, key, shortcut and context-menu events
 * whose receiver belongs to the window.
 */
#include "ui/controls/inputblocker.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

InputBlocker::InputBlocker(QWidget *window, QObject *parent) : QObject(parent), window(window) {}

void InputBlocker::setBlocking(bool on)
{
    // Repeating the current state does nothing, so the filter is never installed twice or removed
    // when absent.
    if (on == blocking)
        return;
    blocking = on;
    if (on)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

bool InputBlocker::belongsToWindow(QObject *object) const
{
    if (auto *widget = qobject_cast<QWidget *>(object)) {
        // A popup menu is a window of its own whose parent widget is in ours.
        for (QWidget *w = widget; w; w = w->parentWidget()) {
            if (w == window)
                return true;
        }
        return false;
    }
    if (auto *qwindow = qobject_cast<QWindow *>(object)) {
        // A QWindow belongs when it, or one of its transient parents, is the window's own handle.
        for (QWindow *w = qwindow; w; w = w->transientParent()) {
            if (w == window->windowHandle())
                return true;
        }
    }
    return false;
}

bool InputBlocker::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
        if (belongsToWindow(watched)) {
            event->accept();
            // Returning true stops the event before it reaches its receiver.
            return true;
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
