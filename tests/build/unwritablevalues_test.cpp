// A save or a build handed a value that holds a character no project file can hold is
// refused before it writes anything, with a message that names the value and shows it, each
// such character as its code. Written without it, the value would name another folder or
// file.
#include "build/moviebuild.h"
#include "build/projectsave.h"
#include "model/brmproject.h"
#include "savefixture.h"

#include <QDir>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <tuple>

using namespace Qt::StringLiterals;

namespace {

// One snapshot value under test: its test-name fragment, the phrase the refusal message opens
// with, a setter that stores a value into the snapshot, and a plain value the bad character is
// spliced into.
struct Field
{
    const char *name;
    QString what; // as the message names it
    // Every setter but the projects folder's replaces the value; that one appends "/" and the
    // value to the folder trickySnapshot set, so the folder still lies inside the temporary
    // directory.
    std::function<void(ProjectSnapshot &, const QString &)> set;
    QString plain; // the value around the character
};

// One character to splice in, held as a single UTF-16 unit so lone surrogates can be placed on
// their own.
struct Character
{
    const char *name;
    char16_t code;
};

// The slide rows write slides[0] and slides[1], so the snapshot must hold at least two slides;
// with thirteen fields and eight characters each test below runs 104 times.
const Field fields[] = {
    {"ProjectsFolder", u"The projects folder"_s,
     [](ProjectSnapshot &s, const QString &v) { s.projectsFolder += u'/' + v; }, u"projects"_s},
    {"MusicLine1", u"Music line 1"_s, [](ProjectSnapshot &s, const QString &v) { s.mp3Path1 = v; },
     u"/music/a.mp3"_s},
    {"MusicLine2", u"Music line 2"_s, [](ProjectSnapshot &s, const QString &v) { s.mp3Path2 = v; },
     u"/music/b.mp3"_s},
    {"MovieLine", u"The movie line"_s,
     [](ProjectSnapshot &s, const QString &v) { s.movieLine = v; }, u"/movies/m.flv"_s},
    {"TextAdText", u"The text of the text ad"_s,
     [](ProjectSnapshot &s, const QString &v) { s.textAdConfig.setText(v); }, u"Buy now"_s},
    {"TextAdUrl", u"The address of the text ad"_s,
     [](ProjectSnapshot &s, const QString &v) { s.textAdConfig.setUrl(v); },
     u"http://ads.example/"_s},
    {"AddToSiteText", u"The add-to-site text"_s,
     [](ProjectSnapshot &s, const QString &v) { s.addToSiteConfig.setText(v); },
     u"Paste the code"_s},
    {"AffiliateId", u"The affiliate id"_s,
     [](ProjectSnapshot &s, const QString &v) { s.addToSiteConfig.setDefaultAffiliateID(v); },
     u"aff7"_s},
    {"SlidePicture", u"The picture of slide 2"_s,
     [](ProjectSnapshot &s, const QString &v) { s.slides[1].slide.image = v; },
     u"/pictures/b.jpg"_s},
    {"SlideText", u"The text of slide 1"_s,
     [](ProjectSnapshot &s, const QString &v) { s.slides[0].slide.text = v; }, u"Hello"_s},
    {"SlideFont", u"The font of slide 2"_s,
     [](ProjectSnapshot &s, const QString &v) { s.slides[1].slide.textfont = v; }, u"DejaVuSans"_s},
    {"SlideTextSize", u"The text size of slide 1"_s,
     [](ProjectSnapshot &s, const QString &v) { s.slides[0].slide.textsize = v; }, u"30"_s},
    {"FontFile", u"The font file of slide 1"_s,
     [](ProjectSnapshot &s, const QString &v) { s.slides[0].textfontpath = v; },
     u"DejaVuSans.ttf"_s},
};

// C0 controls, lone surrogates and the two noncharacters at the top of the basic plane, as the
// names say; tab, newline and carriage return are left out because the last test expects them to
// pass.
const Character characters[] = {
    {"Nul", 0x0000},
    {"StartOfHeading", 0x0001},
    {"FormFeed", 0x000C},
    {"UnitSeparator", 0x001F},
    {"LoneHighSurrogate", 0xD800},
    {"LoneLowSurrogate", 0xDC00},
    {"NonCharacterFFFE", 0xFFFE},
    {"NonCharacterFFFF", 0xFFFF},
};

// Uppercase hex padded to four digits, e.g. 0x1 gives "U+0001" and 0xFFFE gives "U+FFFE"; a
// char16_t never needs more than four.
QString codeOf(char16_t c)
{
    return u"U+"_s + QString::number(uint(c), 16).toUpper().rightJustified(4, u'0');
}

class UnwritableValue : public ::testing::TestWithParam<std::tuple<Field, Character>>
{
protected:
    // Runs before each case: makes the work and projects folders, builds the snapshot, splices the
    // character into the field, works out the exact refusal text and records the file tree that
    // must not change.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir().mkpath(dir.filePath(u"work"_s)));
        ASSERT_TRUE(QDir().mkpath(dir.filePath(u"projects"_s)));
        snapshot = trickySnapshot(dir.filePath(u"projects"_s));
        snapshot.movieWidth = 320;
        snapshot.movieHeight = 240;
        const auto &[field, character] = GetParam();
        // The character goes at half the plain length, e.g. "aff7" (4) splits at 2 into "af" +
        // character + "f7", and "30" gives "3" + character + "0".
        const qsizetype middle = field.plain.size() / 2;
        value = field.plain.left(middle) + QChar(character.code) + field.plain.mid(middle);
        field.set(snapshot, value);
        // For the projects folder the message shows the whole stored path, temporary directory
        // included, not just the spliced piece.
        const QString fullValue =
            field.name == std::string_view("ProjectsFolder") ? snapshot.projectsFolder : value;
        // The plain values hold none of the table's characters, so this finds the spliced one.
        const qsizetype at = fullValue.indexOf(QChar(character.code));
        // E.g. the affiliate id with U+0001 gives: The affiliate id holds the character U+0001,
        // which a project file cannot hold: "af[U+0001]f7".
        expected = field.what + u" holds the character "_s + codeOf(character.code) +
                   u", which a project file cannot hold: \""_s + fullValue.left(at) + u'[' +
                   codeOf(character.code) + u']' + fullValue.mid(at + 1) + u'"';
        // Taken after both folders exist, so any file or folder a refused save or build creates
        // shows up as a difference.
        before = everything(dir.path());
    }

    QTemporaryDir dir;
    ProjectSnapshot snapshot;
    QString value;
    QString expected;
    QStringList before;
};

} // namespace

// The save must return false, hand back exactly the expected text, send nothing to the listener or
// the notifier and leave the tree as it was.
TEST_P(UnwritableValue, IsRefusedBySaveBeforeAnythingIsWritten)
{
    BRMProject project{{}, {}, {}, {}, {}, {}};
    RecordingListener listener;
    RecordingNotifier notifier;
    QString failure;
    EXPECT_FALSE(saveThisProject(&project, snapshot, listener, &notifier, &failure));
    EXPECT_EQ(failure, expected);
    EXPECT_TRUE(listener.messages.isEmpty()) << listener.messages.join(u" | ").toStdString();
    EXPECT_TRUE(notifier.messages.isEmpty());
    EXPECT_EQ(everything(dir.path()), before);
}

TEST_P(UnwritableValue, IsRefusedByTheBuildBeforeAnythingIsWritten)
{
    // The build runs with the work folder as its current directory, so anything it writes by
    // relative path lands inside the listed tree; the old directory is restored before any check.
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir.filePath(u"work"_s));
    BRMProject project{{}, {}, {}, {}, {}, {}};
    RecordingListener listener;
    // The refusal must also be printed to standard error; the check below looks for it there in
    // the local 8-bit encoding.
    testing::internal::CaptureStderr();
    createVideo(&project, snapshot, listener);
    const std::string trace = testing::internal::GetCapturedStderr();
    QDir::setCurrent(previous);
    EXPECT_TRUE(listener.messages.isEmpty()) << listener.messages.join(u" | ").toStdString();
    // The build must end exactly once, with the expected message as its only failure.
    EXPECT_EQ(listener.endings, 1);
    EXPECT_EQ(listener.outcome.failures, QStringList{expected});
    EXPECT_NE(trace.find(expected.toLocal8Bit().toStdString()), std::string::npos) << trace;
    EXPECT_EQ(everything(dir.path()), before);
}

INSTANTIATE_TEST_SUITE_P(Table, UnwritableValue,
                         ::testing::Combine(::testing::ValuesIn(fields),
                                            ::testing::ValuesIn(characters)),
                         [](const auto &info) {
                             // Test names join the two table names, e.g.
                             // "AffiliateIdStartOfHeading"; both tables use plain identifiers, so
                             // each joined name is a valid, unique test name.
                             return std::string(std::get<0>(info.param).name) +
                                    std::get<1>(info.param).name;
                         });

// A value of many pages is shown around the character only; the other characters that
// cannot be written near it are shown by their codes too.
TEST(UnwritableValues, ALongValueIsShownAroundTheCharacter)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ProjectSnapshot snapshot = trickySnapshot(dir.path());
    // 5000 'a', U+0001, "b", U+FFFF, then 5000 'c'.
    const QString text =
        QString(5000, u'a') + QChar(0x0001) + u"b"_s + QChar(0xFFFF) + QString(5000, u'c');
    snapshot.addToSiteConfig.setText(text);
    BRMProject project{{}, {}, {}, {}, {}, {}};
    RecordingListener listener;
    QString failure;
    // No notifier is passed here; the save must still refuse.
    EXPECT_FALSE(saveThisProject(&project, snapshot, listener, nullptr, &failure));
    // The message names only the first character, U+0001, and shows 60 characters on each side of
    // it, with "..." marking cut text: 60 'a' before; after it "b", U+FFFF (counted as one
    // character but shown by its code) and 58 'c', which is 1 + 1 + 58 = 60.
    EXPECT_EQ(failure, u"The add-to-site text holds the character U+0001, which a project file "
                       "cannot hold: \"..."_s +
                           QString(60, u'a') + u"[U+0001]b[U+FFFF]"_s + QString(58, u'c') +
                           u"...\""_s);
}

// What the editor can hand over stays writable: the allowed controls, a surrogate pair and
// characters beyond Latin-1 pass.
TEST(UnwritableValues, AllowedCharactersPass)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ProjectSnapshot snapshot = trickySnapshot(dir.path());
    // Tab, newline and carriage return, an emoji stored as a surrogate pair, and characters past
    // Latin-1 including U+FFFD.
    snapshot.addToSiteConfig.setText(u"tab\tline\ncarriage\r"_s + QString::fromUcs4(U"\U0001F600") +
                                     u"\u00e9\u20ac\ufffd"_s);
    // The picture path also holds accented letters, a space and a character beyond the basic
    // plane.
    snapshot.slides[0].slide.image = dir.filePath(u"pictures/\u00e9t\u00e9 \U0001F3AC.jpg"_s);
    BRMProject project{{}, {}, {}, {}, {}, {}};
    RecordingListener listener;
    QString failure;
    EXPECT_TRUE(saveThisProject(&project, snapshot, listener, nullptr, &failure))
        << failure.toStdString();
}
