// The skin dialog keeps the size its contents need on a screen smaller than it: Qt would cap
// a dialog that sizes itself at two thirds of the screen.
#include "modalwatch.h"
#include "model/skinconfig.h"
#include "ui/dialogs/skin/skinner.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>

// These tests run on a single 1280 by 720 offscreen screen, set up in main.
class SkinnerSmallScreenTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void screenIsSmall();
    void dialogHasItsSizeWhateverTheScreen_data();
    void dialogHasItsSizeWhateverTheScreen();
};

void SkinnerSmallScreenTest::screenIsSmall()
{
    // Makes sure main's screen configuration took effect before the size checks rely on it.
    QCOMPARE(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 1280, 720));
}

void SkinnerSmallScreenTest::dialogHasItsSizeWhateverTheScreen_data()
{
    QTest::addColumn<QSize>("player");
    // The player sizes of the three movie sizes: the movie's, 50 pixels higher.
    QTest::newRow("320x240") << QSize(320, 290);
    QTest::newRow("425x350") << QSize(425, 400);
    QTest::newRow("640x480") << QSize(640, 530);
}

void SkinnerSmallScreenTest::dialogHasItsSizeWhateverTheScreen()
{
    QFETCH(QSize, player);
    SkinConfig config;
    config.setPlayerWidth(player.width());
    config.setPlayerHeight(player.height());
    config.setMovieBgColor(Qt::black);
    config.setBgColor(Qt::white);
    config.setFgColor(Qt::black);
    Skinner skinner;
    QSize dialog, preview, sliderColumn, buttonRow;
    // The predicate takes any modal, so the skin dialog is measured as soon as it comes up and is
    // then closed.
    onModal([](QWidget *) { return true; },
            [&](QWidget *modal) {
                dialog = modal->size();
                preview = skinner.getPlayerPanel()->size();
                // The slider column is the first slider's parent, and the button row is the
                // Apply-and-Close button's parent.
                sliderColumn = skinner.getSliders().constFirst()->parentWidget()->size();
                buttonRow = skinner.getApplyAndClose()->parentWidget()->size();
                modal->close();
            });
    // configure returns only after the modal has been closed by the callback above.
    skinner.configure(config, nullptr);

    QCOMPARE(preview, player);
    // The slider column is 300 by 550 for every player size.
    QCOMPARE(sliderColumn, QSize(300, 550));
    QCOMPARE(buttonRow.width(), player.width() + 300);
    // For 640x530 the dialog is 940 wide and max(530, 550) = 550 plus the button row's height
    // high.
    QCOMPARE(dialog, QSize(player.width() + 300, qMax(player.height(), 550) + buttonRow.height()));
}

int main(int argc, char **argv)
{
    // One screen of 1280 by 720 pixels for the offscreen platform.
    QTemporaryDir dir;
    const QString screens = dir.filePath(QStringLiteral("screens.json"));
    QFile file(screens);
    // QFile::write returns -1 on failure; returning 1 fails the run before any test starts.
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(R"({"synchronousWindowSystemEvents": false, "windowFrameMargins": true,
                       "screens": [{"name": "small", "x": 0, "y": 0, "width": 1280,
                                    "height": 720, "logicalDpi": 96, "logicalBaseDpi": 96,
                                    "dpr": 1}]})") < 0)
        return 1;
    file.close();
    // Set before QApplication is constructed, so the offscreen platform reads the screen file; dir
    // keeps the file until main returns.
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screens.toLocal8Bit());
    QApplication application(argc, argv);
    SkinnerSmallScreenTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "skinner_smallscreen_test.moc"
