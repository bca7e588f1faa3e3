#pragma once
// The raw input devices: keyboard keys, up to four game pads and the mouse, read by the game once per
// logic frame. A scripted source can stand in for the keyboard and mouse (the autoplay harness and tests);
// pads always come through the joystick layer, where tests attach virtual ones.

#include <cstdint>

// The keys the game reads.
enum class Key : uint8_t {
    D0, D1, D2, D3, D4, D5, D6, D7, D8, D9,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12, F13, F14, F15,
    Left, Right, Up, Down, Keypad4, Keypad6, Keypad8, Keypad2,
    PageUp, PageDown,
    LeftAlt, LeftCtrl, LeftShift, LeftBracket,
    RightAlt, RightCtrl, RightShift, RightBracket,
    Space, Return, KeypadEnter,
    Count
};

inline constexpr int kMaxPads = 4;
inline constexpr int kPadButtons = 10;

struct PadState {
    int x = 0;  // -100 … 100
    int y = 0;
    bool buttons[kPadButtons] = {};
};

struct MouseState {
    int x = 0;  // client pixels of the 640 × 480 picture; outside 0..639 / 0..479 off the picture
    int y = 0;
    bool left = false;
    bool right = false;
};

// Opens the joystick layer and the first four pads attached. False when the layer cannot be used.
bool OpenInputDevices();
void CloseInputDevices();

// Pads opened by OpenInputDevices.
int PadCount();
// False when the pad cannot be read now.
bool ReadPad(int pad, PadState& state);

// Brings the keyboard, mouse and pads up to date (pending system events are taken in first).
void RefreshInputDevices();
bool IsKeyDown(Key key);
bool ReadMouse(MouseState& state);

// Shows or hides the system's mouse cursor over the window.
void ShowSystemCursor(bool shown);

// The scripted source: while on, keys and mouse come from the Set… calls instead of the devices.
void UseScriptedInput(bool on);
void SetScriptedKey(Key key, bool down);
void SetScriptedMouse(const MouseState& state);

// A pad axis as the game sees it: the device's raw −32768 … 32767 scaled to −100 … 100, rounded.
int ScalePadAxis(int raw);

// Virtual pads for scripted play and tests: attached like real ones, so OpenInputDevices (called after)
// finds them. Axis values in the game's −100 … 100.
bool AttachVirtualPads(int count);
void SetVirtualPadAxis(int pad, int axis, int value);
void SetVirtualPadButton(int pad, int button, bool down);
