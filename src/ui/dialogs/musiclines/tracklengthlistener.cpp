/*
 * Turns measured MP3 properties into a line's length in whole seconds, records it on the dialog
 * and shows it on the line's label. For example, 125499 ms gives "125", shown as "Track 1 Length:
 * 125 seconds".
 */
#include "ui/dialogs/musiclines/tracklengthlistener.h"

#include "platform/mp3properties.h"
#include "ui/dialogs/musiclines/musiclinedialog.h"

#include <QLabel>

TrackLengthListener::TrackLengthListener(int line, QLabel *lengthLabel, MusicLineDialog *dialog)
    : line(line), lengthLabel(lengthLabel), dialog(dialog)
{}

void TrackLengthListener::opened(const QVariantMap &properties)
{
    const qint64 milliseconds = Mp3Properties::getTimeLengthEstimation(&properties);
    // Truncated toward zero: an unknown length (-1 ms) shows as 0 seconds.
    const QString seconds = QString::number(milliseconds / 1000);
    dialog->setMeasured(line, seconds, properties);
    lengthLabel->setText(u"Track " + QString::number(line) + u" Length: " + seconds + u" seconds");
}
