/*
 * Times a benchmark start against one steady clock. NoteSettingsTaken stamps when the settings
 * were taken. Over, polled after each loop turn, stamps the first presented frame and the first
 * turn the title stands at full brightness with no fade running. It prints one report once play_ms
 * has passed since that lit moment.
 */
#include "game/shell/start_watch.h"

#include <cstdio>

#include "game/graphics/display.h"
#include "game/modes/game_modes.h"
#include "game/platform/cpu_time.h"

StartWatch::StartWatch(int play_ms) : start_(std::chrono::steady_clock::now()), play_ms_(play_ms) {}

double StartWatch::Elapsed() const {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_).count();
}

void StartWatch::NoteSettingsTaken() {
    settings_taken_ms_ = Elapsed();
}

bool StartWatch::Over() {
    const unsigned presented = PresentedFrames();
    if (first_frame_ms_ < 0 && presented > 0) first_frame_ms_ = Elapsed();
    const bool lit = g_current_mode == kModeTitle && g_fade_task == nullptr && presented > 0 &&
                     g_shown_brightness >= g_background_brightness;
    if (lit_title_ms_ < 0 && lit) {
        lit_title_ms_ = Elapsed();
        frames_at_lit_title_ = presented;
        cpu_at_lit_title_ms_ = CpuMilliseconds();
    }
    // Until the title has been lit the run never ends, however long start-up takes.
    if (lit_title_ms_ < 0 || Elapsed() - lit_title_ms_ < play_ms_) return false;
    const double played = Elapsed() - lit_title_ms_;
    std::printf(
        "first frame on screen %.1f ms (%.1f ms after the settings), title lit %.1f ms, then %u frames in "
        "%.0f ms using %.0f ms of CPU\n",
        first_frame_ms_, first_frame_ms_ - settings_taken_ms_, lit_title_ms_,
        presented - frames_at_lit_title_, played, CpuMilliseconds() - cpu_at_lit_title_ms_);
    std::fflush(stdout);
    return true;
}
