// The game's command line: each list of arguments gives the start it asks for, or names what is wrong.
#include "game/shell/command_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

// One row of the argument table. action, start and benchmark_ms are checked only when problem is
// empty, because a refused list stops at the problem and its other fields are not compared.
struct Case {
    std::vector<std::string_view> arguments;
    CommandAction action;
    StartMode start;
    int benchmark_ms;
    std::string_view problem;  // a part of the problem's text; empty when the arguments are good
};

// Short names that keep each row of the table on one line.
constexpr auto kPlay = CommandAction::Play;
constexpr auto kDialog = StartMode::SettingsDialog;
constexpr auto kWindow = StartMode::Window;
constexpr auto kFull = StartMode::FullScreen;

// Reads the arguments, which name `problem` (a part of its text) or, when it is empty, none. The command
// read when they name none.
std::optional<CommandLine> ReadExpectingProblem(const std::vector<std::string_view>& arguments,
                                                std::string_view problem) {
    // Each argument is put in brackets so that an empty argument still shows in a failure, e.g.
    // {"--benchmark", ""} prints " [--benchmark] []".
    std::string shown;
    for (std::string_view argument : arguments) shown += " [" + std::string(argument) + "]";
    const CommandLineReading reading = ReadCommandLine(arguments);
    // With a problem expected, only the presence of its part in the reading's text is checked, and
    // nullopt tells the caller to skip its field checks.
    if (!problem.empty()) {
        EXPECT_NE(reading.problem.find(problem), std::string::npos) << reading.problem << " for" << shown;
        return std::nullopt;
    }
    // A good list must give an empty problem; the command is returned even when that expectation
    // fails, so the caller's field checks still run and report.
    EXPECT_EQ(reading.problem, "") << "for" << shown;
    return reading.command;
}

TEST(CommandLine, EveryArgumentListGivesItsStartOrNamesTheProblem) {
    // The rows fix these rules: no arguments asks for the settings dialog; --benchmark starts in a
    // window unless --fullscreen is given; --help wins over --version in either order; a repeated
    // --fullscreen is accepted; --window and --fullscreen refuse each other; --benchmark takes a
    // whole number from 0 to 86400000 milliseconds, so 86400001, -1, "12ms" and "" are refused;
    // and an unknown word after a good option is still a problem, even after --help.
    const Case cases[] = {
        {{}, kPlay, kDialog, -1, ""},
        {{"--window"}, kPlay, kWindow, -1, ""},
        {{"--fullscreen"}, kPlay, kFull, -1, ""},
        {{"--fullscreen", "--fullscreen"}, kPlay, kFull, -1, ""},
        {{"--benchmark", "3000"}, kPlay, kWindow, 3000, ""},
        {{"--benchmark", "0"}, kPlay, kWindow, 0, ""},
        {{"--fullscreen", "--benchmark", "86400000"}, kPlay, kFull, 86'400'000, ""},
        {{"--help"}, CommandAction::PrintHelp, kDialog, -1, ""},
        {{"--version"}, CommandAction::PrintVersion, kDialog, -1, ""},
        {{"--version", "--help"}, CommandAction::PrintHelp, kDialog, -1, ""},
        {{"--help", "--version"}, CommandAction::PrintHelp, kDialog, -1, ""},
        {{"--window", "--fullscreen"}, kPlay, kWindow, -1, "exclude each other"},
        {{"--fullscreen", "--window"}, kPlay, kFull, -1, "exclude each other"},
        {{"--benchmark"}, kPlay, kDialog, -1, "--benchmark wants"},
        {{"--benchmark", "-1"}, kPlay, kDialog, -1, "--benchmark wants"},
        {{"--benchmark", "12ms"}, kPlay, kDialog, -1, "--benchmark wants"},
        {{"--benchmark", ""}, kPlay, kDialog, -1, "--benchmark wants"},
        {{"--benchmark", "86400001"}, kPlay, kDialog, -1, "--benchmark wants"},
        {{"--benchmark", "99999999999"}, kPlay, kDialog, -1, "--benchmark wants"},
        {{"--windowed"}, kPlay, kDialog, -1, "unknown option \"--windowed\""},
        {{"--window", "extra"}, kPlay, kWindow, -1, "unknown option \"extra\""},
        {{"-h"}, kPlay, kDialog, -1, "unknown option \"-h\""},
        {{"--help", "--nonsense"}, CommandAction::PrintHelp, kDialog, -1, "unknown option \"--nonsense\""},
    };
    // The same bracketed form as in ReadExpectingProblem labels each case, here through
    // SCOPED_TRACE so that every failing expectation inside the loop carries it.
    for (const Case& c : cases) {
        std::string shown;
        for (std::string_view argument : c.arguments) shown += " [" + std::string(argument) + "]";
        SCOPED_TRACE(shown);
        const CommandLineReading reading = ReadCommandLine(c.arguments);
        if (c.problem.empty()) {
            EXPECT_EQ(reading.problem, "");
        } else {
            EXPECT_NE(reading.problem.find(c.problem), std::string::npos) << reading.problem;
            continue;  // what was read before the problem is never used
        }
        // Reached only for good lists, where benchmark_ms is -1 whenever --benchmark was not
        // given.
        EXPECT_EQ(reading.command.action, c.action);
        EXPECT_EQ(reading.command.start, c.start);
        EXPECT_EQ(reading.command.benchmark_ms, c.benchmark_ms);
    }
}

// The scale defaults to 1 with no --scale, is taken in any position among the other options, and
// is refused outside 1 to 16, as a fraction, as a negative number or with no value.
TEST(CommandLine, TheScaleIsAWholeNumberFromOneToSixteen) {
    struct ScaleCase {
        std::vector<std::string_view> arguments;
        int scale;  // 0: the arguments are refused
    };
    const ScaleCase cases[] = {
        {{}, 1},
        {{"--scale", "2"}, 2},
        {{"--scale", "16", "--window"}, 16},
        {{"--fullscreen", "--scale", "1"}, 1},
        {{"--scale", "0"}, 0},
        {{"--scale", "17"}, 0},
        {{"--scale", "1.5"}, 0},
        {{"--scale", "-2"}, 0},
        {{"--scale"}, 0},
    };
    for (const ScaleCase& c : cases) {
        const CommandLineReading reading = ReadCommandLine(c.arguments);
        // Only the last argument labels a failure, which for these rows is the scale's value or
        // the option itself when the value is missing.
        const std::string shown = c.arguments.empty() ? "" : std::string(c.arguments.back());
        // A scale of 0 in the table marks a refused list, since 0 is never a valid scale.
        if (c.scale == 0) {
            EXPECT_NE(reading.problem.find("--scale wants"), std::string::npos) << shown;
        } else {
            EXPECT_EQ(reading.problem, "") << shown;
            EXPECT_EQ(reading.command.scale, c.scale) << shown;
        }
    }
}

// A file name may hold spaces and any position among the options is accepted; an empty name, a
// missing one, a following option such as --window, and "-" are refused.
TEST(CommandLine, TheRecordingOptionsTakeTheNameOfAFileToWrite) {
    struct FileCase {
        std::vector<std::string_view> arguments;
        std::string_view record, exit_state;
        std::string_view problem;  // empty when the arguments are good
    };
    const FileCase cases[] = {
        {{}, "", "", ""},
        {{"--record", "game.keys"}, "game.keys", "", ""},
        {{"--window", "--state-at-exit", "/tmp/end.json"}, "", "/tmp/end.json", ""},
        {{"--record", "a b.keys", "--state-at-exit", "end.json", "--window"}, "a b.keys", "end.json", ""},
        {{"--record"}, "", "", "--record wants the name of a file"},
        {{"--record", ""}, "", "", "--record wants the name of a file"},
        {{"--record", "--window"}, "", "", "--record wants the name of a file"},
        {{"--state-at-exit", "-"}, "", "", "--state-at-exit wants the name of a file"},
    };
    for (const FileCase& c : cases) {
        const std::optional<CommandLine> command = ReadExpectingProblem(c.arguments, c.problem);
        if (!command) continue;
        EXPECT_EQ(command->record_path, c.record);
        EXPECT_EQ(command->exit_state_path, c.exit_state);
    }
    // Each option must start its own line of the help, indented by two spaces and followed by a
    // space before its description, so a mere mention elsewhere in the text does not pass.
    const std::string help = CommandLineHelp();
    for (const char* option : {"--record FILE", "--state-at-exit FILE"}) {
        EXPECT_NE(help.find(std::string("\n  ") + option + " "), std::string::npos) << option;
    }
}

// An absent --lang leaves the language unset (nullopt) rather than choosing one; the last --lang
// wins, so "en" then "ja" gives Japanese; the value is case-sensitive, and the "--lang=en" form is
// an unknown option.
TEST(CommandLine, TheLanguageIsJaOrEn) {
    struct LanguageCase {
        std::vector<std::string_view> arguments;
        std::optional<Language> language;
        std::string_view problem;
    };
    const LanguageCase cases[] = {
        {{}, std::nullopt, ""},
        {{"--lang", "ja"}, Language::Japanese, ""},
        {{"--lang", "en"}, Language::English, ""},
        {{"--window", "--lang", "en", "--scale", "2"}, Language::English, ""},
        {{"--lang", "en", "--lang", "ja"}, Language::Japanese, ""},
        {{"--lang"}, std::nullopt, "--lang wants ja or en"},
        {{"--lang", "fr"}, std::nullopt, "--lang wants ja or en"},
        {{"--lang", "EN"}, std::nullopt, "--lang wants ja or en"},
        {{"--lang", ""}, std::nullopt, "--lang wants ja or en"},
        {{"--lang", "--window"}, std::nullopt, "--lang wants ja or en"},
        {{"--lang=en"}, std::nullopt, "unknown option"},
    };
    for (const LanguageCase& c : cases) {
        const std::optional<CommandLine> command = ReadExpectingProblem(c.arguments, c.problem);
        if (!command) continue;
        EXPECT_EQ(command->language, c.language);
    }
}

// --host and --join choose a network game and, like --window, skip the settings dialog unless --fullscreen
// is given; each wants a port from 1 to 65535, --join an address too.
TEST(CommandLine, HostAndJoinChooseANetworkGameOrNameTheProblem) {
    // role, address, port and start are compared only for good lists; the rows for refused lists
    // fill them with the defaults just to complete the row.
    struct NetworkCase {
        std::vector<std::string_view> arguments;
        NetworkRole role;
        std::string_view address;
        uint16_t port;
        StartMode start;
        std::string_view problem;  // empty when the arguments are good
    };
    constexpr auto kNone = NetworkRole::None;
    constexpr auto kHost = NetworkRole::Host;
    constexpr auto kJoin = NetworkRole::Join;
    // Used by every row where --host has no port or --join has no ":PORT", so the default is
    // whatever the reader's header gives.
    constexpr uint16_t kPort = kDefaultNetworkPort;
    // The port after --host is optional: a word that starts with digits is taken and must be 1 to
    // 65535 ("12ab" is refused as a port), while a word like "ab" is left as an unknown option.
    // --join splits "NAME:PORT" at the colon. Both roles together, or either given twice, are
    // refused even with the same port.
    const NetworkCase cases[] = {
        {{}, kNone, "", kPort, kDialog, ""},
        {{"--host"}, kHost, "", kPort, kWindow, ""},
        {{"--host", "5000"}, kHost, "", 5000, kWindow, ""},
        {{"--host", "65535", "--fullscreen"}, kHost, "", 65535, kFull, ""},
        {{"--fullscreen", "--host"}, kHost, "", kPort, kFull, ""},
        {{"--host", "--scale", "2"}, kHost, "", kPort, kWindow, ""},
        {{"--window", "--host", "1"}, kHost, "", 1, kWindow, ""},
        {{"--benchmark", "100", "--host"}, kHost, "", kPort, kWindow, ""},
        {{"--join", "192.168.0.2"}, kJoin, "192.168.0.2", kPort, kWindow, ""},
        {{"--join", "town-host.lan:5000", "--fullscreen"}, kJoin, "town-host.lan", 5000, kFull, ""},
        {{"--host", "0"}, kNone, "", kPort, kDialog, "--host wants a port from 1 to 65535"},
        {{"--host", "65536"}, kNone, "", kPort, kDialog, "--host wants a port from 1 to 65535"},
        {{"--host", "12ab"}, kNone, "", kPort, kDialog, "--host wants a port from 1 to 65535"},
        {{"--host", "ab"}, kNone, "", kPort, kDialog, "unknown option \"ab\""},
        {{"--join"}, kNone, "", kPort, kDialog, "--join wants ADDRESS or ADDRESS:PORT"},
        {{"--join", "--window"}, kNone, "", kPort, kDialog, "--join wants ADDRESS or ADDRESS:PORT"},
        {{"--join", ""}, kNone, "", kPort, kDialog, "not \"\""},
        {{"--join", "host:0"}, kNone, "", kPort, kDialog, "not \"host:0\""},
        {{"--join", "host:65536"}, kNone, "", kPort, kDialog, "not \"host:65536\""},
        {{"--join", "host:port"}, kNone, "", kPort, kDialog, "not \"host:port\""},
        {{"--join", "two words"}, kNone, "", kPort, kDialog, "not \"two words\""},
        {{"--host", "--join", "host"}, kNone, "", kPort, kDialog, "--host and --join exclude each other"},
        {{"--join", "host", "--host"}, kNone, "", kPort, kDialog, "--host and --join exclude each other"},
        {{"--host", "--host"}, kNone, "", kPort, kDialog, "--host is given twice"},
        {{"--host", "2000", "--host", "2000"}, kNone, "", kPort, kDialog, "--host is given twice"},
        {{"--join", "a", "--join", "b"}, kNone, "", kPort, kDialog, "--join is given twice"},
    };
    for (const NetworkCase& c : cases) {
        const std::optional<CommandLine> command = ReadExpectingProblem(c.arguments, c.problem);
        if (!command) continue;
        // Only the first argument labels the case here, which is enough to tell the rows apart in
        // most failures.
        SCOPED_TRACE(c.arguments.empty() ? "(none)" : std::string(c.arguments[0]));
        EXPECT_EQ(command->network.role, c.role);
        EXPECT_EQ(command->network.address, c.address);
        EXPECT_EQ(command->network.port, c.port);
        EXPECT_EQ(command->start, c.start);
    }
    const std::string help = CommandLineHelp();
    for (const char* option : {"--host [PORT]", "--join ADDRESS[:PORT]"}) {
        EXPECT_NE(help.find(std::string("\n  ") + option + " "), std::string::npos) << option;
    }
}

// Every option the reader accepts must have its own indented line in the help, with its value's
// placeholder as written here; the help must also point at README.md, and the version text is the
// program name, the built version and a newline.
TEST(CommandLine, TheHelpListsEveryOptionTheReaderTakes) {
    const std::string help = CommandLineHelp();
    for (const char* option :
         {"--window", "--fullscreen", "--scale N", "--lang ja|en", "--benchmark MS", "--help", "--version"}) {
        EXPECT_NE(help.find(std::string("\n  ") + option + " "), std::string::npos) << option;
    }
    EXPECT_NE(help.find("README.md"), std::string::npos);
    EXPECT_EQ(CommandLineVersion(), std::string("korokoro ") + KORO_GAME_VERSION + "\n");
}

// The help names both the Japanese manual and the English one, with the English sentence broken
// over two lines exactly as checked.
TEST(CommandLine, TheHelpSaysWhereTheManualIs) {
    EXPECT_NE(CommandLineHelp().find(" manual/index.html in the game's data folder"), std::string::npos);
    EXPECT_NE(CommandLineHelp().find("The manual in English is\nmanual/en/index.html there."),
              std::string::npos);
}

}  // namespace
