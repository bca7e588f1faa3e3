// The installer's own options, read from what Qt leaves of the arguments.
#include "setup/wizard/command_line.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(SetupCommandLine, HelpAndVersionAreTakenAndTheFirstStrangerIsNamed) {
    struct Case {
        std::vector<std::string_view> arguments;
        bool help, version;
        std::string_view unknown;
    };
    // The fourth case shows help is still found after arguments the installer does not know, while
    // unknown names only the first of them, as the fifth case does with --bogus before --other.
    const Case cases[] = {
        {{}, false, false, ""},
        {{"--help"}, true, false, ""},
        {{"--version"}, false, true, ""},
        {{"-platform", "offscreen", "--help"}, true, false, "-platform"},
        {{"--bogus", "--other"}, false, false, "--bogus"},
        {{"install"}, false, false, "install"},
    };
    for (const Case& c : cases) {
        const SetupCommandLine command = ReadSetupCommandLine(c.arguments);
        // Streaming the expected unknown names the failing case, since the cases carry no other
        // label.
        EXPECT_EQ(command.help, c.help) << c.unknown;
        EXPECT_EQ(command.version, c.version) << c.unknown;
        EXPECT_EQ(command.unknown, c.unknown);
    }
}

TEST(SetupCommandLine, TheHelpListsTheOptions) {
    const std::string help = SetupHelp();
    for (const char* option : {"\n  --help ", "\n  --version ", "-platform", "README.md"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
    // The version text must contain the build's KORO_GAME_VERSION.
    EXPECT_NE(SetupVersion().find(KORO_GAME_VERSION), std::string::npos);
}

}  // namespace
