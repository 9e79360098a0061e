#pragma once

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

protected:
    bool event(QEvent *event) override;

private:
    QPixmap imageToPaint;
};
