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

// Opens the joystick layer and seats the pads attached in the four pad slots. False when the layer cannot be
// used. A pad SDL knows the layout of (its own database, SDL_GAMECONTROLLERCONFIG or
// SDL_GAMECONTROLLERCONFIG_FILE, or gamecontrollerdb.txt in the game's settings folder) is read by that
// layout: the left stick and the d-pad as the axes, the face buttons as buttons 0 to 2 (north and west
// both 2), the shoulders 3 and 4, back 5, start 6, the stick clicks 7 and 8, guide 9. Any other pad gives
// its raw axes 0 and 1 and buttons 0 to 9.
bool OpenInputDevices();
void CloseInputDevices();

// Pads in their slots now. A pad attached later takes the first free slot, one removed leaves its slot
// empty; the others keep theirs. A fifth pad waits for a free slot.
int PadCount();
bool PadInSlot(int pad);
// The pad in this slot is read by its layout, not raw.
bool PadByLayout(int pad);
// False when the pad cannot be read now.
bool ReadPad(int pad, PadState& state);

// Brings the keyboard, mouse and pads up to date (pending system events are taken in first, pads that came
// or went take or leave their slots).
void RefreshInputDevices();
// Return and the keypad's Enter read as up from an Alt+Return until they are let go (the window's own key).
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

// Virtual raw pads for scripted play and tests: attached like real ones, so OpenInputDevices (called after)
// finds them. Axis values in the game's −100 … 100.
bool AttachVirtualPads(int count);
void SetVirtualPadAxis(int pad, int axis, int value);
void SetVirtualPadButton(int pad, int button, bool down);
