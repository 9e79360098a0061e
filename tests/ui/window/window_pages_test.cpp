// The page switches of the wizard buttons, the two modes of the configuration page and the
// movie-length label.
#include "ui/controls/backgroundscrollpane.h"
#include "ui/controls/clickablelabel.h"
#include "ui/widgets/imagebutton.h"
#include "ui/widgets/imagepanel.h"
#include "ui/window/frameloom.h"
#include "windowfixture.h"

#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

class WindowPages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Numbers in the length label are formatted by the default locale. Fixing it to US English
    // makes grouped values read "1,190".
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void nextShowsTheSlideStrip();
    void createWithoutSlidesShowsTheMessageAndStays();
    void createEntersSlideModeWithTheLength_data();
    void createEntersSlideModeWithTheLength();
    void movieLineWithoutSlidesAsksNothing();
    void movieLineAnswerDecides_data();
    void movieLineAnswerDecides();
    void previousKeepsTheModeAndTheLabel();
    void openOnTheConfigurationPageKeepsPageModeAndLabel();
};

namespace {

void addSlide(Frameloom &window, int duration, const QString &speed)
{
    // The card is built directly and added with addImagePane, then laid out, bypassing the file
    // chooser. The length label is expected to follow right away.
    auto *card = new ImagePane(&window, window.chooser);
    card->setDuration(duration);
    card->setTransitionspeed(speed);
    window.addImagePane(card);
    window.reLayout();
}

void click(ImageButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

// Answers the next question or message with the button and records its text.
void answerNext(QObject *context, QMessageBox::StandardButton answer, QString *text)
{
    // Only a QMessageBox is handled. Any other modal is left alone and its text not recorded.
    onNextModal(context, [answer, text](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        if (!box)
            return;
        *text = box->text();
        // NoButton stands for closing the box without choosing a button, so reject() is used in
        // place of a click.
        if (answer == QMessageBox::NoButton)
            box->reject(); // the close box
        else
            box->button(answer)->click();
    });
}

bool onConfigurationPage(Frameloom &window)
{
    // A page counts as shown only if its own widgets are visible and the other page's widgets are
    // not. This catches a switch that adds one page without hiding the other.
    const QList<QWidget *> shown = shownOn(window.screen);
    return shown.contains(window.screenThree) && shown.contains(window.backToCreate) &&
           shown.contains(window.completeProject) && !shown.contains(window.thumbScrollPane) &&
           !shown.contains(window.createVideo) && !shown.contains(window.haveVideoLine);
}

bool onStripPage(Frameloom &window)
{
    const QList<QWidget *> shown = shownOn(window.screen);
    return shown.contains(window.thumbScrollPane) && shown.contains(window.createVideo) &&
           shown.contains(window.haveVideoLine) && !shown.contains(window.screenThree) &&
           !shown.contains(window.completeProject) && !shown.contains(window.backToCreate);
}

void checkMode(Frameloom &window, bool movieMode)
{
    // In movie-line mode the length label and the MP3 lines are disabled and the own-movie-line
    // label is enabled. In slide mode it is the other way round.
    QCOMPARE(window.alreadyHaveMovieLine, movieMode);
    QCOMPARE(window.yourVideoTime->isEnabled(), !movieMode);
    QCOMPARE(window.addMp3Line->isEnabled(), !movieMode);
    QCOMPARE(window.mp3Line1->isEnabled(), !movieMode);
    QCOMPARE(window.mp3Line2->isEnabled(), !movieMode);
    QCOMPARE(window.ownMovieLineLabel->isEnabled(), movieMode);
}

} // namespace

void WindowPages::nextShowsTheSlideStrip()
{
    WindowFixture fixture;
    Frameloom window(Frameloom::readSettings());
    click(window.showNextPane);
    const QList<QWidget *> shown = shownOn(window.screen);
    // The strip page shows exactly these six widgets and nothing else.
    QCOMPARE(shown.size(), 6);
    for (QWidget *widget :
         {static_cast<QWidget *>(window.tellAFriend),
          static_cast<QWidget *>(window.makeMoneyWithBRM),
          static_cast<QWidget *>(window.adSpacePanel), static_cast<QWidget *>(window.haveVideoLine),
          static_cast<QWidget *>(window.createVideo),
          static_cast<QWidget *>(window.thumbScrollPane)})
        QVERIFY(shown.contains(widget));
    QVERIFY(onStripPage(window));
    // One card is shown even though no slide has been added.
    QCOMPARE(window.getThumbsPane()->findChildren<ImagePane *>().size(), 1);
}

void WindowPages::createWithoutSlidesShowsTheMessageAndStays()
{
    WindowFixture fixture;
    Frameloom window(Frameloom::readSettings());
    click(window.showNextPane);
    QString text;
    answerNext(&window, QMessageBox::Ok, &text);
    // Create with no slides shows only this message and keeps the strip page.
    click(window.createVideo);
    QCOMPARE(text, QStringLiteral("No Images Added!"));
    QVERIFY(onStripPage(window));
    QCOMPARE(window.yourVideoTime->text(), QStringLiteral("Your video will last 0 seconds"));
}

void WindowPages::createEntersSlideModeWithTheLength_data()
{
    QTest::addColumn<QList<int>>("durations");
    QTest::addColumn<QStringList>("speeds");
    QTest::addColumn<QString>("label");
    // Fast adds 4 seconds between slides: 5 + 4 + 7 = 16.
    QTest::newRow("two slides") << QList<int>{5, 7}
                                << QStringList{QStringLiteral("Fast"), QStringLiteral("Slow")}
                                << QStringLiteral("Your video will last 16 seconds");
    // With one slide the last transition is not counted, so only the duration remains.
    QTest::newRow("one second") << QList<int>{1} << QStringList{QStringLiteral("Very Slow")}
                                << QStringLiteral("Your video will last 1 seconds");
    QList<int> twelve(12, 90);
    // Twelve slides of 90 give 1080, plus eleven Very Slow transitions of 10 each: 1190, grouped
    // as "1,190".
    QTest::newRow("grouped") << twelve << QStringList(12, QStringLiteral("Very Slow"))
                             << QStringLiteral("Your video will last 1,190 seconds");
}

void WindowPages::createEntersSlideModeWithTheLength()
{
    QFETCH(QList<int>, durations);
    QFETCH(QStringList, speeds);
    QFETCH(QString, label);
    WindowFixture fixture;
    Frameloom window(Frameloom::readSettings());
    click(window.showNextPane);
    for (int i = 0; i < durations.size(); ++i)
        addSlide(window, durations[i], speeds[i]);
    click(window.createVideo);
    QVERIFY(onConfigurationPage(window));
    checkMode(window, false);
    QCOMPARE(window.yourVideoTime->text(), label);
    // The tooltip carries the same text as the label.
    QCOMPARE(window.yourVideoTime->toolTip(), label);
}

void WindowPages::movieLineWithoutSlidesAsksNothing()
{
    WindowFixture fixture;
    Frameloom window(Frameloom::readSettings());
    click(window.showNextPane);
    // With no slides there is nothing to clear, so the movie line is chosen without any question.
    click(window.haveVideoLine);
    QVERIFY(onConfigurationPage(window));
    checkMode(window, true);
    click(window.backToCreate);
    QString text;
    // Coming back keeps movie mode. Create still refuses with no slides, and the mode stays.
    answerNext(&window, QMessageBox::Ok, &text);
    click(window.createVideo);
    QCOMPARE(text, QStringLiteral("No Images Added!"));
    QVERIFY(onStripPage(window));
    checkMode(window, true);
}

void WindowPages::movieLineAnswerDecides_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("switches");
    // Only Yes clears the slides and switches. No, Cancel and the close box all keep the slides
    // and the strip page.
    QTest::newRow("yes") << int(QMessageBox::Yes) << true;
    QTest::newRow("no") << int(QMessageBox::No) << false;
    QTest::newRow("cancel") << int(QMessageBox::Cancel) << false;
    QTest::newRow("close box") << int(QMessageBox::NoButton) << false;
}

void WindowPages::movieLineAnswerDecides()
{
    QFETCH(int, answer);
    QFETCH(bool, switches);
    WindowFixture fixture;
    Frameloom window(Frameloom::readSettings());
    click(window.showNextPane);
    addSlide(window, 5, QStringLiteral("Fast"));
    addSlide(window, 7, QStringLiteral("Slow"));
    click(window.createVideo);
    click(window.backToCreate);
    window.setProjectName(QStringLiteral("kept"));
    // The project pointer is saved to show that switching mode, whatever the answer, keeps the
    // same project object and name.
    const std::shared_ptr<BRMProject> project = window.thisProject;

    QString text;
    answerNext(&window, QMessageBox::StandardButton(answer), &text);
    click(window.haveVideoLine);
    QCOMPARE(text,
             QStringLiteral("You have added images, these images will be cleared if you "
                            "continue with your own movieline!!! \nDo you want to continue?"));
    if (switches) {
        QVERIFY(window.imagePanes().isEmpty());
        QVERIFY(onConfigurationPage(window));
        checkMode(window, true);
        // The slides are gone, and the label says so.
        QCOMPARE(window.yourVideoTime->text(), QStringLiteral("Your video will last 0 seconds"));
    } else {
        QCOMPARE(window.imagePanes().size(), 2);
        QVERIFY(onStripPage(window));
        checkMode(window, false);
    }
    QCOMPARE(window.projectName, QStringLiteral("kept"));
    QCOMPARE(window.thisProject, project);
}

void WindowPages::previousKeepsTheModeAndTheLabel()
{
    WindowFixture fixture;
    Frameloom window(Frameloom::readSettings());
    click(window.showNextPane);
    addSlide(window, 5, QStringLiteral("Fast"));
    click(window.createVideo);
    QCOMPARE(window.yourVideoTime->text(), QStringLiteral("Your video will last 5 seconds"));
    click(window.backToCreate);
    QVERIFY(onStripPage(window));
    checkMode(window, false);
    // The label follows the added slide at once.
    addSlide(window, 7, QStringLiteral("Slow"));
    QCOMPARE(window.yourVideoTime->text(), QStringLiteral("Your video will last 16 seconds"));
    click(window.createVideo);
    QCOMPARE(window.yourVideoTime->text(), QStringLiteral("Your video will last 16 seconds"));
}

void WindowPages::openOnTheConfigurationPageKeepsPageModeAndLabel()
{
    WindowFixture fixture;
    Frameloom window(Frameloom::readSettings());
    click(window.showNextPane);
    addSlide(window, 5, QStringLiteral("Fast"));
    click(window.createVideo);
    click(window.backToCreate);
    QString question;
    answerNext(&window, QMessageBox::Yes, &question);
    // Yes clears the one slide and enters movie-line mode on the configuration page.
    click(window.haveVideoLine);
    checkMode(window, true);

    const QString path = fixture.path(QStringLiteral("p.brp"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<project><slides><slide><duration>9</duration></slide>"
               "<slide><duration>4</duration></slide></slides></project>");
    file.close();
    // Opening a project here must not leave the configuration page or movie-line mode.
    QVERIFY(window.openProjectFile(path));
    QVERIFY(onConfigurationPage(window));
    checkMode(window, true);
    QCOMPARE(window.imagePanes().size(), 2);
    // The label follows the opened slides at once.
    QCOMPARE(window.yourVideoTime->text(), QStringLiteral("Your video will last 23 seconds"));
    // The strip, rebuilt while off the panel, comes back with the project's slides; only
    // the create switch returns to slide mode.
    click(window.backToCreate);
    // Cards are counted as visible within the strip: two slides plus the extra card give 3.
    int shownCards = 0;
    for (ImagePane *card : window.getThumbsPane()->findChildren<ImagePane *>())
        shownCards += card->isVisibleTo(window.getThumbsPane()) ? 1 : 0;
    QCOMPARE(shownCards, 3);
    // Only Create returns to slide mode. The length stays 23 because the slides are the same.
    click(window.createVideo);
    checkMode(window, false);
    QCOMPARE(window.yourVideoTime->text(), QStringLiteral("Your video will last 23 seconds"));
}

QTEST_MAIN(WindowPages)
#include "window_pages_test.moc"
