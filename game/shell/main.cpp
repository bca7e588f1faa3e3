#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "game/platform/system.h"
#include "game/shell/command_line.h"
#include "game/shell/game_recorder.h"
#include "game/shell/save_place.h"
#include "game/shell/settings_choice.h"
#include "game/shell/settings_file.h"
#include "game/shell/shell.h"
#include "game/shell/start_folder.h"
#include "game/shell/start_watch.h"

namespace {

// The options the game runs with. The settings dialog runs while the game gets ready, so the network game
// chosen in it joins them only when it is left: the game awaits the dialog before it reads them.
StartOptions g_start;

const SettingsPrompt kSettingsProgramPrompt{ShowSettingsProgram,
                                            [] { return AwaitSettingsProgram(g_start.network); }};

std::string AbsolutePath(const std::string& path) {
    if (path.empty()) return path;
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return error ? path : absolute.string();
}

}  // namespace

int main(int argc, char** argv) {
    TuneMemoryAllocator();
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    const CommandLineReading reading = ReadCommandLine(arguments);
    if (!reading.problem.empty()) {
        std::fprintf(stderr, "korokoro: %s\n%s", reading.problem.c_str(), CommandLineHelp().c_str());
        return 2;
    }
    const CommandLine& command = reading.command;
    if (command.action != CommandAction::Play) {
        const std::string text =
            command.action == CommandAction::PrintHelp ? CommandLineHelp() : CommandLineVersion();
        std::fputs(text.c_str(), stdout);
        return 0;
    }
    // The files are named from where the game was started, not from its data folder.
    const RecordedFiles recorded{AbsolutePath(command.record_path), AbsolutePath(command.exit_state_path)};
    std::string unwritable;
    if ((!recorded.script_path.empty() || !recorded.state_path.empty()) &&
        !StartRecording(recorded, unwritable)) {
        std::fprintf(stderr, "korokoro: cannot write %s\n", unwritable.c_str());
        return 2;
    }
    if (!DisplayReachable()) {
        std::fputs("korokoro: no display to show the game on (neither DISPLAY nor WAYLAND_DISPLAY is set)\n",
                   stderr);
        return 1;
    }
    StartOptions& options = g_start;
    options.network = command.network;
    options.settings = command.start == StartMode::SettingsDialog ? &kSettingsProgramPrompt : nullptr;
    g_command_line_language = command.language;
    // The dialog's keys and language are taken once it is left; without it, those it saved last.
    if (options.settings == nullptr) UseSavedSettings();
    if (command.start == StartMode::FullScreen) g_windowed = 0;
    options.window_scale = command.scale;
    std::unique_ptr<StartWatch> watch;
    if (command.benchmark_ms >= 0) {
        watch = std::make_unique<StartWatch>(command.benchmark_ms);
        options.watch = watch.get();
    }
    PlaceSave(EnterDataFolder());
    return RunGame(options);
}
