// The main window as its constructor leaves it, and the settings it reads at start-up.
#include "droppedrows.h"
#include "model/brmproject.h"
#include "ui/controls/backgroundscrollpane.h"
#include "ui/controls/clickablelabel.h"
#include "ui/widgets/imagebutton.h"
#include "ui/widgets/imagepanel.h"
#include "ui/window/frameloom.h"
#include "windowfixture.h"

#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QtTest>

// The start page is built from the fixture's settings. The screen is a fixed 800x600 widget, and
// equal minimum and maximum sizes keep the user from resizing the window. Exactly seven widgets
// are shown, each at its set rectangle. The tell-a-friend, first ad and ad-space pictures were
// loaded.
class WindowConstruction : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startPageShowsItsSevenWidgetsAtTheirBounds();
    void laterPagesWaitHiddenWithTheirBounds();
    void menuBarHoldsTheProjectMenuWithFourItems();
    void editingStateStartsAsDocumented();
    void sizeAndQualityDropDownAtMostEightRows();
    void configurationLabelsStartAsDocumented();
    void headingFontsDeriveFromTheTitleFont();
    void chooserAndFiltersAreReady();
    void missingSettingsLeaveTheAdButtonsWithoutPictures();
    void keyGivenTwiceUsesTheLastValue();
    void emptyPictureKeyShowsNoPicture();
    void pluginAddressesComeFromSettingsOrDefaults();
    void stripPaintsItsPictureBehindTheCards();
};

void WindowConstruction::startPageShowsItsSevenWidgetsAtTheirBounds()
{
    WindowFixture fixture;
    Frameloom window(Frameloom::readSettings());
    QCOMPARE(window.windowTitle(), QStringLiteral("Frameloom 2.0"));
    QCOMPARE(window.centralWidget(), window.screen);
    QCOMPARE(window.screen->size(), QSize(800, 600));
    QCOMPARE(window.minimumSize(), window.maximumSize());

    const QList<QWidget *> expected = {
        window.tellAFriend, window.makeMoneyWithBRM, window.mainNoteLabel, window.ad1,
        window.ad2,         window.showNextPane,     window.adSpacePanel};
    // The sizes are compared first and membership second, so together they prove the shown widgets
    // are exactly these seven, in any order; one more visible widget on the start page fails the
    // size check.
    QList<QWidget *> shown = shownOn(window.screen);
    QCOMPARE(shown.size(), expected.size());
    for (QWidget *widget : expected)
        QVERIFY(shown.contains(widget));

    QCOMPARE(window.tellAFriend->geometry(), QRect(10, 144, 249, 37));
    QCOMPARE(window.makeMoneyWithBRM->geometry(), QRect(10, 186, 249, 37));
    QCOMPARE(window.mainNoteLabel->geometry(), QRect(14, 518, 352, 74));
    QCOMPARE(window.ad1->geometry(), QRect(20, 250, 120, 240));
    QCOMPARE(window.ad2->geometry(), QRect(250, 250, 250, 250));
    QCOMPARE(window.showNextPane->geometry(), QRect(634, 548, 153, 43));
    QCOMPARE(window.adSpacePanel->geometry(), QRect(562, 102, 221, 129));
    // The ad-space label gets no rectangle check of its own; it only has to sit inside its panel,
    // and its picture is checked below.
    QCOMPARE(window.adSpaceLabel->parentWidget(), window.adSpacePanel);
    QVERIFY(!window.tellAFriend->pixmap().isNull());
    QVERIFY(!window.ad1->pixmap().isNull());
    QVERIFY(!window.adSpaceLabel->pixmap().isNull());
}

// The later pages' widgets already exist with their final rectangles but wait hidden. isVisibleTo
// judges them against the screen widget, so these checks hold even though the window itself is
// never shown.
void WindowConstruction::laterPagesWaitHiddenWithTheirBounds()
{
    WindowFixture fixture;
    Frameloom window(Frameloom::readSettings());
    QCOMPARE(window.haveVideoLine->geometry(), QRect(290, 548, 310, 43));
    QCOMPARE(window.createVideo->geometry(), QRect(626, 548, 159, 45));
    QCOMPARE(window.backToCreate->geometry(), QRect(446, 548, 153, 43));
    // completeProject takes exactly the rectangle that showNextPane holds on the start page, so
    // the two pages' buttons cover the same spot.
    QCOMPARE(window.completeProject->geometry(), QRect(634, 548, 153, 43));
    QCOMPARE(window.thumbScrollPane->geometry(), QRect(20, 246, 760, 295));
    QCOMPARE(window.screenThree->geometry(), QRect(14, 236, 780, 305));
    for (QWidget *later :
         {static_cast<QWidget *>(window.haveVideoLine), static_cast<QWidget *>(window.createVideo),
          static_cast<QWidget *>(window.backToCreate),
          static_cast<QWidget *>(window.completeProject),
          static_cast<QWidget *>(window.thumbScrollPane), window.screenThree})
        QVERIFY(!later->isVisibleTo(window.screen));
    // The getter returns the scroll pane's content widget, so cards added later land inside the
    // scrolled area.
    QCOMPARE(window.getThumbsPane(), window.thumbScrollPane->widget());
    // The strip holds only the placeholder card, which is no slide.
    QVERIFY(window.imagePanes().isEmpty());
    // findChildren searches recursively, so this finds the placeholder card however deep it sits
    // in the content widget.
    QCOMPARE(window.getThumbsPane()->findChildren<ImagePane *>().size(), 1);
}

// The menu bar has a single top-level entry. Its submenu holds the four project actions in this
// order, with no separator and no keyboard shortcut.
void WindowConstruction::menuBarHoldsTheProjectMenuWithFourItems()
{
    WindowFixture fixture;
    Frameloom window(Frameloom::readSettings());
    const QList<QAction *> menus = window.menuBar->actions();
    QCOMPARE(menus.size(), 1);
    QCOMPARE(menus[0]->text(), QStringLiteral("Project"));
    QStringList items;
    for (QAction *item : menus[0]->menu()->actions()) {
        QVERIFY(!item->isSeparator());
        QVERIFY(item->shortcut().isEmpty());
        items.append(item->text());
    }
    QCOMPARE(items,
             QStringList({QStringLiteral("New Project..."), QStringLiteral("Open Project..."),
                          QStringLiteral("Save..."), QStringLiteral("Exit")}));
}

// This is the editing state before any project is opened. Each path and name field reads "none"
// and the combos select 320x240 and High. The movie is 400x300 at 30 frames, every viral feature
// is off, and the skin starts at 400x350 in black and white.
void WindowConstruction::editingStateStartsAsDocumented()
{
    WindowFixture fixture;
    Frameloom window(Frameloom::readSettings());
    for (const QString &value : {window.projectName, window.projectsFolder, window.mp3Path1,
                                 window.mp3Path2, window.movieLine})
        QCOMPARE(value, QStringLiteral("none"));
    QCOMPARE(window.sizeCombo->currentText(), QStringLiteral("320x240"));
    QCOMPARE(window.qualityCombo->currentText(), QStringLiteral("High"));
    // Only the number of sizes and the third quality item are pinned. Adding a size fails here,
    // but reordering the qualities fails only if Low leaves index 2.
    QCOMPARE(window.sizeCombo->count(), 3);
    QCOMPARE(window.qualityCombo->itemText(2), QStringLiteral("Low"));
    QCOMPARE(window.movieWidth, 400);
    QCOMPARE(window.movieHeight, 300);
    QCOMPARE(window.frameRate, 30);
    QVERIFY(!window.alreadyHaveMovieLine);
    QVERIFY(!window.playerCanTellAFriend && !window.playerCanBeAddedToSite &&
            !window.playerCanShowTextAd);
    QCOMPARE(window.skinConfig.getPlayerWidth(), 400);
    QCOMPARE(window.skinConfig.getPlayerHeight(), 350);
    QCOMPARE(window.skinConfig.getMovieBgColor(), QColor(Qt::black));
    QCOMPARE(window.skinConfig.getBgColor(), QColor(Qt::white));
    QCOMPARE(window.skinConfig.getFgColor(), QColor(Qt::black));
    QVERIFY(!window.textAdConfig.isEnabled());
    QCOMPARE(window.addToSiteConfig.getDefaultAffiliateID(), QStringLiteral("put_your_affid_here"));
    // thisProject is set at construction, so it is non-null before any New or Open. It starts with
    // an empty name, an empty quality and no slides.
    QVERIFY(window.thisProject);
    QCOMPARE(window.thisProject->projectName, QString());
    QCOMPARE(window.thisProject->projectQuality, QString());
    QVERIFY(window.thisProject->slideList().isEmpty());
    QVERIFY(!isBuilding(window));
}

// The window and the configuration page must be shown and exposed before rowsShownWhole has a
// popup to measure. With 3 items every row shows. After each combo is padded to 40 items, its
// popup is capped at 8 whole rows.
void WindowConstruction::sizeAndQualityDropDownAtMostEightRows()
{
    WindowFixture fixture;
    Frameloom window(Frameloom::readSettings());
    window.show();
    window.screenThree->show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    for (QComboBox *choice : {window.sizeCombo, window.qualityCombo}) {
        QCOMPARE(rowsShownWhole(choice), 3);
        // Each extra item is numbered by the count before it is added. For example, the 3-item
        // size combo gains "Extra 3" through "Extra 39".
        while (choice->count() < 40)
            choice->addItem(QStringLiteral("Extra %1").arg(choice->count()));
        QCOMPARE(rowsShownWhole(choice), 8);
    }
}

// Each path or name label shows its caption followed by ": none" and repeats that text as its
// tooltip. The three toggles start with the noTick icon in white text. The saving label and
// progress bar start hidden, the bar ranging from 0 to 100.
void WindowConstruction::configurationLabelsStartAsDocumented()
{
    WindowFixture fixture;
    Frameloom window(Frameloom::readSettings());
    QCOMPARE(window.yourVideoTime->text(), QStringLiteral("Your video will last 0 seconds"));
    QCOMPARE(window.yourVideoTime->toolTip(), QString());
    const QList<std::pair<ClickableLabel *, QString>> values = {
        {window.mp3Line1, QStringLiteral("Line1: none")},
        {window.mp3Line2, QStringLiteral("Line2: none")},
        {window.ownMovieLineLabel, QStringLiteral("Own Movie Line: none")},
        {window.projectNameLabel, QStringLiteral("Project Name: none")},
        {window.projectsFolderLabel, QStringLiteral("Folder: none")}};
    for (const auto &[label, text] : values) {
        QCOMPARE(label->text(), text);
        QCOMPARE(label->toolTip(), text);
    }
    QCOMPARE(window.addMp3Line->text(), QStringLiteral("Add MP3 Lines"));
    QCOMPARE(window.selectSkin->text(), QStringLiteral("Select a Skin"));
    QCOMPARE(window.viralConfig->text(), QStringLiteral("Viral Configuration"));
    QCOMPARE(window.enableTellAFriend->text(), QStringLiteral("Enable Tell A Friend"));
    QCOMPARE(window.enableAddToSite->text(), QStringLiteral("Enable \"Add To Site\""));
    QCOMPARE(window.enableTextAdLink->text(), QStringLiteral("Enable Text Ad Link"));
    for (ClickableLabel *toggle :
         {window.enableTellAFriend, window.enableAddToSite, window.enableTextAdLink}) {
        // The icon is compared by address, so each toggle must point at the window's own noTick
        // member.
        QCOMPARE(toggle->icon(), &window.noTick);
        QCOMPARE(toggle->palette().color(QPalette::WindowText), QColor(Qt::white));
    }
    QCOMPARE(window.configureVideo->palette().color(QPalette::WindowText), QColor(Qt::white));
    QCOMPARE(window.configurePlayer->text(), QStringLiteral("Configure Player"));
    QCOMPARE(window.savingLabel->text(), QStringLiteral("Saving..."));
    QVERIFY(window.savingLabel->isHidden());
    QVERIFY(window.progressBar->isHidden());
    QCOMPARE(window.progressBar->minimum(), 0);
    QCOMPARE(window.progressBar->maximum(), 100);
}

// pixelSize is -1 for a font sized in points, so these headings must be sized in pixels. Each is
// bold and uses the family of the static Frameloom::font.
void WindowConstruction::headingFontsDeriveFromTheTitleFont()
{
    WindowFixture fixture;
    Frameloom window(Frameloom::readSettings());
    const QList<std::pair<QWidget *, int>> fonts = {
        {window.configureVideo, 20}, {window.yourVideoTime, 16}, {window.addMp3Line, 16},
        {window.sizeLabel, 16},      {window.sizeCombo, 14},     {window.qualityLabel, 14},
        {window.qualityCombo, 14},   {window.selectSkin, 16},    {window.savingLabel, 20}};
    for (const auto &[widget, points] : fonts) {
        QCOMPARE(widget->font().pixelSize(), points);
        QVERIFY(widget->font().bold());
        QCOMPARE(widget->font().family(), Frameloom::font.family());
    }
}

// The chooser is told to use Qt's own dialog instead of the platform one, and each extension
// filter carries its description.
void WindowConstruction::chooserAndFiltersAreReady()
{
    WindowFixture fixture;
    Frameloom window(Frameloom::readSettings());
    QVERIFY(window.chooser->testOption(QFileDialog::DontUseNativeDialog));
    QCOMPARE(window.mp3FileExtensionFilter.getDescription(), QStringLiteral("MP3 Files (.mp3)"));
    QCOMPARE(window.brmFileExtensionFilter.getDescription(),
             QStringLiteral("Frameloom Project Files (.brp)"));
    QCOMPARE(window.flvFileExtensionFilter.getDescription(),
             QStringLiteral("Flash Video Files (.flv)"));
}

// An empty byte array gives the fixture no settings, yet readSettings still yields a window.
// getProperty has no value for the absent key. The three advertisement labels show no picture,
// while the built-in buttons keep theirs and ad2 keeps its rectangle.
void WindowConstruction::missingSettingsLeaveTheAdButtonsWithoutPictures()
{
    WindowFixture fixture{QByteArray()};
    Frameloom window(Frameloom::readSettings());
    QVERIFY(!window.getProperty(QStringLiteral("ad1url")));
    QVERIFY(window.ad1->pixmap().isNull());
    QVERIFY(window.ad2->pixmap().isNull());
    QVERIFY(window.adSpaceLabel->pixmap().isNull());
    QVERIFY(!window.tellAFriend->pixmap().isNull());
    QVERIFY(!window.showNextPane->pixmap().isNull());
    QCOMPARE(window.ad2->geometry(), QRect(250, 250, 250, 250));
}

// A repeated key keeps the value of its last line. For example, ad2image reads missing.png first
// and ad2.png second, so getProperty returns ad2.png.
void WindowConstruction::keyGivenTwiceUsesTheLastValue()
{
    WindowFixture fixture{"ad2image=missing.png\nad2image=ad2.png\nad3image=ad3.png\n"
                          "ad3image=missing.png\n"};
    Frameloom window(Frameloom::readSettings());
    QCOMPARE(window.getProperty(QStringLiteral("ad2image")), QStringLiteral("ad2.png"));
    QVERIFY(!window.ad1->pixmap().isNull());
    QVERIFY(window.ad2->pixmap().isNull());
}

// A key with nothing after "=" yields an empty QString. The ad-space label then shows no picture,
// while ad1 keeps one.
void WindowConstruction::emptyPictureKeyShowsNoPicture()
{
    WindowFixture fixture{"ad1image=\nad2image=ad2.png\n"};
    Frameloom window(Frameloom::readSettings());
    QCOMPARE(window.getProperty(QStringLiteral("ad1image")), QString());
    QVERIFY(window.adSpaceLabel->pixmap().isNull());
    QVERIFY(!window.ad1->pixmap().isNull());
}

// The inner block destroys its fixture and window before the second fixture is made, so the two
// never exist together. Without the keys, the snapshot's plugin addresses equal those of a
// default-built ProjectSnapshot. With both keys set, they take the settings' values unchanged.
void WindowConstruction::pluginAddressesComeFromSettingsOrDefaults()
{
    {
        WindowFixture fixture;
        Frameloom window(Frameloom::readSettings());
        const ProjectSnapshot defaults;
        QCOMPARE(window.takeSnapshot().pluginInstallerUrl, defaults.pluginInstallerUrl);
        QCOMPARE(window.takeSnapshot().pluginDownloadPageUrl, defaults.pluginDownloadPageUrl);
    }
    WindowFixture fixture{"plugininstallerurl=https://example.com/p.cab\n"
                          "plugindownloadpageurl=https://example.com/get\n"};
    Frameloom window(Frameloom::readSettings());
    QCOMPARE(window.takeSnapshot().pluginInstallerUrl, QStringLiteral("https://example.com/p.cab"));
    QCOMPARE(window.takeSnapshot().pluginDownloadPageUrl,
             QStringLiteral("https://example.com/get"));
}

// The green picture is written into the fixture's std folder before the window is constructed.
// Clicking Next then shows the strip before the pane is grabbed.
void WindowConstruction::stripPaintsItsPictureBehindTheCards()
{
    WindowFixture fixture;
    QImage background(10, 10, QImage::Format_RGB32);
    background.fill(Qt::green);
    QVERIFY(background.save(fixture.path(QStringLiteral("std/scrollpanebg.png"))));
    Frameloom window(Frameloom::readSettings());
    QTest::mouseClick(window.showNextPane, Qt::LeftButton);
    const QImage shot = window.thumbScrollPane->grab().toImage();
    // Since the grab spans the whole 760x295 pane, (758, 293) lies one pixel inside the
    // bottom-right corner.
    QCOMPARE(shot.size(), QSize(760, 295));
    // Stretched over the whole pane: the border and the empty viewport show it.
    for (const QPoint point : {QPoint(1, 1), QPoint(758, 293), QPoint(30, 150)})
        QCOMPARE(QColor(shot.pixel(point)), QColor(Qt::green));
}

QTEST_MAIN(WindowConstruction)
#include "window_construction_test.moc"
