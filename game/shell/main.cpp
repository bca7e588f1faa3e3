#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "game/shell/settings_choice.h"
#include "game/shell/shell.h"
#include "game/shell/start_folder.h"

int main(int argc, char** argv) {
    StartOptions options;
    options.choose_settings = ChooseSettingsInTheirOwnProgram;
    // --benchmark MS: start at once in a window, report the start-up times, end MS ms after the lit title.
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) != "--benchmark") continue;
        char* end = nullptr;
        const long play_ms = i + 1 < argc ? std::strtol(argv[i + 1], &end, 10) : -1;
        if (end == nullptr || end == argv[i + 1] || *end != '\0' || play_ms < 0 || play_ms > 86'400'000) {
            std::fprintf(stderr, "usage: korokoro [--benchmark MILLISECONDS]\n");
            return 2;
        }
        options.choose_settings = nullptr;
        options.benchmark_play_ms = static_cast<int>(play_ms);
    }
    EnterDataFolder();
    return RunGame(options);
}
