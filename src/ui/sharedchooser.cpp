/*
 * Sets up the one shared file dialog for each kind of choice and runs it modally through run,
 * which turns the outcome into an optional absolute path. Each chooser sets its own title, accept
 * mode and file mode, because settings from an earlier use stay on the shared dialog.
 */
#include "ui/sharedchooser.h"

#include "ui/widgets/fileextensionfilter.h"

#include <QFileDialog>
#include <QFileInfo>

namespace {

// Cancelling or closing the dialog gives nothing, and so does an accepted dialog with no
// selection. Otherwise the first selected path is returned, made absolute.
std::optional<QString> run(QFileDialog &chooser)
{
    if (chooser.exec() != QDialog::Accepted)
        return std::nullopt;
    const QStringList chosen = chooser.selectedFiles();
    if (chosen.isEmpty())
        return std::nullopt;
    return QFileInfo(chosen.constFirst()).absoluteFilePath();
}

} // namespace

std::optional<QString> SharedChooser::chooseFile(QFileDialog &chooser, const QString &title,
                                                 const FileExtensionFilter &filter)
{
    chooser.setWindowTitle(title);
    chooser.setAcceptMode(QFileDialog::AcceptOpen);
    // ExistingFile admits only a single file that already exists.
    chooser.setFileMode(QFileDialog::ExistingFile);
    filter.installOn(&chooser);
    return run(chooser);
}

std::optional<QString> SharedChooser::chooseMp3Line(QFileDialog &chooser,
                                                    const FileExtensionFilter &mp3Filter, int line)
{
    return chooseFile(chooser, u"Select MP3 Line " + QString::number(line), mp3Filter);
}

std::optional<QString> SharedChooser::chooseMovieLine(QFileDialog &chooser,
                                                      const FileExtensionFilter &flvFilter)
{
    return chooseFile(chooser, QStringLiteral("Select FLV Movie Line"), flvFilter);
}

std::optional<QString> SharedChooser::chooseProjectsFolder(QFileDialog &chooser)
{
    chooser.setWindowTitle(QStringLiteral("Select Folder"));
    chooser.setAcceptMode(QFileDialog::AcceptOpen);
    // The filter's proxy model would get in the way of the folder listing.
    FileExtensionFilter::removeFrom(&chooser);
    chooser.setFileMode(QFileDialog::Directory);
    const std::optional<QString> folder = run(chooser);
    chooser.setFileMode(QFileDialog::ExistingFile);
    return folder;
}
