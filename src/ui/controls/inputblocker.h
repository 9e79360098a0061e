#pragma once

#include <QObject>

class QWidget;

// Swallows every mouse and key event meant for one window, its menu bar, menus and shortcuts
// included, while it is installed as an application event filter. Shortcut overrides are
// accepted and eaten, so no shortcut fires either.
class InputBlocker : public QObject
{
    Q_OBJECT

public:
    explicit InputBlocker(QWidget *window, QObject *parent = nullptr);

    void setBlocking(bool on);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool belongsToWindow(QObject *object) const;

    QWidget *window;
    bool blocking = false;
};
