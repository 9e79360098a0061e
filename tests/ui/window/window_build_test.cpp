// One whole build started by the complete button, with a stand-in compiler script in the
// working directory: the window blocks input while it runs and shows the build's last status.
#include "ui/widgets/imagebutton.h"
#include "ui/window/frameloom.h"
#include "windowfixture.h"

#include <QLabel>
#include <QProgressBar>
#include <QtTest>

class WindowBuild : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A build needs a font for the slides' texts: the font list comes from the system's
    // DejaVu fonts, before any fixture scans its empty fonts folder.
    void initTestCase()
    {
        ImagePane::loadFonts(QStringLiteral("/usr/share/fonts/truetype/dejavu"));
    }
    void completeButtonRunsTheBuild();
    void pictureNoProjectFileCanNameIsToldAndNothingIsWritten();
};

void WindowBuild::completeButtonRunsTheBuild()
{
    WindowFixture fixture;
    // Records its arguments and writes a tiny movie where it is told to: an SWF header whose
    // length field (8) is the file's length.
    const QString compiler = fixture.path(QStringLiteral("kilnar"));
    {
        QFile script(compiler);
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\n"
                     "echo \"$@\" >> kilnar.log\n"
                     "printf 'FWS\\011\\010\\000\\000\\000' > \"$3\"\n");
        script.close();
        script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    }
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    const QString picturePath = fixture.path(QStringLiteral("slide.png"));
    QVERIFY(picture.save(picturePath));
    const QString folder = fixture.path(QStringLiteral("projects"));
    QVERIFY(QDir().mkpath(folder));

    Frameloom window(Frameloom::readSettings());
    window.setSize(QStringLiteral("425x350"));
    showOneSlideProject(window, folder, picturePath);

    QTest::mouseClick(window.completeProject, Qt::LeftButton);
    QVERIFY(isBuilding(window));
    QVERIFY(!window.progressBar->isHidden());
    QTRY_VERIFY_WITH_TIMEOUT(!isBuilding(window), 20000);

    QCOMPARE(window.savingLabel->text(), QStringLiteral("Successfully saved..."));
    QVERIFY(window.savingLabel->isHidden());
    QCOMPARE(window.movieWidth, 425);
    QCOMPARE(window.movieHeight, 350);
    const QString project = folder + QStringLiteral("/demo/");
    for (const char *name : {"demo.brp", "config.xml", "data.swf", "demo.swf", "playerConfig.xml"})
        QVERIFY2(QFile::exists(project + QLatin1String(name)), name);
    QFile log(fixture.path(QStringLiteral("kilnar.log")));
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QList<QByteArray> runs = log.readAll().trimmed().split('\n');
    QCOMPARE(runs.size(), 2);
    QVERIFY(runs[0].startsWith("simple "));
    QVERIFY(!QFile::exists(fixture.path(QStringLiteral("data.swf"))));
}

// A picture whose file name holds a control character (legal on Linux) would be named
// without it in the project file: the build says so before it writes anything.
void WindowBuild::pictureNoProjectFileCanNameIsToldAndNothingIsWritten()
{
    WindowFixture fixture;
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    const QString picturePath = fixture.path(QStringLiteral("sl\u0001ide.png"));
    QVERIFY(picture.save(picturePath, "PNG"));
    const QString folder = fixture.path(QStringLiteral("projects"));
    QVERIFY(QDir().mkpath(folder));

    Frameloom window(Frameloom::readSettings());
    showOneSlideProject(window, folder, picturePath);

    QString told;
    recordNextMessage(&window, &told);
    QTest::mouseClick(window.completeProject, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!told.isEmpty(), 20000);
    QVERIFY(!isBuilding(window));
    QCOMPARE(told, QStringLiteral("The build failed:\nThe picture of slide 1 holds the character "
                                  "U+0001, which a project file cannot hold: \"%1\"")
                       .arg(fixture.path(QStringLiteral("sl[U+0001]ide.png"))));
    QVERIFY(QDir(folder).isEmpty());
    QVERIFY(!QFile::exists(fixture.path(QStringLiteral("export.xml"))));
}

QTEST_MAIN(WindowBuild)
#include "window_build_test.moc"
