// The clickable labels of the configuration page: which clicks count, the viral switches with
// their dialogs, the name, folder and movie-line choosers, the music lines and the skin.
#include "ui/controls/clickablelabel.h"
#include "ui/dialogs/musiclines/musiclinedialog.h"
#include "ui/dialogs/projectname/projectnamedialog.h"
#include "ui/dialogs/skin/skinner.h"
#include "ui/dialogs/viral/addtositedialog.h"
#include "ui/dialogs/viral/textaddialog.h"
#include "ui/widgets/imagebutton.h"
#include "ui/window/configlistener.h"
#include "ui/window/frameloom.h"
#include "windowfixture.h"

#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QToolTip>
#include <QtTest>

class ConfigListenerTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rightClickAndDisabledLabelsDoNothing();
    void doubleClickSwitchesTellAFriendOnAndOff();
    void textAdClosedByTheCloseBoxSwitchesOffAgain();
    void textAdAcceptedStaysOnAndSwitchingOffClearsTheRecord();
    void addToSiteAcceptedStaysOn();
    void projectNameIsStoredAsTyped();
    void valueToolTipsShowPlainText_data();
    void valueToolTipsShowPlainText();
    void longValuesEndInAnEllipsis_data();
    void longValuesEndInAnEllipsis();
    void pathsGiveUpTheirFoldersBeforeTheirName_data();
    void pathsGiveUpTheirFoldersBeforeTheirName();
    void folderChooserCancelledKeepsTheFolderAndFilesMode();
    void folderChooserApproved();
    void movieLineChooserApproved();
    void musicLinesStoredBySelectLines();
    void skinTakesTheSizeChoiceBeforeTheDialog_data();
    void skinTakesTheSizeChoiceBeforeTheDialog();
};

namespace {

void leftClick(ClickableLabel *label)
{
    QTest::mouseClick(label, Qt::LeftButton);
}

} // namespace

// A right click, a click on a disabled label and a click on the movie-line label in slide mode
// must each change nothing and open no dialog.
void ConfigListenerTest::rightClickAndDisabledLabelsDoNothing()
{
    WindowFixture fixture;
    Frameloom window(Frameloom::readSettings());
    // The right button leaves the switch as it starts: the noTick icon and playerCanTellAFriend
    // false.
    QTest::mouseClick(window.enableTellAFriend, Qt::RightButton);
    QCOMPARE(window.enableTellAFriend->icon(), &window.noTick);
    QVERIFY(!window.playerCanTellAFriend);
    // The label is disabled first, so the left click that follows tests only the disabled case; an
    // enabled label would switch on, as the next test shows.
    window.enableTellAFriend->setEnabled(false);
    leftClick(window.enableTellAFriend);
    QVERIFY(!window.playerCanTellAFriend);
    // In slide mode the movie-line label is disabled: no chooser opens.
    QTest::mouseClick(window.showNextPane, Qt::LeftButton);
    // An image pane is added after showNextPane and before createVideo is clicked; the test then
    // expects the movie-line label to be disabled.
    window.addImagePane(new ImagePane(&window, window.chooser));
    QTest::mouseClick(window.createVideo, Qt::LeftButton);
    QVERIFY(!window.ownMovieLineLabel->isEnabled());
    bool opened = false;
    // The handler rejects whatever modal appears, so a chooser that opens anyway cannot block the
    // test; `opened` records that it appeared.
    onNextModal(&window, [&opened](QWidget *modal) {
        opened = true;
        qobject_cast<QDialog *>(modal)->reject();
    });
    leftClick(window.ownMovieLineLabel);
    // Waits 100 ms so that a modal opened by a queued call would have appeared before `opened` is
    // checked.
    QTest::qWait(100);
    QVERIFY(!opened);
}

// A single left click switches tell-a-friend on and the next one switches it off; icon and flag
// change together.
void ConfigListenerTest::doubleClickSwitchesTellAFriendOnAndOff()
{
    WindowFixture fixture;
    Frameloom window(Frameloom::readSettings());
    leftClick(window.enableTellAFriend);
    QCOMPARE(window.enableTellAFriend->icon(), &window.tick);
    QVERIFY(window.playerCanTellAFriend);
    leftClick(window.enableTellAFriend);
    QCOMPARE(window.enableTellAFriend->icon(), &window.noTick);
    QVERIFY(!window.playerCanTellAFriend);
    // After a double click the switch ends where it started, off, as two toggles would leave it.
    QTest::mouseDClick(window.enableTellAFriend, Qt::LeftButton);
    QCOMPARE(window.enableTellAFriend->icon(), &window.noTick);
    QVERIFY(!window.playerCanTellAFriend);
    // A click on viralConfig leaves no modal widget active.
    leftClick(window.viralConfig);
    QVERIFY(!QApplication::activeModalWidget());
}

// The text-ad dialog opens while the switch already shows on; leaving that dialog by its close box
// switches the feature off again and disables textAdConfig.
void ConfigListenerTest::textAdClosedByTheCloseBoxSwitchesOffAgain()
{
    WindowFixture fixture;
    Frameloom window(Frameloom::readSettings());
    bool onWhileOpen = false;
    // The on state is read inside the handler because it holds only while the dialog is open; by
    // the time leftClick returns it has been switched off again.
    onNextModal(&window, [&window, &onWhileOpen](QWidget *modal) {
        auto *dialog = qobject_cast<TextAdDialog *>(modal);
        QVERIFY(dialog);
        onWhileOpen = window.playerCanShowTextAd && window.enableTextAdLink->icon() == &window.tick;
        dialog->close();
    });
    leftClick(window.enableTextAdLink);
    QVERIFY(onWhileOpen);
    QCOMPARE(window.enableTextAdLink->icon(), &window.noTick);
    QVERIFY(!window.playerCanShowTextAd);
    QVERIFY(!window.textAdConfig.isEnabled());
}

// Accepting the dialog with a URL keeps the switch on, enables textAdConfig and stores the URL. A
// second click switches it off and disables the config, but the stored URL remains as it was.
void ConfigListenerTest::textAdAcceptedStaysOnAndSwitchingOffClearsTheRecord()
{
    WindowFixture fixture;
    Frameloom window(Frameloom::readSettings());
    onNextModal(&window, [](QWidget *modal) {
        auto *dialog = qobject_cast<TextAdDialog *>(modal);
        QVERIFY(dialog);
        // The URL is typed into the dialog's own field before accept, so getUrl must return
        // exactly this text.
        dialog->url()->setText(QStringLiteral("http://example.com/?id="));
        QTest::mouseClick(dialog->acceptButton(), Qt::LeftButton);
    });
    leftClick(window.enableTextAdLink);
    QCOMPARE(window.enableTextAdLink->icon(), &window.tick);
    QVERIFY(window.playerCanShowTextAd);
    QVERIFY(window.textAdConfig.isEnabled());
    QCOMPARE(window.textAdConfig.getUrl(), QStringLiteral("http://example.com/?id="));

    // No modal handler is set for this click: switching off is expected to happen without a
    // dialog.
    leftClick(window.enableTextAdLink);
    QCOMPARE(window.enableTextAdLink->icon(), &window.noTick);
    QVERIFY(!window.playerCanShowTextAd);
    QVERIFY(!window.textAdConfig.isEnabled());
    QCOMPARE(window.textAdConfig.getUrl(), QStringLiteral("http://example.com/?id="));
}

// The add-to-site dialog, accepted with an affiliate id, keeps its switch on and stores that id;
// the next click switches it off and disables addToSiteConfig.
void ConfigListenerTest::addToSiteAcceptedStaysOn()
{
    WindowFixture fixture;
    Frameloom window(Frameloom::readSettings());
    onNextModal(&window, [](QWidget *modal) {
        auto *dialog = qobject_cast<AddToSiteDialog *>(modal);
        QVERIFY(dialog);
        dialog->defaultAffId()->setText(QStringLiteral("aff42"));
        QTest::mouseClick(dialog->acceptButton(), Qt::LeftButton);
    });
    leftClick(window.enableAddToSite);
    QCOMPARE(window.enableAddToSite->icon(), &window.tick);
    QVERIFY(window.playerCanBeAddedToSite);
    QVERIFY(window.addToSiteConfig.isEnabled());
    QCOMPARE(window.addToSiteConfig.getDefaultAffiliateID(), QStringLiteral("aff42"));
    leftClick(window.enableAddToSite);
    QVERIFY(!window.playerCanBeAddedToSite);
    QVERIFY(!window.addToSiteConfig.isEnabled());
}

// The project-name dialog shows "none" before a name is set. The typed text is stored without
// trimming and without escaping, e.g. "  Summer & Co " gives the label text and tooltip "Project
// Name:   Summer & Co ", with one space from the prefix and two from the name.
void ConfigListenerTest::projectNameIsStoredAsTyped()
{
    WindowFixture fixture;
    Frameloom window(Frameloom::readSettings());
    QString shown;
    onNextModal(&window, [&shown](QWidget *modal) {
        auto *dialog = qobject_cast<ProjectNameDialog *>(modal);
        QVERIFY(dialog);
        shown = dialog->nameField()->text();
        dialog->nameField()->setText(QStringLiteral("  Summer & Co "));
        QTest::mouseClick(dialog->setNameButton(), Qt::LeftButton);
    });
    leftClick(window.projectNameLabel);
    QCOMPARE(shown, QStringLiteral("none"));
    QCOMPARE(window.projectName, QStringLiteral("  Summer & Co "));
    QCOMPARE(window.projectNameLabel->text(), QStringLiteral("Project Name:   Summer & Co "));
    QCOMPARE(window.projectNameLabel->toolTip(), QStringLiteral("Project Name:   Summer & Co "));

    // Closing the dialog by its close box keeps the name already set; projectName is given the
    // known value "before" so that any change would be visible.
    onNextModal(&window, [](QWidget *modal) { qobject_cast<QDialog *>(modal)->close(); });
    window.projectName = QStringLiteral("before");
    leftClick(window.projectNameLabel);
    QCOMPARE(window.projectName, QStringLiteral("before"));
}

// The rows give text that Qt could read as markup, an escaped entity, a bare ampersand and plain
// text.
void ConfigListenerTest::valueToolTipsShowPlainText_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("markup") << QStringLiteral("<b>x<b> &amp;");
    QTest::newRow("escaped markup") << QStringLiteral("&lt;i&gt;");
    QTest::newRow("ampersand") << QStringLiteral("Tom & Jerry");
    QTest::newRow("plain") << QStringLiteral("Summer 2026");
}

// The tooltip must show the typed name literally, even where Qt would otherwise render it as rich
// text.
void ConfigListenerTest::valueToolTipsShowPlainText()
{
    QFETCH(QString, name);
    WindowFixture fixture;
    Frameloom window(Frameloom::readSettings());
    onNextModal(&window, [&name](QWidget *modal) {
        auto *dialog = qobject_cast<ProjectNameDialog *>(modal);
        QVERIFY(dialog);
        dialog->nameField()->setText(name);
        QTest::mouseClick(dialog->setNameButton(), Qt::LeftButton);
    });
    leftClick(window.projectNameLabel);
    QCOMPARE(window.projectName, name);

    // The tip as QToolTip shows it: rich text when Qt takes it for markup, else plain.
    QToolTip::showText(window.projectNameLabel->mapToGlobal(QPoint(1, 1)),
                       window.projectNameLabel->toolTip(), window.projectNameLabel);
    QLabel *tip = nullptr;
    // The visible tip is the top-level widget whose class is QTipLabel, looked up by class name
    // through inherits().
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (top->inherits("QTipLabel"))
            tip = qobject_cast<QLabel *>(top);
    }
    QVERIFY(tip);
    QString shown = tip->text();
    // When the tip renders rich text, it is converted to the plain text a user would see. Shown
    // unescaped as rich text, "<b>x<b> &amp;" would read "x &", and the comparison below would
    // fail.
    if (tip->textFormat() == Qt::RichText ||
        (tip->textFormat() == Qt::AutoText && Qt::mightBeRichText(shown))) {
        QTextDocument document;
        document.setHtml(shown);
        shown = document.toPlainText();
    }
    QCOMPARE(shown, QStringLiteral("Project Name: ") + name);
    // Hides the tip so that it is not left visible into the next data row.
    QToolTip::hideText();
}

// Each row names the prefix of one label, a long value for it, and whether that value is shortened
// as a path.
void ConfigListenerTest::longValuesEndInAnEllipsis_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("path"); // a path keeps its own name whole, its folders shortened
    // One deep folder path serves as the base value for the folder, movie-line and both music-line
    // rows.
    const QString deep =
        QStringLiteral("/home/someone/Documents/Slide shows/Client work/2024/Autumn campaign");
    QTest::newRow("name") << QStringLiteral("Project Name: ")
                          << QStringLiteral("Autumn Campaign for the Northern Regional Office")
                          << false;
    QTest::newRow("folder") << QStringLiteral("Folder: ") << deep << true;
    QTest::newRow("movie line") << QStringLiteral("Own Movie Line: ") << deep + u"/intro.flv"
                                << true;
    QTest::newRow("music line 1") << QStringLiteral("Line1: ") << deep + u"/theme.mp3" << true;
    QTest::newRow("music line 2") << QStringLiteral("Line2: ") << deep + u"/coda.mp3" << true;
}

// Each long value must be shown with a single ellipsis, fit inside the label and keep the label's
// geometry, while text() and the tooltip keep the full value.
void ConfigListenerTest::longValuesEndInAnEllipsis()
{
    QFETCH(QString, prefix);
    QFETCH(QString, value);
    QFETCH(bool, path);
    WindowFixture fixture;
    Frameloom window(Frameloom::readSettings());
    // Maps each prefix to its label and to the Frameloom setter that fills it, so that one test
    // body covers all five labels.
    const QMap<QString, std::pair<ClickableLabel *, void (Frameloom::*)(const QString &)>> setters =
        {{QStringLiteral("Project Name: "), {window.projectNameLabel, &Frameloom::setProjectName}},
         {QStringLiteral("Folder: "), {window.projectsFolderLabel, &Frameloom::setProjectsFolder}},
         {QStringLiteral("Own Movie Line: "), {window.ownMovieLineLabel, &Frameloom::setMovieLine}},
         {QStringLiteral("Line1: "), {window.mp3Line1, &Frameloom::setMp31}},
         {QStringLiteral("Line2: "), {window.mp3Line2, &Frameloom::setMp32}}};
    // A prefix missing from the map would give a null label; every row uses one of the five keys.
    const auto [label, set] = setters.value(prefix);
    window.show();
    // The window and screenThree are shown so that the label has its laid-out width before
    // shortening is measured.
    window.screenThree->show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The geometry is taken before the value is set, so the check below can show that a long value
    // does not resize the label.
    const QRect bounds = label->geometry();

    (window.*set)(value);
    // Only shownText is shortened; text() and toolTip() keep prefix plus the full value.
    QCOMPARE(label->text(), prefix + value);
    QCOMPARE(label->toolTip(), prefix + value);
    const QString shown = label->shownText();
    QVERIFY2(shown.startsWith(prefix), qPrintable(shown));
    // U+2026 is the one-character ellipsis; exactly one is allowed.
    QCOMPARE(shown.count(QChar(0x2026)), 1); // one ellipsis
    QVERIFY(label->fontMetrics().horizontalAdvance(shown) <= label->contentsRect().width());
    // A path keeps its last section whole: the movie-line row must end with "/intro.flv". A name
    // is cut at its end instead, so its shown text ends with the ellipsis.
    if (path)
        QVERIFY2(shown.endsWith(u'/' + value.section(u'/', -1)), qPrintable(shown));
    else
        QVERIFY2(shown.endsWith(QChar(0x2026)), qPrintable(shown));
    // The label keeps its bounds: shortening changes the shown text, never the label's size.
    QCOMPARE(label->geometry(), bounds);

    // A value that fits shows whole.
    (window.*set)(QStringLiteral("short"));
    QCOMPARE(label->shownText(), prefix + u"short");
    QCOMPARE(label->geometry(), bounds);
}

// A path too long for its label gives up its leading folders first: the first folder and as
// many of the last ones as fit stay, then only the last ones; the file's or folder's own name
// is shortened only when even "…/" and the name do not fit. Each row gives the label the room
// that a text needs in the music line's font, one pixel more or less.
void ConfigListenerTest::pathsGiveUpTheirFoldersBeforeTheirName_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("room");  // the label is as wide as this text, with the prefix
    QTest::addColumn<int>("extra");     // pixels more (or less) than that
    QTest::addColumn<QString>("shown"); // empty: the name is shortened too

    const QString song =
        QStringLiteral("/home/someone/Documents/Slide shows/Client work/2024/Morning_theme.mp3");
    const QString folder = QStringLiteral("/home/someone/Documents/Slide shows/Client work");
    const QString windows = QStringLiteral("C:\\Users\\someone\\Music\\Morning_theme.mp3");
    QTest::newRow("fits whole") << song << song << 0 << song;
    // One pixel short of the whole path, only "someone", the folder after the first, becomes the
    // ellipsis.
    QTest::newRow("one pixel short: the folder after the first")
        << song << song << -1
        << QStringLiteral("/home/…/Documents/Slide shows/Client work/2024/Morning_theme.mp3");
    QTest::newRow("first and last folders")
        << song << QStringLiteral("/home/…/2024/Morning_theme.mp3") << 0
        << QStringLiteral("/home/…/2024/Morning_theme.mp3");
    // With one pixel less than "/home/…/2024/Morning_theme.mp3" needs, "2024" goes as well,
    // leaving the first folder and the name.
    QTest::newRow("first folder and the name")
        << song << QStringLiteral("/home/…/2024/Morning_theme.mp3") << -1
        << QStringLiteral("/home/…/Morning_theme.mp3");
    QTest::newRow("the last folders alone") << song << QStringLiteral("…/2024/Morning_theme.mp3")
                                            << 0 << QStringLiteral("…/2024/Morning_theme.mp3");
    QTest::newRow("the name alone") << song << QStringLiteral("…/Morning_theme.mp3") << 0
                                    << QStringLiteral("…/Morning_theme.mp3");
    // Empty expected text: the name itself must be shortened; the test checks its shape instead of
    // exact text.
    QTest::newRow("the name shortened")
        << song << QStringLiteral("…/Morning_theme.mp3") << -1 << QString();
    QTest::newRow("a folder keeps its own name") << folder << QStringLiteral("/home/…/Client work")
                                                 << 0 << QStringLiteral("/home/…/Client work");
    // Backslash separators are shortened in the same way as slashes.
    QTest::newRow("backslashes") << windows << QStringLiteral("C:\\…\\Morning_theme.mp3") << 0
                                 << QStringLiteral("C:\\…\\Morning_theme.mp3");
    QTest::newRow("a relative path") << QStringLiteral("music/2024/spring/Morning_theme.mp3")
                                     << QStringLiteral("music/…/spring/Morning_theme.mp3") << 0
                                     << QStringLiteral("music/…/spring/Morning_theme.mp3");
    // A bare name narrower than its room has no folders to give up, so the name is shortened
    // without a leading "…/".
    QTest::newRow("a name without folders")
        << QStringLiteral("Morning_theme_of_the_autumn_campaign.mp3")
        << QStringLiteral("Morning_theme.mp3") << 0 << QString();
}

// A standalone label in the music line's font is given the width of prefix plus room, plus or
// minus extra, and is filled with setText in AsPath mode.
void ConfigListenerTest::pathsGiveUpTheirFoldersBeforeTheirName()
{
    QFETCH(QString, value);
    QFETCH(QString, room);
    QFETCH(int, extra);
    QFETCH(QString, shown);
    WindowFixture fixture;
    Frameloom window(Frameloom::readSettings());
    const QString prefix = QStringLiteral("Line1: ");
    ClickableLabel label;
    label.setFont(window.mp3Line1->font());
    // The metrics are taken after setFont, so the widths match the font the music line really
    // uses.
    const QFontMetrics metrics = label.fontMetrics();
    // e.g. room "…/Morning_theme.mp3" with extra -1 gives one pixel less than "Line1:
    // …/Morning_theme.mp3" needs.
    const int width = metrics.horizontalAdvance(prefix + room) + extra;
    label.resize(width, 30);
    label.show();
    // The label is shown and exposed so that its width is in effect when setText shortens the
    // text.
    QVERIFY(QTest::qWaitForWindowExposed(&label));

    label.setText(prefix, value, ClickableLabel::Shortening::AsPath);
    const QString text = label.shownText();
    // Whatever the row, the shown text must fit the width.
    QVERIFY2(metrics.horizontalAdvance(text) <= width, qPrintable(text));
    QCOMPARE(label.text(), prefix + value);
    if (!shown.isEmpty()) {
        QCOMPARE(text, prefix + shown);
        return;
    }
    // Shortened in its middle: its start and its suffix stay.
    const QString name = value.section(u'/', -1);
    // Takes the part of the shown text after its last slash; for a bare name this is the whole
    // text, prefix included.
    const QString nameShown = text.mid(text.lastIndexOf(u'/') + 1);
    // That part holds the one ellipsis: the name was cut inside, not replaced whole.
    QVERIFY2(nameShown.count(QChar(0x2026)) == 1, qPrintable(text));
    // The name's first three characters stay, after "…/" when folders were dropped; for the bare
    // name the text must start "Line1: Mor".
    QVERIFY2(
        text.startsWith(prefix + (name == value ? QString() : QStringLiteral("…/")) + name.left(3)),
        qPrintable(text));
    // The name's last three characters stay too, so "mp3" still ends the text.
    QVERIFY2(text.endsWith(name.right(3)), qPrintable(text));
}

// The folder label opens a chooser titled "Select Folder" in Directory mode. Cancelling it keeps
// projectsFolder at "none", and window.chooser is back in ExistingFile mode afterwards.
void ConfigListenerTest::folderChooserCancelledKeepsTheFolderAndFilesMode()
{
    WindowFixture fixture;
    Frameloom window(Frameloom::readSettings());
    QString title;
    // Starts as AnyFile, so the Directory comparison fails if the handler never ran.
    QFileDialog::FileMode mode = QFileDialog::AnyFile;
    onNextModal(&window, [&title, &mode](QWidget *modal) {
        auto *chooser = qobject_cast<QFileDialog *>(modal);
        QVERIFY(chooser);
        title = chooser->windowTitle();
        mode = chooser->fileMode();
        chooser->reject();
    });
    leftClick(window.projectsFolderLabel);
    QCOMPARE(title, QStringLiteral("Select Folder"));
    QCOMPARE(mode, QFileDialog::Directory);
    QCOMPARE(window.projectsFolder, QStringLiteral("none"));
    QCOMPARE(window.chooser->fileMode(), QFileDialog::ExistingFile);
}

void ConfigListenerTest::folderChooserApproved()
{
    WindowFixture fixture;
    Frameloom window(Frameloom::readSettings());
    // The folder is created first, so the chooser is pointed at a folder that exists.
    const QString folder = fixture.path(QStringLiteral("projects"));
    QVERIFY(QDir().mkpath(folder));
    onNextModal(&window, [folder](QWidget *modal) {
        auto *chooser = qobject_cast<QFileDialog *>(modal);
        QVERIFY(chooser);
        chooser->setDirectory(folder);
        static_cast<QDialog *>(chooser)->accept();
    });
    leftClick(window.projectsFolderLabel);
    QCOMPARE(window.projectsFolder, folder);
    QCOMPARE(window.projectsFolderLabel->text(), QStringLiteral("Folder: ") + folder);
    QCOMPARE(window.chooser->fileMode(), QFileDialog::ExistingFile);
}

// The movie-line chooser, titled "Select FLV Movie Line", stores the accepted file path and shows
// it after "Own Movie Line: ".
void ConfigListenerTest::movieLineChooserApproved()
{
    WindowFixture fixture;
    Frameloom window(Frameloom::readSettings());
    const QString path = fixture.path(QStringLiteral("clip.flv"));
    // The temporary QFile creates an empty clip.flv and closes it at the end of the statement, so
    // the chosen file exists.
    QFile(path).open(QIODevice::WriteOnly);
    QString title;
    onNextModal(&window, [&title, path](QWidget *modal) {
        auto *chooser = qobject_cast<QFileDialog *>(modal);
        QVERIFY(chooser);
        title = chooser->windowTitle();
        // "fileNameEdit" is the object name of the file-name field in Qt's own file dialog; the
        // path is typed there.
        auto *field = chooser->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(field);
        field->setText(path);
        static_cast<QDialog *>(chooser)->accept();
    });
    leftClick(window.ownMovieLineLabel);
    QCOMPARE(title, QStringLiteral("Select FLV Movie Line"));
    QCOMPARE(window.movieLine, path);
    QCOMPARE(window.ownMovieLineLabel->text(), QStringLiteral("Own Movie Line: ") + path);
}

// A click on mp3Line2 opens the music-line dialog, whose first field shows "none". Select Lines
// stores each field as typed, so a cleared second field becomes an empty path and the label
// "Line2: ".
void ConfigListenerTest::musicLinesStoredBySelectLines()
{
    WindowFixture fixture;
    Frameloom window(Frameloom::readSettings());
    QString firstField;
    onNextModal(&window, [&firstField](QWidget *modal) {
        auto *dialog = qobject_cast<MusicLineDialog *>(modal);
        QVERIFY(dialog);
        firstField = dialog->pathField(1)->text();
        dialog->pathField(1)->setText(QStringLiteral("/music/typed.mp3"));
        dialog->pathField(2)->clear();
        QTest::mouseClick(dialog->selectLinesButton(), Qt::LeftButton);
    });
    leftClick(window.mp3Line2);
    QCOMPARE(firstField, QStringLiteral("none"));
    QCOMPARE(window.mp3Path1, QStringLiteral("/music/typed.mp3"));
    QCOMPARE(window.mp3Path2, QString());
    QCOMPARE(window.mp3Line1->text(), QStringLiteral("Line1: /music/typed.mp3"));
    QCOMPARE(window.mp3Line2->text(), QStringLiteral("Line2: "));
    // After the selection, configListener->line1Length reads "0".
    QCOMPARE(window.configListener->line1Length, QStringLiteral("0"));

    // The close box stores no path.
    onNextModal(&window, [](QWidget *modal) {
        auto *dialog = qobject_cast<MusicLineDialog *>(modal);
        QVERIFY(dialog);
        dialog->pathField(1)->setText(QStringLiteral("/other.mp3"));
        dialog->close();
    });
    leftClick(window.addMp3Line);
    QCOMPARE(window.mp3Path1, QStringLiteral("/music/typed.mp3"));
}

// Each row pairs a size choice with the movie size it must give.
void ConfigListenerTest::skinTakesTheSizeChoiceBeforeTheDialog_data()
{
    QTest::addColumn<QString>("size");
    QTest::addColumn<QSize>("movie");
    QTest::newRow("640x480") << QStringLiteral("640x480") << QSize(640, 480);
    QTest::newRow("320x240") << QStringLiteral("320x240") << QSize(320, 240);
    QTest::newRow("425x350") << QStringLiteral("425x350") << QSize(425, 350);
}

// The size set before the skin dialog opens must already be in movieWidth and movieHeight, and in
// a player 50 pixels taller, e.g. 640x480 gives a 640x530 player. A rejected dialog keeps the
// foreground colour set beforehand and a white background.
void ConfigListenerTest::skinTakesTheSizeChoiceBeforeTheDialog()
{
    QFETCH(QString, size);
    QFETCH(QSize, movie);
    WindowFixture fixture;
    Frameloom window(Frameloom::readSettings());
    window.setSize(size);
    window.skinConfig.setFgColor(QColor(1, 2, 3));
    QSize movieSeen;
    QSize playerSeen;
    // The sizes are read while the dialog is open, which is the moment the test name refers to.
    onNextModal(&window, [&](QWidget *modal) {
        movieSeen = QSize(window.movieWidth, window.movieHeight);
        playerSeen = QSize(window.skinConfig.getPlayerWidth(), window.skinConfig.getPlayerHeight());
        qobject_cast<QDialog *>(modal)->reject();
    });
    leftClick(window.selectSkin);
    QCOMPARE(movieSeen, movie);
    QCOMPARE(playerSeen, QSize(movie.width(), movie.height() + 50));
    QCOMPARE(window.skinConfig.getFgColor(), QColor(1, 2, 3));
    QCOMPARE(window.skinConfig.getBgColor(), QColor(Qt::white));
}

QTEST_MAIN(ConfigListenerTest)
#include "configlistener_test.moc"
