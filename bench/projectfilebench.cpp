// Benchmark driver for large project files.
//   generate value BYTES FILE    a project whose add-to-site text is one CDATA value of BYTES
//   generate slides COUNT FILE   a project of COUNT slides, each with all twelve values
//   generate slides COUNT FILE BYTES   the same, the slide texts long enough for BYTES in all
//   generate empty COUNT FILE    a project of COUNT empty slide elements
//   generate elements COUNT FILE a project of COUNT empty elements beside its slides
//   read FILE                    the project-file reader alone
//   open FILE                    a whole Open, window and cards included, with the font list of
//                                the fonts folder as the editor has it (FRAMELOOM_FONTS_DIR)
// read and open print the milliseconds, the slides read and the process's peak resident
// memory; open prints the fonts of the list first ("fonts: N").
#include "model/projectfilereader.h"
#include "procstatus.h"
#include "ui/cards/imagepane.h"
#include "ui/window/frameloom.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

namespace {

// One slide as the save writes it; %1 numbers the picture, %2 is the overlay text.
const char *const slideTemplate = "<slide>\n"
                                  "<image>/home/user/Pictures/holiday/IMG_%1.JPG</image>\n"
                                  "<duration>5</duration>\n"
                                  "<transition>Zoom In</transition>\n"
                                  "<text>%2</text>\n"
                                  "<texttransition>Fade In</texttransition>\n"
                                  "<textposition>Middle</textposition>\n"
                                  "<textfont>DejaVuSans</textfont>\n"
                                  "<textstyle>Bold</textstyle>\n"
                                  "<textcolor>0xffffff</textcolor>\n"
                                  "<textsize>24</textsize>\n"
                                  "<transitionspeed>Fast</transitionspeed>\n"
                                  "<textspeed>Medium</textspeed>\n"
                                  "</slide>\n";

const QByteArray head = "<project>\n<name>bench</name>\n";
const QByteArray tail = "</project>";

// The text of a generated project; bytes: the size a "slides" project grows to, 0 for short
// slide texts.
QByteArray projectText(const QString &shape, qint64 amount, qint64 bytes)
{
    QByteArray text = head;
    if (shape == u"value") {
        text += "<addtositetext><![CDATA[" + QByteArray(amount, 'x') +
                "]]></addtositetext>\n<slides>\n</slides>\n";
    } else if (shape == u"elements") {
        text += QByteArray("<a/>").repeated(amount) + "\n<slides>\n</slides>\n";
    } else if (shape == u"empty") {
        text += "<slides>\n" + QByteArray("<slide/>").repeated(amount) + "</slides>\n";
    } else {
        const qint64 plain = QByteArray(slideTemplate).size() - 4 + 5; // without %1, %2
        const qint64 room = bytes - head.size() - tail.size() - 20 - amount * plain;
        const QByteArray overlay =
            amount > 0 && room > 0 ? QByteArray(room / amount, 'x') : QByteArray("Hello");
        text += "<slides>\n";
        for (qint64 i = 0; i < amount; ++i)
            text += QString::fromLatin1(slideTemplate)
                        .arg(i, 5, 10, QLatin1Char('0'))
                        .arg(QString::fromLatin1(overlay))
                        .toLatin1();
        text += "</slides>\n";
    }
    return text + tail;
}

qsizetype slidesIn(const ProjectElement &root)
{
    qsizetype count = 0;
    for (const ProjectElement &element : root.children) {
        if (element.name == u"slides")
            count = element.children.size();
    }
    return count;
}

void report(const char *mode, bool ok, qsizetype slides, qint64 ms)
{
    std::printf("%s%s: %lld slides in %lld ms, peak RSS %lld MiB\n", mode, ok ? "" : " REFUSED",
                qint64(slides), ms, procStatusKilobytes("VmHWM") / 1024);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if ((args.size() == 5 || args.size() == 6) && args[1] == u"generate") {
        const QByteArray text =
            projectText(args[2], args[3].toLongLong(), args.size() == 6 ? args[5].toLongLong() : 0);
        QFile file(args[4]);
        return file.open(QIODevice::WriteOnly) && file.write(text) == text.size() ? 0 : 1;
    }
    if (args.size() != 3) {
        std::fputs("usage: frameloom_projectfile_bench generate value|slides|empty|elements N FILE "
                   "[BYTES]\n"
                   "       frameloom_projectfile_bench read|open FILE\n",
                   stderr);
        return 2;
    }
    const QString &mode = args[1];
    const QString path = QFileInfo(args[2]).absoluteFilePath();
    QElapsedTimer timer;
    if (mode == u"read") {
        timer.start();
        const ProjectFileResult result = ProjectFileReader::read(path);
        report("read", result.ok, result.ok ? slidesIn(result.root) : 0, timer.elapsed());
        if (!result.ok)
            std::printf("%s\n", qPrintable(result.errorString));
        return result.ok ? 0 : 1;
    }
    if (mode == u"open") {
        // As at start-up: every card's font combo offers the whole list.
        ImagePane::loadFonts();
        std::printf("fonts: %lld\n", qint64(ImagePane::fontMap().size()));
        // The window reads relative paths against the working directory; an empty one does.
        QTemporaryDir work;
        QDir::setCurrent(work.path());
        auto window = std::make_unique<Frameloom>(PropertiesFile{});
        QString message;
        timer.start();
        const bool opened = window->openProjectFile(path, &message);
        report("open", opened, window->imagePanes().size(), timer.elapsed());
        if (!message.isEmpty())
            std::printf("%s\n", qPrintable(message));
        // The event loop then lays out and paints the strip; closing the program destroys the
        // window and its cards.
        timer.start();
        QCoreApplication::processEvents();
        std::printf("events after Open handled in %lld ms\n", timer.elapsed());
        timer.start();
        window.reset();
        std::printf("window destroyed in %lld ms\n", timer.elapsed());
        return opened ? 0 : 1;
    }
    std::fputs("unknown mode\n", stderr);
    return 2;
}
