/*
 * Paints a picture over the whole scroll area after the area's own painting, keeps the viewport
 * and view transparent, can set a border through a proxy style, and turns vertical wheel turns
 * sideways when nothing scrolls vertically.
 */
#include "ui/controls/backgroundscrollpane.h"

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOption>
#include <QWheelEvent>

namespace {

// The application's look with a frame of the given widths. A scroll area lays its viewport and
// scroll bars out inside its frame, and resets any contents margins of its own to the frame's
// widths, so this is where a border holds.
class FrameBorderStyle final : public QProxyStyle
{
public:
    FrameBorderStyle(const QMargins &border, QObject *owner)
        : QProxyStyle(QStyleFactory::create(QApplication::style()->name())), border(border)
    {
        setParent(owner);
    }

    QRect subElementRect(SubElement element, const QStyleOption *option,
                         const QWidget *widget) const override
    {
        if (element == SE_ShapedFrameContents)
            return option->rect.marginsRemoved(border);
        return QProxyStyle::subElementRect(element, option, widget);
    }

private:
    QMargins border;
};

} // namespace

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

void BackgroundScrollPane::setBorder(const QMargins &border)
{
    QStyle *previous = style();
    setStyle(new FrameBorderStyle(border, this));
    // Only a style this pane owns is deleted, such as an earlier border style; the application's
    // style stays.
    if (previous->parent() == this)
        delete previous;
}

bool BackgroundScrollPane::event(QEvent *event)
{
    // The base class handles the event first, so the picture is drawn over what it painted, and
    // the child viewport paints after it.
    const bool handled = QScrollArea::event(event);
    if (event->type() == QEvent::Paint && !imageToPaint.isNull()) {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(rect(), imageToPaint);
    }
    return handled;
}

void BackgroundScrollPane::wheelEvent(QWheelEvent *event)
{
    const QScrollBar *down = verticalScrollBar();
    const QPoint delta = event->angleDelta();
    // Example: an angle delta of (0, 120) with a vertical range of 0 to 0 goes to the horizontal
    // bar; (120, 30) takes the default path.
    if (down->minimum() == down->maximum() && qAbs(delta.y()) > qAbs(delta.x())) {
        QCoreApplication::sendEvent(horizontalScrollBar(), event);
        return;
    }
    QScrollArea::wheelEvent(event);
}
