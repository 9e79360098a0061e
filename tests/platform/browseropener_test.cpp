/*
 * Tests how BrowserOpener passes an address on. windowsCommandLine is checked as a pure string
 * function on every platform: the address goes in double quotes after explorer.exe, and each
 * double quote inside becomes %22, so it cannot end the argument early. Elsewhere the XdgOpen
 * fixture puts a shell script named xdg-open first on PATH and makes the temporary folder current.
 * BrowserOpener::open must run that script with the address as its only argument, which the script
 * records, and no address may create a file named pwned.
 */
#include "platform/browseropener.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

// name becomes the test's suffix, address is the input and commandLine the exact expected result.
struct CommandLineCase
{
    const char *name;
    const char *address;
    const char *commandLine;
};

// Makes gtest show the address of a failing case rather than the raw bytes of the struct.
void PrintTo(const CommandLineCase &c, std::ostream *os)
{
    *os << c.address;
}

class WindowsCommandLine : public ::testing::TestWithParam<CommandLineCase>
{};

TEST_P(WindowsCommandLine, QuotesTheAddressAsOneArgument)
{
    EXPECT_EQ(BrowserOpener::windowsCommandLine(QString::fromUtf8(GetParam().address)),
              QString::fromUtf8(GetParam().commandLine));
}

// In the Quotes case each quote becomes %22, while the ampersand and blanks stay inside the one
// quoted argument.
INSTANTIATE_TEST_SUITE_P(
    Addresses, WindowsCommandLine,
    ::testing::Values(CommandLineCase{"Query", "http://example.com/a?b=1&c=2",
                                      "explorer.exe \"http://example.com/a?b=1&c=2\""},
                      CommandLineCase{"Empty", "", "explorer.exe \"\""},
                      CommandLineCase{"Quotes", "http://example.com/\" & calc.exe \"",
                                      "explorer.exe \"http://example.com/%22 & calc.exe %22\""},
                      CommandLineCase{"Blank", "a b", "explorer.exe \"a b\""}),
    [](const auto &info) { return std::string(info.param.name); });

#ifndef Q_OS_WIN

struct AddressCase
{
    const char *name;
    const char *address;
};

void PrintTo(const AddressCase &c, std::ostream *os)
{
    *os << c.address;
}

// The default opener on this platform: xdg-open, found on PATH, gets the address as its one
// argument with no shell in between. A stand-in xdg-open records the arguments it was given.
class XdgOpen : public ::testing::TestWithParam<AddressCase>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        const QString script = dir.filePath(QStringLiteral("xdg-open"));
        QFile file(script);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const QByteArray record = QFile::encodeName(dir.filePath(QStringLiteral("args")));
        // The script writes the argument count, then each argument in brackets, to args.part, and
        // only then renames it to args, so recorded never reads a half-written file.
        file.write("#!/bin/sh\n"
                   "{ echo \"$#\"; for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done; } > '" +
                   record + ".part'\nmv '" + record + ".part' '" + record + "'\n");
        file.close();
        ASSERT_TRUE(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        previousPath = qgetenv("PATH");
        // Prepending the folder makes this script win over any other xdg-open on PATH; TearDown
        // puts the old value back.
        qputenv("PATH", QFile::encodeName(dir.path()) + ':' + previousPath);
        previousFolder = QDir::currentPath();
        // A relative touch pwned run by a shell would land in this folder, which is where the test
        // looks for it.
        QDir::setCurrent(dir.path());
    }

    void TearDown() override
    {
        qputenv("PATH", previousPath);
        QDir::setCurrent(previousFolder);
    }

    // What the stand-in wrote, once it has run (within five seconds).
    QByteArray recorded() const
    {
        QFile file(dir.filePath(QStringLiteral("args")));
        const QDeadlineTimer deadline(5000);
        // Polls every 10 ms until args exists or five seconds pass, because open may return before
        // the script has run.
        while (!file.exists() && !deadline.hasExpired())
            QThread::msleep(10);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir dir;
    QByteArray previousPath;
    QString previousFolder;
};

TEST_P(XdgOpen, GetsTheAddressAsItsOneArgument)
{
    const QString address = QString::fromUtf8(GetParam().address);
    BrowserOpener opener;
    EXPECT_TRUE(opener.open(address));
    // Exactly one argument, byte for byte the address, in brackets.
    EXPECT_EQ(recorded(), "1\n[" + address.toUtf8() + "]\n");
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("pwned"))));
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, XdgOpen,
    ::testing::Values(
        AddressCase{"Query", "http://example.com/a?b=1&c=2"},
        AddressCase{"BlankAndSemicolon", "http://example.com/x y; touch pwned"},
        AddressCase{"CommandSubstitution", "http://example.com/$(touch pwned)`touch pwned`"},
        AddressCase{"QuotesAndRedirection", "http://example.com/\"quoted' \\ & | >pwned"}),
    [](const auto &info) { return std::string(info.param.name); });

#endif
