/*
 * Qt Test cases for SharedChooser's static choose functions, which reuse one file dialog across
 * calls. Each test gets a new chooser pointing at the temporary folder, which holds a projects
 * folder and an empty clip.flv. The handler passed to onModal runs while the chooser is open. It
 * records what it shows, approves, types or cancels, and the choose call then returns an optional
 * path. The checks cover titles, modes and filters, returning to file mode after a folder use,
 * what Enter approves, and that nothing from one use carries into the next.
 */
#include "ui/controls/sharedchooser.h"

#include "modalwatch.h"
#include "ui/widgets/fileextensionfilter.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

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
    void enterApprovesOnlyAnAdmittedFile_data();
    void enterApprovesOnlyAnAdmittedFile();
    void eachUseStartsWithAnEmptyName();
    void typedFolderIsTheChosenFolder();
    void folderChooserListsFoldersOnly();
    void nextUseOpensWhereTheChoiceLies_data();
    void nextUseOpensWhereTheChoiceLies();
    void doubleClickThatOpenedItPicksNothing();

private:
    // What the chooser showed in its last answered opening; reset in init.
    struct Seen
    {
        QString title;
        QString filterText;
        QFileDialog::FileMode mode = QFileDialog::AnyFile;
        bool filtered = false;
    };
    // Answers the chooser's next opening with path (a null path cancels it).
    void answer(const QString &path);
    // Types path into the name field of the chooser's next opening and presses Enter.
    void typeAndEnter(const QString &path);
    // The names the chooser's listing shows a little after it holds expected (or after five
    // seconds without it).
    QStringList listedOnceItShows(const QString &expected);

    // One temporary folder for the whole run, so files made by earlier tests or data rows remain.
    QTemporaryDir dir;
    SharedChooser *chooser = nullptr;
    Seen seen;
};

void SharedChooserTest::init()
{
    chooser = new SharedChooser;
    chooser->setDirectory(dir.path());
    QDir(dir.path()).mkdir(QStringLiteral("projects"));
    QFile file(dir.filePath(QStringLiteral("clip.flv")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    seen = Seen();
}

void SharedChooserTest::cleanup()
{
    // Each test starts from a new dialog, so no state set here leaks into the next test.
    delete chooser;
    chooser = nullptr;
}

void SharedChooserTest::answer(const QString &path)
{
    onModal(chooser, [this, path](QWidget *) {
        seen.title = chooser->windowTitle();
        seen.mode = chooser->fileMode();
        // A proxy model is present while an extension filter is installed.
        seen.filtered = chooser->proxyModel() != nullptr;
        if (auto *combo = chooser->findChild<QComboBox *>(QStringLiteral("fileTypeCombo")))
            seen.filterText = combo->currentText();
        // Only a null path cancels; an empty but non-null one goes to approveWith.
        if (path.isNull()) {
            chooser->reject();
        } else if (chooser->fileMode() == QFileDialog::Directory) {
            // The user opens the folder and chooses it.
            chooser->setDirectory(path);
            // accept is virtual, so the call through QDialog still reaches the file dialog's own
            // accept.
            static_cast<QDialog *>(chooser)->accept();
        } else {
            approveWith(chooser, path);
        }
    });
}

void SharedChooserTest::typeAndEnter(const QString &path)
{
    onModal(chooser, [this, path](QWidget *) {
        // The key presses must reach the chooser's window; if activation fails, only a warning is
        // given, and the test's later checks fail.
        chooser->activateWindow();
        if (!QTest::qWaitForWindowActive(chooser))
            qWarning() << "the chooser did not become the active window";
        QTest::keyClicks(chooser->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")), path);
        QTest::keyClick(chooser->windowHandle(), Qt::Key_Return);
        // Closes the chooser if Enter did not accept, so the choose call returns.
        if (chooser->isVisible())
            chooser->reject();
    });
}

QStringList SharedChooserTest::listedOnceItShows(const QString &expected)
{
    auto *view = chooser->findChild<QAbstractItemView *>(QStringLiteral("listView"));
    auto listed = [view] {
        QStringList names;
        for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row)
            names << view->model()->index(row, 0, view->rootIndex()).data().toString();
        return names;
    };
    // Waits up to five seconds for the expected entry; on timeout the current names are returned,
    // so the caller's checks show what was listed.
    if (!QTest::qWaitFor([&] { return listed().contains(expected); }, 5000))
        return listed();
    QTest::qWait(200); // entries that come in a later batch
    return listed();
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
    // The result is absolute even when the approved path was not.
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
    // The folder use removes the extension filter left by the earlier filtered use.
    QVERIFY(!seen.filtered);
    QVERIFY(chosen);
    QCOMPARE(*chosen, QFileInfo(folder).absoluteFilePath());
    // After a folder choice the chooser is back in single existing-file mode.
    QCOMPARE(chooser->fileMode(), QFileDialog::ExistingFile);
}

void SharedChooserTest::folderCancelledReturnsToFilesToo()
{
    answer(QString());
    QVERIFY(!SharedChooser::chooseProjectsFolder(*chooser));
    QCOMPARE(seen.mode, QFileDialog::Directory);
    QCOMPARE(chooser->fileMode(), QFileDialog::ExistingFile);
}

void SharedChooserTest::enterApprovesOnlyAnAdmittedFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("approved");
    QTest::newRow("admitted") << QStringLiteral("clip.flv") << true;
    // The filter admits the extension in capitals as well.
    QTest::newRow("admitted in capitals") << QStringLiteral("LOUD.FLV") << true;
    QTest::newRow("refused by the filter") << QStringLiteral("notes.txt") << false;
    // A fifo and a folder are refused even though their names end in .flv.
    QTest::newRow("a pipe") << QStringLiteral("pipe.flv") << false;
    QTest::newRow("a folder") << QStringLiteral("folder.flv") << false;
}

void SharedChooserTest::enterApprovesOnlyAnAdmittedFile()
{
    QFETCH(QString, name);
    QFETCH(bool, approved);
    for (const char *file : {"LOUD.FLV", "notes.txt"}) {
        QFile touched(dir.filePath(QLatin1String(file)));
        QVERIFY(touched.open(QIODevice::WriteOnly));
    }
    // mkpath also succeeds when the folder already exists from an earlier data row.
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("folder.flv")));
    const QString pipe = dir.filePath(QStringLiteral("pipe.flv"));
    // The folder outlives the data rows, and mkfifo fails on an existing name, so the pipe is
    // removed first.
    QFile::remove(pipe);
    QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);

    const QString path = dir.filePath(name);
    bool openAfterEnter = false;
    onModal(chooser, [this, path, &openAfterEnter](QWidget *) {
        auto *field = chooser->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QTest::keyClicks(field, path);
        QTest::keyClick(chooser->windowHandle(), Qt::Key_Return);
        // A chooser still open after Enter means Enter approved nothing.
        openAfterEnter = chooser->isVisible();
        if (openAfterEnter)
            chooser->reject();
    });
    const FileExtensionFilter flv(QStringLiteral("flv"), QStringLiteral("Flash Video Files"));
    const std::optional<QString> chosen = SharedChooser::chooseMovieLine(*chooser, flv);
    QCOMPARE(!openAfterEnter, approved);
    QCOMPARE(chosen.has_value(), approved);
    if (approved)
        QCOMPARE(*chosen, path);
}

void SharedChooserTest::eachUseStartsWithAnEmptyName()
{
    const QString path = dir.filePath(QStringLiteral("clip.flv"));
    answer(path);
    const FileExtensionFilter flv(QStringLiteral("flv"), QStringLiteral("Flash Video Files"));
    QVERIFY(SharedChooser::chooseMovieLine(*chooser, flv));

    // The chosen file is still selected in the listing and named in the field; an Enter in
    // the next use, for another filter, must not approve it.
    QString nameAtStart = QStringLiteral("unseen");
    bool openAfterEnter = false;
    onModal(chooser, [this, &nameAtStart, &openAfterEnter](QWidget *) {
        // The name field is read as the chooser opens, before anything is typed.
        nameAtStart = chooser->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->text();
        QTest::keyClick(chooser->windowHandle(), Qt::Key_Return);
        openAfterEnter = chooser->isVisible();
        if (openAfterEnter)
            chooser->reject();
    });
    const FileExtensionFilter mp3(QStringLiteral("mp3"), QStringLiteral("MP3 Files"));
    QVERIFY(!SharedChooser::chooseMp3Line(*chooser, mp3, 1));
    QCOMPARE(nameAtStart, QString());
    // Enter on the empty field left the chooser open.
    QVERIFY(openAfterEnter);
}

void SharedChooserTest::typedFolderIsTheChosenFolder()
{
    const QString folder = dir.filePath(QStringLiteral("projects"));
    typeAndEnter(folder);
    const std::optional<QString> chosen = SharedChooser::chooseProjectsFolder(*chooser);
    QVERIFY(chosen);
    // The folder comes back exactly as typed.
    QCOMPARE(*chosen, folder);
}

void SharedChooserTest::folderChooserListsFoldersOnly()
{
    QStringList folderListing;
    onModal(chooser, [this, &folderListing](QWidget *) {
        folderListing = listedOnceItShows(QStringLiteral("projects"));
        chooser->reject();
    });
    QVERIFY(!SharedChooser::chooseProjectsFolder(*chooser));
    QVERIFY(folderListing.contains(QStringLiteral("projects")));
    // Every listed name must be a folder in the temporary folder.
    for (const QString &name : folderListing)
        QVERIFY2(QFileInfo(dir.filePath(name)).isDir(), qPrintable(name));

    // The next use lists files again.
    QStringList fileListing;
    onModal(chooser, [this, &fileListing](QWidget *) {
        fileListing = listedOnceItShows(QStringLiteral("clip.flv"));
        chooser->reject();
    });
    const FileExtensionFilter flv(QStringLiteral("flv"), QStringLiteral("Flash Video Files"));
    QVERIFY(!SharedChooser::chooseMovieLine(*chooser, flv));
    QVERIFY(fileListing.contains(QStringLiteral("clip.flv")));
}

void SharedChooserTest::nextUseOpensWhereTheChoiceLies_data()
{
    QTest::addColumn<bool>("folder");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("holder");
    // After a file is chosen, the next use opens in the file's folder; after a folder is chosen,
    // it opens in that folder's parent.
    QTest::newRow("a file typed in full") << false << "deep/down/far.flv"
                                          << "deep/down";
    QTest::newRow("a folder typed in full") << true << "deep/down"
                                            << "deep";
}

void SharedChooserTest::nextUseOpensWhereTheChoiceLies()
{
    QFETCH(bool, folder);
    QFETCH(QString, typed);
    QFETCH(QString, holder);
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("deep/down")));
    QFile file(dir.filePath(QStringLiteral("deep/down/far.flv")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    const FileExtensionFilter flv(QStringLiteral("flv"), QStringLiteral("Flash Video Files"));

    // The chooser shows dir; the user types a path elsewhere in full and approves it.
    typeAndEnter(dir.filePath(typed));
    const std::optional<QString> chosen = folder ? SharedChooser::chooseProjectsFolder(*chooser)
                                                 : SharedChooser::chooseMovieLine(*chooser, flv);
    QCOMPARE(chosen, std::optional<QString>(dir.filePath(typed)));

    QString openedIn;
    onModal(chooser, [this, &openedIn](QWidget *) {
        openedIn = chooser->directory().absolutePath();
        chooser->reject();
    });
    QVERIFY(!SharedChooser::chooseMovieLine(*chooser, flv));
    // Compared as absolute paths under the temporary folder.
    QCOMPARE(openedIn, dir.filePath(holder));
}

void SharedChooserTest::doubleClickThatOpenedItPicksNothing()
{
    const FileExtensionFilter flv(QStringLiteral("flv"), QStringLiteral("Flash Video Files"));
    QStringList selected{QStringLiteral("unseen")};
    QString name = QStringLiteral("unseen");
    bool open = false;
    onModal(chooser, [&](QWidget *) {
        auto *view = chooser->findChild<QAbstractItemView *>(QStringLiteral("listView"));
        // Waits until the listing has rows before looking for clip.flv.
        QTRY_VERIFY(view->model()->rowCount(view->rootIndex()) > 0);
        QModelIndex clip;
        for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row) {
            const QModelIndex index = view->model()->index(row, 0, view->rootIndex());
            if (index.data().toString() == u"clip.flv")
                clip = index;
        }
        const QPoint global = view->viewport()->mapToGlobal(view->visualRect(clip).center());
        // The first press of the double-click went to the button that opened the chooser.
        QWidget opener;
        opener.setGeometry(QRect(global - QPoint(20, 20), QSize(40, 40)));
        opener.show();
        QVERIFY(QTest::qWaitForWindowExposed(&opener));
        // Both clicks at one place within the double-click time, as a user's double-click.
        int time = 1000000;
        for (QWindow *window : {opener.windowHandle(), chooser->windowHandle()}) {
            const QPointF local = window->mapFromGlobal(global);
            qt_handleMouseEvent(window, local, global, Qt::LeftButton, Qt::LeftButton,
                                QEvent::MouseButtonPress, {}, ++time);
            qt_handleMouseEvent(window, local, global, {}, Qt::LeftButton,
                                QEvent::MouseButtonRelease, {}, ++time);
        }
        // Delivers the events the clicks caused before the chooser's state is read.
        QCoreApplication::processEvents();
        selected = chooser->selectedFiles();
        name = chooser->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->text();
        open = chooser->isVisible();
        chooser->reject();
    });
    QVERIFY(!SharedChooser::chooseMovieLine(*chooser, flv));
    QVERIFY(open);
    QCOMPARE(name, QString());
    // The second click, landing on clip.flv, neither approved nor selected it, and the name field
    // stayed empty.
    QVERIFY(!selected.contains(dir.filePath(QStringLiteral("clip.flv"))));
}

QTEST_MAIN(SharedChooserTest)
#include "sharedchooser_test.moc"
