/*
 * Starts the game's services and main window, waits for the settings choice, then runs a message
 * loop that handles window messages and runs frames until a quit message arrives. StartGame
 * creates, in order, the system services, the window (which shows the settings while the game gets
 * ready), the display, the sprite batch, input and sound; then TakeTheSettings decides g_started.
 * g_started gates the timers, the frames and the timer ticks, and g_windowed with g_window_scale
 * decide the window's place and size. RunShutdownSequence is reached from window destruction, the
 * quit choice and EndGame, so it can run more than once.
 */
#include "game/shell/shell.h"

#include <algorithm>

#include "game/data/language.h"
#include "game/graphics/display.h"
#include "game/graphics/sprites.h"
#include "game/graphics/texture_slots.h"
#include "game/input/input.h"
#include "game/modes/frame_driver.h"
#include "game/modes/game_modes.h"
#include "game/modes/timer_ticks.h"
#include "game/net/net_game.h"
#include "game/platform/clock.h"
#include "game/platform/compositor.h"
#include "game/platform/display_modes.h"
#include "game/platform/frame_fit.h"
#include "game/platform/system.h"
#include "game/rules/character_controllers.h"
#include "game/save/save_data.h"
#include "game/shell/game_recorder.h"
#include "game/shell/state_dump.h"
#include "game/shell/start_watch.h"
#include "game/sound/music.h"
#include "game/sound/sound_effects.h"
#include "game/tasks/task_list.h"

int32_t g_directx_version = 1;
// Stays 0 until the settings choose to start; then frames, timers and timer ticks run.
int32_t g_started = 0;
int32_t g_windowed = 1;
// The scale asked for; the window may get less when the work area is smaller.
int32_t g_window_scale = 1;

namespace {

// The window at g_window_scale, as far as the work area holds it.
struct WindowPlace {
    ScreenRect outer;
    int scale;
};

WindowPlace PlaceTheMainWindow() {
    const ScreenRect work_area = GetWorkArea();
    // Clamped to what the work area holds: asking for ×4 where only ×2 fits gives a window
    // kFrameWidth*2 by kFrameHeight*2.
    const int scale = std::min<int>(g_window_scale, LargestFrameScale(work_area.right - work_area.left,
                                                                      work_area.bottom - work_area.top));
    return {ComputeMainWindowRect(work_area, g_windowed != 0, scale, FrameMetrics{}), scale};
}

bool CreateTheMainWindow(const StartOptions& options) {
    // Stored before placing, so TakeTheSettings can tell whether the settings changed the scale
    // afterwards.
    g_window_scale = options.window_scale;
    const WindowPlace place = PlaceTheMainWindow();
    if (!CreateMainWindow(WindowTitle(), place.outer.left, place.outer.top, kFrameWidth * place.scale,
                          kFrameHeight * place.scale, g_windowed != 0, options.headless,
                          MainWindowProcedure)) {
        return false;
    }
    Picture icon;
    // No icon when headless; if the picture fails to load, the window simply has none.
    if (!options.headless && LoadPicture("grp/icon.dds", icon)) SetMainWindowIcon(icon);
    // Answers the window's creation message: the settings show, and the game gets ready while they do.
    if (options.settings != nullptr) options.settings->show();
    return true;
}

// The settings decide whether the game starts.
void TakeTheSettings(const StartOptions& options) {
    // Without a settings object the game starts as if "start" (1) were chosen.
    const int choice = options.settings != nullptr ? options.settings->await_choice() : 1;
    if (options.watch != nullptr) options.watch->NoteSettingsTaken();
    // 2 is quitting: nothing has started, so with g_started at 0 BeginMessageLoop sets no timers,
    // and the posted quit ends the loop with code 0.
    if (choice == 2) {
        HideMainWindow();
        g_started = 0;
        RunShutdownSequence();
        PostQuitMessage(0);
    } else {
        // The window was made before the choice; its title, scale and full screen are applied now.
        SetMainWindowTitle(WindowTitle());
        // Resized only when the scale changed, since the window was made at options.window_scale.
        if (g_window_scale != options.window_scale) {
            const WindowPlace place = PlaceTheMainWindow();
            ResizeMainWindow(place.outer.left, place.outer.top, kFrameWidth * place.scale,
                             kFrameHeight * place.scale);
        }
        if (g_windowed == 0) SetMainWindowFullScreen(true);
        ShowMainWindow(false);
        g_started = 1;
    }
}

bool OpenTheNetworkGame(const NetworkChoice& choice) {
    NetGameSetup setup;
    setup.choice = choice;
    setup.state_text = GameStateJson;
    const std::filesystem::path& saves = CurrentSaveFolders().written;
    // Reports go to the current folder when there is no written save folder.
    setup.report_folder = saves.empty() ? "." : saves.string();
    return OpenNetworkGame(setup);
}

}  // namespace

const char* WindowTitle() {
    return InLanguage("ころころタウン ver" KORO_GAME_VERSION, "Korokoro Town ver" KORO_GAME_VERSION);
}

void MainWindowProcedure(const WindowMessage& message) {
    // Every message is recorded before it is handled, including those that are ignored.
    RecordWindowMessage(message);
    switch (message.kind) {
        case WindowMessageKind::Destroy:
            // The network game is left before the shutdown releases what it may use.
            LeaveNetworkGame();
            RunShutdownSequence();
            PostQuitMessage(0);
            return;
        case WindowMessageKind::KeyDown:
            if (message.code == kWindowKeyEscape) {
                if (NetworkGameOpen()) {
                    // Escape leaves a network game: the others play on without this machine's people.
                    DestroyMainWindow();
                } else if (g_current_mode == kModeTitle) {
                    g_quit_request = 1;
                } else {
                    g_reset_request = 1;
                }
            }
            return;
        case WindowMessageKind::Timer:
            // A network game ticks at the same frames on every machine instead.
            if (g_started == 0 || NetworkGameOpen()) return;
            MarkTimerTick(message.code);
            return;
        case WindowMessageKind::SysKeyDown:  // not passed on: Alt+F4 and F10 do nothing
        case WindowMessageKind::Activate:
        case WindowMessageKind::Quit:
            return;
        case WindowMessageKind::Close:
            DefaultWindowProcedure(message);
            return;
    }
}

void RunShutdownSequence() {
    KillWindowTimer(kSecondTimerId);
    KillWindowTimer(kTenthTimerId);
    KillGroups();
    CloseDirectMusic();
    StopMusicStream();
    ReleaseCharacterControllers();
    ReleaseInput();
    ReleaseSpriteBatch();
    ReleaseDisplay();
}

int32_t PlatformGraphicsVersion() {
    // 8 when rendering is available, 1 otherwise; stored in g_directx_version.
    return RenderingAvailable() ? 8 : 1;
}

bool StartGame(const StartOptions& options) {
    g_directx_version = PlatformGraphicsVersion();
    if (!InitSystemServices(options.headless)) return false;
    if (!CreateTheMainWindow(options)) return false;
    // From here on a failure destroys the window made just before, so it is not left behind.
    if (CreateDisplay() == 0) {
        DestroyMainWindow();
        return false;
    }
    SetupCamera();
    CreateSpriteBatch();
    if (CreateInput() == 0) {
        DestroyMainWindow();
        return false;
    }
    // Without sound the game goes on silently.
    StartDirectMusic();
    StartDirectSound();
    TakeTheSettings(options);
    return true;
}

void BeginMessageLoop() {
    // Requested whether or not the game started; the timers are set only when it did.
    RequestMode(98);
    if (g_started != 0) {
        ShowMainWindow(true);
        SetWindowTimer(kSecondTimerId, 1000);
        SetWindowTimer(kTenthTimerId, 100);
    }
}

bool RunMessageLoopTurn(int& exit_code) {
    // A 1 ms sleep before and after each turn keeps the loop from spinning. A turn handles either
    // one message or one frame, and a frame runs only when no message is waiting.
    SleepMilliseconds(1);
    WindowMessage message{WindowMessageKind::Quit, 0};
    if (PeekWindowMessage(message)) {
        if (message.kind == WindowMessageKind::Quit) {
            exit_code = message.code;
            return false;
        }
        DispatchWindowMessage(message);
    } else if (g_started != 0) {
        RunFrame();
    }
    SleepMilliseconds(1);
    return true;
}

bool DispatchPendingMessages(int& exit_code) {
    // Drains every waiting message without running frames; false once a quit is taken, with its
    // code in exit_code.
    WindowMessage message{WindowMessageKind::Quit, 0};
    while (PeekWindowMessage(message)) {
        if (message.kind == WindowMessageKind::Quit) {
            exit_code = message.code;
            return false;
        }
        DispatchWindowMessage(message);
    }
    return true;
}

void EndGame() {
    // A quit posted before anything existed leaves the later start-up steps' objects; release them too.
    RunShutdownSequence();
    QuitSystemServices();
}

int RunGame(const StartOptions& options) {
    if (!StartGame(options)) {
        QuitSystemServices();
        return 0;
    }
    BeginMessageLoop();
    // The network game opens only when the game started. If opening fails, the window is
    // destroyed, and its Destroy message shuts down and posts the quit that ends the loop.
    if (options.network.role != NetworkRole::None && g_started != 0 && !OpenTheNetworkGame(options.network)) {
        DestroyMainWindow();
    }
    int exit_code = 0;
    bool ending = false;
    while (RunMessageLoopTurn(exit_code)) {
        // `ending` makes the watch post its quit only once while the loop drains the remaining
        // messages.
        if (options.watch != nullptr && !ending && options.watch->Over()) {
            ending = true;
            PostQuitMessage(0);
        }
    }
    EndGame();
    return exit_code;
}
