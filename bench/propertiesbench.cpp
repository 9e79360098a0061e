// Benchmark driver for the settings reader (std/adconfig.ini).
//   SHAPE KILOBYTES   writes a settings file of about KILOBYTES in a temporary folder and
//                     prints the milliseconds of PropertiesFile::load, best of five, and of a
//                     plain read and decode of the same bytes.
// Shapes: "continued" (one value over many lines each ending in "\"), "backslashes" (lines
// of escaped backslashes continued by an odd last one), "plain" (many short keys).
#include "platform/propertiesfile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <limits>

namespace {

QByteArray settingsText(const QByteArray &shape, qsizetype bytes)
{
    QByteArray text =
        "tellafriendurl=http://example.com/tell\nmakemoneyurl=http://example.com/money\n";
    qsizetype n = 0;
    if (shape == "continued") {
        text += "ad1url=";
        while (text.size() < bytes)
            text += "  part" + QByteArray::number(n++) + " \\\n";
        text += "end\n";
    } else if (shape == "backslashes") {
        text += "ad2url=";
        while (text.size() < bytes)
            text += "\\\\\\\\\\\\\\\n";
        text += "end\n";
    } else {
        while (text.size() < bytes) {
            text += "key" + QByteArray::number(n) + " = value\\u00e9 \\t" + QByteArray::number(n) +
                    "\n";
            ++n;
        }
    }
    return text;
}

template<typename Work> qint64 bestOfFive(Work work)
{
    qint64 best = std::numeric_limits<qint64>::max();
    for (int run = 0; run < 5; ++run) {
        QElapsedTimer timer;
        timer.start();
        work();
        best = std::min(best, timer.nsecsElapsed());
    }
    return best;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: %s continued|backslashes|plain KILOBYTES\n", argv[0]);
        return 2;
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("adconfig.ini"));
    const QByteArray text = settingsText(args[1].toLatin1(), args[2].toLongLong() * 1024);
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(text) != text.size() || !out.flush()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return 1;
    }
    out.close();

    bool loaded = false;
    const qint64 reader = bestOfFive([&] {
        PropertiesFile settings;
        loaded = settings.load(path);
    });
    const qint64 plainRead = bestOfFive([&] {
        QFile in(path);
        in.open(QIODevice::ReadOnly);
        const QString decoded = QString::fromLatin1(in.readAll());
        Q_UNUSED(decoded);
    });
    std::printf("%s %lld KB: load %.2f ms (%s), plain read and decode %.2f ms, ratio %.1f\n",
                qPrintable(args[1]), qint64(text.size() / 1024), reader / 1e6,
                loaded ? "ok" : "failed", plainRead / 1e6, double(reader) / double(plainRead));
    return loaded ? 0 : 1;
}
