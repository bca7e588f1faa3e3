#include "game/platform/input_devices.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "game/platform/compositor.h"
#include "game/platform/user_folders.h"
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

// A pad in its slot: read by its layout when SDL knows it (a game controller), else by its raw buttons and
// axes. The slot is the player's: it keeps its pad while others come and go.
struct PadSlot {
    SDL_Joystick* joystick = nullptr;
    SDL_GameController* controller = nullptr;  // null on the raw path
    SDL_JoystickID id = -1;
};

std::array<PadSlot, kMaxPads> g_pads = {};
bool g_joystick_layer = false;
// Set by the event watch when a pad arrives or leaves.
std::atomic<bool> g_pads_changed = false;

// A controller's buttons as the game's pad buttons. Every face button confirms, as buttons 0 to 2 do; the
// rest land on buttons the game reads for nothing, as a raw pad's do.
struct LayoutButton {
    SDL_GameControllerButton button;
    int pad_button;
};
constexpr LayoutButton kLayoutButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, 0},
    {SDL_CONTROLLER_BUTTON_B, 1},
    {SDL_CONTROLLER_BUTTON_X, 2},
    {SDL_CONTROLLER_BUTTON_Y, 2},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 3},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 4},
    {SDL_CONTROLLER_BUTTON_BACK, 5},
    {SDL_CONTROLLER_BUTTON_START, 6},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, 7},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, 8},
    {SDL_CONTROLLER_BUTTON_GUIDE, 9},
};

// Alt+Return belongs to the window, which switches to or from full screen: a Return (or keypad Enter)
// pressed with Alt held stays away from the game until it is let go.
constexpr SDL_Scancode kReturnKeys[] = {SDL_SCANCODE_RETURN, SDL_SCANCODE_KP_ENTER};
std::array<std::atomic<bool>, 2> g_return_in_chord = {};

std::atomic<bool>* ChordOf(SDL_Scancode key) {
    for (size_t k = 0; k < g_return_in_chord.size(); ++k) {
        if (kReturnKeys[k] == key) return &g_return_in_chord[k];
    }
    return nullptr;
}

// Sees every event as SDL queues it (on whichever thread queues it), before anything takes it from the queue.
int WatchDeviceEvents(void*, SDL_Event* event) {
    switch (event->type) {
        case SDL_JOYDEVICEADDED:
        case SDL_JOYDEVICEREMOVED:
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
            g_pads_changed = true;
            break;
        case SDL_KEYDOWN:
            if (std::atomic<bool>* chord = ChordOf(event->key.keysym.scancode);
                chord != nullptr && event->key.repeat == 0 && (event->key.keysym.mod & KMOD_ALT) != 0) {
                *chord = true;
            }
            break;
        case SDL_KEYUP:
            if (std::atomic<bool>* chord = ChordOf(event->key.keysym.scancode)) *chord = false;
            break;
        default:
            break;
    }
    return 1;
}

void EmptySlot(PadSlot& slot) {
    if (slot.controller != nullptr) {
        SDL_GameControllerClose(slot.controller);
    } else if (slot.joystick != nullptr) {
        SDL_JoystickClose(slot.joystick);
    }
    slot = PadSlot{};
}

bool Seated(SDL_JoystickID id) {
    return std::any_of(g_pads.begin(), g_pads.end(), [id](const PadSlot& slot) { return slot.id == id; });
}

// Pads that left give up their slot; pads not yet seated take the first free slots. A pad that cannot be
// opened is passed over.
void SeatPads() {
    for (PadSlot& slot : g_pads) {
        if (slot.joystick != nullptr && SDL_JoystickGetAttached(slot.joystick) == SDL_FALSE) EmptySlot(slot);
    }
    for (int index = 0; index < SDL_NumJoysticks(); ++index) {
        if (Seated(SDL_JoystickGetDeviceInstanceID(index))) continue;
        const auto free_slot = std::find_if(g_pads.begin(), g_pads.end(),
                                            [](const PadSlot& slot) { return slot.joystick == nullptr; });
        if (free_slot == g_pads.end()) return;
        PadSlot slot;
        if (SDL_IsGameController(index) == SDL_TRUE) {
            slot.controller = SDL_GameControllerOpen(index);
            if (slot.controller != nullptr) slot.joystick = SDL_GameControllerGetJoystick(slot.controller);
        } else {
            slot.joystick = SDL_JoystickOpen(index);
        }
        if (slot.joystick == nullptr) continue;
        slot.id = SDL_JoystickInstanceID(slot.joystick);
        *free_slot = slot;
    }
}

void ReadRawPad(SDL_Joystick* device, PadState& state) {
    state.x = ScalePadAxis(SDL_JoystickGetAxis(device, 0));
    state.y = ScalePadAxis(SDL_JoystickGetAxis(device, 1));
    const int buttons = SDL_JoystickNumButtons(device);
    for (int b = 0; b < kPadButtons; ++b)
        state.buttons[b] = b < buttons && SDL_JoystickGetButton(device, b) != 0;
}

void ReadPadByLayout(SDL_GameController* device, PadState& state) {
    state.x = ScalePadAxis(SDL_GameControllerGetAxis(device, SDL_CONTROLLER_AXIS_LEFTX));
    state.y = ScalePadAxis(SDL_GameControllerGetAxis(device, SDL_CONTROLLER_AXIS_LEFTY));
    // The d-pad goes as far as the stick can.
    const auto pressed = [device](SDL_GameControllerButton button) {
        return SDL_GameControllerGetButton(device, button) != 0;
    };
    if (pressed(SDL_CONTROLLER_BUTTON_DPAD_LEFT)) state.x = -100;
    if (pressed(SDL_CONTROLLER_BUTTON_DPAD_RIGHT)) state.x = 100;
    if (pressed(SDL_CONTROLLER_BUTTON_DPAD_UP)) state.y = -100;
    if (pressed(SDL_CONTROLLER_BUTTON_DPAD_DOWN)) state.y = 100;
    for (bool& button : state.buttons) button = false;
    for (const LayoutButton& entry : kLayoutButtons) state.buttons[entry.pad_button] |= pressed(entry.button);
}

bool g_scripted = false;
std::array<bool, static_cast<size_t>(Key::Count)> g_scripted_keys = {};
MouseState g_scripted_mouse;

}  // namespace

int ScalePadAxis(int raw) {
    const long scaled = std::lround(static_cast<double>(raw) * 100.0 / 32767.0);
    return static_cast<int>(std::clamp(scaled, -100L, 100L));
}

bool OpenInputDevices() {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return false;
    g_joystick_layer = true;
    // SDL knows many pads by its own database and reads SDL_GAMECONTROLLERCONFIG(_FILE); a player's own
    // mappings may also sit beside the game's settings.
    const std::filesystem::path folder = UserConfigFolder();
    const std::string own_mappings = (folder / "korokoro" / "gamecontrollerdb.txt").string();
    std::error_code error;
    if (!folder.empty() && std::filesystem::is_regular_file(own_mappings, error) &&
        SDL_GameControllerAddMappingsFromFile(own_mappings.c_str()) < 0) {
        std::fprintf(stderr, "korokoro: %s: %s\n", own_mappings.c_str(), SDL_GetError());
    }
    SDL_AddEventWatch(WatchDeviceEvents, nullptr);
    g_pads_changed = false;
    SeatPads();
    return true;
}

void CloseInputDevices() {
    for (PadSlot& slot : g_pads) EmptySlot(slot);
    if (g_joystick_layer) {
        SDL_DelEventWatch(WatchDeviceEvents, nullptr);
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    g_joystick_layer = false;
}

int PadCount() {
    return static_cast<int>(std::count_if(g_pads.begin(), g_pads.end(),
                                          [](const PadSlot& slot) { return slot.joystick != nullptr; }));
}

bool PadInSlot(int pad) {
    return pad >= 0 && pad < kMaxPads && g_pads[pad].joystick != nullptr;
}

bool PadByLayout(int pad) {
    return PadInSlot(pad) && g_pads[pad].controller != nullptr;
}

bool ReadPad(int pad, PadState& state) {
    if (!PadInSlot(pad) || SDL_JoystickGetAttached(g_pads[pad].joystick) == SDL_FALSE) return false;
    if (g_pads[pad].controller != nullptr) {
        ReadPadByLayout(g_pads[pad].controller, state);
    } else {
        ReadRawPad(g_pads[pad].joystick, state);
    }
    return true;
}

void RefreshInputDevices() {
    if (SDL_WasInit(SDL_INIT_EVENTS) != 0) PumpSystemEvents();
    if (g_joystick_layer && g_pads_changed.exchange(false)) SeatPads();
    // Without a pad there is nothing to read; pads plugged in are found while the system events are pumped.
    if (g_joystick_layer && PadCount() > 0) SDL_JoystickUpdate();
}

bool IsKeyDown(Key key) {
    const auto index = static_cast<size_t>(key);
    if (index >= g_scripted_keys.size()) return false;
    if (g_scripted) return g_scripted_keys[index];
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
    const SDL_Scancode scancode = kScancodes[index];
    const std::atomic<bool>* chord = ChordOf(scancode);
    return SDL_GetKeyboardState(nullptr)[scancode] != 0 && (chord == nullptr || !*chord);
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
        // Of no type SDL maps, so that they stay raw pads: a script presses the game's own buttons 0 to 9.
        const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_UNKNOWN, 2, kPadButtons, 0);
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
