#pragma once

#include <QFrame>

class QProgressBar;

// The start-up window: splash.png centred above a busy bar reading "Loading Fonts...",
// framed by a black line one pixel wide; undecorated, on top, centred on the screen.
class SplashWindow : public QFrame
{
    Q_OBJECT

public:
    explicit SplashWindow(QWidget *parent = nullptr);

    QProgressBar *appProgressBar() const { return bar; }

private:
    QProgressBar *bar;
};
