#pragma once
// The program's start-up, main window, message loop and shutdown.

#include <cstdint>

#include "game/net/network_choice.h"
#include "game/platform/window.h"

inline constexpr const char* kGameVersion = KORO_GAME_VERSION;  // set by the build

// The main window's title in the run's language.
const char* WindowTitle();

extern int32_t g_directx_version;  // 8 when the platform can draw into a window, else 1
extern int32_t g_started;          // 1 once the settings were left with "ゲーム開始"
extern int32_t g_windowed;         // 1 window, 0 full screen
extern int32_t g_window_scale;  // the window shows the frame this many times over (StartOptions, the dialog)

// The graphics version this platform offers, for g_directx_version.
int32_t PlatformGraphicsVersion();

class StartWatch;

// The settings chosen before the game window shows: shown once the window is made, the game gets ready
// meanwhile, and the choice is awaited before the window shows: 1 start, 2 quit.
struct SettingsPrompt {
    void (*show)();
    int (*await_choice)();
};

struct StartOptions {
    // Runs on the frame buffer alone: no system window, nothing shown (tests and the autoplay harness).
    bool headless = false;
    // Without settings the game starts at once, in a window.
    const SettingsPrompt* settings = nullptr;
    // A timed run for the benchmarks: told when the settings were taken, it reports how long the start took
    // and ends the run.
    StartWatch* watch = nullptr;
    // The window shows the frame this many times over, as far as the screen holds it.
    int window_scale = 1;
    // A network game to host or join; none plays at this machine alone.
    NetworkChoice network;
};

// Starts the game, runs its message loop and returns the program's exit code.
int RunGame(const StartOptions& options);

// Start-up without the loop: every step up to the message loop. False when start-up failed.
bool StartGame(const StartOptions& options);

// The message loop's first step: the first game mode, the window shown and the timers started.
void BeginMessageLoop();

// One turn of the message loop. Returns false when the quit message arrived (exit code in `exit_code`).
bool RunMessageLoopTurn(int& exit_code);

// Dispatches every waiting message. Returns false when the quit message arrived.
bool DispatchPendingMessages(int& exit_code);

// Releases what the start-up made, after the loop has ended.
void EndGame();

// The window procedure of the main window.
void MainWindowProcedure(const WindowMessage& message);

// Releases everything in the fixed order; tolerant of objects never created.
void RunShutdownSequence();

// Outer window rectangle for the work area: in a window the client is the frame `scale` times over inside
// the window's frame, whose top-left corner is where the centred client would begin; full screen exactly
// 640 × 480 where a centred 640 × 480 rectangle begins.
ScreenRect ComputeMainWindowRect(const ScreenRect& work_area, bool windowed, int scale,
                                 const FrameMetrics& frame);
