#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "game/shell/settings_dialog.h"
#include "game/shell/shell.h"
#include "game/shell/start_folder.h"

namespace {

int g_argc = 0;
char** g_argv = nullptr;

// Qt serves the settings dialog alone and is gone before the game's first frame: the game runs on SDL.
int ChooseSettings() {
    QApplication application(g_argc, g_argv);
    return RunSettingsDialog();
}

}  // namespace

int main(int argc, char** argv) {
    g_argc = argc;
    g_argv = argv;
    StartOptions options;
    options.choose_settings = ChooseSettings;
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
