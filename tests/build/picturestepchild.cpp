// The picture step of a build (writeConfigXML) over the pictures named on the command line,
// for the tests that run it in a process of its own under a memory limit:
//   frameloom_picturestep_child PROJECTS PICTURE...
// writes the project "Pictures" into PROJECTS and prints one line per slide, in order:
// "copy NAME" and, when the outcome names the picture, "named PATH".
#include "build/buildoutcome.h"
#include "build/moviebuild.h"
#include "moviebuildfixture.h"

#include <QGuiApplication>
#include <clocale>
#include <cstdio>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fputs("usage: frameloom_picturestep_child PROJECTS PICTURE...\n", stderr);
        return 2;
    }
    ProjectSnapshot snapshot;
    snapshot.projectName = QStringLiteral("Pictures");
    snapshot.projectsFolder = args.at(1);
    snapshot.movieWidth = 640;
    snapshot.movieHeight = 480;
    for (const QString &picture : args.mid(2))
        snapshot.slides.append(MovieBuildFixture::slideEntry(picture));
    BuildOutcome outcome;
    const QList<SlideCopy> copies = writeConfigXML(snapshot, &outcome);
    for (qsizetype i = 0; i < copies.size(); ++i) {
        std::printf("copy %s\n", qPrintable(copies.at(i).name));
        const QString &picture = snapshot.slides.at(i).slide.image;
        if (outcome.undecodedPictures.contains(picture))
            std::printf("named %s\n", qPrintable(picture));
    }
    return outcome.succeeded() ? 0 : 1;
}
