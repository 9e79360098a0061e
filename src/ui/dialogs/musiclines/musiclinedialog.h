#pragma once

#include <QDialog>
#include <QString>
#include <QVariantMap>

#include <optional>

class FileExtensionFilter;
class QFileDialog;
class QLabel;
class QLineEdit;
class QPushButton;

// The "Select MP3 Lines" dialog: per music line a path field with a "Select" button that picks
// an MP3 file through the shared chooser and measures its length at once, and the length last
// measured for that line. "Select Lines" accepts the dialog; its close box rejects it. The
// lengths measured count however the dialog closed; the paths only when it was accepted.
class MusicLineDialog : public QDialog
{
    Q_OBJECT

public:
    // The lengths are the decimal texts of whole seconds kept for each line ("0" at first).
    // The chooser and the filter must outlive the dialog.
    MusicLineDialog(QFileDialog *chooser, const FileExtensionFilter &mp3Filter,
                    const QString &mp3Path1, const QString &mp3Path2, const QString &line1Length,
                    const QString &line2Length, QWidget *owner);

    // The paths selected by "Select Lines", exactly as typed; before that, the paths given.
    QString mp3Path1() const { return paths[0]; }
    QString mp3Path2() const { return paths[1]; }
    // The length of the file last measured for line 1 or 2 in this run, as given or measured.
    QString line1Length() const { return lengths[0]; }
    QString line2Length() const { return lengths[1]; }
    // The property map of the file last measured in this dialog; none until one is measured.
    std::optional<QVariantMap> audioInfo() const { return info; }

    // The dialog's controls, line 1 or 2.
    QLineEdit *pathField(int line) const { return fields[line - 1]; }
    QPushButton *selectButton(int line) const { return selectButtons[line - 1]; }
    QLabel *lengthLabel(int line) const { return lengthLabels[line - 1]; }
    QPushButton *selectLinesButton() const { return selectLines; }

    // Records a measured file for a line (TrackLengthListener): its whole seconds as text and
    // its properties.
    void setMeasured(int line, const QString &length, const QVariantMap &properties);
    // Tells the user, in a modal message over the dialog, why a chosen file cannot be a
    // music line (not MP3 audio, not readable); returns when the message has been closed.
    void showUnusableFile(const QString &reason);
    // Takes the two paths to store and accepts the dialog (SelectLinesListener).
    void selectPaths(const QString &path1, const QString &path2);

private:
    QString paths[2];
    QString lengths[2];
    std::optional<QVariantMap> info;
    QLineEdit *fields[2] = {};
    QPushButton *selectButtons[2] = {};
    QLabel *lengthLabels[2] = {};
    QPushButton *selectLines = nullptr;
};
