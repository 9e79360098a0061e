/*
 * These tests cover a modal dialog that sets two MP3 line paths and shows each line's length in
 * seconds. Each test builds the dialog from the shared chooser, the MP3 filter, two start paths,
 * two start lengths and no parent. It then drives the running dialog from onModal callbacks,
 * answering the nested chooser and message boxes the same way. init makes a fresh chooser that
 * opens in the temporary folder, and write puts fixture files there. Some values are captured
 * while the dialog is still open, and the rest are read after exec returns.
 */
#include "ui/controls/sharedchooser.h"
#include "ui/dialogs/musiclines/musiclinedialog.h"

#include "modalwatch.h"
#include "mp3fixture.h"
#include "ui/widgets/fileextensionfilter.h"

#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

namespace {

// Whether Qt shows the label's text as it is, without taking it for markup.
bool showsLiterally(const QLabel *label)
{
    // A null label counts as not literal; AutoText counts as literal only when Qt's
    // mightBeRichText heuristic finds no markup, so a name holding "<b>" fails unless the label is
    // set to PlainText.
    return label && (label->textFormat() == Qt::PlainText ||
                     (label->textFormat() == Qt::AutoText && !Qt::mightBeRichText(label->text())));
}

} // namespace

class MusicLineDialogTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void startValues();
    void startLengthsAreShownWithoutABlank();
    void selectMeasuresTheFileAtOnce();
    void chosenPathIsKeptWhateverItHolds();
    void unusableFileIsToldKeepsThePathButMeasuresNothing_data();
    void unusableFileIsToldKeepsThePathButMeasuresNothing();
    void cancelledChooserChangesNothing();
    void selectLinesTakesTheFieldsAsTyped();
    void closeBoxAndEscapeStoreNoPath();
    void measuringWaitsUnderTheWaitCursorOnARepaintedDialog();

private:
    // Aborts the whole run through qFatal when the file cannot be opened or is written short, so
    // no test runs against a partial fixture.
    QString write(const QString &name, const QByteArray &bytes);
    // Clicks line's "Select" button in the open dialog and answers the chooser with path
    // (a null path cancels it).
    void chooseThroughSelect(MusicLineDialog &dialog, int line, const QString &path);

    // Lives as long as the test object, so files stay between tests, and a reused name such as
    // noise.mp3 is truncated and rewritten.
    QTemporaryDir dir;
    SharedChooser *chooser = nullptr;
    FileExtensionFilter mp3Filter{QStringLiteral("mp3"), QStringLiteral("MP3 Files")};
    // Filled by chooseThroughSelect's callback and cleared in init, so a test in which the chooser
    // never opens sees them empty.
    QString chooserTitle;
    QString chooserFilterText;
};

void MusicLineDialogTest::init()
{
    // A fresh chooser for each test, so no directory, title or file mode is left over from an
    // earlier test; cleanup deletes it.
    chooser = new SharedChooser;
    chooser->setDirectory(dir.path());
    chooserTitle.clear();
    chooserFilterText.clear();
}

void MusicLineDialogTest::cleanup()
{
    delete chooser;
    chooser = nullptr;
}

QString MusicLineDialogTest::write(const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write the fixture");
    return path;
}

void MusicLineDialogTest::chooseThroughSelect(MusicLineDialog &dialog, int line,
                                              const QString &path)
{
    // Registered before the click because the chooser runs modally inside it; the callback records
    // the title and, if the combo is found, its text before answering.
    onModal(chooser, [this, path](QWidget *) {
        chooserTitle = chooser->windowTitle();
        if (auto *combo = chooser->findChild<QComboBox *>(QStringLiteral("fileTypeCombo")))
            chooserFilterText = combo->currentText();
        if (path.isNull()) {
            chooser->reject();
        } else {
            approveWith(chooser, path);
        }
    });
    // By the time the click returns, the chooser has been answered and the dialog has handled the
    // choice, which the callers read straight afterwards.
    QTest::mouseClick(dialog.selectButton(line), Qt::LeftButton);
}

void MusicLineDialogTest::startValues()
{
    MusicLineDialog dialog(chooser, mp3Filter, QStringLiteral("none"),
                           QStringLiteral("/music/b.mp3"), QStringLiteral("0"), QStringLiteral("0"),
                           nullptr);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Select MP3 Lines"));
    QVERIFY(dialog.isModal());
    QCOMPARE(dialog.pathField(1)->text(), QStringLiteral("none"));
    QCOMPARE(dialog.pathField(2)->text(), QStringLiteral("/music/b.mp3"));
    QCOMPARE(dialog.pathField(1)->size(), QSize(400, 20));
    QCOMPARE(dialog.selectButton(1)->text(), QStringLiteral("Select"));
    QCOMPARE(dialog.selectButton(2)->text(), QStringLiteral("Select"));
    QCOMPARE(dialog.selectLinesButton()->text(), QStringLiteral("Select Lines"));
    QCOMPARE(dialog.lengthLabel(1)->text(), QStringLiteral("Track 1 Length:0 seconds"));
    QCOMPARE(dialog.lengthLabel(2)->text(), QStringLiteral("Track 2 Length:0 seconds"));
    QCOMPARE(dialog.mp3Path1(), QStringLiteral("none"));
    QCOMPARE(dialog.line2Length(), QStringLiteral("0"));
    // No audio info exists until a file has been measured.
    QVERIFY(!dialog.audioInfo());

    // "Line 1:" and "Line 2:" stand before the fields.
    QStringList texts;
    for (const QLabel *label : dialog.findChildren<QLabel *>())
        texts << label->text();
    QVERIFY(texts.contains(QStringLiteral("Line 1:")));
    QVERIFY(texts.contains(QStringLiteral("Line 2:")));
}

void MusicLineDialogTest::startLengthsAreShownWithoutABlank()
{
    MusicLineDialog dialog(chooser, mp3Filter, QStringLiteral("none"), QStringLiteral("none"),
                           QStringLiteral("12"), QStringLiteral("215"), nullptr);
    QCOMPARE(dialog.lengthLabel(1)->text(), QStringLiteral("Track 1 Length:12 seconds"));
    QCOMPARE(dialog.lengthLabel(2)->text(), QStringLiteral("Track 2 Length:215 seconds"));
}

void MusicLineDialogTest::selectMeasuresTheFileAtOnce()
{
    // 1000 MPEG-1 frames at 44100 Hz: 1152000 samples, 26.12 seconds.
    const QString path = write(QStringLiteral("song.mp3"), Fixtures::mp3(true, true, 1000));
    MusicLineDialog dialog(chooser, mp3Filter, QStringLiteral("none"), QStringLiteral("none"),
                           QStringLiteral("7"), QStringLiteral("0"), nullptr);
    QString fieldWhileOpen;
    QString labelWhileOpen;
    QString otherLabelWhileOpen;
    // The whole exchange runs inside exec, once the dialog is on screen.
    onModal(&dialog, [&](QWidget *) {
        chooseThroughSelect(dialog, 2, path);
        // Back in the still open dialog, after the chooser has closed.
        fieldWhileOpen = dialog.pathField(2)->text();
        labelWhileOpen = dialog.lengthLabel(2)->text();
        otherLabelWhileOpen = dialog.lengthLabel(1)->text();
        dialog.close();
    });
    dialog.exec();

    QCOMPARE(chooserTitle, QStringLiteral("Select MP3 Line 2"));
    QCOMPARE(chooserFilterText, QStringLiteral("MP3 Files (.mp3)"));
    QCOMPARE(chooser->fileMode(), QFileDialog::ExistingFile);
    QCOMPARE(fieldWhileOpen, path);
    // 26.12 seconds is shown as whole seconds: 26.
    QCOMPARE(labelWhileOpen, QStringLiteral("Track 2 Length: 26 seconds"));
    QCOMPARE(otherLabelWhileOpen, QStringLiteral("Track 1 Length:7 seconds"));
    QCOMPARE(dialog.line2Length(), QStringLiteral("26"));
    QCOMPARE(dialog.line1Length(), QStringLiteral("7"));
    QVERIFY(dialog.audioInfo());
    // Duration in microseconds: 1152000 / 44100 is 26.1224489… seconds, and the stored value drops
    // the fraction of a microsecond, giving 26122448.
    QCOMPARE(dialog.audioInfo()->value(QStringLiteral("duration")).toLongLong(), 26122448);
    // 417000 bytes of audio for 1000 frames is 417 bytes a frame.
    QCOMPARE(dialog.audioInfo()->value(QStringLiteral("audio.length.bytes")).toInt(), 417000);
    // Closed by its close box: the length stays measured, the path is not stored.
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(dialog.mp3Path2(), QStringLiteral("none"));
}

// A file name that holds a control character (legal on Linux) is kept as it is, so that the
// file is measured and a save can name it when it refuses it.
void MusicLineDialogTest::chosenPathIsKeptWhateverItHolds()
{
    const QString path = write(QStringLiteral("so\u0001ng.mp3"), Fixtures::mp3(true, true, 1000));
    MusicLineDialog dialog(chooser, mp3Filter, QStringLiteral("none"), QStringLiteral("none"),
                           QStringLiteral("0"), QStringLiteral("0"), nullptr);
    onModal(&dialog, [&](QWidget *) {
        chooseThroughSelect(dialog, 1, path);
        QTest::mouseClick(dialog.selectLinesButton(), Qt::LeftButton);
    });
    // Select Lines accepts the dialog and stores the chosen path unchanged.
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QCOMPARE(dialog.mp3Path1(), path);
    QCOMPARE(dialog.line1Length(), QStringLiteral("26"));
}

void MusicLineDialogTest::unusableFileIsToldKeepsThePathButMeasuresNothing_data()
{
    // Each row gives the file's name, its contents and the text the message must show right after
    // the path.
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    QTest::newRow("no MPEG audio")
        << QStringLiteral("noise.mp3") << QByteArray("not music\n", 10)
        << QStringLiteral(" is not MP3 audio: it holds no MPEG audio frames");
    // Decoders play MPEG Layer II too, 200 frames as a 5-second track; it is no MP3.
    QTest::newRow("MPEG Layer II")
        << QStringLiteral("noise.mp3") << Fixtures::mp2(200)
        << QStringLiteral(" is not MP3 audio: it is MPEG Layer II audio");
    // A name that looks like markup is told as it is, not shown bold without its tags.
    QTest::newRow("name like markup")
        << QStringLiteral("<b>noise<b> &lt;.mp3") << QByteArray("not music\n", 10)
        << QStringLiteral(" is not MP3 audio: it holds no MPEG audio frames");
}

void MusicLineDialogTest::unusableFileIsToldKeepsThePathButMeasuresNothing()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    const QString path = write(fileName, bytes);
    MusicLineDialog dialog(chooser, mp3Filter, QStringLiteral("none"), QStringLiteral("none"),
                           QStringLiteral("3"), QStringLiteral("0"), nullptr);
    QString labelWhileOpen;
    QString told;
    bool toldLiterally = false;
    onModal(&dialog, [&](QWidget *) {
        // The message box appears while the dialog handles the choice, so its handler is
        // registered first; the predicate picks the first QMessageBox that comes up.
        onModal([](QWidget *modal) { return qobject_cast<QMessageBox *>(modal) != nullptr; },
                [&told, &toldLiterally](QWidget *modal) {
                    told = static_cast<QMessageBox *>(modal)->text();
                    // The label QMessageBox names qt_msgbox_label shows its text; the row with a
                    // markup-like name is the one this check guards.
                    toldLiterally = showsLiterally(
                        modal->findChild<QLabel *>(QStringLiteral("qt_msgbox_label")));
                    static_cast<QMessageBox *>(modal)->accept();
                });
        chooseThroughSelect(dialog, 1, path);
        labelWhileOpen = dialog.lengthLabel(1)->text();
        QTest::mouseClick(dialog.selectLinesButton(), Qt::LeftButton);
    });
    dialog.exec();

    // The message is the full path followed directly by the reason, with nothing in between.
    QCOMPARE(told, path + reason);
    QVERIFY(toldLiterally);
    // A failed measurement leaves the start length of "3" on the label and in the stored value.
    QCOMPARE(labelWhileOpen, QStringLiteral("Track 1 Length:3 seconds"));
    QCOMPARE(dialog.line1Length(), QStringLiteral("3"));
    QVERIFY(!dialog.audioInfo());
    // Nothing keeps the path from being stored.
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.mp3Path1(), path);
}

void MusicLineDialogTest::cancelledChooserChangesNothing()
{
    MusicLineDialog dialog(chooser, mp3Filter, QStringLiteral("/a.mp3"), QStringLiteral("none"),
                           QStringLiteral("5"), QStringLiteral("0"), nullptr);
    QString fieldWhileOpen;
    QString labelWhileOpen;
    onModal(&dialog, [&](QWidget *) {
        // A null path makes the chooser reject, as a user cancelling would.
        chooseThroughSelect(dialog, 1, QString());
        fieldWhileOpen = dialog.pathField(1)->text();
        labelWhileOpen = dialog.lengthLabel(1)->text();
        dialog.close();
    });
    dialog.exec();

    // The chooser is titled with the line it chooses for, even when it is cancelled.
    QCOMPARE(chooserTitle, QStringLiteral("Select MP3 Line 1"));
    QCOMPARE(fieldWhileOpen, QStringLiteral("/a.mp3"));
    QCOMPARE(labelWhileOpen, QStringLiteral("Track 1 Length:5 seconds"));
    QCOMPARE(dialog.line1Length(), QStringLiteral("5"));
    QVERIFY(!dialog.audioInfo());
}

void MusicLineDialogTest::selectLinesTakesTheFieldsAsTyped()
{
    MusicLineDialog dialog(chooser, mp3Filter, QStringLiteral("none"), QStringLiteral("/old.mp3"),
                           QStringLiteral("0"), QStringLiteral("0"), nullptr);
    onModal(&dialog, [&](QWidget *) {
        // Line 1: a path to a missing file typed by hand; line 2: emptied.
        dialog.pathField(1)->selectAll();
        QTest::keyClicks(dialog.pathField(1), QStringLiteral("/nowhere/typed.mp3"));
        // Enter in a field presses no button.
        QTest::keyClick(dialog.pathField(1), Qt::Key_Return);
        dialog.pathField(2)->selectAll();
        QTest::keyClick(dialog.pathField(2), Qt::Key_Backspace);
        QTest::mouseClick(dialog.selectLinesButton(), Qt::LeftButton);
    });
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QCOMPARE(dialog.mp3Path1(), QStringLiteral("/nowhere/typed.mp3"));
    QCOMPARE(dialog.mp3Path2(), QString());
    QVERIFY(!dialog.isVisible());
}

void MusicLineDialogTest::closeBoxAndEscapeStoreNoPath()
{
    // Runs twice: once closed by the close box and once by Escape.
    for (const bool escape : {false, true}) {
        MusicLineDialog dialog(chooser, mp3Filter, QStringLiteral("none"), QStringLiteral("none"),
                               QStringLiteral("0"), QStringLiteral("0"), nullptr);
        onModal(&dialog, [&](QWidget *) {
            // Typing "x" shows that an edited field is dropped on rejection.
            QTest::keyClicks(dialog.pathField(1), QStringLiteral("x"));
            if (escape)
                QTest::keyClick(&dialog, Qt::Key_Escape);
            else
                dialog.close();
        });
        QCOMPARE(dialog.exec(), int(QDialog::Rejected));
        QCOMPARE(dialog.mp3Path1(), QStringLiteral("none"));
    }
}

namespace {

// Records, for each paint of a widget, the cursor shown over the application and whether the
// chooser was still on screen.
class PaintWatch : public QObject
{
public:
    // One record for each paint of the watched label.
    struct Paint
    {
        bool waitCursor = false;
        bool chooserVisible = false;
        QString text;
    };

    PaintWatch(QLabel *label, QWidget *chooser) : label(label), chooser(chooser)
    {
        label->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == label && event->type() == QEvent::Paint) {
            // overrideCursor is null when no cursor has been pushed, which counts as no wait
            // cursor.
            const QCursor *cursor = QApplication::overrideCursor();
            paints.append(
                {cursor && cursor->shape() == Qt::WaitCursor, chooser->isVisible(), label->text()});
        }
        // Returning false lets the label paint as usual; the filter only watches.
        return false;
    }

    // Public so the test can read the records after exec returns.
    QList<Paint> paints;

private:
    QLabel *label;
    QWidget *chooser;
};

} // namespace

void MusicLineDialogTest::measuringWaitsUnderTheWaitCursorOnARepaintedDialog()
{
    const QString path = write(QStringLiteral("song.mp3"), Fixtures::mp3(true, false, 400));
    MusicLineDialog dialog(chooser, mp3Filter, QStringLiteral("none"), QStringLiteral("none"),
                           QStringLiteral("4"), QStringLiteral("0"), nullptr);
    PaintWatch watch(dialog.lengthLabel(1), chooser);
    onModal(&dialog, [&](QWidget *) {
        chooseThroughSelect(dialog, 1, path);
        dialog.close();
    });
    dialog.exec();

    QCOMPARE(dialog.line1Length(), QStringLiteral("10"));
    // Before the file was read (the label still showing the old length), the dialog was
    // painted without the chooser, under the wait cursor; the cursor is back afterwards.
    const bool paintedBeforeMeasuring =
        std::any_of(watch.paints.cbegin(), watch.paints.cend(), [](const PaintWatch::Paint &p) {
            return p.waitCursor && !p.chooserVisible &&
                   p.text == QStringLiteral("Track 1 Length:4 seconds");
        });
    QVERIFY(paintedBeforeMeasuring);
    // No override cursor is left pushed once measuring is over.
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

QTEST_MAIN(MusicLineDialogTest)
#include "musiclinedialog_test.moc"
