/*
 * Loads the picture once, at construction, and paints it unscaled at the top-left corner over the
 * panel's filled background.
 */
#include "ui/widgets/imagepanel.h"

#include <QLayout>
#include <QPainter>

ImagePanel::ImagePanel(QLayout *layout, const QString &name, QWidget *parent)
    : QWidget(parent), imageToPaint(QStringLiteral("std/") + name)
{
    setAutoFillBackground(true);
    if (layout)
        setLayout(layout);
}

void ImagePanel::paintEvent(QPaintEvent *)
{
    // A picture that failed to load paints nothing.
    if (imageToPaint.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.drawPixmap(0, 0, imageToPaint);
}
