#include "ui/controls/splashwindow.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// A busy bar that still paints its text (Qt shows none while the range is empty).
class BusyBar : public QProgressBar
{
public:
    using QProgressBar::QProgressBar;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QProgressBar::paintEvent(event);
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::Disabled, QPalette::WindowText));
        painter.drawText(rect(), Qt::AlignCenter, format());
    }
};

} // namespace

SplashWindow::SplashWindow(QWidget *parent)
    : QFrame(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      bar(new BusyBar)
{
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    QPalette framePalette = palette();
    framePalette.setColor(QPalette::WindowText, Qt::black);
    setPalette(framePalette);
    setFixedSize(470, 350);

    auto *picture = new QLabel;
    picture->setPixmap(QPixmap(QStringLiteral("splash.png")));
    picture->setAlignment(Qt::AlignCenter);

    bar->setOrientation(Qt::Horizontal);
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    bar->setFormat(QStringLiteral("Loading Fonts..."));
    bar->setEnabled(false);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0); // inside the frame line
    layout->setSpacing(0);
    layout->addWidget(picture, 1);
    layout->addWidget(bar);

    // The screen's centre point is its origin plus half its size (QRect::center() would lie
    // one pixel up and left of it on an even-sized screen).
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move(area.x() + area.width() / 2 - 235, area.y() + area.height() / 2 - 175);
    }
}
