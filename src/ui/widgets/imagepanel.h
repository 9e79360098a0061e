#pragma once

#include <QPixmap>
#include <QWidget>

class QLayout;

// A panel that paints the picture "std/<name>" unscaled at its top-left corner, behind its
// children and cut at its edges. It fills its background first (like any opaque panel);
// setAutoFillBackground(false) makes it see-through around the picture.
class ImagePanel : public QWidget
{
    Q_OBJECT

public:
    // The picture is read relative to the working directory, once; a missing or undecodable
    // file leaves the panel showing its background only. The layout may be null.
    ImagePanel(QLayout *layout, const QString &name, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap imageToPaint;
};
