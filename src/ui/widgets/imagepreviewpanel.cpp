#include "ui/widgets/imagepreviewpanel.h"

#include "picture/picturedecoder.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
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
    const QFileInfo file(path);
    // A folder never changes the preview, whatever its name ends in.
    if (file.isDir())
        return;
    const QString name = file.absoluteFilePath().toLower();
    if (!name.endsWith(u".jpg") && !name.endsWith(u".jpeg") && !name.endsWith(u".gif") &&
        !name.endsWith(u".png"))
        return;
    // Decoded straight at the display size and upright, so a large photo previews at once;
    // a missing or undecodable file leaves an empty preview.
    const auto size = [this](QSize upright) { return scaleImage(upright); };
    image = PictureDecoder::decode(path, size, PictureDecoder::Scaling::Fast).image;
    if (image.isNull()) {
        scaledWidth = 0;
        scaledHeight = 0;
    }
    update();
}

QSize ImagePreviewPanel::scaleImage(QSize natural)
{
    const int w = natural.width();
    const int h = natural.height();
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
    return QSize(scaledWidth, scaledHeight);
}

void ImagePreviewPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(0, 0, ACCSIZE, height(), bg);
    if (!image.isNull())
        painter.drawImage(imagePosition(), image);
}
