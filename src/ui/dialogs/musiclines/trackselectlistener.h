#pragma once

#include <QObject>

class FileExtensionFilter;
class MusicLineDialog;
class QFileDialog;
class QLabel;
class QLineEdit;

// The "Select" button of one music line: picks an MP3 file through the shared chooser, puts its
// path into the line's field and has the file measured at once. A cancelled chooser changes
// nothing; a file that cannot be read is reported on standard error and measures nothing.
class TrackSelectListener : public QObject
{
    Q_OBJECT

public:
    TrackSelectListener(int line, QLineEdit *pathField, QLabel *lengthLabel, QFileDialog *chooser,
                        const FileExtensionFilter &mp3Filter, MusicLineDialog *dialog);

public Q_SLOTS:
    void actionPerformed();

private:
    int line;
    QLineEdit *pathField;
    QLabel *lengthLabel;
    QFileDialog *chooser;
    const FileExtensionFilter &mp3Filter;
    MusicLineDialog *dialog;
};
