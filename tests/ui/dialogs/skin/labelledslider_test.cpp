#include "ui/dialogs/skin/labelledslider.h"

#include <QImage>
#include <QTest>

class LabelledSliderTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void endLabelsShowWhole_data();
    void endLabelsShowWhole();
};

void LabelledSliderTest::endLabelsShowWhole_data()
{
    QTest::addColumn<QFont>("font");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::newRow("the skin dialog's labels") << QFont() << "0"
                                              << "255";
    // Glyphs whose ink reaches past their advance, to the left and to the right.
    QFont italic(QStringLiteral("DejaVu Sans"));
    italic.setPixelSize(20);
    italic.setItalic(true);
    QTest::newRow("overhanging glyphs") << italic << QStringLiteral("\u0192") << "ff";
}

// The skin dialog's sliders end at the dialog's edges: the first label must start inside the
// slider and the last end inside it, with a blank column at each end.
void LabelledSliderTest::endLabelsShowWhole()
{
    QFETCH(QFont, font);
    QFETCH(QString, first);
    QFETCH(QString, last);
    LabelledSlider slider;
    slider.setFont(font);
    slider.setRange(0, 255);
    slider.setLabelTable({{0, first}, {127, QStringLiteral("127")}, {255, last}});
    slider.setPaintLabels(true);
    slider.resize(300, slider.sizeHint().height());

    const int height = slider.fontMetrics().height();
    const QImage strip =
        slider.grab().toImage().copy(0, slider.height() - height, slider.width(), height);
    const QRgb blank = strip.pixel(strip.width() / 4, 0); // between the first label and "127"
    auto inkIn = [&](int fromColumn, int toColumn) {
        for (int x = fromColumn; x <= toColumn; ++x) {
            for (int y = 0; y < strip.height(); ++y) {
                if (strip.pixel(x, y) != blank)
                    return true;
            }
        }
        return false;
    };
    QVERIFY(!inkIn(0, 0));
    QVERIFY(inkIn(1, 20));
    QVERIFY(inkIn(strip.width() - 40, strip.width() - 2));
    QVERIFY(!inkIn(strip.width() - 1, strip.width() - 1));
}

QTEST_MAIN(LabelledSliderTest)
#include "labelledslider_test.moc"
