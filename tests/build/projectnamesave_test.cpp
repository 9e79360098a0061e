// A save handed a name that cannot name one folder inside the projects folder writes nothing,
// anywhere.
#include "build/projectsave.h"
#include "model/brmproject.h"
#include "model/projectname.h"
#include "savefixture.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// One row of the refusal table: name becomes the row's test suffix and projectName is what the
// snapshot carries into the save.
struct HostileName
{
    const char *name;
    QString projectName;
    // Lets gtest print a failing row by its short name instead of the raw bytes of the struct.
    friend void PrintTo(const HostileName &c, std::ostream *os) { *os << c.name; }
};

class HostileNameSave : public ::testing::TestWithParam<HostileName>
{};

} // namespace

TEST_P(HostileNameSave, IsRefusedWithAReasonAndWritesNothing)
{
    // The projects folder sits two levels down, so that an escape upwards would land in
    // folders the test watches.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString projects = dir.path() + u"/outer/projects";
    ASSERT_TRUE(QDir().mkpath(projects));
    // A sibling project folder exists, so the name "existing/inner" has a real folder to write
    // into.
    ASSERT_TRUE(QDir().mkpath(projects + u"/existing"));
    // The same listing is taken after the save and must be equal, so any file or folder created or
    // removed anywhere under the temporary folder fails the row.
    const QStringList before = everything(dir.path());

    ProjectSnapshot snapshot = trickySnapshot(projects);
    snapshot.projectName = GetParam().projectName;
    BRMProject project{{}, {}, {}, {}, {}, {}};
    RecordingListener listener;
    RecordingNotifier notifier;
    QString failure;
    // A refused save returns false and must still explain itself through the failure string, even
    // with a notifier present.
    EXPECT_FALSE(saveThisProject(&project, snapshot, listener, &notifier, &failure));
    EXPECT_FALSE(failure.isEmpty());
    // No status text at all: the name is turned down before the first step posts anything. The
    // join only shows what slipped through.
    EXPECT_TRUE(listener.messages.isEmpty()) << listener.messages.join(u" | ").toStdString();
    EXPECT_EQ(everything(dir.path()), before);
}

// The Nul row passes the length 7 so the embedded NUL stays inside the string rather than ending
// it.
INSTANTIATE_TEST_SUITE_P(Table, HostileNameSave,
                         ::testing::Values(HostileName{"Dot", u"."_s},
                                           HostileName{"DotDot", u".."_s},
                                           HostileName{"ParentEscape", u"../escape"_s},
                                           HostileName{"TwoLevelsUp", u"../../x"_s},
                                           HostileName{"IntoAnotherProject", u"existing/inner"_s},
                                           HostileName{"Absolute", u"/tmp/frameloom-escape"_s},
                                           HostileName{"Backslash", u"..\\escape"_s},
                                           HostileName{"Nul", QString::fromUtf16(u"esc\0ape", 7)},
                                           HostileName{"LineFeed", u"a\nb"_s},
                                           HostileName{"TooLong", QString(238, u'a')}),
                         [](const ::testing::TestParamInfo<HostileName> &info) {
                             // Gtest needs parameter names made of letters, digits and
                             // underscores, so rows are named by their short name rather than by
                             // the string itself.
                             return std::string(info.param.name);
                         });

TEST(ProjectNameSave, TheLongestNameTheFileSystemTakesIsSavedAndSavedAgain)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ProjectSnapshot snapshot = trickySnapshot(dir.path());
    QString longest = u"n"_s;
    // Grows the name while one more 'n' still passes ProjectName::problem, so longest ends at the
    // last length the check accepts for this folder.
    while (!ProjectName::problem(longest + u'n', dir.path()))
        longest += u'n';
    snapshot.projectName = longest;
    // The second save replaces every file, each through a temporary file beside it.
    for (int round = 1; round <= 2; ++round) {
        BRMProject project{{}, {}, {}, {}, {}, {}};
        RecordingListener listener;
        QString failure;
        // No notifier is given: success must not need one, and the failure text is streamed so a
        // refused round shows its reason.
        EXPECT_TRUE(saveThisProject(&project, snapshot, listener, nullptr, &failure))
            << "save " << round << ": " << failure.toStdString();
    }
    // The page sits at projects/name/name.html, so the name appears twice in one path.
    EXPECT_TRUE(QFileInfo::exists(dir.path() + u'/' + snapshot.projectName + u'/' +
                                  snapshot.projectName + u".html"));
}
