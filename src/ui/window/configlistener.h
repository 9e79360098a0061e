#pragma once

#include <QObject>
#include <QString>

class ClickableLabel;
class Frameloom;

// Serves the eleven clickable labels of the configuration page: opens the music-line,
// project-name, folder, movie-line and skin choosers and switches the viral features. It keeps
// the lengths last measured for the two music lines.
class ConfigListener : public QObject
{
    Q_OBJECT

public:
    explicit ConfigListener(Frameloom *window);

    // Acts on a left-button click on an enabled label, choosing by the label.
    void mouseClicked(ClickableLabel *label, Qt::MouseButton button);

    QString line1Length = QStringLiteral("0");
    QString line2Length = QStringLiteral("0");

private:
    void musicLineDialog();
    void projectNameDialog();
    void folderChooser();
    void movieLineChooser();
    void skin();
    void toggleTellAFriend();
    void toggleAddToSite();
    void toggleTextAd();

    Frameloom *window;
};
