#pragma once

#include <QWidget>

class QLabel;
class QPixmap;

// A text label with an optional icon on its left that reports mouse clicks: a press and a
// release of one button over the label, each click of a double click included. A disabled
// label reports nothing.
//
// A text too long for the label is shortened with an ellipsis, so that the user sees there is
// more; text() keeps the whole text.
class ClickableLabel : public QWidget
{
    Q_OBJECT

public:
    explicit ClickableLabel(const QString &text = QString(), QWidget *parent = nullptr);

    // Where a value too long for the label gives way to an ellipsis.
    enum class Shortening
    {
        AtEnd,
        // A file or folder path ("/" or "\" between its names): an ellipsis stands for the
        // leading folders, the first folder and as many of the last ones kept as fit
        // ("/home/…/2024/theme.mp3", "/home/…/theme.mp3"), then the last ones alone
        // ("…/theme.mp3"), so that the file's or folder's own name stays whole as long as the
        // label can hold it; after that the name is shortened in its middle too.
        AsPath,
    };

    // The whole text, however it is shown.
    QString text() const;
    // A text too long for the label ends in an ellipsis.
    void setText(const QString &text);
    // Shows prefix followed by value. A value too long for the label is shortened with an
    // ellipsis as shortening says; the prefix stays whole while it fits.
    void setText(const QString &prefix, const QString &value, Shortening shortening);
    // What the label shows now: text(), or its shortened form.
    QString shownText() const;

    // The icon is not copied: icon() gives back the same pointer, so callers can tell icons
    // apart by identity. Null shows none.
    void setIcon(const QPixmap *icon);
    const QPixmap *icon() const { return currentIcon; }

Q_SIGNALS:
    void clicked(Qt::MouseButton button);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    // Fits prefix and value into the text label's current width.
    void showFitted();

    QLabel *iconLabel;
    QLabel *textLabel;
    QString prefix;
    QString value;
    Shortening shortening = Shortening::AtEnd;
    const QPixmap *currentIcon = nullptr;
    Qt::MouseButtons armedButtons;
};
