#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

class QFileDialog;

// A 155-pixel-wide accessory of a file dialog that shows a scaled, upright copy of the dialog's
// current file when its name ends in .jpg, .jpeg, .gif or .png (any case). Any other selection,
// a folder too, keeps the picture on show, also when the dialog is reused for another purpose. Such
// a file that cannot be read leaves the background alone. A display side that would come out below
// one pixel (a 1000x5 picture gives 150x0) is drawn one pixel wide.
class ImagePreviewPanel : public QWidget
{
    Q_OBJECT

public:
    static constexpr int ACCSIZE = 155;

    explicit ImagePreviewPanel(QWidget *parent = nullptr);

    // Adds the preview as a new column of the (non-native) dialog's grid layout, spanning all
    // its rows, and makes it follow the dialog's current file.
    void attachTo(QFileDialog *dialog);

    // The picture as painted, and its size; null and 0 by 0 until a picture has been shown.
    QImage scaledImage() const { return image; }
    QSize scaledSize() const { return QSize(scaledWidth, scaledHeight); }
    // Where the picture's top-left corner is painted.
    QPoint imagePosition() const;

public Q_SLOTS:
    // Follows the chooser's selected file; an empty path means no file is selected.
    void propertyChange(const QString &path);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // The display size of a picture of the natural size, kept in scaledWidth and scaledHeight.
    QSize scaleImage(QSize natural);

    // The picture's size as scaled for display (named apart from QWidget::width()).
    int scaledWidth = 0;
    int scaledHeight = 0;
    QImage image;
    QColor bg;
};
