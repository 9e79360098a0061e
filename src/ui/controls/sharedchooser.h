#pragma once

#include <QFileDialog>
#include <QString>

#include <optional>

class FileExtensionFilter;

// The window's one file chooser: a non-native QFileDialog that every user sets up with its own
// title, mode and filter and opens modally. In the file modes it approves only an existing
// regular file that the installed FileExtensionFilter admits: any other existing name in the
// name field leaves it open with nothing approved (a folder is opened, a missing name gets the
// dialog's own message). No completion pop-up of its name field outlives it.
//
// The static uses below work on any non-native QFileDialog. Each starts with an empty name
// field and nothing selected, and returns the absolute path of the approved choice, or nothing
// when the chooser was cancelled or closed or approved a name that the use does not take.
// After an approval the chooser shows the folder that holds the choice.
class SharedChooser final : public QFileDialog
{
    Q_OBJECT

public:
    // Non-native, opening existing files in the user's home folder.
    explicit SharedChooser(QWidget *parent = nullptr);

    // An existing regular file admitted by the filter.
    static std::optional<QString> chooseFile(QFileDialog &chooser, const QString &title,
                                             const FileExtensionFilter &filter);
    // "Select MP3 Line 1" or "Select MP3 Line 2" with the MP3 filter.
    static std::optional<QString> chooseMp3Line(QFileDialog &chooser,
                                                const FileExtensionFilter &mp3Filter, int line);
    // "Select FLV Movie Line" with the FLV filter.
    static std::optional<QString> chooseMovieLine(QFileDialog &chooser,
                                                  const FileExtensionFilter &flvFilter);
    // "Select Folder", listing and choosing directories only, without a filter. Afterwards,
    // approved or not, the chooser lists and selects existing files again.
    static std::optional<QString> chooseProjectsFolder(QFileDialog &chooser);

    // Whether a use of chooser in a file mode may take path: an existing regular file (not a
    // folder, device or pipe) that the installed FileExtensionFilter, if any, admits.
    static bool admits(const QFileDialog &chooser, const QString &path);

protected:
    void accept() override;
    void done(int result) override;
};
