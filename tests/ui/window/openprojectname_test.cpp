// Open refuses a project file whose name cannot name the project's folder, before anything of
// the file is applied.
#include "ui/window/frameloom.h"
#include "windowfixture.h"

#include <QComboBox>
#include <QFile>
#include <QtTest>

// A project file whose name is unusable as a folder name is refused with a message, and nothing of
// it reaches the window; a name written with an entity reference opens.
class OpenProjectNameTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void unusableNameIsRefusedWithAMessage_data();
    void unusableNameIsRefusedWithAMessage();
    void usableNameOpens();
};

namespace {

// The name bytes go into the XML unescaped, so character references such as "&#9;" or "&amp;" are
// decoded by the project reader.
QByteArray projectText(const QByteArray &name)
{
    return "<project>\n<name>" + name +
           "</name>\n<projectdir>/tmp</projectdir>\n<size>640x480</size>\n"
           "<quality>Low</quality>\n<slides>\n</slides>\n</project>";
}

// Returns true only when the file opens and every byte is written.
bool writeText(const QString &path, const QByteArray &text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

} // namespace

// The rows cover parent and current folder names, separators, control characters given raw or as a
// character reference, an empty name and a 300-character name.
void OpenProjectNameTest::unusableNameIsRefusedWithAMessage_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::newRow("parent escape") << QByteArray("../escape");
    QTest::newRow("dot dot") << QByteArray("..");
    QTest::newRow("dot") << QByteArray(".");
    QTest::newRow("subfolder") << QByteArray("a/b");
    QTest::newRow("backslash") << QByteArray("..\\\\x");
    QTest::newRow("tab reference") << QByteArray("a&#9;b");
    QTest::newRow("line break") << QByteArray("a\nb");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("too long") << QByteArray(300, 'n');
}

// The name, size choice and thisProject are taken before the open, so the checks after it show
// that a refused file changes none of them.
void OpenProjectNameTest::unusableNameIsRefusedWithAMessage()
{
    QFETCH(QByteArray, name);
    WindowFixture fixture;
    Frameloom window(Frameloom::readSettings());
    window.setProjectName(QStringLiteral("kept"));
    const QString before = window.sizeCombo->currentText();
    const auto project = window.thisProject;
    const QString path = fixture.path(QStringLiteral("hostile.brp"));
    QVERIFY(writeText(path, projectText(name)));

    QString message;
    // The open fails and fills the message, which must begin with the fixed prefix.
    QVERIFY(!window.openProjectFile(path, &message));
    QVERIFY2(message.startsWith(QStringLiteral("The project could not be opened:")),
             qPrintable(message));
    QCOMPARE(window.projectName, QStringLiteral("kept"));
    QCOMPARE(window.sizeCombo->currentText(), before);
    QCOMPARE(window.thisProject, project);
}

// "&amp;" in the file is decoded, so "Summer #1 & Co" becomes the project name and the file's
// 640x480 size is selected.
void OpenProjectNameTest::usableNameOpens()
{
    WindowFixture fixture;
    Frameloom window(Frameloom::readSettings());
    const QString path = fixture.path(QStringLiteral("fine.brp"));
    QVERIFY(writeText(path, projectText("Summer #1 &amp; Co")));
    QVERIFY(window.openProjectFile(path));
    QCOMPARE(window.projectName, QStringLiteral("Summer #1 & Co"));
    QCOMPARE(window.sizeCombo->currentText(), QStringLiteral("640x480"));
}

QTEST_MAIN(OpenProjectNameTest)
#include "openprojectname_test.moc"
