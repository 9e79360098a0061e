#include "ui/controls/sharedchooser.h"

#include "ui/widgets/doubleclickguard.h"
#include "ui/widgets/fileextensionfilter.h"
#include "ui/widgets/fileextensionproxymodel.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QSignalBlocker>

namespace {

QLineEdit *nameField(const QFileDialog &chooser)
{
    return chooser.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
}

void clearSelection(QFileDialog &chooser)
{
    // The list and detail views share one selection model.
    if (auto *files = chooser.findChild<QAbstractItemView *>(QStringLiteral("listView")))
        files->clearSelection();
}

// A name left in the field or a file left selected in the listing from an earlier use would
// otherwise be approved by a bare Enter.
void startEmpty(QFileDialog &chooser)
{
    clearSelection(chooser);
    if (QLineEdit *name = nameField(chooser))
        name->clear();
}

// A completion pop-up is a window of its own: left on screen it would swallow the next click
// on the window below.
void hidePopups(const QFileDialog &chooser)
{
    for (const QCompleter *completer : chooser.findChildren<QCompleter *>()) {
        if (completer->popup() && completer->popup()->isVisible())
            completer->popup()->hide();
    }
}

// The typed name decides what is approved. While a path is typed the listing selects each
// folder on the way ("/", "/tmp", ...) besides the file, and the dialog would open the first
// of them instead; when the field loses focus meanwhile, the listing also puts the file's bare
// name into the field, which the dialog would then look for in the folder it shows.
void takeTypedName(QFileDialog &chooser, QLineEdit &name)
{
    const QString typed = name.text();
    QString path;
    if (!QFileInfo(typed).isAbsolute()) {
        for (const QString &selected : chooser.selectedFiles()) {
            const QFileInfo file(selected);
            if (!file.isDir() && file.fileName() == typed)
                path = selected;
        }
    }
    clearSelection(chooser);
    if (!path.isEmpty()) {
        const QSignalBlocker quiet(name);
        name.setText(path);
    }
}

// The chooser opens where the user just clicked: the second press of a double-click on
// whatever opened it must not pick the file that now lies under the pointer.
void guardListings(QFileDialog &chooser)
{
    for (const char *name : {"listView", "treeView"}) {
        if (auto *view = chooser.findChild<QAbstractItemView *>(QLatin1String(name)))
            DoubleClickGuard::install(view->viewport());
    }
}

std::optional<QString> run(QFileDialog &chooser)
{
    guardListings(chooser);
    startEmpty(chooser);
    const bool approved = chooser.exec() == QDialog::Accepted;
    hidePopups(chooser);
    if (!approved)
        return std::nullopt;
    const QStringList chosen = chooser.selectedFiles();
    if (chosen.isEmpty())
        return std::nullopt;
    const QFileInfo choice(chosen.constFirst());
    // The next use opens in the folder that holds the choice, whether it was clicked in the
    // listing or typed as a full path (the dialog itself only follows clicks).
    chooser.setDirectory(choice.absolutePath());
    return choice.absoluteFilePath();
}

} // namespace

SharedChooser::SharedChooser(QWidget *parent) : QFileDialog(parent)
{
    setOption(QFileDialog::DontUseNativeDialog);
    setDirectory(QDir::homePath());
    setFileMode(QFileDialog::ExistingFile);
    setAcceptMode(QFileDialog::AcceptOpen);
}

std::optional<QString> SharedChooser::chooseFile(QFileDialog &chooser, const QString &title,
                                                 const FileExtensionFilter &filter)
{
    chooser.setWindowTitle(title);
    chooser.setAcceptMode(QFileDialog::AcceptOpen);
    chooser.setFileMode(QFileDialog::ExistingFile);
    filter.installOn(&chooser);
    const std::optional<QString> chosen = run(chooser);
    if (chosen && !admits(chooser, *chosen))
        return std::nullopt;
    return chosen;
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
    chooser.setOption(QFileDialog::ShowDirsOnly, true);
    const std::optional<QString> folder = run(chooser);
    chooser.setOption(QFileDialog::ShowDirsOnly, false);
    chooser.setFileMode(QFileDialog::ExistingFile);
    return folder;
}

bool SharedChooser::admits(const QFileDialog &chooser, const QString &path)
{
    const QFileInfo file(path);
    if (!file.isFile())
        return false;
    const auto *proxy = qobject_cast<const FileExtensionProxyModel *>(chooser.proxyModel());
    return proxy == nullptr || proxy->filter().accept(file);
}

void SharedChooser::accept()
{
    if (fileMode() == ExistingFile || fileMode() == ExistingFiles) {
        if (QLineEdit *name = nameField(*this); name && !name->text().isEmpty())
            takeTypedName(*this, *name);
        const QStringList chosen = selectedFiles();
        for (const QString &path : chosen) {
            const QFileInfo file(path);
            if (file.exists() && !file.isDir() && !admits(*this, path))
                return;
        }
    }
    QFileDialog::accept();
}

void SharedChooser::done(int result)
{
    hidePopups(*this);
    QFileDialog::done(result);
}
