#include "ui/widgets/imagebutton.h"

#include <QMouseEvent>

ImageButton::ImageButton(const QPixmap &picture, QWidget *parent) : QLabel(parent)
{
    setPixmap(picture);
    setAlignment(Qt::AlignCenter);
}

void ImageButton::mousePressEvent(QMouseEvent *event)
{
    armedButtons |= event->button();
    event->accept();
}

// Qt delivers the second press of a double click as a double-click event; it starts a click
// of its own.
void ImageButton::mouseDoubleClickEvent(QMouseEvent *event)
{
    mousePressEvent(event);
}

// A click is a press and a release over the button: moving the pointer off the button cancels
// the clicks in progress, even when it comes back before the release.
void ImageButton::mouseMoveEvent(QMouseEvent *event)
{
    if (!rect().contains(event->position().toPoint()))
        armedButtons = Qt::NoButton;
    event->accept();
}

void ImageButton::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click =
        armedButtons.testFlag(event->button()) && rect().contains(event->position().toPoint());
    armedButtons.setFlag(event->button(), false);
    event->accept();
    if (click)
        Q_EMIT clicked();
}
