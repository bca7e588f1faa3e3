#include "game/shell/settings_choice.h"

#include <algorithm>
#include <cstdio>

#include "game/platform/child_program.h"
#include "game/shell/settings_file.h"
#include "game/shell/shell.h"

int32_t g_bgm_in_memory = 0;

namespace {

// 0: "終了". Otherwise the start mark with a bit for each choice and the window's scale less one in three
// bits (so ×1 sends what it always did); anything else tells nothing. All of it stays below 126, which
// shells keep for programs that could not run.
constexpr int kQuitStatus = 0;
constexpr int kStartMark = 0x40;
constexpr int kFullScreenBit = 0x01;
constexpr int kBgmInMemoryBit = 0x02;
constexpr int kScaleShift = 3;
constexpr int kScaleBits = 0x07 << kScaleShift;

ChildProgram g_settings_program;

// Whether the status is the dialog's own "ゲーム開始".
bool TellsStart(int status) {
    return (status & ~(kFullScreenBit | kBgmInMemoryBit | kScaleBits)) == kStartMark;
}

}  // namespace

int SettingsExitStatus(int choice, int32_t windowed, int32_t bgm_in_memory, int scale) {
    if (choice != 1) return kQuitStatus;
    const int scale_bits = (std::clamp(scale, 1, kLargestChosenScale) - 1) << kScaleShift;
    return kStartMark | (windowed == 0 ? kFullScreenBit : 0) | (bgm_in_memory != 0 ? kBgmInMemoryBit : 0) |
           scale_bits;
}

int TakeSettingsExitStatus(int status) {
    if (status == kQuitStatus) return 2;
    if (!TellsStart(status)) {
        std::fprintf(
            stderr,
            "korokoro: the settings dialog could not be shown (status %d); the game starts in a window\n",
            status);
        g_windowed = 1;
        return 1;
    }
    g_windowed = (status & kFullScreenBit) != 0 ? 0 : 1;
    g_bgm_in_memory = (status & kBgmInMemoryBit) != 0 ? 1 : 0;
    g_window_scale = ((status & kScaleBits) >> kScaleShift) + 1;
    return 1;
}

void ShowSettingsProgram() {
    g_settings_program = StartProgram(ProgramBesideUs(kSettingsProgram));
}

NetworkChoice NetworkToPlay(const NetworkChoice& command_line, bool started_from_dialog,
                            const NetworkChoice& saved) {
    if (command_line.role != NetworkRole::None || !started_from_dialog) return command_line;
    return saved;
}

int AwaitSettingsProgram(NetworkChoice& network) {
    const int status = WaitForProgram(g_settings_program);
    const int choice = TakeSettingsExitStatus(status);
    // The dialog has saved the keys, the language and the network game it was left with. A dialog that
    // could not be shown saved nothing: the game starts with the keys and the language saved before, but
    // not with a network game nobody chose in this run.
    if (choice == 1) network = NetworkToPlay(network, TellsStart(status), UseSavedSettings().network);
    return choice;
}
