#include "ui/widgets/imagebutton.h"

#include "ui/widgets/doubleclickguard.h"

#include <QMouseEvent>

ImageButton::ImageButton(const QPixmap &picture, QWidget *parent) : QLabel(parent)
{
    setPixmap(picture);
    setAlignment(Qt::AlignCenter);
    DoubleClickGuard::install(this);
}

void ImageButton::mousePressEvent(QMouseEvent *event)
{
    armedButtons |= event->button();
    pressPosition = event->position();
    event->accept();
}

// Qt delivers the second press of a double click as a double-click event; it starts a click
// of its own. It never reaches a button that was not the target of the first press.
void ImageButton::mouseDoubleClickEvent(QMouseEvent *event)
{
    mousePressEvent(event);
}

// A click is a press and a release at one place: any movement of the pointer in between, even
// within the button, turns it into a drag and cancels the clicks in progress.
void ImageButton::mouseMoveEvent(QMouseEvent *event)
{
    if (event->position() != pressPosition)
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
