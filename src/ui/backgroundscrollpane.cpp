/*
 * Frame and background filling are switched off on the area, its viewport and its view, so a
 * picture painted on the area itself shows through all of them.
 */
#include "ui/backgroundscrollpane.h"

#include <QPaintEvent>
#include <QPainter>

BackgroundScrollPane::BackgroundScrollPane(const QString &picturePath, QWidget *parent)
    : QScrollArea(parent), imageToPaint(picturePath)
{
    setFrameShape(QFrame::NoFrame);
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    setWidgetResizable(true);
}

void BackgroundScrollPane::setView(QWidget *view)
{
    setWidget(view);
    view->setAutoFillBackground(false);
}

bool BackgroundScrollPane::event(QEvent *event)
{
    const bool handled = QScrollArea::event(event);
    // Painted after the base class has handled the event, across the full rect, stretched without
    // keeping the aspect ratio.
    if (event->type() == QEvent::Paint && !imageToPaint.isNull()) {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(rect(), imageToPaint);
    }
    return handled;
}
