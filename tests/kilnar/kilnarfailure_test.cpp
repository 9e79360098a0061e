/*
 * Runs the kilnar binary on inputs that must fail and checks how it fails: a non-zero exit, a
 * message on standard error ending in a newline, and the working directory unchanged. Each
 * parameterized case gets a fresh temporary directory filled with the same decoy inputs. It may
 * also get an in.xml, and it passes its own arguments through KilnarRun::run. The three plain
 * tests cover the output path itself: an older movie there is removed, a description named as the
 * output is kept, and a full disk leaves nothing behind.
 */
#include "fixtures.h"
#include "kilnarrun.h"

#include "tmpfsmount.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// A complete, well-formed description, so the cases that use it can fail only through their
// arguments or output path.
const QByteArray validMovie = "<?xml version=\"1.0\" encoding=\"iso-8859-1\" ?>\n"
                              "<movie width=\"320\" height=\"240\" framerate=\"30\">"
                              "<background color=\"000000\"/><frame><library>"
                              "<clip id=\"Application\" class=\"Application\" /></library>"
                              "<place id=\"Application\" name=\"app\" depth=\"1000\" />"
                              "</frame></movie>";

// Wraps library contents in a bare movie. A caller can close the library early to reach the frame,
// as in "</library><place id=\"Nobody\"/><library>", which puts the place element after an empty
// library.
QByteArray movieWith(const QByteArray &library)
{
    return "<movie width=\"320\" height=\"240\" framerate=\"30\"><frame><library>" + library +
           "</library></frame></movie>";
}

// A description whose library holds levels elements, each inside the one before.
QByteArray nested(const QByteArray &open, const QByteArray &close, int levels)
{
    // With open "<a>", close "</a>" and 3 levels, the library holds "<a><a><a></a></a></a>".
    return movieWith(open.repeated(levels) + close.repeated(levels));
}

// A 70-byte BMP whose header claims 30000 by 30000 pixels of 24 bits.
QByteArray bmpClaimingAHugePicture()
{
    // The buffer starts zero-filled, so every header field not set below stays 0. The 14-byte file
    // header and 40-byte info header end at offset 54, which leaves 16 bytes of pixel data. The
    // claim needs 30000 rows of 90000 bytes, 2,700,000,000 bytes in all.
    QByteArray bmp(70, '\0');
    // Writes value little-endian over size bytes: put(2, 70, 4) stores 0x46, 0, 0, 0 at offsets 2
    // to 5.
    const auto put = [&bmp](int offset, quint32 value, int size) {
        for (int i = 0; i < size; ++i)
            bmp[offset + i] = char((value >> (8 * i)) & 0xff);
    };
    bmp[0] = 'B';
    bmp[1] = 'M';
    put(2, 70, 4);     // file size
    put(10, 54, 4);    // pixel data offset
    put(14, 40, 4);    // header size
    put(18, 30000, 4); // width
    put(22, 30000, 4); // height
    put(26, 1, 2);     // planes
    put(28, 24, 2);    // bits per pixel
    return bmp;
}

struct FailureCase
{
    // Also serves as the gtest name of the case and as what PrintTo shows.
    const char *name;
    QStringList arguments;
    QByteArray description;       // written as in.xml unless empty
    QByteArray expectedInMessage; // a part of the message on standard error
};

// gtest calls this to show a parameter, so a failure names the case instead of dumping the
// struct's bytes.
void PrintTo(const FailureCase &failure, std::ostream *out)
{
    *out << failure.name;
}

class KilnarFailure : public ::testing::TestWithParam<FailureCase>
{};

// Mode word, description, output. Most cases use it as is, and FourArguments appends to it.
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
    // Decoy inputs that the cases import by name. They are written for every case, so each run
    // sees the same directory contents.
    write("notapicture.png", "just some text, no picture\n");
    write("notmp3.mp3", "just some text, no audio at all\n");
    write("notafont.ttf", "just some text, no font at all\n");
    write("good.mp3", Fixtures::mp3(true, true, 4));
    write("layer2.mp3", Fixtures::mpegLayer2(10));
    write("huge.bmp", bmpClaimingAHugePicture());
    // A named pipe for ImportOfANamedPipe. It is made with mkfifo because it cannot be written
    // like a file.
    ASSERT_EQ(
        ::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("pipe.png"))).constData(), 0600), 0);
    // MissingDescription and DescriptionThatIsADevice leave this empty, so no in.xml exists and
    // kilnar must fail on the path they pass instead.
    if (!failure.description.isEmpty())
        write("in.xml", failure.description);
    // Taken after every fixture is in place, so the check at the end sees only files that kilnar
    // added or removed: an output, a leftover temporary file, or a deleted input.
    const QStringList before = QDir(dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot);

    // The directory is the working directory, so relative names in the arguments and in the
    // description resolve inside it.
    const KilnarRun run = KilnarRun::run(dir.path(), failure.arguments);
    // A crash or timeout ends the test here; the exit code and standard error would mean nothing
    // then.
    ASSERT_TRUE(run.finished);
    EXPECT_NE(run.exitCode, 0);
    // The message only has to contain the expected fragment, so the rest of its wording can
    // change.
    EXPECT_TRUE(run.standardError.contains(failure.expectedInMessage))
        << "stderr: " << run.standardError.toStdString();
    EXPECT_TRUE(run.standardError.endsWith('\n'));
    // The listing must equal the one from before the run: nothing created, nothing deleted.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot), before);
}

// The last argument names each instance after FailureCase::name, so every name must be unique
// within the suite and use only letters, digits or underscores.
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
        FailureCase{"Mp2NamedMp3", standard,
                    movieWith("<sound id=\"bgsound\" import=\"layer2.mp3\"/>"),
                    "\"layer2.mp3\": not MPEG Layer III (MP3) audio"},
        FailureCase{"ImportOfADevice", standard, movieWith("<clip id=\"p\" import=\"/dev/zero\"/>"),
                    "\"/dev/zero\": it is a device, not a file"},
        FailureCase{"ImportOfANamedPipe", standard,
                    movieWith("<sound id=\"bgsound\" import=\"pipe.png\"/>"),
                    "\"pipe.png\": it is a named pipe, not a file"},
        FailureCase{
            "DescriptionThatIsADevice",
            {QStringLiteral("simple"), QStringLiteral("/dev/zero"), QStringLiteral("out.swf")},
            {},
            "/dev/zero: cannot read the description: it is a device"},
        FailureCase{"BmpClaimingAHugePicture", standard,
                    movieWith("<clip id=\"p\" import=\"huge.bmp\"/>"),
                    "claims 30000x30000 pixels, more than the file's 70 bytes hold"},
        FailureCase{"LibrariesNested20000Deep", standard, nested("<library>", "</library>", 20000),
                    "more than 100 elements deep"},
        FailureCase{"ClipsNested10000Deep", standard,
                    nested("<clip id=\"c\"><frame>", "</frame></clip>", 10000),
                    "more than 100 elements deep"},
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
    // Stands for a movie left by an earlier run; its content does not matter, only whether it
    // survives.
    ASSERT_TRUE(Fixtures::writeFile(dir.filePath(QStringLiteral("out.swf")), "older movie"));
    ASSERT_TRUE(Fixtures::writeFile(dir.filePath(QStringLiteral("in.xml")),
                                    movieWith("<clip id=\"p\" import=\"missing.png\"/>")));
    const KilnarRun run = KilnarRun::run(dir.path(), standard);
    ASSERT_TRUE(run.finished);
    EXPECT_NE(run.exitCode, 0);
    // The older movie must be gone, not merely left unchanged.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("out.swf"))));
}

// Named as the output too, the description of a failed run stays.
TEST(KilnarFailureOutput, KeepsTheDescriptionNamedAsOutput)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray description = movieWith("<clip id=\"p\" import=\"missing.png\"/>");
    ASSERT_TRUE(Fixtures::writeFile(dir.filePath(QStringLiteral("in.xml")), description));
    // "./in.xml" names the description file with a different spelling, so kilnar cannot tell them
    // apart by comparing argument text.
    const KilnarRun run =
        KilnarRun::run(dir.path(), {QStringLiteral("simple"), QStringLiteral("in.xml"),
                                    QStringLiteral("./in.xml")});
    ASSERT_TRUE(run.finished);
    EXPECT_NE(run.exitCode, 0);
    // Byte-for-byte equal: the removal of an older output shown above must not hit the description
    // itself.
    EXPECT_EQ(Fixtures::readFile(dir.filePath(QStringLiteral("in.xml"))), description);
}

// On a full disk the movie is not put in place: kilnar says why, exits non-zero and
// leaves neither a short movie nor its temporary file.
TEST(KilnarFailureOutput, FullDiskLeavesNoMovie)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString disk = dir.filePath(QStringLiteral("disk"));
    // A 64k tmpfs at dir/disk, so writing runs out of space well before the 200 KB movie is
    // finished.
    TmpfsMount mount(disk, QStringLiteral("64k"));
    // The test is skipped, not failed, when the mount cannot be made.
    if (!mount.isMounted())
        GTEST_SKIP() << TmpfsMount::skipMessage().toStdString();
    // A library of 200 KB travels into the movie whole.
    ASSERT_TRUE(Fixtures::writeFile(dir.filePath(QStringLiteral("big.swf")),
                                    Fixtures::minimalSwf() + QByteArray(200 * 1024, '\0')));
    ASSERT_TRUE(Fixtures::writeFile(dir.filePath(QStringLiteral("in.xml")),
                                    movieWith("<clip import=\"big.swf\"/>")));
    // An older movie on the small disk; the empty listing checked at the end requires that it be
    // removed as well.
    ASSERT_TRUE(Fixtures::writeFile(disk + QStringLiteral("/out.swf"), "older movie"));

    const KilnarRun run =
        KilnarRun::run(dir.path(), {QStringLiteral("simple"), QStringLiteral("in.xml"),
                                    QStringLiteral("disk/out.swf")});

    ASSERT_TRUE(run.finished);
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(
        run.standardError.contains("cannot write \"disk/out.swf\": No space left on device"))
        << run.standardError.toStdString();
    // Hidden entries are listed too, so a dot-named temporary file would also be caught.
    EXPECT_EQ(QDir(disk).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList());
}

} // namespace
