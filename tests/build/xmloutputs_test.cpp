// Every XML file the system writes is well-formed XML 1.0 whatever the values hold, and the
// project file reads back.
#include "build/moviedescriptions.h"
#include "build/playerconfig.h"
#include "model/brmproject.h"
#include "model/projectfilereader.h"
#include "model/xmltext.h"
#include "platform/charsets.h"
#include "requiredprogram.h"
#include "savefixture.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Characters XML 1.0 forbids, and the three controls it allows.
const QString forbidden = QString::fromUtf16(u"\0\u0001\u0008\u000b\u000c\u001f\uFFFE\uFFFF", 8) +
                          QChar(0xDFFF) + QChar(0xD800);
// Tab, line feed and carriage return are the three controls below U+0020 that XML 1.0 permits, so
// they must survive a write and read back unchanged, as `expected` demands.
const QString allowedControls = u"\t\n\r"_s;

// Appends, in a fixed order, the forbidden characters, the allowed controls, the five
// markup-significant characters and one character outside the Basic Multilingual Plane. The lone
// surrogates sit low before high (0xDFFF then 0xD800), so they never form a valid pair and stay
// forbidden.
QString hostile(const QString &plain)
{
    return plain + forbidden + allowedControls + u"<&>\"'"_s + QString::fromUcs4(U"\U0001F600");
}

// What a conforming reader gives back for a value: the forbidden characters are gone.
QString expected(const QString &plain)
{
    // This matches `hostile` with the forbidden run removed and everything else kept in its order.
    // A writer that dropped or reordered any other character, or split the surrogate pair of the
    // last character, would fail the comparisons.
    return plain + allowedControls + u"<&>\"'"_s + QString::fromUcs4(U"\U0001F600");
}

// The snapshot starts from `trickySnapshot` and overwrites each free-text field. Every slide gets
// the same values, which is why the export check expects one identical glyphs attribute per slide.
ProjectSnapshot hostileSnapshot(const QString &projectsFolder)
{
    ProjectSnapshot s = trickySnapshot(projectsFolder);
    s.projectName = QStringLiteral("hostile");
    s.mp3Path1 = hostile(u"/music/a"_s);
    s.mp3Path2 = hostile(u"/music/b"_s);
    s.movieLine = hostile(u"/movies/m"_s);
    s.textAdConfig.setText(hostile(u"ad"_s));
    s.textAdConfig.setUrl(hostile(u"http://ads.example/?a=1"_s));
    // A raw `]]>` would end a CDATA section early if a writer wrapped this text in one.
    s.addToSiteConfig.setText(hostile(u"instructions ]]> end"_s));
    s.addToSiteConfig.setDefaultAffiliateID(hostile(u"aff"_s));
    for (SlideEntry &entry : s.slides) {
        entry.slide.text = hostile(u"slide"_s);
        entry.slide.textfont = hostile(u"Font Name"_s);
        entry.slide.image = hostile(u"/pictures/a"_s);
    }
    return s;
}

// xmllint's verdict on a file: empty when well-formed.
QString xmllintComplaint(const QString &path)
{
    // Stderr is merged into the output so that xmllint's parse errors land in the text the test
    // reports.
    QProcess lint;
    lint.setProcessChannelMode(QProcess::MergedChannels);
    lint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), path});
    // A timeout of -1 waits with no limit; the call returns false when the process could not be
    // started at all.
    if (!lint.waitForFinished(-1))
        return u"xmllint did not run: "_s + lint.errorString();
    const QString output = QString::fromLocal8Bit(lint.readAll());
    return lint.exitCode() == 0 && output.isEmpty() ? QString() : output;
}

// The attribute values of the elements named element, in document order, as a conforming
// parser reads them.
QStringList attributeValues(const QByteArray &xml, const QString &element, const QString &name)
{
    QXmlStreamReader reader(xml);
    QStringList values;
    // Every start element of the given name contributes one entry, even when the attribute is
    // absent; an absent attribute reads as an empty string.
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == element)
            values.append(reader.attributes().value(name).toString());
    }
    // A parse error ends the loop early, so this check stops a truncated list from passing
    // silently.
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    return values;
}

class XmlOutputs : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The test fails at once with a message naming the package to install, rather than
        // reporting each file as broken.
        const QString missing =
            missingProgram(QStringLiteral("xmllint"), QStringLiteral("libxml2-utils"));
        ASSERT_TRUE(missing.isEmpty()) << missing.toStdString();
        snapshot = hostileSnapshot(dir.path());
    }

    // EXPECT is used here instead of ASSERT because gtest's ASSERT macros only work in functions
    // that return void.
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        return path;
    }

    QTemporaryDir dir;
    ProjectSnapshot snapshot;
};

} // namespace

// The save refuses such values before it writes anything; the writers below it still keep
// their files well-formed whatever they are handed.
TEST_F(XmlOutputs, TheProjectFileAndThePlayerConfigurationAreWellFormedAndTheProjectReadsBack)
{
    BRMProject project(snapshot.projectName, snapshot.projectsFolder, snapshot.sizeText,
                       snapshot.mp3Path1, snapshot.mp3Path2, snapshot.qualityText);
    project.setProjectMovieLine(snapshot.movieLine);
    project.setProjectAddToSite(snapshot.addToSiteConfig.getText());
    project.setProjectAddToSiteAffid(snapshot.addToSiteConfig.getDefaultAffiliateID());
    project.setProjectTextAdAdText(snapshot.textAdConfig.getText());
    project.setProjectTextAdUrl(snapshot.textAdConfig.getUrl());
    project.setSlides(snapshot.slides);
    const QString projectFile =
        write(u"hostile.brp"_s, Charsets::toSystem(project.generateProject()));
    const QString playerConfig =
        write(u"playerConfig.xml"_s, Charsets::toUtf8(PlayerConfig::text(snapshot)));
    for (const QString &path : QStringList{projectFile, playerConfig})
        EXPECT_EQ(xmllintComplaint(path), QString()) << path.toStdString();

    // The file written above in the system charset must parse back through the project reader; it
    // is not only checked for well-formedness.
    const ProjectFileResult result = ProjectFileReader::read(projectFile);
    ASSERT_TRUE(result.ok) << result.errorString.toStdString();
    QHash<QString, QString> values;
    // QHash::insert replaces earlier entries, so if a name repeats, the last child with that name
    // is the one compared.
    for (const ProjectElement &element : result.root.children)
        values.insert(element.name, element.value);
    EXPECT_EQ(values.value(u"mp31"_s), expected(u"/music/a"_s));
    EXPECT_EQ(values.value(u"movieline"_s), expected(u"/movies/m"_s));
    EXPECT_EQ(values.value(u"textadtext"_s), expected(u"ad"_s));
    EXPECT_EQ(values.value(u"textadurl"_s), expected(u"http://ads.example/?a=1"_s));
    EXPECT_EQ(values.value(u"addtositetext"_s), expected(u"instructions ]]> end"_s));
    EXPECT_EQ(values.value(u"addtositeaffid"_s), expected(u"aff"_s));
    // The slides element is taken to be the root's last child. It must hold one child per snapshot
    // slide, two here.
    const ProjectElement slides = result.root.children.constLast();
    ASSERT_EQ(slides.children.size(), 2);
    // Only the first slide's text and image are compared; other children are skipped.
    for (const ProjectElement &element : slides.children.constFirst().children) {
        if (element.name == u"text") {
            EXPECT_EQ(element.value, expected(u"slide"_s));
        } else if (element.name == u"image") {
            EXPECT_EQ(element.value, expected(u"/pictures/a"_s));
        }
    }
}

TEST_F(XmlOutputs, TheSlideConfigurationAndTheCompilerInputsAreWellFormed)
{
    const QByteArray config = Charsets::toUtf8(MovieDescriptions::configXml(snapshot));
    // In both Latin-1 outputs, characters outside Latin-1 become numeric character references.
    const QByteArray exported = Charsets::toLatin1WithReferences(
        MovieDescriptions::exportXml(snapshot, {hostile(u"/copies/a"_s), hostile(u"/copies/b"_s)}));
    const QByteArray player =
        Charsets::toLatin1WithReferences(MovieDescriptions::playerXml(snapshot));
    EXPECT_EQ(xmllintComplaint(write(u"config.xml"_s, config)), QString());
    EXPECT_EQ(xmllintComplaint(write(u"export.xml"_s, exported)), QString());
    EXPECT_EQ(xmllintComplaint(write(u"player.xml"_s, player)), QString());

    // Tab, line feed and carriage return inside an attribute come back as they were.
    EXPECT_EQ(attributeValues(exported, u"font"_s, u"glyphs"_s),
              QStringList(2, expected(u"slide"_s)));
    // The first matching clip import is skipped. The next two must be the copies passed to
    // `exportXml`, in the order given.
    EXPECT_EQ(attributeValues(exported, u"clip"_s, u"import"_s).mid(1, 2),
              (QStringList{expected(u"/copies/a"_s), expected(u"/copies/b"_s)}));
    EXPECT_EQ(attributeValues(player, u"sound"_s, u"import"_s),
              (QStringList{expected(u"/music/a"_s), expected(u"/music/b"_s)}));
}
