#pragma once

#include <QLabel>
#include <QPixmap>

// A label showing a picture that acts as a push button: every mouse click (any button, each
// click of a double click) emits clicked(). A click is a press and a release over the button
// without the pointer moving in between. A button that appears or moves under the pointer
// between the two presses of a double click does not take the second one. It has no pressed
// or hover look and no keyboard activation. Receivers are called in the order they were connected.
class ImageButton : public QLabel
{
    Q_OBJECT

public:
    // A null picture shows nothing; the button is still clickable inside its bounds.
    explicit ImageButton(const QPixmap &picture, QWidget *parent = nullptr);

Q_SIGNALS:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    // Buttons pressed over the button whose release still counts as a click.
    Qt::MouseButtons armedButtons;
    // Where the last press happened: a move away from it cancels the clicks in progress.
    QPointF pressPosition;
};
