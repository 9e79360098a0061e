// The steps of a save: guard, status texts, the filled project and the failures.
#include "build/projectsave.h"
#include "model/brmproject.h"
#include "platform/charsets.h"
#include "savefixture.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Every complete save must post exactly this list, in this order; a save that stops must post a
// leading part of it.
const QStringList &allStatusTexts = saveStatusTexts();

// Compared exactly with the single notifier message of a refused save.
const char refusal[] = "You have not entered either Project Name or Project Folder!!!";

// The seven files in the order a save writes them. The half-way test counts written files as a
// leading part of this list, so the order matters.
QStringList projectFiles(const QString &name)
{
    return {name + u".brp",
            QStringLiteral("playerConfig.xml"),
            name + u".html",
            QStringLiteral("js/index.php"),
            QStringLiteral("addtosite.php"),
            QStringLiteral("tellafriend.php"),
            QStringLiteral("tell.php")};
}

// Each test saves into its own temporary folder. The tricky snapshot is renamed "demo" so the
// paths stay plain.
class ProjectSave : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        snapshot = trickySnapshot(dir.path());
        snapshot.projectName = QStringLiteral("demo");
    }

    QString projectPath(const QString &name = QStringLiteral("demo")) const
    {
        return dir.path() + u'/' + name;
    }

    // Passes the fixture's notifier but no failure string.
    bool save(BRMProject *target) { return saveThisProject(target, snapshot, listener, &notifier); }

    QTemporaryDir dir;
    ProjectSnapshot snapshot;
    BRMProject project{{}, {}, {}, {}, {}, {}};
    RecordingListener listener;
    RecordingNotifier notifier;
};

} // namespace

TEST_F(ProjectSave, PostsTheThirteenStatusTextsAndWritesTheSevenFiles)
{
    EXPECT_TRUE(save(&project));
    EXPECT_EQ(listener.messages, allStatusTexts);
    EXPECT_EQ(listener.endings, 0);
    // A successful save tells the notifier nothing.
    EXPECT_TRUE(notifier.messages.isEmpty());
    for (const QString &name : projectFiles(QStringLiteral("demo")))
        EXPECT_TRUE(QFileInfo(projectPath() + u'/' + name).isFile()) << name.toStdString();
}

TEST_F(ProjectSave, FillsTheProjectAndWritesItsTextInTheSystemCharset)
{
    // Seeded so the test shows that the save overwrites a field it fills rather than keeping an
    // older value.
    project.projectMp32 = QStringLiteral("old value");
    ASSERT_TRUE(save(&project));
    EXPECT_EQ(project.projectName, QStringLiteral("demo"));
    EXPECT_EQ(project.projectDir, dir.path());
    EXPECT_EQ(project.projectSize, QStringLiteral("640x480"));
    EXPECT_EQ(project.projectMp31, QStringLiteral("none")); // empty music line
    EXPECT_EQ(project.projectMp32, QStringLiteral("/music/b.mp3"));
    EXPECT_EQ(project.projectQuality, QStringLiteral("Medium"));
    EXPECT_EQ(project.slideList().size(), 2);
    // The project file holds the project's own generated text passed through Charsets::toSystem,
    // so the two must stay in step.
    EXPECT_EQ(readBytes(projectPath() + u"/demo.brp"),
              Charsets::toSystem(project.generateProject()));
}

TEST_F(ProjectSave, RefusesWithoutProjectNameOrFolder)
{
    // Four ways to leave the name or the folder unset, as empty or as the literal "none", plus a
    // valid pair with no project to fill. Each must be refused the same way.
    const struct
    {
        QString name;
        QString folder;
        bool withProject;
    } cases[] = {
        {QStringLiteral("none"), dir.path(), true},
        {QString(), dir.path(), true},
        {QStringLiteral("demo"), QStringLiteral("none"), true},
        {QStringLiteral("demo"), QString(), true},
        {QStringLiteral("demo"), dir.path(), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name.toStdString() + " in " + c.folder.toStdString());
        RecordingListener quiet;
        RecordingNotifier told;
        snapshot.projectName = c.name;
        snapshot.projectsFolder = c.folder;
        // Refused with the one fixed text, before any status text and before anything is created
        // in the temporary folder.
        EXPECT_FALSE(saveThisProject(c.withProject ? &project : nullptr, snapshot, quiet, &told));
        EXPECT_EQ(told.messages, QStringList{QString::fromLatin1(refusal)});
        EXPECT_TRUE(quiet.messages.isEmpty());
        EXPECT_TRUE(
            QDir(dir.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
        // Without a notifier the save just refuses.
        EXPECT_FALSE(saveThisProject(c.withProject ? &project : nullptr, snapshot, quiet));
    }
    EXPECT_TRUE(project.projectName.isEmpty()); // a refused save does not fill the project
}

TEST_F(ProjectSave, OnlyTheExactMarkerCountsAsUnset)
{
    // Case and spaces matter: "None" and two spaces are ordinary names, saved into folders of
    // those names.
    for (const QString &name : {QStringLiteral("None"), QStringLiteral("  ")}) {
        RecordingListener seen;
        snapshot.projectName = name;
        EXPECT_TRUE(saveThisProject(&project, snapshot, seen, &notifier));
        EXPECT_EQ(seen.messages, allStatusTexts);
        EXPECT_TRUE(QFileInfo(projectPath(name) + u'/' + name + u".brp").isFile());
    }
    EXPECT_TRUE(notifier.messages.isEmpty());
}

TEST_F(ProjectSave, MissingProjectsFolderStopsAfterTheFirstStatus)
{
    // This folder does not exist and must not be created by the save.
    snapshot.projectsFolder = dir.path() + u"/absent";
    // The failure trace goes to standard error. Capturing it keeps the output quiet and lets the
    // test check that it names the missing path.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(save(&project));
    const std::string trace = testing::internal::GetCapturedStderr();
    // Only the first status text, because the projects folder is checked after it is posted.
    EXPECT_EQ(listener.messages, QStringList{QStringLiteral("Saving Project...")});
    EXPECT_FALSE(QFileInfo::exists(snapshot.projectsFolder));
    EXPECT_NE(trace.find(QString(dir.path() + u"/absent").toStdString()), std::string::npos)
        << trace;
}

TEST_F(ProjectSave, CreatesOnlyTheProjectsOwnFolder)
{
    // One level only: a missing projects folder is not made on the way.
    snapshot.projectsFolder = dir.path() + u"/nested/deeper";
    testing::internal::CaptureStderr();
    // Two missing levels: the save is refused and neither level is made.
    EXPECT_FALSE(save(&project));
    // Ends the capture so the next save writes to standard error normally.
    testing::internal::GetCapturedStderr();
    EXPECT_FALSE(QFileInfo::exists(dir.path() + u"/nested"));

    snapshot.projectsFolder = dir.path();
    // With an existing projects folder the same snapshot succeeds and creates only demo.
    EXPECT_TRUE(save(&project));
    EXPECT_TRUE(QFileInfo(projectPath()).isDir());
}

TEST_F(ProjectSave, AnErrorHalfWayKeepsTheEarlierFilesAndWritesNoLaterOnes)
{
    const QStringList files = projectFiles(QStringLiteral("demo"));
    // Each row blocks one file by putting something in its place first: a folder where a file
    // goes, or a plain file where the js folder goes.
    const struct
    {
        QString obstacle; // made beforehand inside the project's folder
        bool asFolder;
        QString lastStatus;
        qsizetype filesWritten; // leading entries of `files`
        QString tracedPath;
    } cases[] = {
        {QStringLiteral("demo.brp"), true, QStringLiteral("Saving Project..."), 0,
         QStringLiteral("demo.brp")},
        {QStringLiteral("js"), false, QStringLiteral("Writing JS Code..."), 3,
         QStringLiteral("js")},
        {QStringLiteral("addtosite.php"), true, QStringLiteral("Writing Add to Site Code..."), 4,
         QStringLiteral("addtosite.php")},
        {QStringLiteral("tell.php"), true, QStringLiteral("Writing Teller Code..."), 6,
         QStringLiteral("tell.php")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.obstacle.toStdString());
        // A fresh base folder for each row, so obstacles and files from one row never reach the
        // next.
        QTemporaryDir base;
        snapshot.projectsFolder = base.path();
        const QString folder = base.path() + u"/demo";
        ASSERT_TRUE(QDir().mkpath(folder));
        if (c.asFolder) {
            ASSERT_TRUE(QDir(folder).mkdir(c.obstacle));
        } else {
            QFile plain(folder + u'/' + c.obstacle);
            ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
        }

        RecordingListener seen;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(saveThisProject(&project, snapshot, seen));
        const std::string trace = testing::internal::GetCapturedStderr();

        ASSERT_FALSE(seen.messages.isEmpty());
        EXPECT_EQ(seen.messages.last(), c.lastStatus);
        // Steps before the failure posted their texts in the usual order, with none skipped or
        // repeated.
        EXPECT_EQ(seen.messages, allStatusTexts.mid(0, seen.messages.size()));
        EXPECT_NE(trace.find(QString(folder + u'/' + c.tracedPath).toStdString()),
                  std::string::npos)
            << trace;
        // Worked row: with a folder at addtosite.php, entries 0 to 3 are files and entry 4 is that
        // folder, so isFile is false there and the expected 4 < 4 is false too. Later entries were
        // never written.
        for (qsizetype i = 0; i < files.size(); ++i) {
            const bool written = QFileInfo(folder + u'/' + files[i]).isFile();
            EXPECT_EQ(written, i < c.filesWritten) << files[i].toStdString();
        }
    }
}

TEST_F(ProjectSave, UnsetSkinColourStopsBeforeAnyFile)
{
    // A default QColor is invalid, so the foreground colour counts as unset.
    snapshot.skinConfig.setFgColor(QColor());
    testing::internal::CaptureStderr();
    EXPECT_FALSE(save(&project));
    const std::string trace = testing::internal::GetCapturedStderr();
    EXPECT_EQ(listener.messages, QStringList{QStringLiteral("Saving Project...")});
    // The colour is checked before the project's own folder is made.
    EXPECT_FALSE(QFileInfo::exists(projectPath()));
    EXPECT_NE(trace.find("foreground"), std::string::npos) << trace;
}

TEST_F(ProjectSave, SavingAgainReplacesEveryFileAndReusesTheJsFolder)
{
    // Two-line instructions in the first save make the second save's change to the add-to-site
    // page visible.
    snapshot.addToSiteConfig.setText(QStringLiteral("A long instruction text\nover two lines"));
    ASSERT_TRUE(save(&project));
    const QByteArray first = readBytes(projectPath() + u"/addtosite.php");

    snapshot.addToSiteConfig.setEnabled(false);
    // The embed script shows the height plus 50: 240 gives 290.
    snapshot.movieHeight = 240;
    RecordingListener again;
    // The js folder is left from the first save, and the second must succeed with it in place.
    ASSERT_TRUE(saveThisProject(&project, snapshot, again));
    EXPECT_EQ(again.messages, allStatusTexts);
    const QByteArray second = readBytes(projectPath() + u"/addtosite.php");
    EXPECT_NE(first, second);
    EXPECT_FALSE(second.contains("instruction"));
    // With instructions disabled, the instruction line becomes three <br> lines placed straight
    // before the first code option.
    EXPECT_TRUE(second.contains("<br>\n<br>\n<br>\n<b>Video Code Option 1</b>"));
    EXPECT_TRUE(readBytes(projectPath() + u"/js/index.php").contains("HEIGHT=\"290\""));
}
