#include "ui/widgets/imagebutton.h"

#include <QApplication>
#include <QMouseEvent>

ImageButton::ImageButton(const QPixmap &picture, QWidget *parent) : QLabel(parent)
{
    setPixmap(picture);
    setAlignment(Qt::AlignCenter);
}

void ImageButton::mousePressEvent(QMouseEvent *event)
{
    if (!armedButtons)
        pressPosition = event->position().toPoint();
    armedButtons |= event->button();
    event->accept();
}

// Qt delivers the second press of a double click as a double-click event; it starts a click
// of its own.
void ImageButton::mouseDoubleClickEvent(QMouseEvent *event)
{
    mousePressEvent(event);
}

// A click is a press and a release at the same place: moving the pointer off the button, or
// further than the platform's drag distance, cancels the clicks in progress.
void ImageButton::mouseMoveEvent(QMouseEvent *event)
{
    if (armedButtons && movedAway(event->position().toPoint()))
        armedButtons = Qt::NoButton;
    event->accept();
}

void ImageButton::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click =
        armedButtons.testFlag(event->button()) && !movedAway(event->position().toPoint());
    armedButtons.setFlag(event->button(), false);
    event->accept();
    if (click)
        Q_EMIT clicked();
}

bool ImageButton::movedAway(QPoint position) const
{
    return !rect().contains(position) ||
           (position - pressPosition).manhattanLength() > QApplication::startDragDistance();
}
