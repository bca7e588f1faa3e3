#pragma once
// The game's command line: what the player asked for, or the option that could not be taken.

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "game/data/language.h"
#include "game/net/network_choice.h"

enum class CommandAction { Play, PrintHelp, PrintVersion };

// How the game starts: through the settings dialog, or at once in the mode the option chose.
enum class StartMode { SettingsDialog, Window, FullScreen };

struct CommandLine {
    CommandAction action = CommandAction::Play;
    StartMode start = StartMode::SettingsDialog;
    // --benchmark MS: report the start-up times and end MS ms after the lit title; -1 when not asked for.
    int benchmark_ms = -1;
    // --scale N: the window shows the frame N times over.
    int scale = 1;
    // --record FILE: the game's inputs written as an autoplay script; empty when not asked for.
    std::string record_path;
    // --state-at-exit FILE: the game state at the end, as autoplay writes it; empty when not asked for.
    std::string exit_state_path;
    // --lang ja|en: the language of this run, over the settings file's; empty when not asked for.
    std::optional<Language> language;
    // --host [PORT] or --join ADDRESS[:PORT]: the network game to host or join; none when not asked for.
    NetworkChoice network;
};

struct CommandLineReading {
    CommandLine command;
    std::string problem;  // empty when every argument was taken
};

// Reads the arguments after the program's name.
CommandLineReading ReadCommandLine(std::span<const std::string_view> arguments);

// The text of --help (every option on a line of its own) and of --version.
std::string CommandLineHelp();
std::string CommandLineVersion();
