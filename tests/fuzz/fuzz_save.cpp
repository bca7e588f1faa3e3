// The saved game on arbitrary bytes, continued from the title as a person would and played for a few
// hundred frames, headless, on a virtual clock. A file the game could not have written is refused and
// left exactly as it was; any other is played, and what the play leaves saves and loads again. Nothing may
// crash or reach undefined behaviour either way.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/graphics/display.h"
#include "game/modes/frame_driver.h"
#include "game/modes/game_modes.h"
#include "game/platform/clock.h"
#include "game/rules/game_state.h"
#include "game/save/save_data.h"
#include "game/shell/shell.h"

namespace {

constexpr int kFramesPlayed = 300;
constexpr int kFramesToReach = 200;  // the longest a mode switch behind a fade takes

bool g_continued = false;  // the continue mode was entered since the last restart

uint32_t g_virtual_ms = 0x10000;
const ClockSource kVirtualClock{[] { return g_virtual_ms; }, [](uint32_t ms) { g_virtual_ms += ms; },
                                [] { return 7u; }};

void Step() {
    g_virtual_ms += 17;
    int exit_code = 0;
    DispatchPendingMessages(exit_code);
    RunFrame();
}

// Steps until the mode is current; the fuzz run stops when it never comes.
void StepUntil(int32_t mode) {
    for (int frame = 0; frame < kFramesToReach && g_current_mode != mode; ++frame) Step();
    if (g_current_mode != mode) std::abort();
}

std::vector<uint8_t> SavedBytes(const std::filesystem::path& save) {
    std::ifstream in(save, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

// A folder of its own, where the save folder lives, and the game started there once, headless (after
// every global of the game is set up).
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("korokoro-fuzz-save-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder / kSaveFolder);
    std::filesystem::current_path(folder);
    setenv("SDL_AUDIODRIVER", "dummy", 0);  // no sound device unless one is asked for
    SetClockSource(&kVirtualClock);
    StartOptions options;
    options.headless = true;
    if (!StartGame(options)) std::abort();
    SetDrawingEnabled(false);
    SetModeEnteredListener([](int32_t mode) { g_continued = g_continued || mode == kModeContinue; });
    BeginMessageLoop();
    std::atexit(EndGame);  // the sound thread stops before the globals it mixes go
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::filesystem::path save = std::filesystem::path(kSaveFolder) / kSaveFile;
    const std::vector<uint8_t> written(data, data + size);
    std::ofstream(save, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    const bool refused = LoadGame() == SaveLoad::kDamaged;

    // Starting over (as Escape does) to the title, then on to the continue mode and into the game.
    EnterMode(kModeRestart);
    StepUntil(kModeTitle);
    g_continued = false;
    FadeToMode(kModeContinue);
    for (int frame = 0; frame < kFramesPlayed; ++frame) Step();
    if (!g_continued) std::abort();

    if (refused) {
        if (g_current_mode != kModeContinue || SavedBytes(save) != written) std::abort();
        return 0;
    }
    SaveGame();
    if (std::filesystem::file_size(save) != static_cast<uintmax_t>(kSaveFileSize)) std::abort();
    if (g_game.human_player_count != 0 && LoadGame() != SaveLoad::kLoaded) std::abort();
    return 0;
}
