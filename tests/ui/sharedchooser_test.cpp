/*
 * Tests SharedChooser's movie-line and projects-folder choosers against a non-native QFileDialog
 * that init() creates for each test, opened on a temporary folder holding a projects subfolder and
 * an empty clip.flv. Each test calls answer() first, which schedules onModal to copy the open
 * dialog's title, mode, proxy state and file type text into seen and then cancel or approve it.
 * The chooser call that follows runs the dialog modally, which fires that callback, and the test
 * then compares the returned path, seen and the dialog's mode afterwards.
 */
#include "ui/sharedchooser.h"

#include "modalwatch.h"
#include "ui/widgets/fileextensionfilter.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTest>

class SharedChooserTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void movieLineApprovedGivesTheAbsolutePath();
    void movieLineCancelledGivesNothing();
    void folderApprovedGivesTheFolderAndReturnsToFiles();
    void folderCancelledReturnsToFilesToo();

private:
    // State copied while the dialog is open, because the folder chooser changes the dialog's mode
    // again once it closes.
    struct Seen
    {
        QString title;
        QString filterText;
        QFileDialog::FileMode mode = QFileDialog::AnyFile;
        bool filtered = false;
    };
    // Answers the chooser's next opening with path (a null path cancels it).
    void answer(const QString &path);

    // QTEST_MAIN builds one test object for all slots, so every test shares this folder while
    // init() builds a new dialog each time.
    QTemporaryDir dir;
    QFileDialog *chooser = nullptr;
    Seen seen;
};

void SharedChooserTest::init()
{
    chooser = new QFileDialog;
    // A non-native dialog is a Qt widget, so its children such as fileTypeCombo can be found and
    // filled in.
    chooser->setOption(QFileDialog::DontUseNativeDialog);
    chooser->setDirectory(dir.path());
    QDir(dir.path()).mkdir(QStringLiteral("projects"));
    QFile file(dir.filePath(QStringLiteral("clip.flv")));
    // The file only has to exist; QFile closes it when it leaves scope, leaving it empty.
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Cleared so a test whose dialog never opens is not checked against the previous test's
    // record.
    seen = Seen();
}

void SharedChooserTest::cleanup()
{
    delete chooser;
    chooser = nullptr;
}

void SharedChooserTest::answer(const QString &path)
{
    onModal(chooser, [this, path](QWidget *) {
        seen.title = chooser->windowTitle();
        seen.mode = chooser->fileMode();
        // Any proxy model on the dialog counts as a filter here.
        seen.filtered = chooser->proxyModel() != nullptr;
        if (auto *combo = chooser->findChild<QComboBox *>(QStringLiteral("fileTypeCombo")))
            seen.filterText = combo->currentText();
        // answer(QString()) passes a null path, which cancels.
        if (path.isNull()) {
            chooser->reject();
        } else if (chooser->fileMode() == QFileDialog::Directory) {
            // The user opens the folder and chooses it.
            chooser->setDirectory(path);
            // QFileDialog::accept is protected, so the call goes through QDialog.
            static_cast<QDialog *>(chooser)->accept();
        } else {
            // File mode goes through approveWith, which clears focus first so selectFile fills the
            // name field.
            approveWith(chooser, path);
        }
    });
}

void SharedChooserTest::movieLineApprovedGivesTheAbsolutePath()
{
    const FileExtensionFilter flv(QStringLiteral("flv"), QStringLiteral("Flash Video Files"));
    const QString path = dir.filePath(QStringLiteral("clip.flv"));
    answer(path);
    const std::optional<QString> chosen = SharedChooser::chooseMovieLine(*chooser, flv);
    QCOMPARE(seen.title, QStringLiteral("Select FLV Movie Line"));
    QCOMPARE(seen.filterText, QStringLiteral("Flash Video Files (.flv)"));
    QCOMPARE(seen.mode, QFileDialog::ExistingFile);
    QVERIFY(chosen);
    // Compared through QFileInfo so the check holds however the folder path is spelled.
    QCOMPARE(*chosen, QFileInfo(path).absoluteFilePath());
    QVERIFY(QFileInfo(*chosen).isAbsolute());
}

void SharedChooserTest::movieLineCancelledGivesNothing()
{
    const FileExtensionFilter flv(QStringLiteral("flv"), QStringLiteral("Flash Video Files"));
    answer(QString());
    QVERIFY(!SharedChooser::chooseMovieLine(*chooser, flv));
    QCOMPARE(seen.title, QStringLiteral("Select FLV Movie Line"));
}

void SharedChooserTest::folderApprovedGivesTheFolderAndReturnsToFiles()
{
    // The chooser comes from a filtered use, as after choosing a movie line.
    FileExtensionFilter(QStringLiteral("flv"), QStringLiteral("Flash Video Files"))
        .installOn(chooser);
    const QString folder = dir.filePath(QStringLiteral("projects"));
    answer(folder);
    const std::optional<QString> chosen = SharedChooser::chooseProjectsFolder(*chooser);
    QCOMPARE(seen.title, QStringLiteral("Select Folder"));
    QCOMPARE(seen.mode, QFileDialog::Directory);
    // The filter installed above must be gone while the folder dialog is open.
    QVERIFY(!seen.filtered);
    QVERIFY(chosen);
    QCOMPARE(*chosen, QFileInfo(folder).absoluteFilePath());
    // Once it returns, the dialog is back in ExistingFile mode for the next file chooser.
    QCOMPARE(chooser->fileMode(), QFileDialog::ExistingFile);
}

void SharedChooserTest::folderCancelledReturnsToFilesToo()
{
    answer(QString());
    QVERIFY(!SharedChooser::chooseProjectsFolder(*chooser));
    QCOMPARE(seen.mode, QFileDialog::Directory);
    // The mode is restored on cancel as well.
    QCOMPARE(chooser->fileMode(), QFileDialog::ExistingFile);
}

QTEST_MAIN(SharedChooserTest)
#include "sharedchooser_test.moc"
