#include "fixtures.h"
#include "kilnarrun.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QByteArray validMovie = "<?xml version=\"1.0\" encoding=\"iso-8859-1\" ?>\n"
                              "<movie width=\"320\" height=\"240\" framerate=\"30\">"
                              "<background color=\"000000\"/><frame><library>"
                              "<clip id=\"Application\" class=\"Application\" /></library>"
                              "<place id=\"Application\" name=\"app\" depth=\"1000\" />"
                              "</frame></movie>";

QByteArray movieWith(const QByteArray &library)
{
    return "<movie width=\"320\" height=\"240\" framerate=\"30\"><frame><library>" + library +
           "</library></frame></movie>";
}

struct FailureCase
{
    const char *name;
    QStringList arguments;
    QByteArray description;       // written as in.xml unless empty
    QByteArray expectedInMessage; // a part of the message on standard error
};

void PrintTo(const FailureCase &failure, std::ostream *out)
{
    *out << failure.name;
}

class KilnarFailure : public ::testing::TestWithParam<FailureCase>
{};

const QStringList standard = {QStringLiteral("simple"), QStringLiteral("in.xml"),
                              QStringLiteral("out.swf")};

// Each case fails with a message on standard error, exits non-zero and leaves no output file
// (nor a temporary one) in the working directory.
TEST_P(KilnarFailure, ReportsAndLeavesNoOutput)
{
    const FailureCase &failure = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto write = [&](const char *name, const QByteArray &bytes) {
        ASSERT_TRUE(Fixtures::writeFile(dir.filePath(QString::fromLatin1(name)), bytes));
    };
    write("notapicture.png", "just some text, no picture\n");
    write("notmp3.mp3", "just some text, no audio at all\n");
    write("notafont.ttf", "just some text, no font at all\n");
    write("good.mp3", Fixtures::mp3(true, true, 4));
    write("layer2.mp3", Fixtures::mpegLayer2(10));
    if (!failure.description.isEmpty())
        write("in.xml", failure.description);
    const QStringList before = QDir(dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot);

    const KilnarRun run = KilnarRun::run(dir.path(), failure.arguments);
    ASSERT_TRUE(run.finished);
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(run.standardError.contains(failure.expectedInMessage))
        << "stderr: " << run.standardError.toStdString();
    EXPECT_TRUE(run.standardError.endsWith('\n'));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KilnarFailure,
    ::testing::Values(
        FailureCase{"NoArguments", {}, validMovie, "usage: kilnar simple IN.xml OUT.swf"},
        FailureCase{"TwoArguments",
                    {QStringLiteral("simple"), QStringLiteral("in.xml")},
                    validMovie,
                    "usage"},
        FailureCase{"FourArguments", standard + QStringList{QStringLiteral("extra.swf")},
                    validMovie, "usage"},
        FailureCase{
            "WrongModeWord",
            {QStringLiteral("complex"), QStringLiteral("in.xml"), QStringLiteral("out.swf")},
            validMovie,
            "usage"},
        FailureCase{
            "MissingDescription",
            {QStringLiteral("simple"), QStringLiteral("absent.xml"), QStringLiteral("out.swf")},
            {},
            "absent.xml: cannot read the description"},
        FailureCase{"MalformedXml", standard, "<movie width=\"1\" <frame/></movie>",
                    "in.xml: malformed XML"},
        FailureCase{"TruncatedXml", standard, validMovie.left(validMovie.size() - 20),
                    "in.xml: malformed XML"},
        FailureCase{"EmptyFile", standard, "\n", "in.xml: malformed XML"},
        FailureCase{"NotAMovie", standard, "<film width=\"1\" height=\"1\"/>", "<film>"},
        FailureCase{"NoWidth", standard, "<movie height=\"1\" framerate=\"1\"/>", "width"},
        FailureCase{"WidthNotANumber", standard,
                    "<movie width=\"wide\" height=\"1\" framerate=\"1\"/>", "\"wide\""},
        FailureCase{"MovieTooWideForTheHeader", standard,
                    "<movie width=\"53687092\" height=\"1\"/>", "out of range"},
        FailureCase{"BadColour", standard,
                    "<movie width=\"1\" height=\"1\"><background color=\"red\"/></movie>",
                    "\"red\""},
        FailureCase{"UnknownElement", standard, movieWith("<button id=\"b\"/>"), "<button>"},
        FailureCase{"MissingPicture", standard,
                    movieWith("<clip id=\"picture1\" import=\"missing.png\"/>"), "\"missing.png\""},
        FailureCase{"PictureThatIsText", standard,
                    movieWith("<clip id=\"picture1\" import=\"notapicture.png\"/>"),
                    "\"notapicture.png\": not a JPEG, PNG, GIF or BMP picture"},
        FailureCase{"ImportOfAFolder", standard, movieWith("<clip id=\"p\" import=\".\"/>"),
                    "\".\""},
        FailureCase{"MissingMp3", standard,
                    movieWith("<sound id=\"bgsound\" import=\"missing.mp3\"/>"), "\"missing.mp3\""},
        FailureCase{"Mp3ThatIsText", standard,
                    movieWith("<sound id=\"bgsound\" import=\"notmp3.mp3\"/>"), "\"notmp3.mp3\""},
        FailureCase{
            "MissingFont", standard,
            movieWith("<font id=\"F\" import=\"C:/Windows/fonts/arial.ttf\" glyphs=\"a\"/>"),
            "\"C:/Windows/fonts/arial.ttf\""},
        FailureCase{"FontThatIsText", standard,
                    movieWith("<font id=\"F\" import=\"notafont.ttf\" glyphs=\"a\"/>"),
                    "\"notafont.ttf\": not a font file"},
        FailureCase{"PlaceOfAnUnknownId", standard,
                    movieWith("</library><place id=\"Nobody\"/><library>"), "\"Nobody\""},
        FailureCase{"PlaceOfASound", standard,
                    movieWith("<sound id=\"s\" import=\"good.mp3\"/></library>"
                              "<place id=\"s\"/><library>"),
                    "\"s\" names a sound"},
        FailureCase{
            "OutputFolderMissing",
            {QStringLiteral("simple"), QStringLiteral("in.xml"), QStringLiteral("nowhere/out.swf")},
            validMovie,
            "\"nowhere/out.swf\""}),
    [](const ::testing::TestParamInfo<FailureCase> &info) { return std::string(info.param.name); });

// A failed run removes the movie an earlier run left at the output path, so that it cannot
// be taken for the result of this one.
TEST(KilnarFailureOutput, RemovesAnOlderMovie)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(Fixtures::writeFile(dir.filePath(QStringLiteral("out.swf")), "older movie"));
    ASSERT_TRUE(Fixtures::writeFile(dir.filePath(QStringLiteral("in.xml")),
                                    movieWith("<clip id=\"p\" import=\"missing.png\"/>")));
    const KilnarRun run = KilnarRun::run(dir.path(), standard);
    ASSERT_TRUE(run.finished);
    EXPECT_NE(run.exitCode, 0);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("out.swf"))));
}

// Named as the output too, the description of a failed run stays.
TEST(KilnarFailureOutput, KeepsTheDescriptionNamedAsOutput)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray description = movieWith("<clip id=\"p\" import=\"missing.png\"/>");
    ASSERT_TRUE(Fixtures::writeFile(dir.filePath(QStringLiteral("in.xml")), description));
    const KilnarRun run =
        KilnarRun::run(dir.path(), {QStringLiteral("simple"), QStringLiteral("in.xml"),
                                    QStringLiteral("./in.xml")});
    ASSERT_TRUE(run.finished);
    EXPECT_NE(run.exitCode, 0);
    EXPECT_EQ(Fixtures::readFile(dir.filePath(QStringLiteral("in.xml"))), description);
}

} // namespace
