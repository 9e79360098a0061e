#include "build/moviebuild.h"

#include "build/buildoutcome.h"
#include "build/buildstatuslistener.h"
#include "build/buildstop.h"
#include "build/compilerrun.h"
#include "build/filesystempath.h"
#include "build/inputfile.h"
#include "build/moviedescriptions.h"
#include "build/outputfile.h"
#include "build/projectfolder.h"
#include "build/projectsave.h"
#include "build/slidecopynames.h"
#include "build/slidepicture.h"
#include "model/projectsnapshot.h"
#include "model/projectvalues.h"
#include "platform/charsets.h"
#include "platform/console.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QScopeGuard>
#include <exception>
#include <filesystem>
#include <system_error>
#include <utility>

namespace {

const QString exportFile = QStringLiteral("export.xml");
const QString playerFile = QStringLiteral("player.xml");
const QString slideMovieFile = QStringLiteral("data.swf");

// The build's own console lines, on standard output as they happen.
void console(const char *line)
{
    Console::print(QString::fromLatin1(line));
}

// The trace of a failure, on standard error.
void trace(const char *operation, const QString &message)
{
    Console::trace(u"Frameloom : " + QLatin1StringView(operation) + u" : " + message);
}

// A failure the user is told about: traced and kept in the outcome.
void fail(BuildOutcome *outcome, const char *operation, const QString &message)
{
    trace(operation, message);
    if (outcome)
        outcome->failures.append(message);
}

// Whether the file at path is a whole uncompressed SWF movie (the signature "FWS" and a length
// field equal to the file's length), or at least the 8-byte header of a compressed one ("CWS",
// "ZWS"). A compiler that was cut short leaves a shorter file.
bool isCompleteMovie(const QString &path, QString *reason)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *reason = file.errorString();
        return false;
    }
    const QByteArray header = file.read(8);
    if (header.size() < 8 ||
        !(header.startsWith("FWS") || header.startsWith("CWS") || header.startsWith("ZWS"))) {
        *reason = QStringLiteral("it is not an SWF movie");
        return false;
    }
    if (!header.startsWith("FWS"))
        return true;
    quint32 length = 0;
    for (int i = 7; i >= 4; --i)
        length = (length << 8) | quint8(header[i]);
    if (length != quint64(file.size())) {
        *reason = QStringLiteral("it is cut short (%1 of %2 bytes)").arg(file.size()).arg(length);
        return false;
    }
    return true;
}

// Moves the slide movie into the project's folder, replacing an older one only by a
// complete new one: a rename within one file system, else a checked copy to a temporary
// name beside the target and a rename there.
bool moveSlideMovie(const QString &from, const QString &to, QString *error)
{
    namespace fs = std::filesystem;
    const std::optional<fs::path> source = FileSystemPath::of(from);
    const std::optional<fs::path> target = FileSystemPath::of(to);
    if (!source || !target) {
        *error = QStringLiteral("Cannot move %1 to %2: %3")
                     .arg(from, to, FileSystemPath::unencodableReason());
        return false;
    }
    std::error_code code;
    fs::rename(*source, *target, code);
    if (!code)
        return true;
    if (code != std::errc::cross_device_link) {
        *error = QStringLiteral("Cannot move %1 to %2: %3")
                     .arg(from, to, QString::fromStdString(code.message()));
        return false;
    }
    if (!OutputFile::copy(from, to, error))
        return false;
    QFile::remove(from);
    return true;
}

// The build's files: what it wrote and where, and the failures it met on the way.
class Build
{
public:
    Build(const ProjectSnapshot &snapshot, BuildStatusListener &listener, const BuildStop *stop)
        : snapshot(snapshot), listener(listener), stop(stop),
          folder(ProjectFolder::path(snapshot.projectsFolder, snapshot.projectName)),
          playerMovie(folder + QDir::separator() + snapshot.projectName + QStringLiteral(".swf"))
    {}

    void run(BRMProject *project);
    BuildOutcome outcome;

private:
    bool stopRequested() const { return stop && stop->requested(); }
    bool writeDescription(const QString &fileName, const QString &text);
    bool compile(const QString &description, const QString &output, bool isPlayer);
    bool compileAndCleanUp();
    void removeTemporaryFiles();

    const ProjectSnapshot &snapshot;
    BuildStatusListener &listener;
    const BuildStop *stop;
    const QString folder;
    const QString playerMovie;
    QList<SlideCopy> copies;
    bool movieLineFailed = false;
};

// The steps of writeConfigXML after the names are chosen; false ends the step.
bool writeConfiguration(const ProjectSnapshot &snapshot, const QString &folder,
                        QList<SlideCopy> &copies, BuildOutcome *outcome, bool *movieLineFailed,
                        const BuildStop *stop)
{
    const char *operation = "writeConfigXML";
    QString reason;
    if (!ProjectFolder::ensure(snapshot.projectsFolder, snapshot.projectName, &reason)) {
        fail(outcome, operation,
             QStringLiteral("Cannot make the project's folder %1: %2").arg(folder, reason));
        return false;
    }
    const QString separator = QDir::separator();
    QString error;
    if (!OutputFile::write(folder + separator + QStringLiteral("config.xml"),
                           Charsets::toUtf8(MovieDescriptions::configXml(snapshot)), &error)) {
        fail(outcome, operation, error);
        return false;
    }

    // One picture at a time: decoded at the movie size, drawn, encoded, released.
    for (qsizetype i = 0; i < snapshot.slides.size(); ++i) {
        if (stop && stop->requested())
            return false;
        const SlideEntry &entry = snapshot.slides.at(i);
        const QString suffix = SlideCopyNames::suffixOf(entry.imagePath);
        const QString path = folder + separator + copies.at(i).name;
        if (!SlidePicture::hasEncoder(suffix)) {
            fail(outcome, operation,
                 QStringLiteral("Cannot write %1: no encoder for the suffix \"%2\" of %3")
                     .arg(path, suffix, entry.slide.image));
            return false;
        }
        QString warning;
        QImage canvas;
        // A named pipe or a device is never opened: the decoder would wait or read forever.
        if (InputFile::isReadableRegularFile(entry.slide.image, &reason)) {
            canvas = SlidePicture::scaled(entry.slide.image, snapshot.movieWidth,
                                          snapshot.movieHeight, &warning);
        } else {
            canvas = SlidePicture::scaled(QString(), snapshot.movieWidth, snapshot.movieHeight);
            warning = QStringLiteral("cannot read %1: %2").arg(entry.slide.image, reason);
        }
        if (!warning.isEmpty()) {
            trace(operation, warning + QStringLiteral(" (the copy shows only what could be read)"));
            if (outcome)
                outcome->undecodedPictures.append(entry.slide.image);
        }
        if (!SlidePicture::write(canvas, suffix, path, &error)) {
            fail(outcome, operation, error);
            return false;
        }
        copies[i].written = true;
    }

    if (snapshot.alreadyHaveMovieLine) {
        // The older data.flv is replaced only by a complete copy; when the movie line
        // cannot be copied, the build ends before compiling, so that the older one is
        // never published as this build's.
        const QString target = folder + separator + QStringLiteral("data.flv");
        if (ProjectSnapshot::isUnset(snapshot.movieLine))
            error = QStringLiteral("Cannot build the movie: no movie line (FLV file) is chosen");
        else if (OutputFile::copy(snapshot.movieLine, target, &error))
            return true;
        fail(outcome, operation, error);
        if (movieLineFailed)
            *movieLineFailed = true;
        return false;
    }
    return true;
}

QList<SlideCopy> configure(const ProjectSnapshot &snapshot, BuildOutcome *outcome,
                           bool *movieLineFailed, const BuildStop *stop)
{
    QList<SlideCopy> copies;
    bool configured = false;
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

        configured = writeConfiguration(snapshot, folder, copies, outcome, movieLineFailed, stop);
    } catch (const std::exception &e) {
        fail(outcome, "writeConfigXML", QString::fromLocal8Bit(e.what()));
    }
    // A step that ended before the movie line was copied leaves an older data.flv in place,
    // which must not be published with this build's player either.
    if (!configured && snapshot.alreadyHaveMovieLine && movieLineFailed)
        *movieLineFailed = true;
    return copies;
}

bool Build::writeDescription(const QString &fileName, const QString &text)
{
    QString error;
    if (OutputFile::write(fileName, Charsets::toLatin1WithReferences(text), &error))
        return true;
    fail(&outcome, "createVideo", error);
    return false;
}

// One compiler run, examined: it must end with code 0 and leave a complete movie at
// output. An older movie there is removed first, so that it can never pass for this
// run's. The player run's console lines are written as it goes.
bool Build::compile(const QString &description, const QString &output, bool isPlayer)
{
    const char *operation = "createVideo";
    const QString what = isPlayer ? QStringLiteral("player movie") : QStringLiteral("slide movie");
    if (QFileInfo::exists(output) && !QFile::remove(output)) {
        fail(&outcome, operation,
             QStringLiteral("Cannot remove the older %1 %2").arg(what, output));
        return false;
    }

    CompilerRun run({QStringLiteral("simple"), description, output}, stop);
    QString error;
    if (!run.start(&error)) {
        fail(&outcome, operation, error);
        return false;
    }
    // A run that did not end well must not leave its partial movie behind: the project's
    // folder is the folder users publish.
    bool endedWell = false;
    const auto cleanUp = qScopeGuard([&run, &endedWell] {
        if (!endedWell)
            run.removeTemporaryFile();
    });
    if (isPlayer)
        console("Frameloom : createVideo : waiting");
    run.readOutput();
    if (isPlayer)
        console("Frameloom : createVideo : waiting");
    const bool waited = run.waitForEnd(&error);
    if (run.wasStopped())
        return false;
    if (!waited) {
        trace(operation, error);
    } else if (isPlayer) {
        console("Frameloom : createVideo : wait over");
    }
    if (!run.succeeded()) {
        fail(
            &outcome, operation,
            QStringLiteral("The %1 %2 could not be compiled: %3").arg(what, output, run.failure()));
        return false;
    }
    QString reason;
    if (!QFileInfo::exists(output)) {
        fail(&outcome, operation, QStringLiteral("The compiler wrote no %1 %2").arg(what, output));
        return false;
    }
    if (!isCompleteMovie(output, &reason)) {
        fail(&outcome, operation,
             QStringLiteral("The compiler's %1 %2 is unusable: %3").arg(what, output, reason));
        return false;
    }
    endedWell = true;
    return true;
}

// The compiling and clean-up phases, from "Writing Video..." to the removal of the slide
// copies; false when the build ends on an error.
bool Build::compileAndCleanUp()
{
    const char *operation = "createVideo";
    const QString separator = QDir::separator();

    listener.showMessage(QStringLiteral("Writing Video..."));
    console("Frameloom : createVideo : 1");

    QStringList copyPaths;
    for (const SlideCopy &copy : copies)
        copyPaths.append(folder + separator + copy.name);
    if (!writeDescription(exportFile, MovieDescriptions::exportXml(snapshot, copyPaths)))
        return false;
    if (!compile(exportFile, slideMovieFile, false))
        return false;
    console("Frameloom : createVideo : 2");

    if (stopRequested() || !writeDescription(playerFile, MovieDescriptions::playerXml(snapshot)) ||
        !compile(playerFile, playerMovie, true) || stopRequested())
        return false;

    listener.showMessage(QStringLiteral("Cleaning up..."));
    console("Frameloom : createVideo : 3");
    const QString target = folder + separator + slideMovieFile;
    if (!QFileInfo::exists(slideMovieFile)) {
        fail(&outcome, operation,
             QStringLiteral("The compiler wrote no %1 into the working directory")
                 .arg(slideMovieFile));
        return false;
    }
    QString error;
    if (!moveSlideMovie(slideMovieFile, target, &error)) {
        fail(&outcome, operation, error);
        return false;
    }
    console("Frameloom : createVideo : done");

    for (const SlideCopy &copy : copies) {
        if (copy.written)
            QFile::remove(folder + separator + copy.name);
    }
    return true;
}

// After a stop: nothing of the build is left behind but what it had finished.
void Build::removeTemporaryFiles()
{
    for (const QString &name : {exportFile, playerFile, slideMovieFile})
        QFile::remove(name);
    // The compiler's own temporary files went with the run that was stopped (compile).
    for (const SlideCopy &copy : std::as_const(copies)) {
        if (copy.written)
            QFile::remove(folder + QDir::separator() + copy.name);
    }
}

void Build::run(BRMProject *project)
{
    listener.showMessage(QStringLiteral("Writing Configuration..."));
    copies = configure(snapshot, &outcome, &movieLineFailed, stop);

    if (!stopRequested()) {
        QString saveFailure;
        if (!saveThisProject(project, snapshot, listener, nullptr, &saveFailure))
            outcome.failures.append(saveFailure.isEmpty()
                                        ? QStringLiteral("The project could not be saved.")
                                        : saveFailure);
    }

    // Without this build's data.flv the player would show an older movie or none.
    if (!stopRequested() && !movieLineFailed && compileAndCleanUp() && outcome.succeeded())
        listener.showMessage(QStringLiteral("Successfully saved..."));

    if (stopRequested()) {
        removeTemporaryFiles();
        outcome.failures.append(QStringLiteral(
            "The build was stopped before it had finished; its files were removed."));
    }
}

} // namespace

QList<SlideCopy> writeConfigXML(const ProjectSnapshot &snapshot, BuildOutcome *outcome)
{
    return configure(snapshot, outcome, nullptr, nullptr);
}

QString buildLockFileName()
{
    return QStringLiteral(".frameloom-build.lock");
}

void createVideo(BRMProject *project, const ProjectSnapshot &snapshot,
                 BuildStatusListener &listener, const BuildStop *stop)
{
    BuildOutcome outcome;
    try {
        // Whoever hands the values over, the build writes only inside the project's folder,
        // and every value reaches the files as it is.
        if (const std::optional<QString> problem = ProjectValues::problem(snapshot)) {
            fail(&outcome, "createVideo", *problem);
            listener.buildEnded(outcome);
            return;
        }
        // export.xml, player.xml and data.swf in the working directory are shared by every
        // build there, so a second program started in the same folder must wait its turn.
        QLockFile lock(QDir::current().absoluteFilePath(buildLockFileName()));
        lock.setStaleLockTime(0); // a long build is not stale; a dead owner's lock is
        if (!lock.tryLock(0)) {
            const QString where = QDir::currentPath();
            outcome.failures.append(
                lock.error() == QLockFile::LockFailedError
                    ? QStringLiteral("Another Frameloom is building a movie in %1. Build again "
                                     "when it has finished.")
                          .arg(where)
                    : QStringLiteral("Cannot build in %1: the folder cannot be written to.")
                          .arg(where));
            trace("createVideo", outcome.failures.constLast());
        } else {
            Build build(snapshot, listener, stop);
            build.run(project);
            outcome = build.outcome;
        }
    } catch (const std::exception &e) {
        fail(&outcome, "createVideo", QString::fromLocal8Bit(e.what()));
    } catch (...) {
        fail(&outcome, "createVideo", QStringLiteral("unexpected error"));
    }
    listener.buildEnded(outcome);
}
