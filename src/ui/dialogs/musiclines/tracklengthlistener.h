#pragma once

#include <QVariantMap>

class MusicLineDialog;
class QLabel;

// Takes the properties of a music line's file once it is open: they become the dialog's audio
// information, and the line's length in whole seconds is kept and shown at once.
class TrackLengthListener
{
public:
    TrackLengthListener(int line, QLabel *lengthLabel, MusicLineDialog *dialog);

    // The decoder's notice that the file is open, with its properties.
    void opened(const QVariantMap &properties);

private:
    int line;
    QLabel *lengthLabel;
    MusicLineDialog *dialog;
};
