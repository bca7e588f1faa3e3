#include "game/platform/input_devices.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "game/platform/compositor.h"
#include "game/platform/frame_fit.h"
#include "game/platform/window_internal.h"

namespace {

constexpr SDL_Scancode kScancodes[static_cast<int>(Key::Count)] = {
    SDL_SCANCODE_0, SDL_SCANCODE_1, SDL_SCANCODE_2, SDL_SCANCODE_3, SDL_SCANCODE_4,
    SDL_SCANCODE_5, SDL_SCANCODE_6, SDL_SCANCODE_7, SDL_SCANCODE_8, SDL_SCANCODE_9,
    SDL_SCANCODE_A, SDL_SCANCODE_B, SDL_SCANCODE_C, SDL_SCANCODE_D, SDL_SCANCODE_E, SDL_SCANCODE_F,
    SDL_SCANCODE_G, SDL_SCANCODE_H, SDL_SCANCODE_I, SDL_SCANCODE_J, SDL_SCANCODE_K, SDL_SCANCODE_L,
    SDL_SCANCODE_M, SDL_SCANCODE_N, SDL_SCANCODE_O, SDL_SCANCODE_P, SDL_SCANCODE_Q, SDL_SCANCODE_R,
    SDL_SCANCODE_S, SDL_SCANCODE_T, SDL_SCANCODE_U, SDL_SCANCODE_V, SDL_SCANCODE_W, SDL_SCANCODE_X,
    SDL_SCANCODE_Y, SDL_SCANCODE_Z,
    SDL_SCANCODE_F1, SDL_SCANCODE_F2, SDL_SCANCODE_F3, SDL_SCANCODE_F4, SDL_SCANCODE_F5,
    SDL_SCANCODE_F6, SDL_SCANCODE_F7, SDL_SCANCODE_F8, SDL_SCANCODE_F9, SDL_SCANCODE_F10,
    SDL_SCANCODE_F11, SDL_SCANCODE_F12, SDL_SCANCODE_F13, SDL_SCANCODE_F14, SDL_SCANCODE_F15,
    SDL_SCANCODE_LEFT, SDL_SCANCODE_RIGHT, SDL_SCANCODE_UP, SDL_SCANCODE_DOWN,
    SDL_SCANCODE_KP_4, SDL_SCANCODE_KP_6, SDL_SCANCODE_KP_8, SDL_SCANCODE_KP_2,
    SDL_SCANCODE_PAGEUP, SDL_SCANCODE_PAGEDOWN,
    SDL_SCANCODE_LALT, SDL_SCANCODE_LCTRL, SDL_SCANCODE_LSHIFT, SDL_SCANCODE_LEFTBRACKET,
    SDL_SCANCODE_RALT, SDL_SCANCODE_RCTRL, SDL_SCANCODE_RSHIFT, SDL_SCANCODE_RIGHTBRACKET,
    SDL_SCANCODE_SPACE, SDL_SCANCODE_RETURN, SDL_SCANCODE_KP_ENTER,
};

std::array<SDL_Joystick*, kMaxPads> g_pads = {};
int g_pad_count = 0;
bool g_joystick_layer = false;

bool g_scripted = false;
std::array<bool, static_cast<size_t>(Key::Count)> g_scripted_keys = {};
MouseState g_scripted_mouse;

}  // namespace

int ScalePadAxis(int raw) {
    const long scaled = std::lround(static_cast<double>(raw) * 100.0 / 32767.0);
    return static_cast<int>(std::clamp(scaled, -100L, 100L));
}

bool OpenInputDevices() {
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) return false;
    g_joystick_layer = true;
    g_pad_count = 0;
    // Pads attached now, the first four only; a pad that cannot be opened is passed over.
    for (int index = 0; index < SDL_NumJoysticks() && g_pad_count < kMaxPads; ++index) {
        SDL_Joystick* pad = SDL_JoystickOpen(index);
        if (pad != nullptr) g_pads[g_pad_count++] = pad;
    }
    return true;
}

void CloseInputDevices() {
    for (SDL_Joystick*& pad : g_pads) {
        if (pad != nullptr) SDL_JoystickClose(pad);
        pad = nullptr;
    }
    g_pad_count = 0;
    if (g_joystick_layer) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    g_joystick_layer = false;
}

int PadCount() { return g_pad_count; }

bool ReadPad(int pad, PadState& state) {
    if (pad < 0 || pad >= g_pad_count || SDL_JoystickGetAttached(g_pads[pad]) == SDL_FALSE) return false;
    SDL_Joystick* device = g_pads[pad];
    state.x = ScalePadAxis(SDL_JoystickGetAxis(device, 0));
    state.y = ScalePadAxis(SDL_JoystickGetAxis(device, 1));
    const int buttons = SDL_JoystickNumButtons(device);
    for (int b = 0; b < kPadButtons; ++b) state.buttons[b] = b < buttons && SDL_JoystickGetButton(device, b) != 0;
    return true;
}

void RefreshInputDevices() {
    if (SDL_WasInit(SDL_INIT_EVENTS) != 0) PumpSystemEvents();
    // Pads are opened once at start-up; without one, asking the joystick layer only polls for devices.
    if (g_joystick_layer && g_pad_count > 0) SDL_JoystickUpdate();
}

bool IsKeyDown(Key key) {
    const auto index = static_cast<size_t>(key);
    if (index >= g_scripted_keys.size()) return false;
    if (g_scripted) return g_scripted_keys[index];
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
    return SDL_GetKeyboardState(nullptr)[kScancodes[index]] != 0;
}

bool ReadMouse(MouseState& state) {
    if (g_scripted) {
        state = g_scripted_mouse;
        return true;
    }
    SDL_Window* window = MainSdlWindow();
    if (window == nullptr) return false;
    // The pointer is wanted also outside the client area (over the caption), so it is read from the desktop.
    int global_x = 0, global_y = 0, window_x = 0, window_y = 0;
    const Uint32 buttons = SDL_GetGlobalMouseState(&global_x, &global_y);
    SDL_GetWindowPosition(window, &window_x, &window_y);
    int window_width = kFrameWidth, window_height = kFrameHeight;
    SDL_GetWindowSize(window, &window_width, &window_height);
    const FramePoint point =
        OutputToFrame(FitFrame(window_width, window_height), global_x - window_x, global_y - window_y);
    state.x = point.x;
    state.y = point.y;
    state.left = (buttons & SDL_BUTTON_LMASK) != 0;
    state.right = (buttons & SDL_BUTTON_RMASK) != 0;
    return true;
}

void ShowSystemCursor(bool shown) {
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
}

void UseScriptedInput(bool on) {
    g_scripted = on;
    g_scripted_keys.fill(false);
    g_scripted_mouse = MouseState{};
}

void SetScriptedKey(Key key, bool down) {
    const auto index = static_cast<size_t>(key);
    if (index < g_scripted_keys.size()) g_scripted_keys[index] = down;
}

void SetScriptedMouse(const MouseState& state) { g_scripted_mouse = state; }

namespace {

std::array<SDL_Joystick*, kMaxPads> g_virtual_pads = {};

}  // namespace

bool AttachVirtualPads(int count) {
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) return false;
    for (int pad = 0; pad < count && pad < kMaxPads; ++pad) {
        const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, kPadButtons, 0);
        if (index < 0) return false;
        g_virtual_pads[pad] = SDL_JoystickOpen(index);
        if (g_virtual_pads[pad] == nullptr) return false;
    }
    return true;
}

void SetVirtualPadAxis(int pad, int axis, int value) {
    if (pad < 0 || pad >= kMaxPads || g_virtual_pads[pad] == nullptr) return;
    const long raw = std::lround(std::clamp(value, -100, 100) * 32767.0 / 100.0);
    SDL_JoystickSetVirtualAxis(g_virtual_pads[pad], axis, static_cast<Sint16>(raw));
}

void SetVirtualPadButton(int pad, int button, bool down) {
    if (pad < 0 || pad >= kMaxPads || g_virtual_pads[pad] == nullptr) return;
    SDL_JoystickSetVirtualButton(g_virtual_pads[pad], button, down ? 1 : 0);
}
