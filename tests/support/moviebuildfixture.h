#pragma once

#include "build/buildstatuslistener.h"
#include "model/projectsnapshot.h"
#include "savestatustexts.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QSet>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <fcntl.h>
#include <gif_lib.h>
#include <ostream>
#include <unistd.h>

// Readable failure messages for texts.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

// Helpers shared by the movie-build tests: fixtures on disk, a recording listener, a
// working-directory switch and a capture of standard output.
namespace MovieBuildFixture {

inline QByteArray readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<missing ") + path.toUtf8() + '>';
    return file.readAll();
}

inline bool writeAll(const QString &path, const QByteArray &data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

// A picture whose left half is red and right half blue, so a stretched copy can be told
// from one that keeps the aspect ratio (which would leave black bars).
inline QImage twoColourPicture(int width, int height, bool transparentRight = false)
{
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool left = x < width / 2;
            image.setPixelColor(
                x, y,
                left ? QColor(255, 0, 0)
                     : (transparentRight ? QColor(0, 0, 255, 0) : QColor(0, 0, 255)));
        }
    }
    return image;
}

// Writes a two-colour picture in the format its suffix names. GIF goes through giflib
// directly, as Qt cannot write it.
inline bool writePicture(const QString &path, const QImage &image, const char *format)
{
    if (qstrcmp(format, "gif") != 0)
        return image.save(path, format);
    int error = 0;
    GifFileType *gif = EGifOpenFileName(path.toLocal8Bit().constData(), false, &error);
    if (!gif)
        return false;
    GifColorType colours[2] = {{255, 0, 0}, {0, 0, 255}};
    ColorMapObject *map = GifMakeMapObject(2, colours);
    bool ok =
        EGifPutScreenDesc(gif, image.width(), image.height(), 1, 0, map) != GIF_ERROR &&
        EGifPutImageDesc(gif, 0, 0, image.width(), image.height(), false, nullptr) != GIF_ERROR;
    QByteArray row(image.width(), 0);
    for (int y = 0; ok && y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            row[x] = QColor(image.pixel(x, y)).blue() > 128 ? 1 : 0;
        ok = EGifPutLine(gif, reinterpret_cast<GifPixelType *>(row.data()), image.width()) !=
             GIF_ERROR;
    }
    GifFreeMapObject(map);
    return EGifCloseFile(gif, &error) != GIF_ERROR && ok;
}

inline SlideEntry slideEntry(const QString &picture, const QString &text = QStringLiteral("Hi"),
                             const QString &font = QStringLiteral("DejaVu Sans"),
                             const QString &fontFile = QStringLiteral("DejaVuSans.ttf"))
{
    SlideEntry entry;
    entry.slide.image = picture;
    entry.slide.transition = QStringLiteral("Zoom In");
    entry.slide.duration = QStringLiteral("5");
    entry.slide.text = text;
    entry.slide.texttransition = QStringLiteral("Fade In");
    entry.slide.textposition = QStringLiteral("Middle");
    entry.slide.textfont = font;
    entry.slide.textstyle = QStringLiteral("Bold");
    entry.slide.textcolor = QStringLiteral("0xffffff");
    entry.slide.textsize = QStringLiteral("24");
    entry.slide.transitionspeed = QStringLiteral("Fast");
    entry.slide.textspeed = QStringLiteral("Medium");
    entry.imagePath = picture.mid(picture.lastIndexOf(u'/') + 1);
    entry.textfontpath = fontFile;
    return entry;
}

// Every entry of a folder, recursively, as paths relative to it.
inline QSet<QString> listing(const QString &folder)
{
    QSet<QString> names;
    QDir dir(folder);
    const auto entries =
        dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &info : entries) {
        names.insert(info.fileName());
        if (info.isDir() && !info.isSymLink()) {
            const auto inner = listing(info.filePath());
            for (const QString &name : inner)
                names.insert(info.fileName() + u'/' + name);
        }
    }
    return names;
}

struct RecordingListener : BuildStatusListener
{
    void showMessage(const QString &text) override { events.append(text); }
    void buildEnded(const BuildOutcome &ended) override
    {
        events.append(QStringLiteral("<buildEnded>"));
        outcome = ended;
    }
    QStringList events;
    BuildOutcome outcome;
};

// Switches the process's working directory for one test and restores it afterwards.
class WorkingDirectory
{
public:
    explicit WorkingDirectory(const QString &path) : previous(QDir::currentPath())
    {
        QDir::setCurrent(path);
    }
    ~WorkingDirectory() { QDir::setCurrent(previous); }
    WorkingDirectory(const WorkingDirectory &) = delete;
    WorkingDirectory &operator=(const WorkingDirectory &) = delete;

private:
    QString previous;
};

// Sends standard output into a file while it lives; text() gives what was written.
class StdoutCapture
{
public:
    explicit StdoutCapture(const QString &path) : path(path)
    {
        std::fflush(stdout);
        saved = ::dup(STDOUT_FILENO);
        const int fd = ::open(path.toLocal8Bit().constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(fd, STDOUT_FILENO);
        ::close(fd);
    }
    ~StdoutCapture() { stop(); }
    StdoutCapture(const StdoutCapture &) = delete;
    StdoutCapture &operator=(const StdoutCapture &) = delete;

    QByteArray text()
    {
        stop();
        return readAll(path);
    }

private:
    void stop()
    {
        if (saved < 0)
            return;
        std::fflush(stdout);
        ::dup2(saved, STDOUT_FILENO);
        ::close(saved);
        saved = -1;
    }

    QString path;
    int saved = -1;
};

} // namespace MovieBuildFixture
