// The picture step of a build (writeConfigXML), or the chooser's preview, over the pictures
// named on the command line, for the tests that run them in a process of their own under
// limits on memory and CPU time:
//   frameloom_picturestep_child copies PROJECTS PICTURE...
// writes the project "Pictures" into PROJECTS and prints one line per slide, in order:
// "copy NAME" and, when the outcome names the picture, "named PATH";
//   frameloom_picturestep_child preview PICTURE...
// shows each picture in a preview of its own, as the chooser does when the picture is
// selected, and prints "shown PATH" or "empty PATH".
#include "build/buildoutcome.h"
#include "build/moviebuild.h"
#include "moviebuildfixture.h"
#include "ui/widgets/imagepreviewpanel.h"

#include <QApplication>
#include <clocale>
#include <cstdio>

namespace {

int copies(const QString &projects, const QStringList &pictures)
{
    ProjectSnapshot snapshot;
    snapshot.projectName = QStringLiteral("Pictures");
    snapshot.projectsFolder = projects;
    snapshot.movieWidth = 640;
    snapshot.movieHeight = 480;
    for (const QString &picture : pictures)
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

int preview(const QStringList &pictures)
{
    for (const QString &picture : pictures) {
        ImagePreviewPanel panel;
        panel.resize(ImagePreviewPanel::ACCSIZE, 300);
        panel.propertyChange(picture);
        std::printf("%s %s\n", panel.scaledImage().isNull() ? "empty" : "shown",
                    qPrintable(picture));
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    const QStringList args = app.arguments();
    if (args.size() >= 4 && args.at(1) == u"copies")
        return copies(args.at(2), args.mid(3));
    if (args.size() >= 3 && args.at(1) == u"preview")
        return preview(args.mid(2));
    std::fputs(
        "usage: frameloom_picturestep_child copies PROJECTS PICTURE... | preview PICTURE...\n",
        stderr);
    return 2;
}
