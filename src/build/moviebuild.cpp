#include "build/moviebuild.h"

#include "build/buildstatuslistener.h"
#include "build/compilerrun.h"
#include "build/moviedescriptions.h"
#include "build/outputfile.h"
#include "build/projectfolder.h"
#include "build/projectsave.h"
#include "build/slidecopynames.h"
#include "build/slidepicture.h"
#include "model/projectsnapshot.h"
#include "platform/charsets.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cstdio>
#include <exception>

namespace {

const QString exportFile = QStringLiteral("export.xml");
const QString playerFile = QStringLiteral("player.xml");
const QString slideMovieFile = QStringLiteral("data.swf");

// The build's own console lines, on standard output as they happen.
void console(const char *line)
{
    std::fputs(line, stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// The trace of a failure, on standard error.
void trace(const char *operation, const QString &message)
{
    std::fprintf(stderr, "Frameloom : %s : %s\n", operation, message.toLocal8Bit().constData());
    std::fflush(stderr);
}

// Copies a file byte for byte in pieces, so a long movie line never sits in memory
// whole. The target is replaced only when the whole copy has been written.
bool copyFile(const QString &from, const QString &to, QString *error)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1: %2").arg(from, source.errorString());
        return false;
    }
    QSaveFile target(to);
    if (!target.open(QIODevice::WriteOnly)) {
        *error = QStringLiteral("cannot write %1: %2").arg(to, target.errorString());
        return false;
    }
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 count = source.read(buffer.data(), buffer.size());
        if (count < 0) {
            *error = QStringLiteral("cannot read %1: %2").arg(from, source.errorString());
            target.cancelWriting();
            return false;
        }
        if (count == 0)
            break;
        if (target.write(buffer.constData(), count) != count) {
            *error = QStringLiteral("cannot write %1: %2").arg(to, target.errorString());
            target.cancelWriting();
            return false;
        }
    }
    if (!target.commit()) {
        *error = QStringLiteral("cannot write %1: %2").arg(to, target.errorString());
        return false;
    }
    return true;
}

// The steps of writeConfigXML after the names are chosen; false ends the step.
bool writeConfiguration(const ProjectSnapshot &snapshot, const QString &folder,
                        QList<SlideCopy> &copies)
{
    const char *operation = "writeConfigXML";
    if (!ProjectFolder::ensure(snapshot.projectsFolder, snapshot.projectName)) {
        trace(operation,
              QStringLiteral("the project's folder %1 is missing and cannot be made").arg(folder));
        return false;
    }
    const QString separator = QDir::separator();
    QString error;
    if (!OutputFile::write(folder + separator + QStringLiteral("config.xml"),
                           Charsets::toUtf8(MovieDescriptions::configXml(snapshot)), &error)) {
        trace(operation, error);
        return false;
    }

    // One picture at a time: decoded at the movie size, drawn, encoded, released.
    for (qsizetype i = 0; i < snapshot.slides.size(); ++i) {
        const SlideEntry &entry = snapshot.slides.at(i);
        const QString suffix = SlideCopyNames::suffixOf(entry.imagePath);
        const QString path = folder + separator + copies.at(i).name;
        if (!SlidePicture::hasEncoder(suffix)) {
            trace(operation, QStringLiteral("cannot write %1: no encoder for the suffix \"%2\"")
                                 .arg(path, suffix));
            return false;
        }
        QString warning;
        const QImage canvas = SlidePicture::scaled(entry.slide.image, snapshot.movieWidth,
                                                   snapshot.movieHeight, &warning);
        if (!warning.isEmpty())
            trace(operation, warning + QStringLiteral(" (the copy stays black)"));
        if (!SlidePicture::write(canvas, suffix, path, &error)) {
            trace(operation, error);
            return false;
        }
        copies[i].written = true;
    }

    if (snapshot.alreadyHaveMovieLine &&
        !copyFile(snapshot.movieLine, folder + separator + QStringLiteral("data.flv"), &error)) {
        trace(operation, error);
        return false;
    }
    return true;
}

bool writeDescription(const QString &fileName, const QString &text)
{
    QString error;
    if (OutputFile::write(fileName, Charsets::toLatin1WithReferences(text), &error))
        return true;
    trace("createVideo", error);
    return false;
}

// Steps 4 to 11 of a build; false when the build ends on an error.
bool compileAndCleanUp(const ProjectSnapshot &snapshot, const QList<SlideCopy> &copies,
                       BuildStatusListener &listener)
{
    const char *operation = "createVideo";
    const QString folder = ProjectFolder::path(snapshot.projectsFolder, snapshot.projectName);
    const QString separator = QDir::separator();

    listener.showMessage(QStringLiteral("Writing Video..."));
    console("Frameloom : createVideo : 1");

    QStringList copyPaths;
    for (const SlideCopy &copy : copies)
        copyPaths.append(folder + separator + copy.name);
    if (!writeDescription(exportFile, MovieDescriptions::exportXml(snapshot, copyPaths)))
        return false;

    // A data.swf left over from an earlier build that failed to move it would otherwise
    // pass for this build's movie when the compiler writes none.
    if (QFileInfo::exists(slideMovieFile) && !QFile::remove(slideMovieFile)) {
        trace(operation, QStringLiteral("cannot remove the older %1 of the working directory")
                             .arg(slideMovieFile));
        return false;
    }

    QString error;
    {
        CompilerRun run({QStringLiteral("simple"), exportFile, slideMovieFile});
        if (!run.start(&error)) {
            trace(operation, error);
            return false;
        }
        run.dropOutput();
        if (!run.waitForEnd(&error))
            trace(operation, error);
    }
    console("Frameloom : createVideo : 2");

    if (!writeDescription(playerFile, MovieDescriptions::playerXml(snapshot)))
        return false;
    {
        CompilerRun run({QStringLiteral("simple"), playerFile,
                         folder + separator + snapshot.projectName + QStringLiteral(".swf")});
        if (!run.start(&error)) {
            trace(operation, error);
            return false;
        }
        console("Frameloom : createVideo : waiting");
        run.dropOutput();
        console("Frameloom : createVideo : waiting");
        if (run.waitForEnd(&error))
            console("Frameloom : createVideo : wait over");
        else
            trace(operation, error);
    }

    listener.showMessage(QStringLiteral("Cleaning up..."));
    console("Frameloom : createVideo : 3");
    const QString target = folder + separator + slideMovieFile;
    if (!QFileInfo::exists(slideMovieFile)) {
        trace(operation, QStringLiteral("the compiler wrote no %1 into the working directory")
                             .arg(slideMovieFile));
        return false;
    }
    if (QFileInfo::exists(target) && !QFile::remove(target) && QFileInfo::exists(target)) {
        trace(operation, QStringLiteral("cannot delete the older %1").arg(target));
        return false;
    }
    if (!QFile::rename(slideMovieFile, target)) {
        trace(operation, QStringLiteral("cannot move %1 to %2").arg(slideMovieFile, target));
        return false;
    }
    console("Frameloom : createVideo : done");

    for (const SlideCopy &copy : copies) {
        if (copy.written)
            QFile::remove(folder + separator + copy.name);
    }

    listener.showMessage(QStringLiteral("Successfully saved..."));
    return true;
}

} // namespace

QList<SlideCopy> writeConfigXML(const ProjectSnapshot &snapshot)
{
    QList<SlideCopy> copies;
    try {
        const QString folder = ProjectFolder::path(snapshot.projectsFolder, snapshot.projectName);
        QStringList pictureNames;
        for (const SlideEntry &entry : snapshot.slides)
            pictureNames.append(entry.imagePath);
        const QStringList existing = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden |
                                                            QDir::System | QDir::NoDotAndDotDot);
        const QStringList names = SlideCopyNames::choose(pictureNames, existing);
        for (const QString &name : names)
            copies.append(SlideCopy{name, false});

        writeConfiguration(snapshot, folder, copies);
    } catch (const std::exception &e) {
        trace("writeConfigXML", QString::fromLocal8Bit(e.what()));
    }
    return copies;
}

void createVideo(BRMProject *project, const ProjectSnapshot &snapshot,
                 BuildStatusListener &listener)
{
    BuildOutcome outcome;
    try {
        listener.showMessage(QStringLiteral("Writing Configuration..."));
        const QList<SlideCopy> copies = writeConfigXML(snapshot);
        saveThisProject(project, snapshot, listener);
        if (!compileAndCleanUp(snapshot, copies, listener))
            outcome.failures.append(QStringLiteral("The movie could not be built."));
    } catch (const std::exception &e) {
        trace("createVideo", QString::fromLocal8Bit(e.what()));
        outcome.failures.append(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        trace("createVideo", QStringLiteral("unexpected error"));
        outcome.failures.append(QStringLiteral("unexpected error"));
    }
    listener.buildEnded(outcome);
}
