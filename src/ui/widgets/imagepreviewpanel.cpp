#include "ui/widgets/imagepreviewpanel.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QImageReader>
#include <QPainter>

ImagePreviewPanel::ImagePreviewPanel(QWidget *parent) : QWidget(parent)
{
    setFixedWidth(ACCSIZE);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    bg = palette().color(backgroundRole());
}

void ImagePreviewPanel::attachTo(QFileDialog *dialog)
{
    if (auto *grid = qobject_cast<QGridLayout *>(dialog->layout()))
        grid->addWidget(this, 0, grid->columnCount(), grid->rowCount(), 1);
    connect(dialog, &QFileDialog::currentChanged, this, &ImagePreviewPanel::propertyChange);
}

QPoint ImagePreviewPanel::imagePosition() const
{
    return QPoint(width() / 2 - scaledWidth / 2 + 5, height() / 2 - scaledHeight / 2);
}

void ImagePreviewPanel::propertyChange(const QString &path)
{
    if (path.isEmpty())
        return;
    const QString name = QFileInfo(path).absoluteFilePath().toLower();
    if (!name.endsWith(u".jpg") && !name.endsWith(u".jpeg") && !name.endsWith(u".gif") &&
        !name.endsWith(u".png"))
        return;
    // A missing or undecodable file leaves an empty preview.
    icon = QImageReader(path).read();
    image = icon;
    scaleImage();
    update();
}

void ImagePreviewPanel::scaleImage()
{
    if (icon.isNull()) {
        scaledWidth = 0;
        scaledHeight = 0;
        image = QImage();
        return;
    }
    const int w = icon.width();
    const int h = icon.height();
    const int p = height();
    double ratio = 0;
    if (w >= h) {
        scaledWidth = 150;
        ratio = 150.0 / w;
        scaledHeight = int(h * ratio);
    } else if (p > 150) {
        scaledHeight = 150;
        ratio = 150.0 / h;
        scaledWidth = int(w * ratio);
    } else {
        scaledHeight = p;
        ratio = double(p) / h;
        scaledWidth = int(w * ratio);
    }
    // A very flat or narrow picture (or a preview without height) keeps at least a line.
    scaledWidth = qMax(scaledWidth, 1);
    scaledHeight = qMax(scaledHeight, 1);
    image = icon.scaled(scaledWidth, scaledHeight, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

void ImagePreviewPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(0, 0, ACCSIZE, height(), bg);
    if (!image.isNull())
        painter.drawImage(imagePosition(), image);
}
