#include "ui/dialogs/musiclines/trackselectlistener.h"

#include "platform/console.h"
#include "platform/mp3properties.h"
#include "ui/controls/sharedchooser.h"
#include "ui/dialogs/musiclines/musiclinedialog.h"
#include "ui/dialogs/musiclines/tracklengthlistener.h"

#include <QApplication>
#include <QLineEdit>

namespace {

// Reading a long file takes a while (half a second for an hour), so the wait cursor goes up and
// whatever the closed chooser covered is painted again first.
std::optional<QVariantMap> measure(const QString &path, QString *error)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Lets the window system take the chooser down and the new cursor up before painting.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible())
            window->repaint();
    }
    std::optional<QVariantMap> properties = Mp3Properties::read(path, error);
    QApplication::restoreOverrideCursor();
    return properties;
}

} // namespace

TrackSelectListener::TrackSelectListener(int line, QLineEdit *pathField, QLabel *lengthLabel,
                                         QFileDialog *chooser, const FileExtensionFilter &mp3Filter,
                                         MusicLineDialog *dialog)
    : QObject(dialog), line(line), pathField(pathField), lengthLabel(lengthLabel), chooser(chooser),
      mp3Filter(mp3Filter), dialog(dialog)
{}

void TrackSelectListener::actionPerformed()
{
    const std::optional<QString> chosen = SharedChooser::chooseMp3Line(*chooser, mp3Filter, line);
    if (!chosen)
        return;
    pathField->setText(*chosen);

    // The file named by the field is measured now, before this handler returns.
    const QString path = pathField->text();
    TrackLengthListener listener(line, lengthLabel, dialog);
    QString error;
    const std::optional<QVariantMap> properties = measure(path, &error);
    if (properties) {
        listener.opened(*properties);
    } else {
        Console::trace(u"Frameloom : " + error);
        dialog->showUnusableFile(error);
    }
}
