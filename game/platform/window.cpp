/*
 * Runs a desktop-style window and message queue on SDL. One global MainWindow holds the SDL window
 * (null when headless) and the game's procedure, a deque holds posted messages and four slots hold
 * timers. PeekWindowMessage serves posted messages first, then SDL events translated into
 * WindowMessages, then timers that TimeGetTime shows are due. DispatchWindowMessage hands each one
 * to the procedure. Positions are kept as frame corners and turned into client positions with the
 * window manager's border sizes once the window is shown.
 */
#include "game/platform/window.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <deque>
#include <vector>

#include "game/platform/clock.h"
#include "game/platform/window_internal.h"

namespace {

// A timer slot; running false marks it free. Unsigned subtraction against last_ms keeps the due
// test correct across clock wraparound.
struct WindowTimer {
    int id = 0;
    uint32_t period_ms = 0;
    uint32_t last_ms = 0;
    bool running = false;
};

struct MainWindow {
    SDL_Window* sdl = nullptr;
    bool exists = false;  // also true for a headless window, which has no SDL window
    int frame_left = 0;  // where the frame's top-left corner was asked to be
    int frame_top = 0;
    WindowProcedure procedure = nullptr;
};

MainWindow g_window;
std::deque<WindowMessage> g_posted;
std::array<WindowTimer, 4> g_timers;

bool AltHeld() { return (SDL_GetModState() & KMOD_ALT) != 0; }

// Places the client area so that the frame's top-left corner lands where it was asked to be.
void PlaceBehindFrame() {
    // Border sizes read zero before the window is shown. Example: frame corner (100, 50) with a
    // 4-pixel side and a 30-pixel caption puts the client at (104, 80).
    const FrameMetrics frame = GetMainWindowFrame();
    SDL_SetWindowPosition(g_window.sdl, g_window.frame_left + frame.frame_x,
                          g_window.frame_top + frame.caption_and_frame_top);
}

bool IsReturn(SDL_Scancode key) { return key == SDL_SCANCODE_RETURN || key == SDL_SCANCODE_KP_ENTER; }

// True only when the event became a game message. Alt+Return, an Alt-held close, renderer resets
// and unhandled events are used up here, and the caller moves on to the next event.
bool TranslateEvent(const SDL_Event& event, WindowMessage& message) {
    switch (event.type) {
        case SDL_KEYDOWN:
            // Alt+Return switches between the window and the whole screen; the game never sees it.
            if (AltHeld() && IsReturn(event.key.keysym.scancode)) {
                // Key repeats are ignored, so holding Alt+Return switches only once.
                if (event.key.repeat == 0) SetMainWindowFullScreen(!MainWindowIsFullScreen());
                return false;
            }
            if (event.key.keysym.scancode == SDL_SCANCODE_ESCAPE && !AltHeld()) {
                message = {WindowMessageKind::KeyDown, kWindowKeyEscape};
            } else if (AltHeld() || event.key.keysym.scancode == SDL_SCANCODE_F10) {
                message = {WindowMessageKind::SysKeyDown, kWindowKeyOther};
            } else {
                message = {WindowMessageKind::KeyDown, kWindowKeyOther};
            }
            return true;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    // The window manager turns Alt+F4 into the same close request as the close box; a close
                    // that arrives while Alt is held is taken for Alt+F4, which the game ignores.
                    if (AltHeld()) return false;
                    message = {WindowMessageKind::Close, 0};
                    return true;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    message = {WindowMessageKind::Activate, 1};
                    return true;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    message = {WindowMessageKind::Activate, 0};
                    return true;
                default:
                    return false;
            }
        // Lost render targets are rebuilt before the game draws again; the game itself never hears
        // of it.
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            RecreatePresenterTexture();
            return false;
        default:
            return false;
    }
}

// Returns at most one timer per call, taking the slots in order. The period restarts from now
// rather than from when the timer was due, so a late poll pushes later ticks back instead of
// firing a burst.
bool NextDueTimer(WindowMessage& message) {
    const uint32_t now = TimeGetTime();
    for (WindowTimer& timer : g_timers) {
        if (timer.running && now - timer.last_ms >= timer.period_ms) {
            timer.last_ms = now;
            message = {WindowMessageKind::Timer, timer.id};
            return true;
        }
    }
    return false;
}

}  // namespace

SDL_Window* MainSdlWindow() { return g_window.sdl; }

ScreenRect GetWorkArea() {
    SDL_Rect usable{0, 0, 640, 480};
    // Falls back to 640 × 480 when video is not initialised or display 0 reports no usable bounds.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 || SDL_GetDisplayUsableBounds(0, &usable) != 0) {
        usable = SDL_Rect{0, 0, 640, 480};
    }
    return ScreenRect{usable.x, usable.y, usable.x + usable.w, usable.y + usable.h};
}

FrameMetrics GetMainWindowFrame() {
    int top = 0, left = 0, bottom = 0, right = 0;
    // SDL reports four sizes, and the left one stands for both sides. A failed query gives all
    // zeros.
    if (g_window.sdl == nullptr || SDL_GetWindowBordersSize(g_window.sdl, &top, &left, &bottom, &right) != 0) {
        return FrameMetrics{};
    }
    return FrameMetrics{left, top, bottom};
}

bool CreateMainWindow(const char* title, int left, int top, int client_width, int client_height, bool windowed,
                      bool headless, WindowProcedure procedure) {
    // Resetting g_window drops any earlier window's state. The window starts hidden so that it can
    // be placed behind its frame when shown. A headless window is still marked as existing, so the
    // message loop runs as it would with a real one.
    g_window = MainWindow{};
    g_window.procedure = procedure;
    g_window.frame_left = left;
    g_window.frame_top = top;
    if (!headless) {
        Uint32 flags = SDL_WINDOW_HIDDEN;
        if (!windowed) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        g_window.sdl = SDL_CreateWindow(title, left, top, client_width, client_height, flags);
        if (g_window.sdl == nullptr) return false;
    }
    g_window.exists = true;
    return true;
}

void ResizeMainWindow(int left, int top, int client_width, int client_height) {
    g_window.frame_left = left;
    g_window.frame_top = top;
    if (g_window.sdl == nullptr) return;
    SDL_SetWindowSize(g_window.sdl, client_width, client_height);
    // A hidden window is only resized; ShowMainWindow applies its new corner.
    if ((SDL_GetWindowFlags(g_window.sdl) & SDL_WINDOW_SHOWN) != 0) PlaceBehindFrame();
}

void SetMainWindowTitle(const char* title) {
    if (g_window.sdl != nullptr) SDL_SetWindowTitle(g_window.sdl, title);
}

void SetMainWindowIcon(const Picture& icon) {
    if (g_window.sdl == nullptr || icon.pixels.empty()) return;
    // SDL wants straight alpha; the picture keeps its colour premultiplied.
    std::vector<uint32_t> straight(icon.pixels);
    // Fully transparent and fully opaque pixels need no change. Example: a = 128 with
    // premultiplied red 64 gives (64·255 + 64) / 128 = 128, and min keeps rounding from going past
    // 255.
    for (uint32_t& pixel : straight) {
        const uint32_t a = pixel >> 24;
        if (a == 0 || a == 255) continue;
        const auto unmultiply = [a](uint32_t c) { return std::min(255u, (c * 255 + a / 2) / a); };
        pixel = a << 24 | unmultiply(pixel >> 16 & 0xFF) << 16 | unmultiply(pixel >> 8 & 0xFF) << 8 |
                unmultiply(pixel & 0xFF);
    }
    // The surface borrows straight's buffer with a tightly packed pitch, so it is freed while
    // straight is still alive.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(straight.data(), icon.width, icon.height, 32,
                                                              icon.width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) return;
    SDL_SetWindowIcon(g_window.sdl, surface);
    SDL_FreeSurface(surface);
}

void SetMainWindowFullScreen(bool full_screen) {
    if (g_window.sdl != nullptr) SDL_SetWindowFullscreen(g_window.sdl, full_screen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool MainWindowIsFullScreen() {
    return g_window.sdl != nullptr && (SDL_GetWindowFlags(g_window.sdl) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void ShowMainWindow(bool activate) {
    if (g_window.sdl == nullptr) return;
    SDL_ShowWindow(g_window.sdl);
    if (!MainWindowIsFullScreen()) PlaceBehindFrame();
    if (activate) SDL_RaiseWindow(g_window.sdl);
}

void HideMainWindow() {
    if (g_window.sdl != nullptr) SDL_HideWindow(g_window.sdl);
}

void DestroyMainWindow() {
    // exists is cleared before the procedure runs, so a Destroy handler that calls
    // DestroyMainWindow again returns at once.
    if (!g_window.exists) return;
    g_window.exists = false;
    if (g_window.procedure != nullptr) g_window.procedure(WindowMessage{WindowMessageKind::Destroy, 0});
    if (g_window.sdl != nullptr) {
        SDL_DestroyWindow(g_window.sdl);
        g_window.sdl = nullptr;
    }
}

bool MainWindowExists() { return g_window.exists; }

bool MainWindowIsActive() {
    // A headless window is always the one in front; a real one when it has the keyboard focus.
    if (g_window.sdl == nullptr) return g_window.exists;
    return (SDL_GetWindowFlags(g_window.sdl) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

// Gives one message per call. A steady stream of posted messages keeps SDL events and timers
// waiting.
bool PeekWindowMessage(WindowMessage& message) {
    if (!g_posted.empty()) {
        message = g_posted.front();
        g_posted.pop_front();
        return true;
    }
    if (SDL_WasInit(SDL_INIT_EVENTS) != 0) {
        PumpSystemEvents();
        SDL_Event event;
        // Events that translate to nothing are dropped. The loop stops at the first event that
        // gives a message and leaves the rest in SDL's queue.
        while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) {
            if (TranslateEvent(event, message)) return true;
        }
    }
    return NextDueTimer(message);
}

void PumpSystemEvents() {
    // Without a window or a game pad nothing can arrive (the harness and the tests run so).
    if (g_window.sdl == nullptr && SDL_NumJoysticks() <= 0) return;
    // pumped guards the first call, when a last_pump of 0 could equal the clock.
    static uint32_t last_pump = 0;
    static bool pumped = false;
    const uint32_t now = TimeGetTime();
    if (pumped && now == last_pump) return;
    pumped = true;
    last_pump = now;
    SDL_PumpEvents();
}

void DispatchWindowMessage(const WindowMessage& message) {
    // Quit never reaches the procedure. Without a procedure, Close is the only message handled, by
    // destroying the window.
    if (message.kind == WindowMessageKind::Quit) return;
    if (g_window.procedure != nullptr) {
        g_window.procedure(message);
    } else {
        DefaultWindowProcedure(message);
    }
}

void DefaultWindowProcedure(const WindowMessage& message) {
    if (message.kind == WindowMessageKind::Close) DestroyMainWindow();
}

void PostQuitMessage(int exit_code) { PostWindowMessage(WindowMessage{WindowMessageKind::Quit, exit_code}); }

void PostWindowMessage(const WindowMessage& message) { g_posted.push_back(message); }

// One pass finds a running timer with this id and also remembers the first free slot. A running
// match wins, so setting an id again restarts it in place. With all four slots busy and no match,
// the call does nothing.
void SetWindowTimer(int id, uint32_t period_ms) {
    WindowTimer* free_timer = nullptr;
    for (WindowTimer& timer : g_timers) {
        if (timer.running && timer.id == id) {
            free_timer = &timer;
            break;
        }
        if (!timer.running && free_timer == nullptr) free_timer = &timer;
    }
    if (free_timer != nullptr) *free_timer = WindowTimer{id, period_ms, TimeGetTime(), true};
}

void KillWindowTimer(int id) {
    for (WindowTimer& timer : g_timers) {
        if (timer.running && timer.id == id) timer.running = false;
    }
}
