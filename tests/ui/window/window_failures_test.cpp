// What the window tells the user when something failed: a save from the menu or from New, a
// build that cannot start without fonts, and start-up without fonts. What the end of a build
// tells is tested in window_build_test, which needs fonts to build slides.
#include "model/brmproject.h"
#include "platform/fontsfolder.h"
#include "ui/widgets/imagebutton.h"
#include "ui/window/frameloom.h"
#include "windowfixture.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QtTest>

class WindowFailures : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void failedSaveIsTold();
    void unwritableValueIsToldOnSave_data();
    void unwritableValueIsToldOnSave();
    void newYesWithAFailedSaveKeepsTheSlidesAndTellsWhy();
    void buildWithoutFontsDoesNotStart();
    void startUpSaysWhenNoFontWasFound();
};

namespace {

// Runs the action and collects the text of every message box shown meanwhile (each closed);
// seen runs as each one shows.
QStringList messagesDuring(QObject *context, const std::function<void()> &action,
                           const std::function<void()> &seen = {})
{
    QStringList texts;
    // The timer is parented to the context, so Qt destroys it with that object. It is deleted
    // explicitly below so polling stops once the wait ends.
    auto *timer = new QTimer(context);
    // texts is captured by reference, which holds only because the timer is deleted before this
    // function returns. seen is copied into the lambda.
    QObject::connect(timer, &QTimer::timeout, [&texts, seen] {
        // Polling every 10 ms catches boxes opened with exec() inside the action, since the timer
        // still fires in the nested event loop that exec runs.
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            if (box->isVisible()) {
                texts.append(box->text());
                if (seen)
                    seen();
                // Accepting closes the box and returns control to the code that opened it, so one
                // action can show several boxes in turn.
                box->accept();
            }
        }
    });
    timer->start(10);
    action();
    // The wait still catches boxes that open after the action returns; a box that appears after
    // 300 ms is missed.
    QTest::qWait(300);
    delete timer;
    return texts;
}

// A projects folder where the project's folder cannot be made: a file stands in its place.
QString blockedProjectsFolder(const WindowFixture &fixture)
{
    const QString folder = fixture.path(QStringLiteral("projects"));
    QDir().mkpath(folder);
    // The file takes the name "demo" that the tests give the project, so the project folder cannot
    // be created there. Its 12 bytes are checked afterwards to show the save left it unchanged.
    QFile blocker(folder + QStringLiteral("/demo"));
    blocker.open(QIODevice::WriteOnly);
    blocker.write("not a folder");
    return folder;
}

} // namespace

// Saving from the menu into the blocked folder shows exactly one message. It starts with the
// save-failure heading and names the blocked path.
void WindowFailures::failedSaveIsTold()
{
    WindowFixture fixture;
    Frameloom window(Frameloom::readSettings());
    const QString folder = blockedProjectsFolder(fixture);
    window.setProjectName(QStringLiteral("demo"));
    window.setProjectsFolder(folder);
    const QStringList texts =
        messagesDuring(&window, [&window] { window.actionPerformed(window.saveProject); });
    QCOMPARE(texts.size(), 1);
    QVERIFY2(texts[0].startsWith(QStringLiteral("The project could not be saved:\n")),
             qPrintable(texts[0]));
    QVERIFY2(texts[0].contains(folder + QStringLiteral("/demo")), qPrintable(texts[0]));
    QCOMPARE(QFileInfo(folder + QStringLiteral("/demo")).size(), 12);
}

// A folder chosen in the folder dialog may hold a character no project file can hold
// (names are legal on Linux): the save says so and writes nothing, and nothing is thrown.
void WindowFailures::unwritableValueIsToldOnSave_data()
{
    // Each row gives the character put into the folder name and the code the message must give for
    // it.
    QTest::addColumn<QString>("character");
    QTest::addColumn<QString>("code");
    QTest::newRow("control character") << QString(QChar(0x0001)) << QStringLiteral("U+0001");
    QTest::newRow("lone surrogate") << QString(QChar(0xD800)) << QStringLiteral("U+D800");
}

void WindowFailures::unwritableValueIsToldOnSave()
{
    QFETCH(QString, character);
    QFETCH(QString, code);
    WindowFixture fixture;
    Frameloom window(Frameloom::readSettings());
    // The character sits between "pro" and "jects", so the expected message shows the path as the
    // fixture's pro, then the code in brackets, then jects, e.g. pro[U+0001]jects.
    const QString folder = fixture.path(QStringLiteral("pro")) + character + u"jects";
    // The fixture's top-level entries are listed before the save and compared after it, which
    // proves the failed save created nothing there.
    const QStringList before = QDir(fixture.path(QString())).entryList(QDir::AllEntries);
    window.setProjectName(QStringLiteral("demo"));
    window.setProjectsFolder(folder);
    const QStringList texts =
        messagesDuring(&window, [&window] { window.actionPerformed(window.saveProject); });
    QCOMPARE(
        texts,
        QStringList{QStringLiteral("The project could not be saved:\nThe projects folder "
                                   "holds the character %1, which a project file cannot "
                                   "hold: \"%2[%1]%3\"")
                        .arg(code, fixture.path(QStringLiteral("pro")), QStringLiteral("jects"))});
    QCOMPARE(QDir(fixture.path(QString())).entryList(QDir::AllEntries), before);
}

// Answering Yes to New's question starts a save that fails. Both the question and the failure
// message are captured. The window keeps the same card pointers and the same project object, so
// nothing was cleared.
void WindowFailures::newYesWithAFailedSaveKeepsTheSlidesAndTellsWhy()
{
    WindowFixture fixture;
    Frameloom window(Frameloom::readSettings());
    const QString folder = blockedProjectsFolder(fixture);
    window.setProjectName(QStringLiteral("demo"));
    window.setProjectsFolder(folder);
    for (int i = 0; i < 2; ++i)
        window.addImagePane(new ImagePane(&window, window.chooser));
    window.reLayout();
    const QList<ImagePane *> cards = window.imagePanes();
    const std::shared_ptr<BRMProject> project = window.thisProject;

    QStringList texts;
    // The second handler is registered inside the first, just before Yes is clicked, so it waits
    // for the box the failed save opens instead of catching the question again.
    onNextModal(&window, [&window, &texts](QWidget *modal) {
        auto *question = qobject_cast<QMessageBox *>(modal);
        QVERIFY(question);
        texts.append(question->text());
        onNextModal(&window, [&texts](QWidget *next) {
            if (auto *box = qobject_cast<QMessageBox *>(next)) {
                texts.append(box->text());
                box->accept();
            }
        });
        question->button(QMessageBox::Yes)->click();
    });
    window.actionPerformed(window.newProject);
    // QTRY_COMPARE keeps processing events until both texts arrive or it times out, since both
    // handlers run from the event loop.
    QTRY_COMPARE(texts.size(), 2);
    QVERIFY2(texts[1].startsWith(QStringLiteral("The project could not be saved:\n")),
             qPrintable(texts[1]));
    QCOMPARE(window.imagePanes(), cards);
    QCOMPARE(window.thisProject, project);
}

void WindowFailures::buildWithoutFontsDoesNotStart()
{
    // The fixture's fonts folder is empty, so the font list is too.
    WindowFixture fixture;
    // The variable points the program at the fixture's empty fonts folder. It is set before the
    // window is built and unset once the click is done.
    qputenv("FRAMELOOM_FONTS_DIR", QFile::encodeName(fixture.path(QStringLiteral("fonts"))));
    Frameloom window(Frameloom::readSettings());
    QVERIFY(ImagePane::fontPaths().isEmpty());
    window.setProjectName(QStringLiteral("demo"));
    window.setProjectsFolder(fixture.path(QStringLiteral("projects")));
    window.addImagePane(new ImagePane(&window, window.chooser));
    window.reLayout();
    // Clicking Complete must show one message naming the fonts folder. No build starts, and
    // neither the projects folder nor export.xml is created.
    const QStringList texts = messagesDuring(
        &window, [&window] { QTest::mouseClick(window.completeProject, Qt::LeftButton); });
    qunsetenv("FRAMELOOM_FONTS_DIR");
    QCOMPARE(texts.size(), 1);
    QCOMPARE(texts[0], QStringLiteral("No font was found in the fonts folder %1, so the slides' "
                                      "texts cannot be built. Put TrueType fonts into that folder "
                                      "and start Frameloom again.")
                           .arg(fixture.path(QStringLiteral("fonts"))));
    QVERIFY(!isBuilding(window));
    QVERIFY(!QFileInfo::exists(fixture.path(QStringLiteral("projects"))));
    QVERIFY(!QFileInfo::exists(fixture.path(QStringLiteral("export.xml"))));
}

// Starts the real program as a child process, with the offscreen platform and the fixture's empty
// fonts folder. Its standard error is read until the expected line appears, 20 seconds pass or the
// program stops running.
void WindowFailures::startUpSaysWhenNoFontWasFound()
{
    WindowFixture fixture;
    QProcess program;
    program.setWorkingDirectory(fixture.dir.path());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("FRAMELOOM_FONTS_DIR"),
                       fixture.path(QStringLiteral("fonts")));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(FRAMELOOM_PROGRAM), {});
    QVERIFY(program.waitForStarted());
    const QByteArray line = "Frameloom : no font found in the fonts folder " +
                            QFile::encodeName(fixture.path(QStringLiteral("fonts"))) + '\n';
    QByteArray errors;
    QElapsedTimer clock;
    clock.start();
    // Reads are appended to errors, so a line split across reads is still matched once it is
    // complete.
    while (!errors.contains(line) && clock.elapsed() < 20000 &&
           program.state() == QProcess::Running) {
        program.waitForReadyRead(200);
        errors += program.readAllStandardError();
    }
    // The program is killed whatever was read, and waitForFinished waits for it to end before the
    // check.
    program.kill();
    program.waitForFinished();
    QVERIFY2(errors.contains(line), errors.constData());
}

QTEST_MAIN(WindowFailures)
#include "window_failures_test.moc"
