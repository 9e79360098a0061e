/*
 * Tests the skin dialog that Skinner::configure opens: its start values and slider setup, how
 * moving a slider recolours the preview, which ways of leaving write back to the SkinConfig, and
 * how the PlayerPanel paints. Each dialog test registers an onModal callback first and then calls
 * configure, which returns only after the callback has closed the dialog. The callback captures
 * values by reference, so the checks run once configure is back. The nine sliders come from
 * getSliders() in three groups: movie background, player background and foreground, each as red,
 * green and blue.
 */
#include "ui/dialogs/skin/skinner.h"

#include "modalwatch.h"
#include "model/skinconfig.h"
#include "ui/dialogs/skin/labelledslider.h"

#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTest>

namespace {

// Builds a record with the 320 by 290 player size that the size and preview checks expect.
SkinConfig record(QColor movieBg, QColor bg, QColor fg)
{
    SkinConfig config;
    config.setPlayerWidth(320);
    config.setPlayerHeight(290);
    config.setMovieBgColor(movieBg);
    config.setBgColor(bg);
    config.setFgColor(fg);
    return config;
}

// Keeps the getSliders() order, so a comparison against a list checks both the values and their
// order.
QList<int> values(const QList<QSlider *> &sliders)
{
    QList<int> result;
    for (const QSlider *slider : sliders)
        result << slider->value();
    return result;
}

} // namespace

class SkinnerTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startValues();
    void applyWithoutMovingKeepsTheColours();
    void movingASliderRecoloursOnlyItsGroup();
    void applyStoresTheSliderColours();
    void cancelAndCloseBoxStoreNothing();
    void previewPaintsThePlayer_data();
    void previewPaintsThePlayer();
};

void SkinnerTest::startValues()
{
    // A colour of 127, 127, 127 moves no slider, yet the preview shows it.
    SkinConfig config = record(QColor(10, 20, 30), QColor(127, 127, 127), QColor(200, 100, 50));
    Skinner skinner;
    QString title;
    QList<int> sliderValues;
    QColor previewMovieBg, previewBg, previewFg;
    QSize previewSize;
    QStringList buttons;
    QStringList labels;
    // slidersAsSet starts true and is ANDed over every slider, so a single mismatch leaves it
    // false. isSkinDialog starts false, so a callback that never runs fails the test.
    bool slidersAsSet = true;
    bool isSkinDialog = false;
    onModal([](QWidget *) { return true; },
            [&](QWidget *modal) {
                isSkinDialog = modal == skinner.getSkinDialog();
                title = modal->windowTitle();
                sliderValues = values(skinner.getSliders());
                for (QSlider *slider : skinner.getSliders()) {
                    // qobject_cast gives null for a slider that is not a LabelledSlider. The chain
                    // below then stops at the null check, before any LabelledSlider member is
                    // read.
                    auto *labelled = qobject_cast<LabelledSlider *>(slider);
                    slidersAsSet =
                        slidersAsSet && labelled && slider->orientation() == Qt::Horizontal &&
                        slider->minimum() == 0 && slider->maximum() == 255 &&
                        labelled->majorTickSpacing() == 10 && labelled->minorTickSpacing() == 2 &&
                        labelled->paintTicks() && labelled->paintLabels() &&
                        labelled->labelTable() == QMap<int, QString>{{0, QStringLiteral("0")},
                                                                     {127, QStringLiteral("127")},
                                                                     {255, QStringLiteral("255")}};
                }
                previewMovieBg = skinner.getPlayerPanel()->getMovieBgColor();
                previewBg = skinner.getPlayerPanel()->getBgColor();
                previewFg = skinner.getPlayerPanel()->getFgColor();
                previewSize = skinner.getPlayerPanel()->size();
                buttons << skinner.getApplyAndClose()->text() << skinner.getCancel()->text();
                // Only labels with visible text are collected, so labels with empty or blank text
                // do not count.
                for (const QLabel *label : modal->findChildren<QLabel *>())
                    if (!label->text().trimmed().isEmpty())
                        labels << label->text();
                // Closing ends the modal run, which lets configure return to the checks below.
                modal->close();
            });
    skinner.configure(config, nullptr);

    QVERIFY(isSkinDialog);
    QCOMPARE(title, QStringLiteral("Configure Skin"));
    // From first to last: movie background (10, 20, 30), player background (127, 127, 127),
    // foreground (200, 100, 50), each as red, green and blue.
    QCOMPARE(sliderValues, (QList<int>{10, 20, 30, 127, 127, 127, 200, 100, 50}));
    QVERIFY(slidersAsSet);
    QCOMPARE(previewMovieBg, QColor(10, 20, 30));
    QCOMPARE(previewBg, QColor(127, 127, 127));
    QCOMPARE(previewFg, QColor(200, 100, 50));
    QCOMPARE(previewSize, QSize(320, 290));
    QCOMPARE(buttons, (QStringList{QStringLiteral("Apply and CLose"), QStringLiteral("Cancel")}));
    QCOMPARE(labels,
             (QStringList{QStringLiteral("Movie Background"), QStringLiteral("Player Background"),
                          QStringLiteral("Player Foreground")}));
    // The dialog lives for one opening only.
    QCOMPARE(skinner.getSkinDialog(), nullptr);
    // The slider list is emptied together with the dialog.
    QVERIFY(skinner.getSliders().isEmpty());
}

void SkinnerTest::applyWithoutMovingKeepsTheColours()
{
    // Distinct colours at both ends of the range. Apply with no slider moved must write them back
    // unchanged and leave the size alone.
    SkinConfig config = record(QColor(1, 2, 3), QColor(250, 251, 252), QColor(127, 127, 127));
    Skinner skinner;
    onModal([](QWidget *) { return true; },
            [&](QWidget *) { QTest::mouseClick(skinner.getApplyAndClose(), Qt::LeftButton); });
    skinner.configure(config, nullptr);
    QCOMPARE(config.getMovieBgColor(), QColor(1, 2, 3));
    QCOMPARE(config.getBgColor(), QColor(250, 251, 252));
    QCOMPARE(config.getFgColor(), QColor(127, 127, 127));
    QCOMPARE(config.getPlayerWidth(), 320);
    QCOMPARE(config.getPlayerHeight(), 290);
}

void SkinnerTest::movingASliderRecoloursOnlyItsGroup()
{
    SkinConfig config = record(QColor(10, 20, 30), QColor(40, 50, 60), QColor(70, 80, 90));
    Skinner skinner;
    QColor movieBg, bg, fg;
    onModal([](QWidget *) { return true; },
            [&](QWidget *modal) {
                // Index 1 is the movie background green slider.
                QSlider *movieBgGreen = skinner.getSliders().at(1);
                movieBgGreen->setFocus();
                // Two Right presses take green from 20 to 22, one step each.
                QTest::keyClick(movieBgGreen, Qt::Key_Right);
                QTest::keyClick(movieBgGreen, Qt::Key_Right);
                movieBg = skinner.getPlayerPanel()->getMovieBgColor();
                bg = skinner.getPlayerPanel()->getBgColor();
                fg = skinner.getPlayerPanel()->getFgColor();
                modal->close();
            });
    skinner.configure(config, nullptr);
    // Only green moved, and only the movie background group shows it.
    QCOMPARE(movieBg, QColor(10, 22, 30));
    QCOMPARE(bg, QColor(40, 50, 60));
    QCOMPARE(fg, QColor(70, 80, 90));
    // Moving a slider touches the preview only.
    QCOMPARE(config.getMovieBgColor(), QColor(10, 20, 30));
}

void SkinnerTest::applyStoresTheSliderColours()
{
    SkinConfig config = record(QColor(10, 20, 30), QColor(40, 50, 60), QColor(70, 80, 90));
    Skinner skinner;
    onModal([](QWidget *) { return true; },
            [&](QWidget *) {
                const QList<QSlider *> sliders = skinner.getSliders();
                // Player background blue to its end, foreground red to its start.
                QTest::keyClick(sliders.at(5), Qt::Key_End);
                QTest::keyClick(sliders.at(6), Qt::Key_Home);
                // Apply writes all nine slider values back: player background blue is now 255,
                // foreground red is 0, and the movie background is unchanged.
                QTest::mouseClick(skinner.getApplyAndClose(), Qt::LeftButton);
            });
    skinner.configure(config, nullptr);
    QCOMPARE(config.getMovieBgColor(), QColor(10, 20, 30));
    QCOMPARE(config.getBgColor(), QColor(40, 50, 255));
    QCOMPARE(config.getFgColor(), QColor(0, 80, 90));
    // The stored colour is opaque.
    QCOMPARE(config.getBgColor().alpha(), 255);
    QCOMPARE(config.getPlayerWidth(), 320);
    QCOMPARE(config.getPlayerHeight(), 290);
}

void SkinnerTest::cancelAndCloseBoxStoreNothing()
{
    // Three ways of leaving without Apply: 0 is the Cancel button, 1 closes the window, 2 presses
    // Escape. Each pass uses a fresh record and a fresh Skinner.
    for (int way = 0; way < 3; ++way) {
        SkinConfig config = record(QColor(10, 20, 30), QColor(40, 50, 60), QColor(70, 80, 90));
        Skinner skinner;
        onModal([](QWidget *) { return true; },
                [&](QWidget *modal) {
                    // Every slider is pushed to 255 first, so any write-back would show up as
                    // changed colours.
                    for (QSlider *slider : skinner.getSliders())
                        QTest::keyClick(slider, Qt::Key_End);
                    if (way == 0)
                        QTest::mouseClick(skinner.getCancel(), Qt::LeftButton);
                    else if (way == 1)
                        modal->close();
                    else
                        QTest::keyClick(modal, Qt::Key_Escape);
                });
        skinner.configure(config, nullptr);
        QCOMPARE(config.getMovieBgColor(), QColor(10, 20, 30));
        QCOMPARE(config.getBgColor(), QColor(40, 50, 60));
        QCOMPARE(config.getFgColor(), QColor(70, 80, 90));
    }
}

void SkinnerTest::previewPaintsThePlayer_data()
{
    QTest::addColumn<QColor>("movieBg");
    QTest::addColumn<QColor>("bg");
    QTest::addColumn<QColor>("fg");
    QTest::addColumn<QColor>("expectedMovieBg");
    QTest::addColumn<QColor>("expectedBg");
    QTest::addColumn<QColor>("expectedFg");
    const QColor black(0, 0, 0);
    const QColor white(255, 255, 255);
    // An invalid QColor means the matching setter is not called below, so this row sees the
    // panel's defaults: black movie area, white bar and black outline.
    QTest::newRow("unset") << QColor() << QColor() << QColor() << black << white << black;
    QTest::newRow("set") << QColor(0, 0, 255) << QColor(0, 255, 0) << QColor(255, 0, 0)
                         << QColor(0, 0, 255) << QColor(0, 255, 0) << QColor(255, 0, 0);
}

void SkinnerTest::previewPaintsThePlayer()
{
    QFETCH(QColor, movieBg);
    QFETCH(QColor, bg);
    QFETCH(QColor, fg);
    QFETCH(QColor, expectedMovieBg);
    QFETCH(QColor, expectedBg);
    QFETCH(QColor, expectedFg);

    Skinner skinner;
    Skinner::PlayerPanel panel(&skinner);
    // sizeHint follows the preferred size. The resize is still needed because grab() renders at
    // the widget's actual size.
    panel.setPreferredSize(QSize(320, 290));
    QCOMPARE(panel.sizeHint(), QSize(320, 290));
    panel.resize(320, 290);
    if (movieBg.isValid())
        panel.setMovieBgColor(movieBg);
    if (bg.isValid())
        panel.setBgColor(bg);
    if (fg.isValid())
        panel.setFgColor(fg);
    const QImage image = panel.grab().toImage();
    QCOMPARE(image.size(), QSize(320, 290));
    // QColor(QRgb) sets the colour fully opaque, so each comparison is on red, green and blue
    // only.
    const auto at = [&image](int x, int y) { return QColor(image.pixel(x, y)); };

    // Movie area, including row 0 and column 0 outside the outline.
    QCOMPARE(at(0, 0), expectedMovieBg);
    // Column 0 lies outside the one-pixel outline on column 1, so it keeps the movie colour all
    // the way down to the bar.
    QCOMPARE(at(0, 200), expectedMovieBg);
    QCOMPARE(at(160, 100), expectedMovieBg);
    QCOMPARE(at(160, 259), expectedMovieBg);
    // The control bar: rows 260 to 289, under the outline.
    QCOMPARE(at(160, 260), expectedBg);
    QCOMPARE(at(160, 288), expectedBg);
    // Column 0 is left of the outline's bottom edge, so the bar colour shows there even on row
    // 289.
    QCOMPARE(at(0, 289), expectedBg);
    // The outline along column 1, row 1, column 319 and row 289.
    QCOMPARE(at(1, 1), expectedFg);
    QCOMPARE(at(160, 1), expectedFg);
    QCOMPARE(at(1, 150), expectedFg);
    QCOMPARE(at(319, 150), expectedFg);
    QCOMPARE(at(319, 1), expectedFg);
    QCOMPARE(at(160, 289), expectedFg);
    QCOMPARE(at(319, 289), expectedFg);
    // One pixel inside the outline the movie colour resumes, so the outline is exactly one pixel
    // wide on each side.
    QCOMPARE(at(2, 2), expectedMovieBg);
    QCOMPARE(at(318, 150), expectedMovieBg);
    // The play triangle (30, 270), (40, 275), (30, 280) on the control bar.
    QCOMPARE(at(32, 275), expectedFg);
    QCOMPARE(at(36, 275), expectedFg);
    QCOMPARE(at(31, 272), expectedFg);
    // Points just outside the triangle, right of its tip, above, below and left of its base, keep
    // the bar colour.
    QCOMPARE(at(42, 275), expectedBg);
    QCOMPARE(at(35, 269), expectedBg);
    QCOMPARE(at(35, 281), expectedBg);
    QCOMPARE(at(28, 275), expectedBg);
}

// QTEST_MAIN supplies main() with the application object that the widgets need. The moc include is
// needed because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(SkinnerTest)
#include "skinner_test.moc"
