/*
 * Tests FileExtensionFilter: which files it accepts, what extension it reports, how it builds its
 * description text, and how installing it on a widget-based QFileDialog sets a
 * FileExtensionProxyModel and the text of the file type combo. initTestCase fills one temporary
 * directory with files and folders that all tests share. The dialog tests read what the dialog
 * lists through listedNames, which reads the dialog's QFileSystemModel, going through the proxy
 * when one is set. Listings are compared with QTRY_COMPARE because the file system model fills in
 * asynchronously after the dialog is shown.
 */
#include "ui/widgets/fileextensionfilter.h"
#include "ui/widgets/fileextensionproxymodel.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Built fresh on each call. The description tests expect these five extensions in the order
// ".jpeg, gif, jpg, png, bmp", which differs from the order given here, so expected texts are
// written out in full.
FileExtensionFilter imageFilter()
{
    return FileExtensionFilter({QStringLiteral("gif"), QStringLiteral("jpg"),
                                QStringLiteral("jpeg"), QStringLiteral("bmp"),
                                QStringLiteral("png")},
                               QStringLiteral("Image Files"));
}

FileExtensionFilter mp3Filter()
{
    return FileExtensionFilter({QStringLiteral("mp3")}, QStringLiteral("MP3 Files"));
}

} // namespace

class FileExtensionFilterTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void acceptAndExtension_data();
    void acceptAndExtension();
    void noFileIsRefusedAndHasNoExtension();
    void programFiltersDescribeThemselvesExactly_data();
    void programFiltersDescribeThemselvesExactly();
    void descriptionFollowsEveryChange();
    void extensionsAreStoredLowerCasedOnce();
    void dialogListsExactlyTheAdmittedNames();
    void dialogShowsTheExactFilterText();
    void anotherFilterReplacesTheFirstAndRemovingListsEverything();
    void filterInstalledAfterAFolderChoiceShowsItsText();

private:
    QStringList listedNames(QFileDialog &dialog) const;

    // Lives as long as the test object; the files made in initTestCase stay for every test.
    QTemporaryDir dir;
};

void FileExtensionFilterTest::initTestCase()
{
    QVERIFY(dir.isValid());
    // Each name tests one rule: case in the extension, a leading dot, a trailing dot, no dot, an
    // unlisted extension, two dots, and a music file for the second filter.
    const QStringList files = {
        QStringLiteral("photo.JPG"),      QStringLiteral("a.Png"),    QStringLiteral(".png"),
        QStringLiteral("photo."),         QStringLiteral("photo"),    QStringLiteral("photo.tiff"),
        QStringLiteral("archive.tar.gz"), QStringLiteral("song.mp3"),
    };
    for (const QString &name : files) {
        // Opening for writing creates an empty file; the QFile closes it when it goes out of scope
        // at the end of each pass.
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("holiday")));
    // A folder whose name ends in ".mp3" separates "folders are always accepted" from "this name
    // has an extension".
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("x.mp3")));
}

// extension is the expected getExtension result: the lower-cased text after the last dot, or a
// null string when the name starts or ends with a dot or has none.
void FileExtensionFilterTest::acceptAndExtension_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("imageAccepts");
    QTest::addColumn<bool>("mp3Accepts");
    QTest::addColumn<QString>("extension");

    QTest::newRow("upper-case JPG") << "photo.JPG" << true << false << "jpg";
    QTest::newRow("mixed-case Png") << "a.Png" << true << false << "png";
    // Folders are accepted by both filters whatever their name; QString() here means a null
    // extension, checked as null below.
    QTest::newRow("folder") << "holiday" << true << true << QString();
    // A folder can still have an extension, "mp3" here, though that is not what admits it.
    QTest::newRow("folder named x.mp3") << "x.mp3" << true << true << "mp3";
    QTest::newRow("dot first") << ".png" << false << false << QString();
    QTest::newRow("dot last") << "photo." << false << false << QString();
    QTest::newRow("no dot") << "photo" << false << false << QString();
    QTest::newRow("other extension") << "photo.tiff" << false << false << "tiff";
    // Only the part after the last dot counts, so "archive.tar.gz" gives "gz" and no filter
    // accepts it.
    QTest::newRow("last dot counts") << "archive.tar.gz" << false << false << "gz";
    QTest::newRow("music") << "song.mp3" << false << true << "mp3";
}

void FileExtensionFilterTest::acceptAndExtension()
{
    QFETCH(QString, name);
    QFETCH(bool, imageAccepts);
    QFETCH(bool, mp3Accepts);
    QFETCH(QString, extension);

    // exists() catches a name that initTestCase failed to create, which would otherwise show up as
    // a wrong accept result.
    const QFileInfo file(dir.filePath(name));
    QVERIFY(file.exists());
    QCOMPARE(imageFilter().accept(file), imageAccepts);
    QCOMPARE(mp3Filter().accept(file), mp3Accepts);
    QCOMPARE(FileExtensionFilter::getExtension(file), extension);
    // QCOMPARE treats a null and an empty QString as equal, so this line separately requires
    // getExtension to return null exactly where the row expects it.
    QCOMPARE(FileExtensionFilter::getExtension(file).isNull(), extension.isNull());
}

void FileExtensionFilterTest::noFileIsRefusedAndHasNoExtension()
{
    // A default QFileInfo names no file: it is refused and has a null extension.
    QVERIFY(!imageFilter().accept(QFileInfo()));
    QVERIFY(FileExtensionFilter::getExtension(QFileInfo()).isNull());
}

// The expected form is the description, a space, then the extensions in parentheses joined by ",
// ", with the dot only before the first one.
void FileExtensionFilterTest::programFiltersDescribeThemselvesExactly_data()
{
    QTest::addColumn<QStringList>("extensions");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("expected");

    QTest::newRow("pictures") << QStringList{u"gif"_s, u"jpg"_s, u"jpeg"_s, u"bmp"_s, u"png"_s}
                              << u"Image Files"_s << u"Image Files (.jpeg, gif, jpg, png, bmp)"_s;
    QTest::newRow("music") << QStringList{u"mp3"_s} << u"MP3 Files"_s << u"MP3 Files (.mp3)"_s;
    QTest::newRow("projects") << QStringList{u"brp"_s} << u"Frameloom Project Files"_s
                              << u"Frameloom Project Files (.brp)"_s;
    QTest::newRow("movies") << QStringList{u"flv"_s} << u"Flash Video Files"_s
                            << u"Flash Video Files (.flv)"_s;
}

void FileExtensionFilterTest::programFiltersDescribeThemselvesExactly()
{
    QFETCH(QStringList, extensions);
    QFETCH(QString, description);
    QFETCH(QString, expected);

    const FileExtensionFilter filter(extensions, description);
    QCOMPARE(filter.getDescription(), expected);
    // Asked again, the same text.
    QCOMPARE(filter.getDescription(), expected);
}

// A filter built from just an extension has no description, and listing the extensions in the
// description is on by default.
void FileExtensionFilterTest::descriptionFollowsEveryChange()
{
    FileExtensionFilter filter(QStringLiteral("mp3"));
    QCOMPARE(filter.getDescription(), QStringLiteral("(.mp3)"));
    QVERIFY(filter.isExtensionListInDescription());

    // Without a description the extension list is shown whatever the flag says.
    filter.setExtensionListInDescription(false);
    QVERIFY(!filter.isExtensionListInDescription());
    QCOMPARE(filter.getDescription(), QStringLiteral("(.mp3)"));

    // With a description and the flag off, the text is the description alone.
    filter.setDescription(QStringLiteral("Music"));
    QCOMPARE(filter.getDescription(), QStringLiteral("Music"));

    filter.setExtensionListInDescription(true);
    QCOMPARE(filter.getDescription(), QStringLiteral("Music (.mp3)"));

    // An added extension shows up in the very next description, so the text always follows the
    // current list.
    filter.addExtension(QStringLiteral("wav"));
    QCOMPARE(filter.getDescription(), QStringLiteral("Music (.mp3, wav)"));

    // With two strings the first is the extension and the second the description.
    const FileExtensionFilter single(QStringLiteral("flv"), QStringLiteral("Flash Video Files"));
    QCOMPARE(single.getDescription(), QStringLiteral("Flash Video Files (.flv)"));
}

void FileExtensionFilterTest::extensionsAreStoredLowerCasedOnce()
{
    // A copy of the five-extension filter. Adding "PNG" and "gif", which are already there, leaves
    // the text unchanged: extensions are lower-cased and stored once.
    FileExtensionFilter filter = imageFilter();
    filter.addExtension(QStringLiteral("PNG"));
    filter.addExtension(QStringLiteral("gif"));
    QCOMPARE(filter.getDescription(), QStringLiteral("Image Files (.jpeg, gif, jpg, png, bmp)"));

    // Upper case given to the constructor is lowered as well, and the filter still matches the
    // lower-case "song.mp3".
    FileExtensionFilter upper({QStringLiteral("MP3")}, QStringLiteral("MP3 Files"));
    QCOMPARE(upper.getDescription(), QStringLiteral("MP3 Files (.mp3)"));
    QVERIFY(upper.accept(QFileInfo(dir.filePath(QStringLiteral("song.mp3")))));
}

// Returns the names directly under the shared directory as the dialog's view model sees them. The
// root index is looked up in the QFileSystemModel and mapped into the proxy when one is set; with
// no proxy the file system model is read directly. An empty list when no file system model is
// found makes the QTRY_COMPARE callers retry.
QStringList FileExtensionFilterTest::listedNames(QFileDialog &dialog) const
{
    QAbstractProxyModel *proxy = dialog.proxyModel();
    QAbstractItemModel *model = proxy ? static_cast<QAbstractItemModel *>(proxy) : nullptr;
    auto *files = dialog.findChild<QFileSystemModel *>();
    if (!files)
        return {};
    QModelIndex root = files->index(dir.path());
    if (proxy) {
        root = proxy->mapFromSource(root);
    } else {
        model = files;
    }
    QStringList names;
    // Only column 0, the name column, and only direct children of the directory.
    for (int row = 0; row < model->rowCount(root); ++row)
        names << model->index(row, 0, root).data().toString();
    return names;
}

void FileExtensionFilterTest::dialogListsExactlyTheAdmittedNames()
{
    QFileDialog dialog;
    // A native dialog has no Qt widget tree, so it would have no proxy model and no combo box to
    // inspect.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setDirectory(dir.path());
    // The filter is a temporary destroyed at the end of this statement; the later checks show that
    // what it installed keeps working without it.
    imageFilter().installOn(&dialog);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    QVERIFY(qobject_cast<FileExtensionProxyModel *>(dialog.proxyModel()));
    // Folders first, then files, each without regard to case.
    const QStringList expected = {QStringLiteral("holiday"), QStringLiteral("x.mp3"),
                                  QStringLiteral("a.Png"), QStringLiteral("photo.JPG")};
    QTRY_COMPARE(listedNames(dialog), expected);
}

void FileExtensionFilterTest::dialogShowsTheExactFilterText()
{
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setDirectory(dir.path());
    imageFilter().installOn(&dialog);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    // "fileTypeCombo" is the object name of the widget-based QFileDialog's file type combo box.
    auto *combo = dialog.findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
    QVERIFY(combo);
    // Exactly one entry: the filter's text is the dialog's only name filter.
    QCOMPARE(combo->count(), 1);
    QCOMPARE(combo->currentText(), QStringLiteral("Image Files (.jpeg, gif, jpg, png, bmp)"));
    QCOMPARE(dialog.selectedNameFilter(),
             QStringLiteral("Image Files (.jpeg, gif, jpg, png, bmp)"));

    // Choosing the entry again keeps the text and the listing.
    combo->activated(0);
    QCOMPARE(combo->currentText(), QStringLiteral("Image Files (.jpeg, gif, jpg, png, bmp)"));
    // 4 = the two folders plus the two image files.
    QTRY_COMPARE(listedNames(dialog).size(), 4);
}

void FileExtensionFilterTest::anotherFilterReplacesTheFirstAndRemovingListsEverything()
{
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setDirectory(dir.path());
    imageFilter().installOn(&dialog);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTRY_COMPARE(listedNames(dialog).size(), 4);

    // Installing a second filter replaces the first: the listing now follows the music filter, and
    // only one proxy remains a child of the dialog.
    mp3Filter().installOn(&dialog);
    const QStringList music = {QStringLiteral("holiday"), QStringLiteral("x.mp3"),
                               QStringLiteral("song.mp3")};
    QTRY_COMPARE(listedNames(dialog), music);
    auto *combo = dialog.findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
    QVERIFY(combo);
    QCOMPARE(combo->currentText(), QStringLiteral("MP3 Files (.mp3)"));
    QCOMPARE(dialog.findChildren<FileExtensionProxyModel *>().size(), 1);

    // Afterwards the dialog has no proxy model and no FileExtensionProxyModel is left among its
    // children.
    FileExtensionFilter::removeFrom(&dialog);
    QCOMPARE(dialog.proxyModel(), nullptr);
    QVERIFY(dialog.findChildren<FileExtensionProxyModel *>().isEmpty());
    // Every entry but the hidden ".png" (the dialog hides dot files).
    QTRY_COMPARE(listedNames(dialog).size(), 9);
}

void FileExtensionFilterTest::filterInstalledAfterAFolderChoiceShowsItsText()
{
    // The shared dialog as the program uses it: a picture, then a folder, then a music line.
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setDirectory(dir.path());
    // Existing-file mode is set before the first filter is installed.
    dialog.setFileMode(QFileDialog::ExistingFile);
    imageFilter().installOn(&dialog);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTRY_COMPARE(listedNames(dialog).size(), 4);
    dialog.hide();

    FileExtensionFilter::removeFrom(&dialog);
    // Folder mode with no filter installed, shown and hidden without waiting.
    dialog.setFileMode(QFileDialog::Directory);
    dialog.show();
    dialog.hide();

    dialog.setFileMode(QFileDialog::ExistingFile);
    // The mode is switched back to existing files before the music filter is installed; the combo
    // must then show that filter's text, not what the folder mode left.
    mp3Filter().installOn(&dialog);
    dialog.show();
    auto *combo = dialog.findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
    QVERIFY(combo);
    QCOMPARE(combo->currentText(), QStringLiteral("MP3 Files (.mp3)"));
    const QStringList music = {QStringLiteral("holiday"), QStringLiteral("x.mp3"),
                               QStringLiteral("song.mp3")};
    // The listing follows the music filter even after the folder round.
    QTRY_COMPARE(listedNames(dialog), music);
}

QTEST_MAIN(FileExtensionFilterTest)
#include "fileextensionfilter_test.moc"
