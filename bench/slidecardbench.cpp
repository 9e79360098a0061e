// Benchmark driver for the slide card's start-up and picture work.
//   fonts DIR           the font scan of DIR (as at start-up): fonts found and milliseconds
//   picture FILE COUNT  showing FILE on a card COUNT times, against a full decode + scale
#include "platform/fontscanner.h"
#include "ui/cards/imagepane.h"
#include "ui/cards/slidestriphost.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QImage>
#include <QWidget>
#include <cstdio>

namespace {

struct BenchHost : SlideStripHost
{
    QList<ImagePane *> &imagePanes() override { return panes; }
    void reLayout() override {}
    void addImagePane(ImagePane *card) override { panes.append(card); }
    QWidget *getThumbsPane() override { return nullptr; }
    QFont titleFont() const override { return QFont(); }
    QList<ImagePane *> panes;
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    QElapsedTimer timer;
    if (args.size() == 3 && args[1] == u"fonts") {
        timer.start();
        const FontScanner::Result fonts = FontScanner::scan(args[2]);
        std::printf("%lld fonts in %lld ms\n", qint64(fonts.fileNames.size()),
                    qint64(timer.elapsed()));
        return 0;
    }
    if (args.size() == 4 && args[1] == u"picture") {
        const int count = args[3].toInt();
        ImagePane::loadFonts(QString());
        BenchHost host;
        QFileDialog chooser;
        ImagePane card(&host, &chooser);
        timer.start();
        for (int i = 0; i < count; ++i)
            card.loadAndShowImage(args[2]);
        const double shown = double(timer.elapsed()) / count;
        timer.restart();
        for (int i = 0; i < count; ++i) {
            const QImage full(args[2]);
            const QImage scaled = full.scaled(200, 150, Qt::IgnoreAspectRatio);
        }
        const double full = double(timer.elapsed()) / count;
        std::printf("card: %.1f ms, full decode + scale: %.1f ms, ratio %.2f\n", shown, full,
                    full / shown);
        return 0;
    }
    std::fputs("usage: frameloom_slidecard_bench fonts DIR | picture FILE COUNT\n", stderr);
    return 2;
}
