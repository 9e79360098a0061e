// Benchmark driver for the picture step of the movie build.
//   generate DIR COUNT WIDTH HEIGHT   writes COUNT noisy-gradient JPEG photos into DIR
//   copies DIR PROJECTS W H           the copy step (writeConfigXML) over DIR's photos
//   build DIR WORKDIR W H             a whole build (createVideo) in WORKDIR over DIR's photos
#include "build/buildstatuslistener.h"
#include "build/moviebuild.h"
#include "model/brmproject.h"
#include "model/projectsnapshot.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QRandomGenerator>
#include <algorithm>
#include <clocale>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

// A photo-like picture: smooth gradients with a per-photo tint and pixel noise, so the
// JPEG carries realistic detail.
QImage noisyGradient(int width, int height, quint32 seed)
{
    QImage image(width, height, QImage::Format_RGB32);
    QRandomGenerator random(seed);
    const int tint = int(seed % 97);
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int noise = int(random.bounded(48u)) - 24;
            const int r = std::clamp(255 * x / width + noise, 0, 255);
            const int g = std::clamp(255 * y / height + tint - noise, 0, 255);
            const int b = std::clamp(128 + (x ^ y) % 96 - 48 + noise, 0, 255);
            line[x] = qRgb(r, g, b);
        }
    }
    return image;
}

int generate(const QString &dir, int count, int width, int height)
{
    QDir().mkpath(dir);
    std::vector<std::thread> workers;
    const int threads = int(std::max(1u, std::thread::hardware_concurrency()));
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([=] {
            for (int i = t; i < count; i += threads) {
                const QString path =
                    dir + QStringLiteral("/photo%1.jpg").arg(i + 1, 3, 10, QLatin1Char('0'));
                noisyGradient(width, height, quint32(i + 1)).save(path, "jpeg", 90);
            }
        });
    }
    for (std::thread &worker : workers)
        worker.join();
    return 0;
}

ProjectSnapshot snapshotOf(const QString &dir, const QString &projectsFolder, int w, int h)
{
    ProjectSnapshot snapshot;
    snapshot.projectName = QStringLiteral("Bench");
    snapshot.projectsFolder = projectsFolder;
    snapshot.sizeText = QStringLiteral("640x480");
    snapshot.qualityText = QStringLiteral("High");
    snapshot.movieWidth = w;
    snapshot.movieHeight = h;
    snapshot.skinConfig.setMovieBgColor(Qt::black);
    snapshot.skinConfig.setBgColor(Qt::white);
    snapshot.skinConfig.setFgColor(Qt::black);
    const QStringList photos = QDir(dir).entryList({QStringLiteral("*.jpg")}, QDir::Files);
    for (const QString &name : photos) {
        SlideEntry entry;
        entry.slide.image = QDir(dir).absoluteFilePath(name);
        entry.slide.transition = QStringLiteral("Fade");
        entry.slide.duration = QStringLiteral("5");
        entry.slide.text = name;
        entry.slide.texttransition = QStringLiteral("None");
        entry.slide.textposition = QStringLiteral("Bottom");
        entry.slide.textfont = QStringLiteral("DejaVu Sans");
        entry.slide.textstyle = QStringLiteral("Plain");
        entry.slide.textcolor = QStringLiteral("0xffffff");
        entry.slide.textsize = QStringLiteral("20");
        entry.slide.transitionspeed = QStringLiteral("Fast");
        entry.slide.textspeed = QStringLiteral("Fast");
        entry.imagePath = name;
        entry.textfontpath = QStringLiteral("truetype/dejavu/DejaVuSans.ttf");
        snapshot.slides.append(entry);
    }
    return snapshot;
}

struct QuietListener : BuildStatusListener
{
    void showMessage(const QString &text) override { last = text; }
    void buildEnded(const BuildOutcome &) override {}
    QString last;
};

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    const QStringList args = app.arguments();
    if (args.size() == 6 && args[1] == u"generate")
        return generate(args[2], args[3].toInt(), args[4].toInt(), args[5].toInt());

    if (args.size() == 6 && (args[1] == u"copies" || args[1] == u"build")) {
        const QString dir = QDir(args[2]).absolutePath();
        const QString target = QDir(args[3]).absolutePath();
        QDir().mkpath(target);
        QElapsedTimer timer;
        timer.start();
        if (args[1] == u"copies") {
            const ProjectSnapshot snapshot =
                snapshotOf(dir, target, args[4].toInt(), args[5].toInt());
            writeConfigXML(snapshot);
        } else {
            QDir::setCurrent(target);
            QDir().mkpath(QStringLiteral("projects"));
            const ProjectSnapshot snapshot =
                snapshotOf(dir, QStringLiteral("projects"), args[4].toInt(), args[5].toInt());
            BRMProject project(QStringLiteral("none"), QStringLiteral("none"), QString(),
                               QStringLiteral("none"), QStringLiteral("none"), QString());
            QuietListener listener;
            createVideo(&project, snapshot, listener);
            std::fprintf(stderr, "last status: %s\n", qPrintable(listener.last));
        }
        std::fprintf(stderr, "%s: %lld ms\n", argv[1], qint64(timer.elapsed()));
        return 0;
    }
    std::fputs("usage: frameloom_picture_bench generate DIR COUNT W H | copies DIR PROJECTS W H"
               " | build DIR WORKDIR W H\n",
               stderr);
    return 2;
}
