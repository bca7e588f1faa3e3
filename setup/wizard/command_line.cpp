/*
 * Turns the arguments Qt left behind into flags, and supplies the help and version texts.
 */
#include "setup/wizard/command_line.h"

SetupCommandLine ReadSetupCommandLine(std::span<const std::string_view> arguments) {
    SetupCommandLine command;
    for (const std::string_view argument : arguments) {
        // The flags accumulate in any order, so "--help --version" sets both.
        if (argument == "--help") {
            command.help = true;
        } else if (argument == "--version") {
            command.version = true;
        } else if (command.unknown.empty()) {
            command.unknown = argument;
        }
    }
    return command;
}

std::string SetupHelp() {
    return "usage: setup [OPTION]...\n"
           "Installs the game from the folder SETUP beside this program, or removes it again.\n"
           "\n"
           "  --help       print this help and exit\n"
           "  --version    print the version and exit\n"
           "\n"
           "Qt's own options, such as -platform NAME, are taken as well.\n"
           "The installer speaks Japanese, or English when the locale (LC_ALL, else LC_MESSAGES, else LANG)\n"
           "names another language; its menu switches between the two.\n"
           "README.md, at the top of the game's source tree, describes the installer.\n";
}

std::string SetupVersion() {
    // KORO_GAME_VERSION comes from outside this file and must be text that can be appended to a
    // std::string.
    return std::string("setup, the installer of korokoro ") + KORO_GAME_VERSION + "\n";
}
