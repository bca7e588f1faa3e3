#include "game/shell/settings_choice.h"

#include <cstdio>

#include "game/platform/child_program.h"
#include "game/shell/shell.h"

int32_t g_bgm_in_memory = 0;

namespace {

// 0: "終了". Otherwise the start mark with a bit for each choice; anything else tells nothing.
constexpr int kQuitStatus = 0;
constexpr int kStartMark = 0x40;
constexpr int kFullScreenBit = 0x01;
constexpr int kBgmInMemoryBit = 0x02;

ChildProgram g_settings_program;

}  // namespace

int SettingsExitStatus(int choice, int32_t windowed, int32_t bgm_in_memory) {
    if (choice != 1) return kQuitStatus;
    return kStartMark | (windowed == 0 ? kFullScreenBit : 0) | (bgm_in_memory != 0 ? kBgmInMemoryBit : 0);
}

int TakeSettingsExitStatus(int status) {
    if (status == kQuitStatus) return 2;
    if ((status & ~(kFullScreenBit | kBgmInMemoryBit)) != kStartMark) {
        std::fprintf(
            stderr,
            "korokoro: the settings dialog could not be shown (status %d); the game starts in a window\n",
            status);
        g_windowed = 1;
        return 1;
    }
    g_windowed = (status & kFullScreenBit) != 0 ? 0 : 1;
    g_bgm_in_memory = (status & kBgmInMemoryBit) != 0 ? 1 : 0;
    return 1;
}

void ShowSettingsProgram() {
    g_settings_program = StartProgram(ProgramBesideUs(kSettingsProgram));
}

int AwaitSettingsProgram() {
    return TakeSettingsExitStatus(WaitForProgram(g_settings_program));
}
