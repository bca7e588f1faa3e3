#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "game/platform/system.h"
#include "game/shell/settings_choice.h"
#include "game/shell/shell.h"
#include "game/shell/start_folder.h"
#include "game/shell/start_watch.h"

namespace {

const SettingsPrompt kSettingsProgramPrompt{ShowSettingsProgram, AwaitSettingsProgram};

}  // namespace

int main(int argc, char** argv) {
    TuneMemoryAllocator();
    StartOptions options;
    options.settings = &kSettingsProgramPrompt;
    // --benchmark MS: start at once in a window, report the start-up times, end MS ms after the lit title.
    std::unique_ptr<StartWatch> watch;
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) != "--benchmark") continue;
        char* end = nullptr;
        const long play_ms = i + 1 < argc ? std::strtol(argv[i + 1], &end, 10) : -1;
        if (end == nullptr || end == argv[i + 1] || *end != '\0' || play_ms < 0 || play_ms > 86'400'000) {
            std::fprintf(stderr, "usage: korokoro [--benchmark MILLISECONDS]\n");
            return 2;
        }
        watch = std::make_unique<StartWatch>(static_cast<int>(play_ms));
        options.settings = nullptr;
        options.watch = watch.get();
    }
    EnterDataFolder();
    return RunGame(options);
}
