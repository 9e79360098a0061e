#pragma once

#include <QWidget>

class QLabel;
class QPixmap;

// A text label with an optional icon on its left that reports mouse clicks: a press and a
// release of one button over the label, each click of a double click included. A disabled
// label reports nothing.
class ClickableLabel : public QWidget
{
    Q_OBJECT

public:
    explicit ClickableLabel(const QString &text = QString(), QWidget *parent = nullptr);

    QString text() const;
    void setText(const QString &text);
    // The icon is not copied: icon() gives back the same pointer, so callers can tell icons
    // apart by identity. Null shows none.
    void setIcon(const QPixmap *icon);
    const QPixmap *icon() const { return currentIcon; }

Q_SIGNALS:
    void clicked(Qt::MouseButton button);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QLabel *iconLabel;
    QLabel *textLabel;
    const QPixmap *currentIcon = nullptr;
    Qt::MouseButtons armedButtons;
};
