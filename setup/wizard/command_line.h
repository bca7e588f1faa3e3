#pragma once
// The installer's command line. Qt takes its own options (such as -platform) out of the arguments when
// the application is made; what is left here must be one of ours.

#include <span>
#include <string>
#include <string_view>

struct SetupCommandLine {
    bool help = false;
    bool version = false;
    std::string unknown;  // the first argument that is not ours; empty when there is none
};

// Reads the arguments after the program's name.
SetupCommandLine ReadSetupCommandLine(std::span<const std::string_view> arguments);

// The text of --help (every option on a line of its own) and of --version.
std::string SetupHelp();
std::string SetupVersion();
