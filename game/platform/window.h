#pragma once
// The main window and its message queue, shaped like the desktop window the game was written for:
// the game owns a window procedure, peeks messages on every turn of its loop and dispatches them.
// Timers are served from the same queue on the main thread, paced by the game clock.

#include <cstdint>

#include "game/platform/picture.h"

enum class WindowMessageKind {
    Quit,        // posted by PostQuitMessage; `code` is the exit code
    Destroy,     // the window is being destroyed
    KeyDown,     // `code` is a WindowKey
    SysKeyDown,  // a key pressed with Alt held, or F10
    Timer,       // `code` is the timer id
    Activate,    // `code` is 1 when the window became active, 0 when it lost the focus
    Close,       // the close box; its default handling destroys the window
};

enum WindowKey { kWindowKeyEscape = 1, kWindowKeyOther = 2 };

struct WindowMessage {
    WindowMessageKind kind;
    int code = 0;
};

// Answers one message. Close is the only message with a default handling of its own (DefaultWindowProcedure).
using WindowProcedure = void (*)(const WindowMessage& message);

struct ScreenRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// Border sizes of a framed window: left/right frame width, top frame height plus caption, bottom frame height.
struct FrameMetrics {
    int frame_x = 0;
    int caption_and_frame_top = 0;
    int frame_bottom = 0;
};

// The desktop minus panels; 640 × 480 at the origin when no display is available.
ScreenRect GetWorkArea();

// The decoration sizes the window manager gives the main window (zero when it draws none or before the
// window was shown).
FrameMetrics GetMainWindowFrame();

// Creates the main window, hidden, with a client area of `client_width` × `client_height` whose frame's
// top-left corner is at (`left`, `top`). `windowed` false makes it cover the screen, the picture letterboxed.
// `headless` creates no system window at all: the game runs on the frame buffer only.
bool CreateMainWindow(const char* title, int left, int top, int client_width, int client_height, bool windowed,
                      bool headless, WindowProcedure procedure);

// Gives the window a new client size, the frame's top-left corner at (`left`, `top`) (where a window
// not yet shown goes when it shows).
void ResizeMainWindow(int left, int top, int client_width, int client_height);

// Gives the window a new title.
void SetMainWindowTitle(const char* title);

// Gives the window its icon (the window manager scales it for its title bar and task list).
void SetMainWindowIcon(const Picture& icon);

// Switches between a framed window and the whole screen (the picture letterboxed, the display mode kept).
// Alt+Return switches too.
void SetMainWindowFullScreen(bool full_screen);
bool MainWindowIsFullScreen();

// Shows the window; `activate` also raises it and gives it the keyboard focus.
void ShowMainWindow(bool activate);
void HideMainWindow();

// Sends Destroy to the window procedure, then closes the system window. Does nothing without a window.
void DestroyMainWindow();

bool MainWindowExists();
bool MainWindowIsActive();

// Removes the next message from the queue. False when nothing waits.
bool PeekWindowMessage(WindowMessage& message);

// Hands the message to the window procedure.
void DispatchWindowMessage(const WindowMessage& message);

// What the system does with a message the procedure does not answer itself.
void DefaultWindowProcedure(const WindowMessage& message);

// Queues Quit with the exit code.
void PostQuitMessage(int exit_code);

// Queues any message for the window (scripted input delivers its key-downs so).
void PostWindowMessage(const WindowMessage& message);

// Starts or restarts timer `id`: a Timer message every `period_ms` of the game clock. KillWindowTimer stops it.
void SetWindowTimer(int id, uint32_t period_ms);
void KillWindowTimer(int id);
