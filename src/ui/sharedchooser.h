#pragma once

#include <QString>

#include <optional>

class FileExtensionFilter;
class QFileDialog;

// The uses of the window's one shared (non-native) file chooser made by the configuration
// page: each sets the title and file mode, then its filter, and opens the chooser modally.
// Each returns the absolute path of the approved choice, or nothing when the chooser was
// cancelled or closed.
class SharedChooser
{
public:
    // An existing file admitted by the filter.
    static std::optional<QString> chooseFile(QFileDialog &chooser, const QString &title,
                                             const FileExtensionFilter &filter);
    // "Select MP3 Line 1" or "Select MP3 Line 2" with the MP3 filter.
    static std::optional<QString> chooseMp3Line(QFileDialog &chooser,
                                                const FileExtensionFilter &mp3Filter, int line);
    // "Select FLV Movie Line" with the FLV filter.
    static std::optional<QString> chooseMovieLine(QFileDialog &chooser,
                                                  const FileExtensionFilter &flvFilter);
    // "Select Folder", directories only and without a filter. Afterwards, approved or not,
    // the chooser selects existing files again.
    static std::optional<QString> chooseProjectsFolder(QFileDialog &chooser);
};
