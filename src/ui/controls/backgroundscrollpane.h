#pragma once

#include <QMargins>
#include <QPixmap>
#include <QScrollArea>

// A scroll area that paints a picture stretched over its whole area behind its view; its
// viewport and view are transparent, so the picture shows behind the view's children.
class BackgroundScrollPane : public QScrollArea
{
    Q_OBJECT

public:
    // The picture is read relative to the working directory; a missing one paints nothing.
    explicit BackgroundScrollPane(const QString &picturePath, QWidget *parent = nullptr);

    // Sets the view and keeps it transparent (QScrollArea would make it fill its background).
    void setView(QWidget *view);

    // An empty border inside the area: the view and the scroll bars keep out of it, the
    // picture covers it.
    void setBorder(const QMargins &border);

protected:
    bool event(QEvent *event) override;
    // With nothing to scroll down, the wheel scrolls across.
    void wheelEvent(QWheelEvent *event) override;

private:
    QPixmap imageToPaint;
};
