// The window's one file chooser reused by the picture choice, a music line, the movie line and
// Open, driven with real key events: every use starts with an empty name field, approves only
// an existing file its own filter admits, and leaves nothing on screen behind it.
#include "modalwatch.h"
#include "mp3fixture.h"
#include "ui/controls/clickablelabel.h"
#include "ui/dialogs/musiclines/musiclinedialog.h"
#include "ui/widgets/imagebutton.h"
#include "ui/window/frameloom.h"
#include "windowfixture.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

class ChooserUses : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void eachUseTakesOnlyWhatItsFilterAdmits();
    void completionPopupGoesWithTheChooser();
};

namespace {

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write the fixture %s", qPrintable(path));
}

bool isChooser(QWidget *modal)
{
    return qobject_cast<QFileDialog *>(modal) != nullptr;
}

QLineEdit *nameField(QFileDialog *chooser)
{
    return chooser->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
}

// The user types into the chooser once it is the active window, with the name field focused.
void waitUntilActive(QFileDialog *chooser)
{
    chooser->activateWindow();
    if (!QTest::qWaitForWindowActive(chooser))
        qWarning() << "the chooser did not become the active window";
}

// Key by key through the chooser's window, as the keyboard delivers them: a completion pop-up
// that opens takes the keys first.
void type(QFileDialog *chooser, const QString &text)
{
    for (const QChar c : text)
        QTest::keyClick(chooser->windowHandle(), c.toLatin1());
}

void pressEnter(QFileDialog *chooser)
{
    QTest::keyClick(chooser->windowHandle(), Qt::Key_Return);
}

void clearName(QFileDialog *chooser)
{
    QTest::keyClick(chooser->windowHandle(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(chooser->windowHandle(), Qt::Key_Backspace);
}

// What one opening of the chooser showed and did.
struct Visit
{
    bool seen = false;
    QString title;
    QString nameAtStart;
    bool openAfterBareEnter = false;
    bool openAfterRefusedName = false;
    bool openAfterWantedName = true;
};

// Answers the next opening of the chooser as a user would: Enter on the name field as found,
// then the refused path typed and Enter, then the wanted path typed and Enter.
std::shared_ptr<Visit> answer(const QString &refused, const QString &wanted)
{
    auto visit = std::make_shared<Visit>();
    onModal(isChooser, [visit, refused, wanted](QWidget *modal) {
        auto *chooser = qobject_cast<QFileDialog *>(modal);
        visit->seen = true;
        visit->title = chooser->windowTitle();
        visit->nameAtStart = nameField(chooser)->text();
        waitUntilActive(chooser);
        pressEnter(chooser);
        visit->openAfterBareEnter = chooser->isVisible();
        if (chooser->isVisible()) {
            type(chooser, refused);
            pressEnter(chooser);
            visit->openAfterRefusedName = chooser->isVisible();
        }
        if (chooser->isVisible()) {
            clearName(chooser);
            type(chooser, wanted);
            pressEnter(chooser);
            visit->openAfterWantedName = chooser->isVisible();
        }
        if (chooser->isVisible())
            chooser->reject();
    });
    return visit;
}

void checkVisit(const Visit &visit, const QString &title)
{
    QVERIFY(visit.seen);
    QCOMPARE(visit.title, title);
    QCOMPARE(visit.nameAtStart, QString());
    QVERIFY2(visit.openAfterBareEnter, "Enter on the empty name approved something");
    QVERIFY2(visit.openAfterRefusedName, "a name the filter refuses was approved");
    QVERIFY2(!visit.openAfterWantedName, "the admitted file was not approved");
}

} // namespace

void ChooserUses::eachUseTakesOnlyWhatItsFilterAdmits()
{
    WindowFixture fixture;
    const QString photo = fixture.path(QStringLiteral("photo.png"));
    const QString song = fixture.path(QStringLiteral("song.mp3"));
    const QString clip = fixture.path(QStringLiteral("clip.flv"));
    const QString project = fixture.path(QStringLiteral("project.brp"));
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    QVERIFY(picture.save(photo));
    writeFile(song, Fixtures::mp3(true, true, 40));
    writeFile(clip, "FLV\x01");
    writeFile(project, "<project><name>opened</name></project>");

    Frameloom window(Frameloom::readSettings());
    window.show();
    // Active before the chooser opens, so that the chooser takes the activation from it.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    window.chooser->setDirectory(fixture.dir.path());

    // A slide's picture; the MP3 typed first is refused.
    ImagePane *card = window.getThumbsPane()->findChild<ImagePane *>();
    QVERIFY(card);
    auto visit = answer(song, photo);
    QTest::mouseClick(card->controls().image, Qt::LeftButton);
    checkVisit(*visit, QStringLiteral("Select Image"));
    QCOMPARE(window.imagePanes().size(), 1);
    QCOMPARE(window.imagePanes().constFirst()->getImageFullPath(), photo);

    // Music line 1, from the music-line dialog; the picture typed first is refused.
    visit = answer(photo, song);
    QString field;
    onModal([](QWidget *modal) { return qobject_cast<MusicLineDialog *>(modal) != nullptr; },
            [&field](QWidget *modal) {
                auto *dialog = static_cast<MusicLineDialog *>(modal);
                QTest::mouseClick(dialog->selectButton(1), Qt::LeftButton);
                field = dialog->pathField(1)->text();
                QTest::mouseClick(dialog->selectLinesButton(), Qt::LeftButton);
            });
    QTest::mouseClick(window.addMp3Line, Qt::LeftButton);
    checkVisit(*visit, QStringLiteral("Select MP3 Line 1"));
    QCOMPARE(field, song);
    QCOMPARE(window.mp3Path1, song);

    // The movie line (its label answers in movie mode); the MP3 typed first is refused.
    window.ownMovieLineLabel->setEnabled(true);
    visit = answer(song, clip);
    QTest::mouseClick(window.ownMovieLineLabel, Qt::LeftButton);
    checkVisit(*visit, QStringLiteral("Select FLV Movie Line"));
    QCOMPARE(window.movieLine, clip);

    // Open; the movie line typed first is refused.
    visit = answer(clip, project);
    window.openProject->trigger();
    checkVisit(*visit, QStringLiteral("Select Project"));
    QCOMPARE(window.projectName, QStringLiteral("opened"));
}

void ChooserUses::completionPopupGoesWithTheChooser()
{
    WindowFixture fixture;
    const QString project = fixture.path(QStringLiteral("sunrise.brp"));
    writeFile(project, "<project><name>sunrise</name></project>");
    Frameloom window(Frameloom::readSettings());
    RecordingOpener opener;
    window.setBrowserOpener(&opener);
    window.show();
    // Active before the chooser opens, so that the chooser takes the activation from it.
    QVERIFY(QTest::qWaitForWindowActive(&window));

    bool popupShown = false;
    onModal(isChooser, [&popupShown, project](QWidget *modal) {
        auto *chooser = qobject_cast<QFileDialog *>(modal);
        // Stop short of the name's end, so that the completion pop-up offers it. The pop-up
        // opens on a key press once the folder is loaded, so type the name when it is, as a
        // user reads the listing first.
        waitUntilActive(chooser);
        const QString folder = QFileInfo(project).path();
        type(chooser, folder + u'/');
        auto *files = chooser->findChild<QFileSystemModel *>();
        if (!QTest::qWaitFor([files, folder] { return files->rowCount(files->index(folder)); }))
            qWarning() << "the folder did not load";
        const QString start = QFileInfo(project).fileName().chopped(5);
        // The folder's completion pop-up came and went; typing goes on in the chooser.
        waitUntilActive(chooser);
        type(chooser, start);
        QCompleter *completer = nameField(chooser)->completer();
        popupShown = QTest::qWaitFor([completer] { return completer->popup()->isVisible(); });
        type(chooser, project.right(5));
        pressEnter(chooser);
        if (chooser->isVisible())
            chooser->reject();
    });
    window.openProject->trigger();
    QVERIFY(popupShown);
    QCOMPARE(window.projectName, QStringLiteral("sunrise"));
    QCOMPARE(QApplication::activePopupWidget(), nullptr);
    for (const QCompleter *completer : window.chooser->findChildren<QCompleter *>())
        QVERIFY(!completer->popup()->isVisible());

    // The next click on the window reaches its button.
    const QPoint centre = window.tellAFriend->rect().center();
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {},
                      window.tellAFriend->mapTo(&window, centre));
    QCOMPARE(opener.addresses, QStringList{QStringLiteral("http://example.com/tell")});
}

QTEST_MAIN(ChooserUses)
#include "chooseruses_test.moc"
