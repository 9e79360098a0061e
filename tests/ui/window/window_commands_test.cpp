// The project commands: Open of hand-written project files, Save, New, the link buttons and
// the complete button's guard and build start.
#include "model/brmproject.h"
#include "ui/controls/clickablelabel.h"
#include "ui/widgets/imagebutton.h"
#include "ui/window/frameloom.h"
#include "windowfixture.h"

#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

// Each private slot is one test that QTest runs in declaration order. A slot ending in _data fills
// the table of rows for the slot of the same name without that suffix, and QTest runs that slot
// once per row.
class WindowCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void openAppliesEveryElement();
    void openThroughTheMenuUsesTheChooser();
    void openStopsOnErrors_data();
    void openStopsOnErrors();
    void openOfAnUnknownRootReplacesOnlyTheProject();
    void snapshotCopiesTheEditingState();
    void saveWritesTheProjectFile();
    void saveWithoutNameShowsTheRefusal();
    void newWithoutSlidesAsksNothing();
    void newAnswers_data();
    void newAnswers();
    void linkButtonsOpenTheirAddresses();
    void linkWithoutAddressOpensNothing();
    void completeRefusesUnsetNameOrFolder_data();
    void completeRefusesUnsetNameOrFolder();
    void completeStartsTheBuild();
    void exitAndTheCloseBoxEndTheProgram_data();
    void exitAndTheCloseBoxEndTheProgram();
};

namespace {

// Writes bytes to a file, truncating any file already there. The QFile closes when it goes out of
// scope, so the bytes are on disk before the window reads the path. QVERIFY inside this void
// helper returns only from the helper: a failed open is recorded as a test failure, and the caller
// still runs on.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Returns an empty array when the file cannot be opened. A file that save never wrote therefore
// fails any comparison with non-empty expected text, instead of aborting the test.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Gives the window one slide card, parented to the window and built with the window's chooser, as
// the tests that open or start a new project need. reLayout follows the add, as it does after the
// adds in the snapshot test.
void addSlide(Frameloom &window)
{
    auto *card = new ImagePane(&window, window.chooser);
    window.addImagePane(card);
    window.reLayout();
}

// Finds the card the window shows besides its slides. It is the first visible ImagePane under the
// thumbs pane that is not in imagePanes(). Returns null when there is none, so
// QVERIFY(placeholder(window)) asserts such a card exists.
ImagePane *placeholder(Frameloom &window)
{
    const QList<ImagePane *> cards = window.getThumbsPane()->findChildren<ImagePane *>();
    for (ImagePane *card : cards) {
        if (!window.imagePanes().contains(card) && !card->isHidden())
            return card;
    }
    return nullptr;
}

// A hand-written project that exercises the reader's edge cases. The second name element overrides
// the first, and entities are decoded. An empty mp31 is present. The add-to-site text is split
// over two CDATA sections to carry a literal "]]>". The colours are written bare hex, 0x-prefixed
// and -1. The root also holds an unknown element, and the slides element holds a child with a tag
// other than slide.
const QByteArray fullProject =
    "<project>\n"
    "<name>first</name>\n"
    "<name>Tom &amp; Jerry &lt;3&gt;</name>\n"
    "<projectdir>/tmp/projects</projectdir>\n"
    "<size>425x350</size>\n"
    "<mp31></mp31>\n"
    "<mp32>/music/b.mp3</mp32>\n"
    "<quality>Low</quality>\n"
    "<movieline>/movies/m.flv</movieline>\n"
    "<addtosite>Yes</addtosite>\n"
    "<addtositetext><![CDATA[Put <b>this</b> ]]]]><![CDATA[> there]]></addtositetext>\n"
    "<addtositeaffid>none</addtositeaffid>\n"
    "<textad>YES</textad>\n"
    "<textadembed>TRUE</textadembed>\n"
    "<textadtext>Buy now</textadtext>\n"
    "<textadurl>http://example.com/?a=1&amp;b={affid}</textadurl>\n"
    "<tellafriend>1</tellafriend>\n"
    "<color1>ff</color1>\n"
    "<color2>0x00ff00</color2>\n"
    "<color3>-1</color3>\n"
    "<unknown>x</unknown>\n"
    "<slides>\n"
    "<slide>\n"
    "<image>/pictures/missing.png</image>\n"
    "<duration>12</duration>\n"
    "<transition>Flip</transition>\n"
    "<text>Hello &amp; welcome</text>\n"
    "<texttransition>Typewriter</texttransition>\n"
    "<textposition>Top</textposition>\n"
    "<textstyle>Bold</textstyle>\n"
    "<textcolor>0xff0000</textcolor>\n"
    "<textsize>33</textsize>\n"
    "<transitionspeed>Fast</transitionspeed>\n"
    "<textspeed>Slow</textspeed>\n"
    "</slide>\n"
    "<anything><duration>3</duration><other>x</other></anything>\n"
    "</slides>\n"
    "</project>";

} // namespace

// Opens fullProject and checks that every element lands in the window's fields, its labels, its
// configs, its slide cards and the project record.
void WindowCommands::openAppliesEveryElement()
{
    WindowFixture fixture;
    Frameloom window(Frameloom::readSettings());
    const QString path = fixture.path(QStringLiteral("full.brp"));
    writeFile(path, fullProject);
    // Tell-a-friend is switched on first, so that the file's value "1" can be seen to switch it
    // off: "1" is not read as yes.
    window.setEnableTellAFriend(QStringLiteral("yes"));
    QVERIFY(window.openProjectFile(path));

    // Both name elements are applied in order, so the later "Tom &amp; Jerry &lt;3&gt;" wins,
    // decoded to "Tom & Jerry <3>".
    QCOMPARE(window.projectName, QStringLiteral("Tom & Jerry <3>"));
    QCOMPARE(window.projectNameLabel->text(), QStringLiteral("Project Name: Tom & Jerry <3>"));
    QCOMPARE(window.projectsFolder, QStringLiteral("/tmp/projects"));
    QCOMPARE(window.sizeCombo->currentText(), QStringLiteral("425x350"));
    // The empty mp31 leaves the path empty and the label with nothing after "Line1: ", while the
    // project record at thisProject stores "none" for it.
    QCOMPARE(window.mp3Path1, QString());
    QCOMPARE(window.mp3Line1->text(), QStringLiteral("Line1: "));
    QCOMPARE(window.mp3Path2, QStringLiteral("/music/b.mp3"));
    QCOMPARE(window.qualityCombo->currentText(), QStringLiteral("Low"));
    QCOMPARE(window.movieLine, QStringLiteral("/movies/m.flv"));
    QCOMPARE(window.ownMovieLineLabel->toolTip(), QStringLiteral("Own Movie Line: /movies/m.flv"));

    // Icons are compared by address against the window's own tick and noTick members. "Yes", "YES"
    // and "TRUE" all count as on here, so the reader ignores case in these values.
    QCOMPARE(window.enableAddToSite->icon(), &window.tick);
    QVERIFY(window.playerCanBeAddedToSite);
    QVERIFY(window.addToSiteConfig.isEnabled());
    // The two CDATA sections are joined: "Put <b>this</b> ]]" plus "> there" gives the literal
    // "]]>".
    QCOMPARE(window.addToSiteConfig.getText(), QStringLiteral("Put <b>this</b> ]]> there"));
    QCOMPARE(window.addToSiteConfig.getDefaultAffiliateID(), QStringLiteral("none"));
    QCOMPARE(window.enableTextAdLink->icon(), &window.tick);
    QVERIFY(window.playerCanShowTextAd);
    QVERIFY(window.textAdConfig.isEnabled());
    QVERIFY(window.textAdConfig.getEmbed());
    QCOMPARE(window.textAdConfig.getText(), QStringLiteral("Buy now"));
    QCOMPARE(window.textAdConfig.getUrl(), QStringLiteral("http://example.com/?a=1&b={affid}"));
    QCOMPARE(window.enableTellAFriend->icon(), &window.noTick);
    QVERIFY(!window.playerCanTellAFriend);
    // Colours are read as hex integers with or without 0x. color1 "ff" is 0x0000ff, blue, for the
    // movie background. color2 0x00ff00 is green for the background. color3 -1 has all low 24 bits
    // set, giving white for the foreground.
    QCOMPARE(window.skinConfig.getMovieBgColor(), QColor(0, 0, 255));
    QCOMPARE(window.skinConfig.getBgColor(), QColor(0, 255, 0));
    QCOMPARE(window.skinConfig.getFgColor(), QColor(255, 255, 255));

    // Both the slide element and the anything element become cards, so slides are taken from every
    // child of slides whatever its tag.
    QCOMPARE(window.imagePanes().size(), 2);
    const ImagePane *first = window.imagePanes()[0];
    QCOMPARE(first->getImageFullPath(), QStringLiteral("/pictures/missing.png"));
    // getImagePath holds only the file name of the full path, and an image file that does not
    // exist is still accepted.
    QCOMPARE(first->getImagePath(), QStringLiteral("missing.png"));
    QCOMPARE(first->getDuration(), QStringLiteral("12"));
    QCOMPARE(first->getTransition(), QStringLiteral("Flip"));
    QCOMPARE(first->getText(), QStringLiteral("Hello & welcome"));
    QCOMPARE(first->getTextTransition(), QStringLiteral("Typewriter"));
    QCOMPARE(first->getTextposition(), QStringLiteral("Top"));
    QCOMPARE(first->getTextstyle(), QStringLiteral("Bold"));
    QCOMPARE(first->getTextcolor(), QStringLiteral("0xff0000"));
    QCOMPARE(first->getTextsize(), QStringLiteral("33"));
    QCOMPARE(first->getTransitionspeed(), QStringLiteral("Fast"));
    QCOMPARE(first->getTextspeed(), QStringLiteral("Slow"));
    const ImagePane *second = window.imagePanes()[1];
    QCOMPARE(second->getDuration(), QStringLiteral("3"));
    // The anything element has no image child, so its full path stays null rather than empty.
    QVERIFY(second->getImageFullPath().isNull());
    QVERIFY(placeholder(window));

    // The project record mirrors the opened values, except for mp31, which it keeps as "none" as
    // noted above.
    QCOMPARE(window.thisProject->projectName, QStringLiteral("Tom & Jerry <3>"));
    QCOMPARE(window.thisProject->projectDir, QStringLiteral("/tmp/projects"));
    QCOMPARE(window.thisProject->projectSize, QStringLiteral("425x350"));
    QCOMPARE(window.thisProject->projectMp31, QStringLiteral("none"));
    QCOMPARE(window.thisProject->projectMp32, QStringLiteral("/music/b.mp3"));
    QCOMPARE(window.thisProject->projectQuality, QStringLiteral("Low"));
    // Open records no movie size and no mode.
    QCOMPARE(window.movieWidth, 400);
    // The player height follows the second number of the size text 425x350, while movieWidth keeps
    // its default of 400.
    QCOMPARE(window.skinConfig.getPlayerHeight(), 350);
    // A movieline in the file does not set alreadyHaveMovieLine.
    QVERIFY(!window.alreadyHaveMovieLine);
    // Every direct child of the root is kept, including both names and the unknown element. That
    // is 19 settings, plus unknown and slides, giving 21.
    QCOMPARE(window.xml.children.size(), 21);
}

// Open through the menu shows a file chooser, and the test drives it as a user would. The root tag
// here is p, so the root's name is not checked before name is read.
void WindowCommands::openThroughTheMenuUsesTheChooser()
{
    WindowFixture fixture;
    Frameloom window(Frameloom::readSettings());
    const QString path = fixture.path(QStringLiteral("menu.brp"));
    writeFile(path, "<p><name>chosen</name></p>");
    QString title;
    // The handler is registered before the action because the chooser runs modally inside
    // actionPerformed and must be answered from there.
    onNextModal(&window, [&title, path](QWidget *modal) {
        auto *chooser = qobject_cast<QFileDialog *>(modal);
        if (!chooser)
            return;
        title = chooser->windowTitle();
        // The user types the path into the file-name field and approves.
        auto *field = chooser->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        if (!field)
            return;
        field->setText(path);
        // accept is virtual, so the file dialog's own accept runs and takes the path typed into
        // the field.
        static_cast<QDialog *>(chooser)->accept();
    });
    window.actionPerformed(window.openProject);
    QCOMPARE(title, QStringLiteral("Select Project"));
    QCOMPARE(window.projectName, QStringLiteral("chosen"));

    // Cancelling the chooser opens nothing, and the name read by the first open stays.
    onNextModal(&window, [](QWidget *modal) { qobject_cast<QDialog *>(modal)->reject(); });
    window.actionPerformed(window.openProject);
    QCOMPARE(window.projectName, QStringLiteral("chosen"));
}

// Each row expects the window's defaults afterwards: name "none", quality "High", and the single
// slide added before the open.
void WindowCommands::openStopsOnErrors_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("quality");
    QTest::addColumn<int>("slides");
    // The root is never closed, so the text is not well-formed.
    QTest::newRow("not well-formed") << QByteArray("<project><name>x</name><quality>Low</quality>")
                                     << QStringLiteral("none") << QStringLiteral("High") << 1;
    // Nothing read before the faulty value is applied either.
    QTest::newRow("colour with #")
        << QByteArray("<project><name>a</name><color1>#00ff00</color1><quality>Low</quality>"
                      "</project>")
        << QStringLiteral("none") << QStringLiteral("High") << 1;
    // Only the second slide's duration is bad, yet the first, valid slide is not applied either
    // and the one earlier slide remains.
    QTest::newRow("fractional duration")
        << QByteArray("<project><name>b</name><quality>Low</quality><slides><slide>"
                      "<duration>3</duration></slide><slide><duration>1.5</duration></slide>"
                      "</slides></project>")
        << QStringLiteral("none") << QStringLiteral("High") << 1;
    // A null array makes the test skip writing, so the path does not exist.
    QTest::newRow("missing file") << QByteArray() << QStringLiteral("none")
                                  << QStringLiteral("High") << 1;
}

// A failed open must change nothing: the name, the quality, the slide count and the very same
// project object are kept.
void WindowCommands::openStopsOnErrors()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, name);
    QFETCH(QString, quality);
    QFETCH(int, slides);
    WindowFixture fixture;
    Frameloom window(Frameloom::readSettings());
    addSlide(window);
    const std::shared_ptr<BRMProject> project = window.thisProject;
    const QString path = fixture.path(QStringLiteral("broken.brp"));
    // The missing-file row relies on a null array, which differs from an empty one here.
    if (!text.isNull())
        writeFile(path, text);
    QVERIFY(!window.openProjectFile(path));
    QCOMPARE(window.projectName, name);
    QCOMPARE(window.qualityCombo->currentText(), quality);
    QCOMPARE(window.thisProject, project);
    QCOMPARE(window.imagePanes().size(), slides);
}

// An open of a root the reader does not know still succeeds. It replaces the project record, but
// applies nothing from the file.
void WindowCommands::openOfAnUnknownRootReplacesOnlyTheProject()
{
    WindowFixture fixture;
    Frameloom window(Frameloom::readSettings());
    window.setProjectName(QStringLiteral("kept"));
    addSlide(window);
    const std::shared_ptr<BRMProject> project = window.thisProject;
    const QString path = fixture.path(QStringLiteral("other.xml"));
    writeFile(path, "<other><foo>1</foo><Name>x</Name></other>");
    QVERIFY(window.openProjectFile(path));
    QVERIFY(window.thisProject != project);
    // The new record takes the window's current name and defaults: "kept", "none" for mp31,
    // 320x240 for the size. "Name" with a capital N is not read as the name.
    QCOMPARE(window.thisProject->projectName, QStringLiteral("kept"));
    QCOMPARE(window.thisProject->projectMp31, QStringLiteral("none"));
    QCOMPARE(window.thisProject->projectSize, QStringLiteral("320x240"));
    // The slide added before the open survives it.
    QCOMPARE(window.imagePanes().size(), 1);
}

// takeSnapshot copies every editing field and every slide into a value. The slide entries come
// from the cards' full paths and durations.
void WindowCommands::snapshotCopiesTheEditingState()
{
    WindowFixture fixture;
    Frameloom window(Frameloom::readSettings());
    window.setProjectName(QStringLiteral("demo"));
    window.setProjectsFolder(QStringLiteral("/projects"));
    window.setSize(QStringLiteral("640x480"));
    window.setQuality(QStringLiteral("Low"));
    window.setMp31(QStringLiteral("/music/one.mp3"));
    // An empty second mp3 path is carried as an empty string, not "none".
    window.setMp32(QString());
    window.setMovieLine(QStringLiteral("/movies/own.flv"));
    window.setEnableTellAFriend(QStringLiteral("yes"));
    window.setEnableTextAd(QStringLiteral("yes"));
    window.setTextAdText(QStringLiteral("Buy now"));
    window.setAddToSiteAffid(QStringLiteral("aff-7"));
    // Player colour 2 is the skin's background colour, the same pairing color2 has in Open.
    window.setPlayerColor2(QColor(0x10, 0x20, 0x30));
    window.alreadyHaveMovieLine = true;
    window.movieWidth = 425;
    window.movieHeight = 350;
    for (const auto &[picture, duration] : {std::pair{QStringLiteral("/a/first.png"), 4},
                                            std::pair{QStringLiteral("/b/second.jpg"), 9}}) {
        auto *card = new ImagePane(&window, window.chooser);
        card->setImageFullPath(picture);
        card->setDuration(duration);
        window.addImagePane(card);
    }
    window.reLayout();

    const ProjectSnapshot snapshot = window.takeSnapshot();
    QCOMPARE(snapshot.projectName, QStringLiteral("demo"));
    QCOMPARE(snapshot.projectsFolder, QStringLiteral("/projects"));
    QCOMPARE(snapshot.sizeText, QStringLiteral("640x480"));
    QCOMPARE(snapshot.qualityText, QStringLiteral("Low"));
    QCOMPARE(snapshot.mp3Path1, QStringLiteral("/music/one.mp3"));
    QCOMPARE(snapshot.mp3Path2, QString());
    QCOMPARE(snapshot.movieLine, QStringLiteral("/movies/own.flv"));
    QVERIFY(snapshot.alreadyHaveMovieLine);
    QVERIFY(snapshot.playerCanTellAFriend);
    // Add-to-site was never switched on, yet its affiliate ID set below is still copied.
    QVERIFY(!snapshot.playerCanBeAddedToSite);
    QVERIFY(snapshot.playerCanShowTextAd);
    QVERIFY(snapshot.textAdConfig.isEnabled());
    QCOMPARE(snapshot.textAdConfig.getText(), QStringLiteral("Buy now"));
    QCOMPARE(snapshot.addToSiteConfig.getDefaultAffiliateID(), QStringLiteral("aff-7"));
    QCOMPARE(snapshot.skinConfig.getBgColor(), QColor(0x10, 0x20, 0x30));
    // The player height in the snapshot follows movieHeight, 350.
    QCOMPARE(snapshot.skinConfig.getPlayerHeight(), 350);
    QCOMPARE(snapshot.movieWidth, 425);
    QCOMPARE(snapshot.movieHeight, 350);
    // The frame rate is never set in this test, so 30 comes from the window.
    QCOMPARE(snapshot.frameRate, 30);
    QCOMPARE(snapshot.slides.size(), 2);
    QCOMPARE(snapshot.slides[0].slide.image, QStringLiteral("/a/first.png"));
    QCOMPARE(snapshot.slides[0].imagePath, QStringLiteral("first.png"));
    // The integer duration 4 set on the card appears as the text "4".
    QCOMPARE(snapshot.slides[0].slide.duration, QStringLiteral("4"));
    QCOMPARE(snapshot.slides[1].imagePath, QStringLiteral("second.jpg"));
    QCOMPARE(snapshot.slides[1].slide.duration, QStringLiteral("9"));

    // Later edits in the window leave a snapshot already taken as it was.
    window.setTextAdText(QStringLiteral("Changed"));
    window.setProjectName(QStringLiteral("other"));
    window.imagePanes().removeFirst();
    QCOMPARE(snapshot.textAdConfig.getText(), QStringLiteral("Buy now"));
    QCOMPARE(snapshot.projectName, QStringLiteral("demo"));
    QCOMPARE(snapshot.slides.size(), 2);
}

// Save writes the project file into a subfolder named after the project: <folder>/demo/demo.brp.
// Only the folder itself is created beforehand.
void WindowCommands::saveWritesTheProjectFile()
{
    WindowFixture fixture;
    Frameloom window(Frameloom::readSettings());
    const QString folder = fixture.path(QStringLiteral("projects"));
    QVERIFY(QDir().mkpath(folder));
    window.setProjectName(QStringLiteral("demo"));
    window.setProjectsFolder(folder);
    window.setQuality(QStringLiteral("Medium"));
    window.setEnableTellAFriend(QStringLiteral("yes"));
    window.setAddToSiteText(QStringLiteral("Put <b>this</b> here"));
    window.actionPerformed(window.saveProject);

    // Unset paths are written as "none", switches as lowercase yes/no or false, and colours as six
    // hex digits. Only the add-to-site text is wrapped in CDATA, and with no cards the slides
    // element stays empty.
    const QByteArray expected = "<project>\n"
                                "<name>demo</name>\n"
                                "<projectdir>" +
                                folder.toUtf8() +
                                "</projectdir>\n"
                                "<size>320x240</size>\n"
                                "<mp31>none</mp31>\n"
                                "<mp32>none</mp32>\n"
                                "<quality>Medium</quality>\n"
                                "<movieline>none</movieline>\n"
                                "<addtosite>no</addtosite>\n"
                                "<addtositetext><![CDATA[Put <b>this</b> here]]></addtositetext>\n"
                                "<addtositeaffid>put_your_affid_here</addtositeaffid>\n"
                                "<textad>no</textad>\n"
                                "<textadembed>false</textadembed>\n"
                                "<textadtext>[Enter text here]</textadtext>\n"
                                "<textadurl>[Enter url here]</textadurl>\n"
                                "<tellafriend>yes</tellafriend>\n"
                                "<color1>000000</color1>\n"
                                "<color2>ffffff</color2>\n"
                                "<color3>000000</color3>\n"
                                "<slides>\n"
                                "</slides>\n"
                                "</project>";
    QCOMPARE(readFile(folder + QStringLiteral("/demo/demo.brp")), expected);
    QCOMPARE(window.thisProject->projectName, QStringLiteral("demo"));
    // The save's status texts reach the hidden status line.
    QTRY_COMPARE(window.savingLabel->text(), QStringLiteral("Teller Code Successfully Written..."));
    // The text reaches the label even though it stays hidden.
    QVERIFY(window.savingLabel->isHidden());
}

// A fresh window has no project name or folder, so Save shows this refusal instead of writing.
void WindowCommands::saveWithoutNameShowsTheRefusal()
{
    WindowFixture fixture;
    Frameloom window(Frameloom::readSettings());
    QString text;
    // A failing QVERIFY here returns only from the handler, and the text then stays empty for the
    // comparison below.
    onNextModal(&window, [&text](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        QVERIFY(box);
        text = box->text();
        box->accept();
    });
    window.actionPerformed(window.saveProject);
    QCOMPARE(text, QStringLiteral("You have not entered either Project Name or Project Folder!!!"));
}

// With no slides, New asks nothing and replaces only the project record. That record starts with
// an empty name, while the window's own name and text-ad switch stay as they were.
void WindowCommands::newWithoutSlidesAsksNothing()
{
    WindowFixture fixture;
    Frameloom window(Frameloom::readSettings());
    window.setProjectName(QStringLiteral("kept"));
    window.setEnableTextAd(QStringLiteral("yes"));
    const std::shared_ptr<BRMProject> project = window.thisProject;
    window.actionPerformed(window.newProject);
    QVERIFY(window.thisProject != project);
    QCOMPARE(window.thisProject->projectName, QString());
    QCOMPARE(window.projectName, QStringLiteral("kept"));
    QVERIFY(window.playerCanShowTextAd);
    QVERIFY(placeholder(window));
}

// answer is the button pressed on the save question. named says whether a name and folder are set.
// dropped says whether the slides and the project record are replaced. Yes with a name saves and
// then drops, Yes without one is refused and keeps everything, No drops without saving, and Cancel
// keeps.
void WindowCommands::newAnswers_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("named");
    QTest::addColumn<bool>("dropped");
    QTest::newRow("yes, saved") << int(QMessageBox::Yes) << true << true;
    QTest::newRow("yes, refused") << int(QMessageBox::Yes) << false << false;
    QTest::newRow("no") << int(QMessageBox::No) << false << true;
    QTest::newRow("cancel") << int(QMessageBox::Cancel) << true << false;
    // NoButton stands for closing the question with its close box, which the handler does by
    // rejecting it.
    QTest::newRow("close box") << int(QMessageBox::NoButton) << true << false;
}

void WindowCommands::newAnswers()
{
    QFETCH(int, answer);
    QFETCH(bool, named);
    QFETCH(bool, dropped);
    WindowFixture fixture;
    Frameloom window(Frameloom::readSettings());
    if (named) {
        QVERIFY(QDir().mkpath(fixture.path(QStringLiteral("projects"))));
        window.setProjectName(QStringLiteral("demo"));
        window.setProjectsFolder(fixture.path(QStringLiteral("projects")));
    }
    addSlide(window);
    const std::shared_ptr<BRMProject> project = window.thisProject;
    // In every row, Cancel included, the card besides the slides must afterwards be a different
    // object from this one.
    ImagePane *oldPlaceholder = placeholder(window);
    QStringList texts;
    // The second handler is installed before the button is clicked, so it is ready for the refusal
    // box that the click opens.
    onNextModal(&window, [&window, &texts, answer](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        QVERIFY(box);
        texts.append(box->text());
        // A refused save shows its own message next.
        onNextModal(&window, [&texts](QWidget *next) {
            if (auto *message = qobject_cast<QMessageBox *>(next)) {
                texts.append(message->text());
                message->accept();
            }
        });
        if (answer == QMessageBox::NoButton)
            box->reject();
        else
            box->button(QMessageBox::StandardButton(answer))->click();
    });
    window.actionPerformed(window.newProject);
    // The 100 ms wait lets the event loop run before the results are checked.
    QTest::qWait(100);
    QCOMPARE(texts.value(0), QStringLiteral("Do you want to save the changes to current project "
                                            "before creating a new project?"));
    // value(1) returns an empty string when no second message came, so this fails if a refused
    // save stays silent.
    if (answer == QMessageBox::Yes && !named)
        QCOMPARE(texts.value(1),
                 QStringLiteral("You have not entered either Project Name or Project Folder!!!"));
    QCOMPARE(window.imagePanes().isEmpty(), dropped);
    QCOMPARE(window.thisProject != project, dropped);
    if (answer == QMessageBox::Yes && named)
        QVERIFY(QFile::exists(fixture.path(QStringLiteral("projects/demo/demo.brp"))));
    QVERIFY(placeholder(window));
    QVERIFY(placeholder(window) != oldPlaceholder);
}

// Each link button opens one address from the fixture's settings, and the opener records what it
// receives. Clicked in this order, the ad-space button opens the ad1 address, ad1 opens ad2 and
// ad2 opens ad3.
void WindowCommands::linkButtonsOpenTheirAddresses()
{
    WindowFixture fixture;
    Frameloom window(Frameloom::readSettings());
    RecordingOpener opener;
    window.setBrowserOpener(&opener);
    for (ImageButton *button :
         {window.tellAFriend, window.makeMoneyWithBRM, window.adSpaceLabel, window.ad1, window.ad2})
        QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(opener.addresses, QStringList({QStringLiteral("http://example.com/tell"),
                                            QStringLiteral("http://example.com/money"),
                                            QStringLiteral("http://example.com/ad1"),
                                            QStringLiteral("http://example.com/ad2"),
                                            QStringLiteral("http://example.com/ad3")}));
}

// With only ad1url in the settings, tell-a-friend has no address and records nothing, while the
// ad-space button still opens the ad1 address.
void WindowCommands::linkWithoutAddressOpensNothing()
{
    WindowFixture fixture{"ad1url=http://example.com/only\n"};
    Frameloom window(Frameloom::readSettings());
    RecordingOpener opener;
    window.setBrowserOpener(&opener);
    QTest::mouseClick(window.tellAFriend, Qt::LeftButton);
    QTest::mouseClick(window.adSpaceLabel, Qt::LeftButton);
    QCOMPARE(opener.addresses, QStringList({QStringLiteral("http://example.com/only")}));
}

// Both "none" and empty count as unset, for the name and for the folder. A name of one blank is
// not refused by itself: that row is refused only because of its folder.
void WindowCommands::completeRefusesUnsetNameOrFolder_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("folder");
    QTest::newRow("name unset") << QStringLiteral("none") << QStringLiteral("/tmp/x");
    QTest::newRow("name empty") << QString() << QStringLiteral("/tmp/x");
    QTest::newRow("folder unset") << QStringLiteral(" ") << QStringLiteral("none");
    QTest::newRow("folder empty") << QStringLiteral("demo") << QString();
}

// Complete refuses with a message, starts no build, and leaves the movie size at 400x300. The
// 640x480 size is taken only after the guard passes.
void WindowCommands::completeRefusesUnsetNameOrFolder()
{
    QFETCH(QString, name);
    QFETCH(QString, folder);
    WindowFixture fixture;
    Frameloom window(Frameloom::readSettings());
    window.setProjectName(name);
    window.setProjectsFolder(folder);
    window.setSize(QStringLiteral("640x480"));
    QString text;
    onNextModal(&window, [&text](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        QVERIFY(box);
        text = box->text();
        box->accept();
    });
    QTest::mouseClick(window.completeProject, Qt::LeftButton);
    QCOMPARE(text, QStringLiteral("File Name/Folder is empty!"));
    QVERIFY(!isBuilding(window));
    QCOMPARE(window.movieWidth, 400);
    QCOMPARE(window.movieHeight, 300);
}

// A name of one blank passes the guard, and the size 425x350 is applied at the click.
void WindowCommands::completeStartsTheBuild()
{
    WindowFixture fixture;
    Frameloom window(Frameloom::readSettings());
    window.setProjectName(QStringLiteral(" "));
    window.setProjectsFolder(fixture.path(QStringLiteral("projects")));
    window.setSize(QStringLiteral("425x350"));
    // No compiler stands in the working directory: the build fails and says so at its end.
    QString told;
    recordNextMessage(&window, &told);
    QTest::mouseClick(window.completeProject, Qt::LeftButton);
    QCOMPARE(window.movieWidth, 425);
    QCOMPARE(window.movieHeight, 350);
    // No modal is open right after the click, so the build runs while the window stays usable. The
    // failure message arrives only at its end.
    QVERIFY(!QApplication::activeModalWidget());
    QTRY_VERIFY(!isBuilding(window));
    QTRY_VERIFY(told.startsWith(QStringLiteral("The build failed:\n")));
}

// Each row ends the window one way: through the Exit menu action or with the window's close box.
void WindowCommands::exitAndTheCloseBoxEndTheProgram_data()
{
    QTest::addColumn<bool>("closeBox");
    QTest::newRow("Exit") << false;
    QTest::newRow("close box") << true;
}

// Each row needs the window itself to end the event loop.
void WindowCommands::exitAndTheCloseBoxEndTheProgram()
{
    QFETCH(bool, closeBox);
    WindowFixture fixture;
    Frameloom window(Frameloom::readSettings());
    window.show();
    // The zero-delay timer fires only once exec below is running, so closing or Exit can end that
    // loop.
    QTimer::singleShot(0, &window, [&window, closeBox] {
        if (closeBox)
            window.close();
        else
            window.actionPerformed(window.exitMenu);
    });
    // Ends the loop with 7 should nothing else end it.
    QTimer::singleShot(5000, &window, [] { QCoreApplication::exit(7); });
    // exec returns 0 only when closing or Exit ended the loop, and not the 7 of the fallback
    // timer.
    QCOMPARE(QCoreApplication::exec(), 0);
}

// QTEST_MAIN creates the application and runs the slots. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(WindowCommands)
#include "window_commands_test.moc"
