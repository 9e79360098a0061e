// Benchmark driver for opening a project with many large pictures.
//   serial DIR          every card picture of DIR's photos decoded one after the other
//   parallel DIR [N]    the same spread over N threads (default: the hardware threads)
//   open DIR            a whole Open of a project file naming DIR's photos, window included
// Each prints the pictures, the milliseconds and the process's peak resident memory.
#include "procstatus.h"
#include "ui/cards/cardpictures.h"
#include "ui/cards/imagepane.h"
#include "ui/window/frameloom.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

namespace {

QStringList photosIn(const QString &dir)
{
    QStringList paths;
    for (const QString &name :
         QDir(dir).entryList({QStringLiteral("*.jpg"), QStringLiteral("*.bmp"),
                              QStringLiteral("*.gif"), QStringLiteral("*.png")},
                             QDir::Files, QDir::Name))
        paths.append(QDir(dir).absoluteFilePath(name));
    return paths;
}

void report(const char *mode, qsizetype pictures, qint64 ms, int threads)
{
    std::printf("%s: %lld pictures in %lld ms with %d thread(s), peak RSS %lld MiB\n", mode,
                qint64(pictures), ms, threads, procStatusKilobytes("VmHWM") / 1024);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fputs("usage: frameloom_opendecode_bench serial|parallel|open DIR [THREADS]\n",
                   stderr);
        return 2;
    }
    const QString mode = args[1];
    const QStringList photos = photosIn(args[2]);
    ImagePane::loadFonts(QString());
    QElapsedTimer timer;
    if (mode == u"serial" || mode == u"parallel") {
        const int threads = mode == u"serial" ? 1
                            : args.size() > 3 ? args[3].toInt()
                                              : CardPictures::defaultThreadCount();
        timer.start();
        const QList<QImage> pictures = CardPictures::decodeAll(photos, threads);
        report(qPrintable(mode), pictures.size(), timer.elapsed(), threads);
        return 0;
    }
    if (mode == u"open") {
        // The window reads its pictures relative to the working directory; an empty one does.
        QTemporaryDir work;
        QDir::setCurrent(work.path());
        QByteArray text = "<project><name>bench</name><slides>\n";
        for (const QString &photo : photos)
            text += "<slide><image>" + photo.toUtf8() + "</image><duration>3</duration></slide>\n";
        text += "</slides></project>\n";
        const QString project = work.filePath(QStringLiteral("bench.brp"));
        QFile file(project);
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
            return 1;
        file.close();
        Frameloom window(PropertiesFile{});
        timer.start();
        const bool opened = window.openProjectFile(project);
        report(opened ? "open" : "open FAILED", window.imagePanes().size(), timer.elapsed(),
               CardPictures::defaultThreadCount());
        return opened ? 0 : 1;
    }
    std::fputs("unknown mode\n", stderr);
    return 2;
}
