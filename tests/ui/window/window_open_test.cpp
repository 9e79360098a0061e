// Open reads and checks the whole project file before it changes anything, tells why a file
// was refused, decodes the cards' pictures on several threads under the wait cursor, and the
// movie length label follows the slides.
#include "model/brmproject.h"
#include "ui/cards/cardpictures.h"
#include "ui/cards/durationspinner.h"
#include "ui/cards/slidestrip.h"
#include "ui/controls/clickablelabel.h"
#include "ui/widgets/imagebutton.h"
#include "ui/widgets/imagepanel.h"
#include "ui/widgets/mycombobox.h"
#include "ui/window/frameloom.h"
#include "windowfixture.h"

#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>
#include <optional>
#include <sys/stat.h>

class WindowOpen : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void failedOpenChangesNothing_data();
    void failedOpenChangesNothing();
    void failedOpenThroughTheMenuTellsWhy();
    void openPaintsUnderTheWaitCursorBeforeTheWork();
    void openGivesEachCardItsOwnPicture();
    void parallelDecodeGivesTheSerialPictures();
    void pictureThatIsNotARegularFileIsNotRead();
    void lengthLabelFollowsTheSlides();
};

namespace {

// Each caller follows this with a compare of window state or an open, so a short or failed write
// is caught here, before a wrong file can be opened.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A null picture leaves out the image element, giving a slide with no picture. An empty but
// non-null string would still write an empty image element. The values are spliced in unescaped,
// so callers pass ready-made XML elements.
QByteArray slideXml(const QString &picture, const QByteArray &values)
{
    QByteArray text = "<slide>";
    if (!picture.isNull())
        text += "<image>" + picture.toUtf8() + "</image>";
    return text + values + "</slide>\n";
}

// This returns a QString, and QVERIFY can only be used in functions returning void, so a failed
// save stops the whole run with qFatal instead. The returned path is what slides name in their
// image element.
QString picture(const WindowFixture &fixture, const QString &name, QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    const QString path = fixture.path(name);
    if (!image.save(path))
        qFatal("cannot write the picture fixture");
    return path;
}

// Everything of the window an Open may change, one line per item, so that a difference shows.
QStringList stateOf(Frameloom &window)
{
    // QDebug formats each value whatever its type (strings, bools, pointers, counts, lists), so
    // one lambda turns every item into a "name=value" line. Two lists then compare line by line,
    // and a mismatch shows which item changed.
    QStringList lines;
    const auto add = [&lines](const QString &name, const auto &value) {
        QString text;
        QDebug(&text).noquote() << value;
        lines.append(name + u'=' + text);
    };
    add(u"name"_qs, window.projectNameLabel->text());
    add(u"folder"_qs, window.projectsFolderLabel->text());
    add(u"line1"_qs, window.mp3Line1->text());
    add(u"movie line"_qs, window.ownMovieLineLabel->text());
    add(u"size"_qs, window.sizeCombo->currentText());
    add(u"quality"_qs, window.qualityCombo->currentText());
    add(u"tell a friend"_qs, window.enableTellAFriend->icon() == &window.tick);
    add(u"text ad"_qs, window.playerCanShowTextAd);
    add(u"colours"_qs,
        QStringList{window.skinConfig.getMovieBgColor().name(),
                    window.skinConfig.getBgColor().name(), window.skinConfig.getFgColor().name()});
    // The address, not the contents, is recorded: an Open that swapped in a new project object
    // with equal data would still show as a change.
    add(u"project"_qs, static_cast<const void *>(window.thisProject.get()));
    add(u"xml elements"_qs, window.xml.children.size());
    add(u"length"_qs, window.yourVideoTime->text());
    const QList<ImagePane *> shown = window.strip->shownCards();
    add(u"shown cards"_qs, shown.size());
    for (qsizetype i = 0; i < shown.size(); ++i) {
        ImagePane *card = shown.at(i);
        const ImagePane::Controls &c = card->controls();
        // The card's address in hex catches a card replaced by an equal copy. "slide" or
        // "placeholder" tells cards in imagePanes() from the extra shown card. The move,
        // transition and panel flags catch a relayout even when paths and durations match.
        add(u"card "_qs + QString::number(i),
            QStringList{QString::number(quintptr(card), 16),
                        window.imagePanes().contains(card) ? u"slide"_qs : u"placeholder"_qs,
                        card->getImageFullPath(), card->getDuration(), card->getTextcolor(),
                        QString::number(c.moveLeft->isEnabled()),
                        QString::number(c.moveRight->isEnabled()),
                        QString::number(c.transition->isEnabled()),
                        QString::number(c.panel->isVisibleTo(card))});
    }
    return lines;
}

// A window that holds a project of two slides with pictures.
void openFirstProject(const WindowFixture &fixture, Frameloom &window)
{
    // The two pictures differ in size and colour so that swapped cards would show in stateOf.
    const QString red = picture(fixture, u"red.png"_qs, {64, 48}, Qt::red);
    const QString blue = picture(fixture, u"blue.png"_qs, {30, 40}, Qt::blue);
    const QString path = fixture.path(u"before.brp"_qs);
    // This project is the "before" state that every refused Open must leave untouched. The colour
    // here is written without a leading '#', and that form is accepted.
    writeFile(path, "<project><name>before</name><projectdir>/p</projectdir>"
                    "<quality>Medium</quality><color3>ff0000</color3><slides>" +
                        slideXml(red, "<duration>4</duration>") +
                        slideXml(blue, "<duration>6</duration>") + "</slides></project>");
    QString message;
    QVERIFY(window.openProjectFile(path, &message));
    QCOMPARE(message, QString());
    QCOMPARE(window.imagePanes().size(), 2);
}

// The 0x form of textcolor is accepted. The rows below put a '#' value in a slide among these to
// show it is refused.
const QByteArray goodSlide = "<slide><duration>2</duration><textcolor>0xff0000</textcolor></slide>";

} // namespace

void WindowOpen::failedOpenChangesNothing_data()
{
    // Each row gives the file bytes, or a special path to open instead, and a piece the error
    // message must contain.
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("special"); // a file that is no regular file
    QTest::addColumn<QString>("reason");
    const QByteArray start = "<project><name>after</name><quality>Low</quality>"
                             "<tellafriend>yes</tellafriend><textad>yes</textad><slides>";
    // The bad slide sits in the middle, followed by a good one, so the whole file must be read and
    // refused rather than applied up to the faulty slide.
    QTest::newRow("bad colour on slide 3 of 4")
        << start + goodSlide + goodSlide +
               "<slide><duration>2</duration><textcolor>#00ff00</textcolor></slide>" + goodSlide +
               "</slides></project>"
        << QString() << u": slide 3: the value \"#00ff00\" of textcolor is not a colour"_qs;
    QTest::newRow("bad duration on the last slide")
        << start + goodSlide + goodSlide +
               "<slide><duration>1.5</duration></slide></slides>"
               "</project>"
        << QString() << u": slide 3: the value \"1.5\" of duration is not a whole number"_qs;
    // The error here comes after all slides are parsed, so the slides must not have been applied
    // when the later check fails.
    QTest::newRow("bad player colour after the slides")
        << start + goodSlide + "</slides><color2>#fff</color2></project>" << QString()
        << u": the value \"#fff\" of color2 is not a colour"_qs;
    // The lone 0xE9 byte is Latin-1 and not valid UTF-8, so the reader must refuse the text rather
    // than guess a charset.
    QTest::newRow("not UTF-8") << QByteArray("<project><name>Caf\xe9</name></project>") << QString()
                               << u"character set"_qs;
    QTest::newRow("not well-formed") << start + goodSlide << QString() << u"line 1"_qs;
    // 2001 slides is one over the limit. The expected column is where the reader stands when it
    // meets the extra slide.
    QTest::newRow("more slides than a project holds")
        << start + goodSlide.repeated(2001) + "</slides></project>" << QString()
        << u": line 1, column 136108: more than 2000 slides: a project file holds at most 2000"_qs;
    // 16 MiB of padding plus the surrounding markup makes the file exceed 16777216 bytes. The size
    // check is expected to refuse it with that exact byte count.
    QTest::newRow("larger than a project file")
        << start + "</slides>" + QByteArray(16 * 1024 * 1024, ' ') + "</project>" << QString()
        << u": the file is larger than 16 MiB (16777216 bytes), the most a project file may "
           "hold"_qs;
    // For "fifo" and "folder" the test creates that kind of node at the usual path. /dev/zero is
    // opened as given. All three must be refused as not regular files.
    QTest::newRow("FIFO") << QByteArray() << u"fifo"_qs << u" is not a regular file"_qs;
    QTest::newRow("device") << QByteArray() << u"/dev/zero"_qs << u" is not a regular file"_qs;
    QTest::newRow("folder") << QByteArray() << u"folder"_qs << u" is not a regular file"_qs;
}

void WindowOpen::failedOpenChangesNothing()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, special);
    QFETCH(QString, reason);
    WindowFixture fixture;
    Frameloom window(Frameloom::readSettings());
    // A two-slide project is opened first so the refused Open has real state it could damage.
    openFirstProject(fixture, window);
    const QStringList before = stateOf(window);

    QString path = fixture.path(u"after.brp"_qs);
    // mkfifo returns 0 on success. An empty special means a normal file written with the row's
    // text.
    if (special == u"fifo")
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else if (special == u"folder")
        QVERIFY(QDir().mkpath(path));
    else if (!special.isEmpty())
        path = special;
    else
        writeFile(path, text);
    QString message;
    QVERIFY(!window.openProjectFile(path, &message));
    // Every refusal message starts with this fixed line and the full path, then the row's reason
    // somewhere after.
    QVERIFY2(message.startsWith(u"The project could not be opened:\n"_qs + path),
             qPrintable(message));
    QVERIFY2(message.contains(reason), qPrintable(message));
    // Besides the state comparison, no override cursor may be left behind: the wait cursor must be
    // removed on the failure path too.
    QCOMPARE(stateOf(window), before);
    QVERIFY(!QApplication::overrideCursor());
}

void WindowOpen::failedOpenThroughTheMenuTellsWhy()
{
    WindowFixture fixture;
    Frameloom window(Frameloom::readSettings());
    openFirstProject(fixture, window);
    const QStringList before = stateOf(window);
    const QString path = fixture.path(u"bad.brp"_qs);
    writeFile(path, "<project><name>after</name><color1>#00ff00</color1></project>");

    QString told;
    // The first modal is the file chooser. Its handler registers the message-box handler before
    // accepting, because the message box appears as soon as the chooser closes and the Open fails.
    onNextModal(&window, [&window, &told, path](QWidget *modal) {
        auto *chooser = qobject_cast<QFileDialog *>(modal);
        QVERIFY(chooser);
        onNextModal(&window, [&told](QWidget *next) {
            if (auto *box = qobject_cast<QMessageBox *>(next)) {
                told = box->text();
                box->accept();
            }
        });
        // The chooser's file name field is located by object name. The path is typed there as a
        // user would.
        chooser->findChild<QLineEdit *>(u"fileNameEdit"_qs)->setText(path);
        static_cast<QDialog *>(chooser)->accept();
    });
    window.actionPerformed(window.openProject);
    // QTRY_VERIFY keeps the event loop running until the message box handler has run and stored
    // its text.
    QTRY_VERIFY(!told.isEmpty());
    // Through the menu, the user sees the same text openProjectFile reports: prefix, path, then
    // reason.
    QCOMPARE(told, u"The project could not be opened:\n"_qs + path +
                       u": the value \"#00ff00\" of color1 is not a colour"_qs);
    QCOMPARE(stateOf(window), before);
}

void WindowOpen::openPaintsUnderTheWaitCursorBeforeTheWork()
{
    // Paints of the window's widgets while the wait cursor is up: Open repaints before it
    // decodes.
    class PaintWatch : public QObject
    {
    public:
        explicit PaintWatch(QWidget *window) : window(window) {}
        // Installed on the application, this filter sees every event. It counts only paint events
        // of widgets in the watched window that arrive while a wait cursor is the override. It
        // returns false so each paint still reaches its widget.
        bool eventFilter(QObject *object, QEvent *event) override
        {
            auto *widget = qobject_cast<QWidget *>(object);
            if (event->type() == QEvent::Paint && widget && widget->window() == window &&
                QApplication::overrideCursor() &&
                QApplication::overrideCursor()->shape() == Qt::WaitCursor)
                ++paintsWhileWaiting;
            return false;
        }
        QWidget *window;
        int paintsWhileWaiting = 0;
    };

    WindowFixture fixture;
    Frameloom window(Frameloom::readSettings());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QString path = fixture.path(u"p.brp"_qs);
    writeFile(path, "<project><slides>" +
                        slideXml(picture(fixture, u"a.png"_qs, {40, 30}, Qt::green), "") +
                        "</slides></project>");
    PaintWatch watch(&window);
    qApp->installEventFilter(&watch);
    std::optional<Qt::CursorShape> cursorInEventLoop;
    // Runs inside Open, when it lets the event loop paint.
    QMetaObject::invokeMethod(
        &window,
        [&cursorInEventLoop] {
            if (QApplication::overrideCursor())
                cursorInEventLoop = QApplication::overrideCursor()->shape();
        },
        Qt::QueuedConnection);
    // The one-argument form of openProjectFile is used here; no message is checked.
    QVERIFY(window.openProjectFile(path));
    qApp->removeEventFilter(&watch);
    // If Open never processed events, the optional stays empty and this compare fails. If it did
    // so without a wait cursor, it also stays empty.
    QCOMPARE(cursorInEventLoop, std::optional<Qt::CursorShape>(Qt::WaitCursor));
    QVERIFY(watch.paintsWhileWaiting > 0);
    // The override cursor must be gone once Open returns.
    QVERIFY(!QApplication::overrideCursor());
}

void WindowOpen::openGivesEachCardItsOwnPicture()
{
    WindowFixture fixture;
    struct Expected
    {
        QString path;
        // An invalid size means the card is expected to show no picture at all.
        QSize shown; // invalid: no picture
        QColor colour;
    };
    // The shown sizes are what the card's scaling gives. For example, 1920x1080 becomes 200x112
    // and 300x400 becomes 187x250. Fractions are dropped in both.
    const QList<Expected> pictures = {
        {picture(fixture, u"a.png"_qs, {640, 480}, Qt::red), {200, 150}, Qt::red},
        {picture(fixture, u"b.jpg"_qs, {300, 400}, Qt::blue), {187, 250}, Qt::blue},
        {picture(fixture, u"c.jpg"_qs, {1920, 1080}, Qt::green), {200, 112}, Qt::green},
        {picture(fixture, u"d.bmp"_qs, {500, 500}, Qt::yellow), {250, 250}, Qt::yellow},
        {fixture.path(u"missing.png"_qs), {}, {}},
    };
    // Enough cards for every worker thread to take several.
    QByteArray slides;
    QList<Expected> expected;
    // Six rounds of five pictures give 30 slides, with the duration set to the round number plus
    // one, so cards from different rounds are told apart.
    for (int round = 0; round < 6; ++round) {
        for (const Expected &e : pictures) {
            slides +=
                slideXml(e.path, "<duration>" + QByteArray::number(round + 1) + "</duration>");
            expected.append(e);
        }
    }
    // A final slide with no picture makes 31 cards. It must not get a picture or a visible panel
    // from a neighbouring decode.
    slides += slideXml(QString(), "<duration>9</duration>");
    const QString path = fixture.path(u"many.brp"_qs);
    writeFile(path, "<project><slides>" + slides + "</slides></project>");

    Frameloom window(Frameloom::readSettings());
    QVERIFY(window.openProjectFile(path));
    QCOMPARE(window.imagePanes().size(), expected.size() + 1);
    for (qsizetype i = 0; i < expected.size(); ++i) {
        const ImagePane *card = window.imagePanes().at(i);
        const ImageButton *label = card->controls().image;
        QCOMPARE(card->getImageFullPath(), expected[i].path);
        // Cards come back in file order. Card i belongs to round i / 5, so card 7 has round 1 and
        // duration "2".
        QCOMPARE(card->getDuration(), QString::number(i / pictures.size() + 1));
        QVERIFY(card->controls().panel->isVisibleTo(const_cast<ImagePane *>(card)));
        const QImage shown = label->pixmap().toImage();
        // The missing file must give a null pixmap. Every other card must have exactly the
        // expected scaled size.
        QCOMPARE(shown.isNull(), !expected[i].shown.isValid());
        if (expected[i].shown.isValid())
            QCOMPARE(shown.size(), expected[i].shown);
        if (!shown.isNull()) {
            // The centre pixel is compared within 8 per channel, because JPEG compression shifts
            // colours slightly.
            const QColor centre = shown.pixelColor(shown.width() / 2, shown.height() / 2);
            const QColor want = expected[i].colour;
            QVERIFY2(qAbs(centre.red() - want.red()) < 8 &&
                         qAbs(centre.green() - want.green()) < 8 &&
                         qAbs(centre.blue() - want.blue()) < 8,
                     qPrintable(expected[i].path));
        }
    }
    const ImagePane *last = window.imagePanes().last();
    QVERIFY(last->getImageFullPath().isNull());
    QVERIFY(!last->controls().panel->isVisibleTo(const_cast<ImagePane *>(last)));
}

void WindowOpen::parallelDecodeGivesTheSerialPictures()
{
    WindowFixture fixture;
    QStringList paths;
    for (int i = 0; i < 24; ++i) {
        // Each picture has its own size and a pattern that depends on x, y and i, so a picture
        // given to the wrong card, or decoded wrongly, would not compare equal.
        QImage image(320 + i * 7, 240 + (i % 5) * 60, QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                image.setPixel(x, y, qRgb((x + i) % 256, (y * 3) % 256, (x ^ y) % 256));
        // Odd indices save as JPEG and even as PNG, so both decoders run across the threads.
        const QString path = fixture.path(QString::number(i) + (i % 2 ? u".jpg"_qs : u".png"_qs));
        QVERIFY(image.save(path));
        paths.append(path);
    }
    const QString fifo = fixture.path(u"fifo.png"_qs);
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // Inserting the fifo at 5 and then the missing file at 9 leaves the fifo at 5. This gives 26
    // paths, exactly two of which must decode to null images.
    paths.insert(5, fifo);
    paths.insert(9, fixture.path(u"missing.jpg"_qs));

    // One thread gives the reference order. With eight threads, every result must still land at
    // the index of its path.
    const QList<QImage> serial = CardPictures::decodeAll(paths, 1);
    const QList<QImage> parallel = CardPictures::decodeAll(paths, 8);
    QCOMPARE(serial.size(), paths.size());
    QCOMPARE(parallel.size(), paths.size());
    for (qsizetype i = 0; i < paths.size(); ++i) {
        QCOMPARE(parallel[i], serial[i]);
        // decodeAll must give, for each path, exactly what the card's own single-picture decode
        // gives.
        QCOMPARE(serial[i], ImagePane::cardPicture(paths[i]));
        QCOMPARE(serial[i].isNull(), i == 5 || i == 9);
    }
    // An empty path list gives an empty result even with several threads asked for.
    QVERIFY(CardPictures::decodeAll({}, 8).isEmpty());
}

void WindowOpen::pictureThatIsNotARegularFileIsNotRead()
{
    WindowFixture fixture;
    const QString fifo = fixture.path(u"pipe.jpg"_qs);
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString path = fixture.path(u"p.brp"_qs);
    // Both slides name non-regular files: a fifo, and a device that never ends. Open must succeed
    // without reading either.
    writeFile(path, "<project><name>pipes</name><slides>" + slideXml(fifo, "") +
                        slideXml(u"/dev/zero"_qs, "") + "</slides></project>");
    Frameloom window(Frameloom::readSettings());
    QString message;
    QVERIFY(window.openProjectFile(path, &message));
    // The skipped pictures are listed in slide order, one per line, after a fixed heading.
    QCOMPARE(message, u"These pictures are not regular files and were not read:\n"_qs + fifo +
                          u"\n/dev/zero"_qs);
    QCOMPARE(window.projectName, u"pipes"_qs);
    QCOMPARE(window.imagePanes().size(), 2);
    // Both cards exist with no pixmap, yet their panels stay visible, as for a picture that could
    // not be loaded.
    for (const ImagePane *card : window.imagePanes()) {
        QVERIFY(card->controls().image->pixmap().isNull());
        QVERIFY(card->controls().panel->isVisibleTo(const_cast<ImagePane *>(card)));
    }
    // The card keeps the picture's name even though nothing was read.
    QCOMPARE(window.imagePanes().at(0)->getImagePath(), u"pipe.jpg"_qs);
}

void WindowOpen::lengthLabelFollowsTheSlides()
{
    WindowFixture fixture;
    Frameloom window(Frameloom::readSettings());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // After Next, with no slides, the length is zero.
    QTest::mouseClick(window.showNextPane, Qt::LeftButton);
    QCOMPARE(window.yourVideoTime->text(), u"Your video will last 0 seconds"_qs);

    const QString a = picture(fixture, u"a.png"_qs, {40, 30}, Qt::red);
    const QString path = fixture.path(u"p.brp"_qs);
    writeFile(path,
              "<project><slides>" +
                  slideXml(a, "<duration>5</duration><transitionspeed>Fast</transitionspeed>") +
                  slideXml(a, "<duration>7</duration><transitionspeed>Slow</transitionspeed>") +
                  slideXml(a, "<duration>3</duration><transitionspeed>Medium</transitionspeed>") +
                  "</slides></project>");
    QVERIFY(window.openProjectFile(path));
    // 5 + 4, 7 + 8, 3 (the last slide's transition does not count).
    QCOMPARE(window.yourVideoTime->text(), u"Your video will last 27 seconds"_qs);

    const ImagePane::Controls &first = window.imagePanes().at(0)->controls();
    // One Up key press on the first spinner raises 5 to 6, and the label follows at once:
    // 6+4+7+8+3 = 28.
    QTest::mouseClick(first.durationSpinner, Qt::LeftButton);
    QTest::keyClick(first.durationSpinner, Qt::Key_Up);
    QCOMPARE(first.durationSpinner->value(), 6);
    QCOMPARE(window.yourVideoTime->text(), u"Your video will last 28 seconds"_qs);

    QComboBox *speed = window.imagePanes().at(1)->controls().transitionSpeed;
    speed->setFocus();
    // Down moves Slow to Medium, so Medium adds 6: 6+4+7+6+3 = 26.
    QTest::keyClick(speed, Qt::Key_Down);
    QCOMPARE(speed->currentText(), u"Medium"_qs);
    QCOMPARE(window.yourVideoTime->text(), u"Your video will last 26 seconds"_qs);

    // Removing the last slide makes the second one last: its transition no longer counts.
    QTest::mouseClick(window.imagePanes().at(2)->controls().removeSlide, Qt::LeftButton);
    QCOMPARE(window.imagePanes().size(), 2);
    // 6 + 4 + 7 = 17.
    QCOMPARE(window.yourVideoTime->text(), u"Your video will last 17 seconds"_qs);

    // Moving changes which transition is last.
    QTest::mouseClick(window.imagePanes().at(1)->controls().moveLeft, Qt::LeftButton);
    // The slide of 7 seconds now comes first and its Medium transition counts, while the Fast one
    // is last and dropped: 7 + 6 + 6 = 19.
    QCOMPARE(window.yourVideoTime->text(), u"Your video will last 19 seconds"_qs);

    // New Project asks a question first. Answering No is expected to go on with a fresh empty
    // project, so the label drops to zero.
    onNextModal(&window, [](QWidget *modal) {
        if (auto *box = qobject_cast<QMessageBox *>(modal))
            box->button(QMessageBox::No)->click();
    });
    window.actionPerformed(window.newProject);
    QCOMPARE(window.yourVideoTime->text(), u"Your video will last 0 seconds"_qs);
}

QTEST_MAIN(WindowOpen)
#include "window_open_test.moc"
