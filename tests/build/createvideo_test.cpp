#include "build/moviebuild.h"
#include "model/brmproject.h"
#include "moviebuildfixture.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace MovieBuildFixture;

namespace {

// A stand-in compiler: logs its arguments and working directory, keeps a copy of its
// input, floods both output streams far beyond a pipe's buffer and writes its output
// file unless told otherwise.
QByteArray fakeCompiler(bool writesSlideMovie = true)
{
    QByteArray script = "#!/bin/sh\n"
                        "printf '%s|%s|%s|%s\\n' \"$1\" \"$2\" \"$3\" \"$(pwd)\" >> runs.log\n"
                        "cp \"$2\" \"seen-$2\"\n"
                        "head -c 300000 /dev/zero | tr '\\0' o\n"
                        "head -c 300000 /dev/zero | tr '\\0' e >&2\n";
    script += "case \"$2\" in\n";
    if (writesSlideMovie)
        script += "export.xml) printf 'new slide movie' > \"$3\" ;;\n";
    script += "player.xml) printf 'player movie' > \"$3\" ;;\n"
              "esac\n"
              "exit 3\n";
    return script;
}

const QByteArray allConsoleLines = "Frameloom : createVideo : 1\n"
                                   "Frameloom : createVideo : 2\n"
                                   "Frameloom : createVideo : waiting\n"
                                   "Frameloom : createVideo : waiting\n"
                                   "Frameloom : createVideo : wait over\n"
                                   "Frameloom : createVideo : 3\n"
                                   "Frameloom : createVideo : done\n";

// The files a build or a save may write into the project's folder, besides the copies.
QSet<QString> buildOutputs(const QString &name)
{
    return {QStringLiteral("config.xml"),       QStringLiteral("data.swf"),
            QStringLiteral("data.flv"),         name + QStringLiteral(".swf"),
            name + QStringLiteral(".brp"),      name + QStringLiteral(".html"),
            QStringLiteral("playerConfig.xml"), QStringLiteral("js"),
            QStringLiteral("js/index.php"),     QStringLiteral("addtosite.php"),
            QStringLiteral("tellafriend.php"),  QStringLiteral("tell.php")};
}

// A working directory holding a fake compiler, with the projects folder "projects"
// inside it (a relative path, as the compiler sees it too).
class CreateVideo : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        ASSERT_TRUE(QDir(tmp.path()).mkpath(QStringLiteral("projects/Demo & Co")));
        ASSERT_TRUE(QDir(tmp.path()).mkpath(QStringLiteral("pictures")));
        qputenv("FRAMELOOM_FONTS_DIR", "/fixture/fonts");
        snapshot.projectName = QStringLiteral("Demo & Co");
        snapshot.projectsFolder = QStringLiteral("projects");
        snapshot.sizeText = QStringLiteral("320x240");
        snapshot.qualityText = QStringLiteral("High");
        snapshot.movieWidth = 320;
        snapshot.movieHeight = 240;
        snapshot.skinConfig.setMovieBgColor(QColor(0x12, 0xab, 0xef));
        snapshot.skinConfig.setBgColor(Qt::white);
        snapshot.skinConfig.setFgColor(Qt::black);
    }
    void TearDown() override { qunsetenv("FRAMELOOM_FONTS_DIR"); }

    QString path(const QString &relative) const { return tmp.filePath(relative); }
    QString project(const QString &name) const
    {
        return tmp.filePath(QStringLiteral("projects/Demo & Co/") + name);
    }
    void installCompiler(const QByteArray &script)
    {
        const QString kilnar = path(QStringLiteral("kilnar"));
        ASSERT_TRUE(writeAll(kilnar, script));
        ASSERT_TRUE(
            QFile::setPermissions(kilnar, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    QString addPicture(const QString &name)
    {
        const QString file = path(QStringLiteral("pictures/") + name);
        EXPECT_TRUE(writePicture(file, twoColourPicture(40, 30), "png"));
        return file;
    }

    // Runs a build in the temporary working directory; returns its standard output.
    QByteArray build()
    {
        WorkingDirectory cwd(tmp.path());
        StdoutCapture capture(tmp.filePath(QStringLiteral("stdout.txt")));
        BRMProject project(QStringLiteral("none"), QStringLiteral("none"), QString(),
                           QStringLiteral("none"), QStringLiteral("none"), QString());
        createVideo(&project, snapshot, listener);
        return capture.text();
    }

    // The statuses without those of the save, which stand between the first two.
    QStringList buildStatuses() const
    {
        QStringList statuses;
        const qsizetype video = listener.events.indexOf(QStringLiteral("Writing Video..."));
        for (qsizetype i = 0; i < listener.events.size(); ++i) {
            const QString &event = listener.events.at(i);
            if (saveStatusTexts().contains(event)) {
                EXPECT_TRUE(i > 0 && (video < 0 || i < video)) << event.toStdString();
                continue;
            }
            statuses.append(event);
        }
        return statuses;
    }

    QTemporaryDir tmp;
    ProjectSnapshot snapshot;
    RecordingListener listener;
};

TEST_F(CreateVideo, SucceedsAndCleansUp)
{
    installCompiler(fakeCompiler());
    const QString picture = addPicture(QStringLiteral("photo.png"));
    SlideEntry first = slideEntry(picture, QStringLiteral("Say \"hi\" & <go>"),
                                  QStringLiteral("Times New Roman"), QStringLiteral("times.ttf"));
    SlideEntry second = slideEntry(picture, QString::fromUtf8("Grüße € 日本"),
                                   QStringLiteral("Times New Roman"), QStringLiteral("times.ttf"));
    snapshot.slides = {first, second};
    snapshot.mp3Path2 = QString::fromUtf8("music/voice \"1\" & café.mp3");
    ASSERT_TRUE(writePicture(project(QStringLiteral("mine.png")), twoColourPicture(8, 8), "png"));
    const QByteArray mine = readAll(project(QStringLiteral("mine.png")));
    ASSERT_TRUE(writeAll(project(QStringLiteral("data.swf")), "older slide movie"));
    const QSet<QString> before = listing(path(QStringLiteral("projects/Demo & Co")));

    const QByteArray console = build();

    EXPECT_EQ(
        buildStatuses(),
        QStringList({QStringLiteral("Writing Configuration..."), QStringLiteral("Writing Video..."),
                     QStringLiteral("Cleaning up..."), QStringLiteral("Successfully saved..."),
                     QStringLiteral("<buildEnded>")}));
    EXPECT_EQ(console, allConsoleLines);

    const QByteArray exportXml =
        "<?xml version=\"1.0\" encoding=\"iso-8859-1\" ?>\n"
        "<movie width=\"320\" height=\"240\" framerate=\"30\">\n"
        "<clip import=\"classes.swf\" /><background color=\"12abef\"/>\n"
        "<!-- first frame -->\n"
        "<frame>\n"
        "<!-- add some assets to the library -->\n"
        "<library><clip id=\"picture1\" import=\"projects/Demo &amp; Co/slide1.png\"/>\n"
        "<clip id=\"picture2\" import=\"projects/Demo &amp; Co/slide2.png\"/>\n"
        "<clip id=\"Application\" class=\"Application\" /></library>\n"
        "<font id=\"TimesNewRoman\" import=\"/fixture/fonts/times.ttf\" "
        "glyphs=\"Say &quot;hi&quot; &amp; &lt;go&gt;\"/>\n"
        "<font id=\"TimesNewRoman\" import=\"/fixture/fonts/times.ttf\" "
        "glyphs=\"Gr\xfc\xdf"
        "e &#8364; &#26085;&#26412;\"/>\n"
        "<place id=\"Application\" name=\"app\" x=\"0\" y=\"0\" depth=\"1000\" /></frame>\n"
        "</movie>";
    EXPECT_EQ(readAll(path(QStringLiteral("export.xml"))), exportXml);
    EXPECT_EQ(readAll(path(QStringLiteral("seen-export.xml"))), exportXml);

    const QByteArray playerXml =
        "<?xml version=\"1.0\" encoding=\"iso-8859-1\" ?><movie width=\"320\" height=\"290\" "
        "framerate=\"30\"><clip import=\"player.swf\" /><background color=\"12abef\"/>"
        "<!-- first frame --><frame><!-- add some assets to the library --><library>"
        "<sound id=\"voiceover\" import=\"music/voice &quot;1&quot; &amp; caf\xe9.mp3\"/>\n"
        "<clip id=\"Player\" class=\"Player\" /></library>"
        "<place id=\"Player\" name=\"app\" x=\"0\" y=\"0\" depth=\"10000\" /></frame></movie>";
    EXPECT_EQ(readAll(path(QStringLiteral("player.xml"))), playerXml);
    EXPECT_EQ(readAll(path(QStringLiteral("seen-player.xml"))), playerXml);

    const QString cwd = QDir(tmp.path()).canonicalPath();
    EXPECT_EQ(readAll(path(QStringLiteral("runs.log"))),
              "simple|export.xml|data.swf|" + cwd.toUtf8() +
                  "\n"
                  "simple|player.xml|projects/Demo & Co/Demo & Co.swf|" +
                  cwd.toUtf8() + "\n");

    EXPECT_EQ(readAll(project(QStringLiteral("data.swf"))), "new slide movie");
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("data.swf"))));
    EXPECT_EQ(readAll(project(QStringLiteral("Demo & Co.swf"))), "player movie");
    EXPECT_EQ(readAll(project(QStringLiteral("mine.png"))), mine);
    // Nothing is left in the project's folder but the user's files and the build's outputs.
    const QSet<QString> left = listing(path(QStringLiteral("projects/Demo & Co"))) - before -
                               buildOutputs(snapshot.projectName);
    EXPECT_TRUE(left.isEmpty()) << QStringList(left.values()).join(u' ').toStdString();
}

TEST_F(CreateVideo, MovieModeWithoutSlides)
{
    installCompiler(fakeCompiler());
    snapshot.alreadyHaveMovieLine = true;
    snapshot.movieLine = path(QStringLiteral("pictures/clip.flv"));
    ASSERT_TRUE(writeAll(snapshot.movieLine, "FLV\x01\x05"));
    snapshot.mp3Path1 = QStringLiteral("a.mp3");
    snapshot.mp3Path2 = QStringLiteral("b.mp3");
    snapshot.frameRate = 24;
    snapshot.skinConfig.setMovieBgColor(QColor(0, 0, 0));

    const QByteArray console = build();

    EXPECT_EQ(console, allConsoleLines);
    EXPECT_EQ(buildStatuses().last(), QStringLiteral("<buildEnded>"));
    EXPECT_EQ(buildStatuses().value(buildStatuses().size() - 2),
              QStringLiteral("Successfully saved..."));
    EXPECT_EQ(readAll(project(QStringLiteral("config.xml"))),
              "<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\"?>\n<slides>\n"
              "</slides>\n");
    EXPECT_EQ(readAll(project(QStringLiteral("data.flv"))), "FLV\x01\x05");
    EXPECT_EQ(readAll(path(QStringLiteral("export.xml"))),
              "<?xml version=\"1.0\" encoding=\"iso-8859-1\" ?>\n"
              "<movie width=\"320\" height=\"240\" framerate=\"24\">\n"
              "<clip import=\"classes.swf\" /><background color=\"000000\"/>\n"
              "<!-- first frame -->\n"
              "<frame>\n"
              "<!-- add some assets to the library -->\n"
              "<library><clip id=\"Application\" class=\"Application\" /></library>\n"
              "<place id=\"Application\" name=\"app\" x=\"0\" y=\"0\" depth=\"1000\" /></frame>\n"
              "</movie>");
    EXPECT_EQ(readAll(path(QStringLiteral("player.xml"))),
              "<?xml version=\"1.0\" encoding=\"iso-8859-1\" ?><movie width=\"320\" "
              "height=\"290\" framerate=\"30\"><clip import=\"player.swf\" /><background "
              "color=\"000000\"/><!-- first frame --><frame><!-- add some assets to the library "
              "--><library><sound id=\"bgsound\" import=\"a.mp3\"/>\n"
              "<sound id=\"voiceover\" import=\"b.mp3\"/>\n"
              "<clip id=\"Player\" class=\"Player\" /><clip id=\"VideoDisplay\"><frame>"
              "<video id=\"vid\" width=\"320\" height=\"240\" smoothing=\"3\" />"
              "<place id=\"vid\" name=\"vid\" /></frame></clip></library>"
              "<place id=\"Player\" name=\"app\" x=\"0\" y=\"0\" depth=\"10000\" /></frame>"
              "</movie>");
    EXPECT_EQ(readAll(project(QStringLiteral("data.swf"))), "new slide movie");
}

TEST_F(CreateVideo, NoCompilerEndsTheBuildAndKeepsTheCopies)
{
    snapshot.slides = {slideEntry(addPicture(QStringLiteral("a.png"))),
                       slideEntry(addPicture(QStringLiteral("b.png")))};
    const QSet<QString> before = listing(path(QStringLiteral("projects/Demo & Co")));

    const QByteArray console = build();

    EXPECT_EQ(buildStatuses(),
              QStringList({QStringLiteral("Writing Configuration..."),
                           QStringLiteral("Writing Video..."), QStringLiteral("<buildEnded>")}));
    EXPECT_EQ(console, "Frameloom : createVideo : 1\n");
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("export.xml"))));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("player.xml"))));
    const QSet<QString> copies = listing(path(QStringLiteral("projects/Demo & Co"))) - before -
                                 buildOutputs(snapshot.projectName);
    EXPECT_EQ(copies.size(), 2);
    for (const QString &copy : copies)
        EXPECT_EQ(QImage(project(copy)).size(), QSize(320, 240)) << copy.toStdString();
}

TEST_F(CreateVideo, CompilerWithoutSlideMovieLeavesTheOlderOneAlone)
{
    installCompiler(fakeCompiler(false));
    snapshot.slides = {slideEntry(addPicture(QStringLiteral("a.png")))};
    ASSERT_TRUE(writeAll(project(QStringLiteral("data.swf")), "older slide movie"));
    // Left behind by an earlier build; it must not pass for this build's movie.
    ASSERT_TRUE(writeAll(path(QStringLiteral("data.swf")), "stale slide movie"));
    const QSet<QString> before = listing(path(QStringLiteral("projects/Demo & Co")));

    const QByteArray console = build();

    EXPECT_EQ(
        buildStatuses(),
        QStringList({QStringLiteral("Writing Configuration..."), QStringLiteral("Writing Video..."),
                     QStringLiteral("Cleaning up..."), QStringLiteral("<buildEnded>")}));
    EXPECT_EQ(console,
              allConsoleLines.left(allConsoleLines.indexOf("Frameloom : createVideo : done")));
    EXPECT_EQ(readAll(project(QStringLiteral("data.swf"))), "older slide movie");
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("data.swf"))));
    EXPECT_EQ(readAll(project(QStringLiteral("Demo & Co.swf"))), "player movie");
    const QSet<QString> copies = listing(path(QStringLiteral("projects/Demo & Co"))) - before -
                                 buildOutputs(snapshot.projectName);
    EXPECT_EQ(copies.size(), 1);
}

TEST_F(CreateVideo, OlderSlideMovieThatCannotBeDeletedEndsTheBuild)
{
    installCompiler(fakeCompiler());
    ASSERT_TRUE(QDir().mkpath(project(QStringLiteral("data.swf/inside"))));

    const QByteArray console = build();

    EXPECT_EQ(buildStatuses().mid(buildStatuses().size() - 2),
              QStringList({QStringLiteral("Cleaning up..."), QStringLiteral("<buildEnded>")}));
    EXPECT_FALSE(console.contains("done"));
    EXPECT_TRUE(QFileInfo(project(QStringLiteral("data.swf/inside"))).isDir());
    EXPECT_EQ(readAll(path(QStringLiteral("data.swf"))), "new slide movie");
}

TEST_F(CreateVideo, MissingProjectsFolderEndsWhenTheMoveFails)
{
    installCompiler(fakeCompiler());
    snapshot.projectsFolder = QStringLiteral("absent");
    snapshot.slides = {slideEntry(addPicture(QStringLiteral("a.png")))};

    const QByteArray console = build();

    EXPECT_EQ(
        buildStatuses(),
        QStringList({QStringLiteral("Writing Configuration..."), QStringLiteral("Writing Video..."),
                     QStringLiteral("Cleaning up..."), QStringLiteral("<buildEnded>")}));
    EXPECT_FALSE(console.contains("done"));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("absent"))));
    EXPECT_EQ(readAll(path(QStringLiteral("data.swf"))), "new slide movie");
}

// A compiler input that cannot be written ends the build at once: no clean-up, the copies
// already written stay, and "Successfully saved..." is never posted.
TEST_F(CreateVideo, SlideMovieDescriptionThatCannotBeWrittenEndsTheBuild)
{
    installCompiler(fakeCompiler());
    snapshot.slides = {slideEntry(addPicture(QStringLiteral("a.png")))};
    ASSERT_TRUE(QDir(tmp.path()).mkdir(QStringLiteral("export.xml")));
    const QSet<QString> before = listing(path(QStringLiteral("projects/Demo & Co")));

    testing::internal::CaptureStderr();
    const QByteArray console = build();
    const std::string trace = testing::internal::GetCapturedStderr();

    EXPECT_EQ(buildStatuses(),
              QStringList({QStringLiteral("Writing Configuration..."),
                           QStringLiteral("Writing Video..."), QStringLiteral("<buildEnded>")}));
    EXPECT_EQ(console, "Frameloom : createVideo : 1\n");
    EXPECT_NE(trace.find("export.xml"), std::string::npos) << trace;
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("runs.log"))));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("player.xml"))));
    const QSet<QString> copies = listing(path(QStringLiteral("projects/Demo & Co"))) - before -
                                 buildOutputs(snapshot.projectName);
    EXPECT_EQ(copies.size(), 1);
}

TEST_F(CreateVideo, PlayerDescriptionThatCannotBeWrittenEndsTheBuildAfterRunOne)
{
    installCompiler(fakeCompiler());
    snapshot.slides = {slideEntry(addPicture(QStringLiteral("a.png")))};
    ASSERT_TRUE(writeAll(project(QStringLiteral("data.swf")), "older slide movie"));
    ASSERT_TRUE(QDir(tmp.path()).mkdir(QStringLiteral("player.xml")));
    const QSet<QString> before = listing(path(QStringLiteral("projects/Demo & Co")));

    testing::internal::CaptureStderr();
    const QByteArray console = build();
    const std::string trace = testing::internal::GetCapturedStderr();

    EXPECT_EQ(buildStatuses(),
              QStringList({QStringLiteral("Writing Configuration..."),
                           QStringLiteral("Writing Video..."), QStringLiteral("<buildEnded>")}));
    EXPECT_EQ(console, "Frameloom : createVideo : 1\nFrameloom : createVideo : 2\n");
    EXPECT_NE(trace.find("player.xml"), std::string::npos) << trace;
    EXPECT_EQ(readAll(path(QStringLiteral("runs.log"))).count('\n'), 1);
    // Run 1's movie stays in the working directory; the project's one is not touched.
    EXPECT_EQ(readAll(path(QStringLiteral("data.swf"))), "new slide movie");
    EXPECT_EQ(readAll(project(QStringLiteral("data.swf"))), "older slide movie");
    EXPECT_FALSE(QFileInfo::exists(project(QStringLiteral("Demo & Co.swf"))));
    const QSet<QString> copies = listing(path(QStringLiteral("projects/Demo & Co"))) - before -
                                 buildOutputs(snapshot.projectName);
    EXPECT_EQ(copies.size(), 1);
}

// Slide 3 of 5 has no encoder: the copies 1 and 2 are the only ones written and the only
// ones the clean-up deletes, while export.xml still names all five.
TEST_F(CreateVideo, CleanUpDeletesOnlyTheCopiesWritten)
{
    installCompiler(fakeCompiler());
    const QString png = addPicture(QStringLiteral("p.png"));
    const QString odd = path(QStringLiteral("pictures/odd.xyz"));
    ASSERT_TRUE(QFile::copy(png, odd));
    snapshot.slides = {slideEntry(png), slideEntry(png), slideEntry(odd), slideEntry(png),
                       slideEntry(png)};
    snapshot.alreadyHaveMovieLine = true;
    snapshot.movieLine = path(QStringLiteral("pictures/clip.flv"));
    ASSERT_TRUE(writeAll(snapshot.movieLine, "FLV"));
    const QSet<QString> before = listing(path(QStringLiteral("projects/Demo & Co")));

    const QByteArray console = build();

    EXPECT_EQ(console, allConsoleLines);
    const QByteArray exportXml = readAll(path(QStringLiteral("export.xml")));
    EXPECT_EQ(exportXml.count("<clip id=\"picture"), 5);
    EXPECT_TRUE(exportXml.contains(
        "<clip id=\"picture3\" import=\"projects/Demo &amp; Co/slide3.xyz\"/>\n"));
    EXPECT_TRUE(exportXml.contains(
        "<clip id=\"picture5\" import=\"projects/Demo &amp; Co/slide5.png\"/>\n"));
    EXPECT_FALSE(QFileInfo::exists(project(QStringLiteral("data.flv"))));
    const QSet<QString> left = listing(path(QStringLiteral("projects/Demo & Co"))) - before -
                               buildOutputs(snapshot.projectName);
    EXPECT_TRUE(left.isEmpty());
}

} // namespace
