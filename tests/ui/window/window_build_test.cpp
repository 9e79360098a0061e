// Whole builds started by the complete button, with a stand-in compiler script in the
// working directory: the window blocks input while one runs, shows the build's last status,
// and tells once what went wrong when it ends.
#include "ui/widgets/imagebutton.h"
#include "ui/window/frameloom.h"
#include "windowfixture.h"

#include <QLabel>
#include <QMessageBox>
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
    void buildEndTellsWhatFailed_data();
    void buildEndTellsWhatFailed();
    void pictureNoProjectFileCanNameIsToldAndNothingIsWritten();
};

void WindowBuild::completeButtonRunsTheBuild()
{
    WindowFixture fixture;
    QVERIFY(fixture.installCompiler(WindowFixture::writesMovie));
    const QString folder = fixture.path(QStringLiteral("projects"));

    Frameloom window(Frameloom::readSettings());
    window.setSize(QStringLiteral("425x350"));
    showBuildableProject(window, fixture);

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

// What the user is told when a build ends: nothing after a build that went well; else once,
// after the window is usable again, what failed and which pictures could not be read.
void WindowBuild::buildEndTellsWhatFailed_data()
{
    QTest::addColumn<QByteArray>("compiler");
    QTest::addColumn<bool>("readablePicture");
    QTest::addColumn<bool>("brpIsAFolder"); // the save cannot write the project file
    QTest::addColumn<QString>("told");      // %1: the picture, %2: the project's folder
    const QString noMovie = QStringLiteral("The compiler wrote no slide movie data.swf");
    const QString notSaved = QStringLiteral("Cannot write %2/demo.brp: %3");
    const QString unread = QStringLiteral("could not be read completely; their slides show only "
                                          "what could be read:\n%1");
    const QByteArray writes = WindowFixture::writesMovie;
    const QByteArray nothing = WindowFixture::writesNothing;
    QTest::newRow("success stays quiet") << writes << true << false << QString();
    QTest::newRow("a failure") << nothing << true << false
                               << QStringLiteral("The build failed:\n") + noMovie;
    QTest::newRow("failures") << nothing << true << true
                              << QStringLiteral("The build failed:\n") + notSaved + u'\n' + noMovie;
    QTest::newRow("unreadable picture")
        << writes << false << false
        << QStringLiteral("The build completed, but these pictures ") + unread;
    QTest::newRow("both") << nothing << false << false
                          << QStringLiteral("The build failed:\n") + noMovie +
                                 QStringLiteral("\n\nThese pictures ") + unread;
}

void WindowBuild::buildEndTellsWhatFailed()
{
    QFETCH(QByteArray, compiler);
    QFETCH(bool, readablePicture);
    QFETCH(bool, brpIsAFolder);
    QFETCH(QString, told);
    WindowFixture fixture;
    QVERIFY(fixture.installCompiler(compiler.constData()));
    const QString project = fixture.path(QStringLiteral("projects/demo"));
    if (brpIsAFolder)
        QVERIFY(QDir().mkpath(project + QStringLiteral("/demo.brp")));
    Frameloom window(Frameloom::readSettings());
    const QString picture = showBuildableProject(window, fixture);
    if (!readablePicture) {
        QFile file(picture);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a picture");
    }

    QStringList texts;
    bool blockedWhileTold = false;
    onNextModal(&window, [&window, &texts, &blockedWhileTold](QWidget *modal) {
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            texts.append(box->text());
            blockedWhileTold = isBuilding(window);
            box->accept();
        }
    });
    QTest::mouseClick(window.completeProject, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!isBuilding(window), 20000);

    if (told.isEmpty()) {
        QCOMPARE(texts, QStringList());
    } else {
        QCOMPARE(texts.size(), 1);
        // %3 is the operating system's reason: one line of some text.
        QString expected = told;
        expected.replace(QStringLiteral("%1"), picture).replace(QStringLiteral("%2"), project);
        const QStringList parts = expected.split(QStringLiteral("%3"));
        if (parts.size() == 1) {
            QCOMPARE(texts[0], parts[0]);
        } else {
            QVERIFY2(texts[0].startsWith(parts[0]) && texts[0].endsWith(parts[1]),
                     qPrintable(texts[0]));
            const QString reason = texts[0].sliced(
                parts[0].size(), texts[0].size() - parts[0].size() - parts[1].size());
            QVERIFY2(!reason.isEmpty() && !reason.contains(u'\n'), qPrintable(texts[0]));
        }
    }
    QVERIFY(!blockedWhileTold);
    // The message comes after the window is usable again; the status line is hidden as before.
    QVERIFY(window.savingLabel->isHidden());
    QCOMPARE(window.cursor().shape(), Qt::ArrowCursor);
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
