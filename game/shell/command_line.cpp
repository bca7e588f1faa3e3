/*
 * Reads the game's arguments into a CommandLine and stops at the first problem, which comes back
 * as a message for the user. It also builds the help and version texts. Number and file options
 * are read from tables: each entry holds the option's name and a pointer to the CommandLine member
 * it fills, so FindOption and one branch of the loop serve every entry. ReadCommandLine walks the
 * arguments left to right and takes an option's value by moving the index past it.
 * ReadNetworkOption does the same for --host and --join. After the loop, a benchmark or a network
 * choice turns a settings-dialog start into a window start.
 */
#include "game/shell/command_line.h"

#include <charconv>

#include "game/shell/shell.h"

namespace {

// The options followed by a whole number.
struct NumberOption {
    std::string_view name;
    int lowest, highest;
    // Pointer to the int member this option sets, used as command.*field.
    int CommandLine::*field;
    const char* wants;
};

// The bounds are inclusive. The `wants` text completes the message "<name> wants …".
constexpr NumberOption kNumberOptions[] = {
    {"--benchmark", 0, 86'400'000, &CommandLine::benchmark_ms, "a number of milliseconds from 0 to 86400000"},
    {"--scale", 1, 16, &CommandLine::scale, "a whole number from 1 to 16"},
};

// The options followed by the name of a file the game writes.
struct FileOption {
    std::string_view name;
    std::string CommandLine::*field;
};

constexpr FileOption kFileOptions[] = {
    {"--record", &CommandLine::record_path},
    {"--state-at-exit", &CommandLine::exit_state_path},
};

// A linear search by exact name. It gives nullptr when the name is not in the table, so
// ReadCommandLine goes on to its next check.
template <typename Option, size_t count>
const Option* FindOption(const Option (&options)[count], std::string_view name) {
    for (const Option& option : options) {
        if (option.name == name) return &option;
    }
    return nullptr;
}

// A whole number from `lowest` to `highest`, nothing before or after it.
bool ReadWholeNumber(std::string_view text, int lowest, int highest, int& number) {
    const char* end = text.data() + text.size();
    // from_chars takes an optional '-' but no '+' or blank. The whole text must be used: "12x" and
    // "" fail, and so does a number too large for int. A number that is read but out of bounds is
    // already in `number` when false comes back.
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    return error == std::errc{} && stop == end && number >= lowest && number <= highest;
}

// Sets the start mode once; a second, different choice is a contradiction.
bool ChooseStart(CommandLine& command, StartMode mode) {
    // SettingsDialog is the state where no start mode has been chosen. Giving the same mode twice
    // is accepted; --window followed by --fullscreen is not.
    if (command.start != StartMode::SettingsDialog && command.start != mode) return false;
    command.start = mode;
    return true;
}

// --host [PORT] and --join ADDRESS[:PORT] from arguments[i] on; `i` is left on the last argument taken.
// The problem with them, or empty.
std::string ReadNetworkOption(std::span<const std::string_view> arguments, size_t& i,
                              NetworkChoice& network) {
    const std::string_view option = arguments[i];
    // A second network option is always a problem. The comparison is true when the same option is
    // repeated, and false for --host with --join.
    if (network.role != NetworkRole::None) {
        const bool again = (network.role == NetworkRole::Host) == (option == "--host");
        return again ? std::string(option) + " is given twice" : "--host and --join exclude each other";
    }
    const bool has_value = i + 1 < arguments.size();
    if (option == "--host") {
        // Without a port, the host uses the default port with an empty address.
        network = {NetworkRole::Host, {}, kDefaultNetworkPort};
        // The port may be left out: only an argument beginning with a digit is taken for it.
        if (!has_value || arguments[i + 1].empty() || arguments[i + 1][0] < '0' || arguments[i + 1][0] > '9')
            return {};
        // A value that starts with a digit is taken as the port, so a bad one is reported here
        // instead of being read as the next option.
        const std::optional<uint16_t> port = ParseNetworkPort(arguments[++i]);
        if (!port) return "--host wants a port from 1 to 65535, not \"" + std::string(arguments[i]) + "\"";
        network.port = *port;
        return {};
    }
    // --join needs a value. An argument that starts with '-' counts as a missing value.
    if (!has_value || arguments[i + 1].starts_with('-')) return "--join wants ADDRESS or ADDRESS:PORT";
    const std::optional<NetworkChoice> target = ParseJoinTarget(arguments[++i]);
    if (!target) {
        return "--join wants ADDRESS or ADDRESS:PORT (a host name or an IPv4 address, a port from 1 to "
               "65535), not \"" +
               std::string(arguments[i]) + "\"";
    }
    network = *target;
    return {};
}

}  // namespace

CommandLineReading ReadCommandLine(std::span<const std::string_view> arguments) {
    CommandLineReading reading;
    CommandLine& command = reading.command;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (argument == "--help") {
            // --help overrides --version in either order, because --version only replaces the Play
            // action.
            command.action = CommandAction::PrintHelp;
        } else if (argument == "--version") {
            if (command.action == CommandAction::Play) command.action = CommandAction::PrintVersion;
        } else if (argument == "--window" || argument == "--fullscreen") {
            if (!ChooseStart(command, argument == "--window" ? StartMode::Window : StartMode::FullScreen)) {
                reading.problem = "--window and --fullscreen exclude each other";
                return reading;
            }
        } else if (const NumberOption* option = FindOption(kNumberOptions, argument)) {
            // A missing or out-of-range value ends the reading. For example, "--scale 17" gives
            // "--scale wants a whole number from 1 to 16".
            if (i + 1 == arguments.size() ||
                !ReadWholeNumber(arguments[i + 1], option->lowest, option->highest, command.*option->field)) {
                reading.problem = std::string(option->name) + " wants " + option->wants;
                return reading;
            }
            // Skips the value that has been taken.
            ++i;
        } else if (const FileOption* file = FindOption(kFileOptions, argument)) {
            // A name that looks like an option is more likely a forgotten file name than a file.
            if (i + 1 == arguments.size() || arguments[i + 1].empty() || arguments[i + 1].starts_with('-')) {
                reading.problem = std::string(file->name) + " wants the name of a file to write";
                return reading;
            }
            // Takes the next argument as the file name. A later repeat of the same option replaces
            // it.
            command.*file->field = arguments[++i];
        } else if (argument == "--lang") {
            // A missing value also gives nullopt, so it gets the same message as an unknown code.
            command.language = i + 1 < arguments.size() ? LanguageFromCode(arguments[i + 1]) : std::nullopt;
            if (!command.language) {
                reading.problem = "--lang wants ja or en";
                return reading;
            }
            ++i;
        } else if (argument == "--host" || argument == "--join") {
            reading.problem = ReadNetworkOption(arguments, i, command.network);
            if (!reading.problem.empty()) return reading;
        } else {
            reading.problem = "unknown option \"" + std::string(argument) + "\"";
            return reading;
        }
    }
    // A timed run never waits for a person at the dialog, nor does a network game the command line chose.
    const bool chosen_already = command.benchmark_ms >= 0 || command.network.role != NetworkRole::None;
    // Only the dialog start is replaced. An explicit --fullscreen stays as it was.
    if (chosen_already && command.start == StartMode::SettingsDialog) command.start = StartMode::Window;
    return reading;
}

std::string CommandLineHelp() {
    // The default network port is written into the help text in two places.
    return "usage: korokoro [OPTION]...\n"
           "Starts the game; without an option the settings dialog comes first.\n"
           "\n"
           "  --window          start in a window, without the settings dialog\n"
           "  --fullscreen      start in full screen, without the settings dialog\n"
           "  --scale N         show the window N times as large (1 to 16, as far as the screen holds)\n"
           "  --lang ja|en      play in Japanese or in English; without it, in the language the settings\n"
           "                    dialog saved (Japanese at first)\n"
           "  --benchmark MS    start in a window, report the start-up times and end MS ms after the title\n"
           "  --record FILE     write every input of the game to FILE as an autoplay script, to play it "
           "again\n"
           "  --state-at-exit FILE  write the game state to FILE as the game ends, as autoplay's --state "
           "does\n"
           "  --host [PORT]     host a network game on PORT (" +
           std::to_string(kDefaultNetworkPort) +
           " without one), without the settings dialog\n"
           "  --join ADDRESS[:PORT]  join the network game hosted at ADDRESS, on PORT (" +
           std::to_string(kDefaultNetworkPort) + " without one)\n" +
           "  --help            print this help and exit\n"
           "  --version         print the version and exit\n"
           "\n"
           "The manual, in Japanese, is manual/index.html in the game's data folder: the game's own folder,\n"
           "or /usr/share/games/korokoro when the game is installed as a package. The manual in English is\n"
           "manual/en/index.html there.\n"
           "The manual page korokoro(6), installed with the package, and README.md in the game's source "
           "tree\n"
           "describe these options.\n";
}

std::string CommandLineVersion() {
    // Prints the game's name and kGameVersion on one line, ending with a newline.
    return std::string("korokoro ") + kGameVersion + "\n";
}
