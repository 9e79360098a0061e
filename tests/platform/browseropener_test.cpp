#include "platform/browseropener.h"

#include <gtest/gtest.h>

struct CommandLineCase
{
    const char *address;
    const char *commandLine;
};

class WindowsCommandLine : public ::testing::TestWithParam<CommandLineCase>
{};

TEST_P(WindowsCommandLine, QuotesTheAddressAsOneArgument)
{
    EXPECT_EQ(BrowserOpener::windowsCommandLine(QString::fromUtf8(GetParam().address)),
              QString::fromUtf8(GetParam().commandLine));
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, WindowsCommandLine,
    ::testing::Values(CommandLineCase{"http://example.com/a?b=1&c=2",
                                      "explorer.exe \"http://example.com/a?b=1&c=2\""},
                      CommandLineCase{"", "explorer.exe \"\""},
                      CommandLineCase{"http://example.com/\" & calc.exe \"",
                                      "explorer.exe \"http://example.com/%22 & calc.exe %22\""},
                      CommandLineCase{"a b", "explorer.exe \"a b\""}));
