/*
 * Turns devices into per-player buttons in stages. PollInput reads the mouse, the pads into
 * g_pad_table and the keyboard into g_key_table by slot number, then ORs pads and bound keys into
 * g_latched_input. Each frame the frame driver runs UpdateHeld, UpdatePressed and
 * ResolveDirections per player, and ClearLatchedInput once the mode step has run. The pointer task
 * keeps the drawn cursor's alpha from mouse movement and hands over to the system cursor outside
 * the 640×480 area.
 */
#include "game/input/input.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "game/graphics/sprite_catalogue.h"
#include "game/graphics/sprites.h"
#include "game/input/key_slots.h"
#include "game/platform/input_devices.h"
#include "game/platform/window.h"
#include "game/tasks/draw_order.h"
#include "game/tasks/task_list.h"

// Indexed by the slot numbers of the key table; 1 while either key of that slot is down.
int32_t g_key_table[kKeySlots] = {};
// Per pad: four direction flags, then ten button values.
int32_t g_pad_table[kPlayers][kPadValues] = {};
int32_t g_pads_present = 0;
KeyBindings g_key_bindings = {};
// Sources are ORed in until ClearLatchedInput, so a button latched by any source counts for the
// frame.
int32_t g_latched_input[kPlayers][kButtons] = {};
int32_t g_held[kPlayers][kButtons] = {};
int32_t g_pressed[kPlayers][kButtons] = {};
// Last frame's held values, the base for the pressed edges.
int32_t g_previous_held[kPlayers][kButtons] = {};
MouseInput g_mouse = {};
int32_t g_mouse_edge_flag = 0;
int32_t g_pointer_flag = 0;

namespace {

enum PadValue { kPadLeft = 0, kPadRight = 1, kPadUp = 2, kPadDown = 3, kPadButton0 = 4 };

// SetDefaultKeyBindings copies this into g_key_bindings; the defaults until ChooseKeyBindings
// replaces it.
KeyBindings g_chosen_bindings = DefaultKeyBindings();

// Mirrors the last value handed to ShowSystemCursor, so SetCursorShown calls the system only on a
// change.
int32_t g_cursor_shown = 1;

// The identity mapping until SetKeyboardPlayers changes it.
int g_keyboard_players[kPlayers] = {0, 1, 2, 3};

void PollMouse() {
    MouseState state;
    // On a failed read the last position and edges stay.
    if (!ReadMouse(state)) return;
    g_mouse.x = state.x;
    g_mouse.y = state.y;
    // The position follows every read; with the flag clear the click and release fields keep their
    // last values.
    if (g_mouse_edge_flag == 0) return;
    // Edges are computed on the first poll of a logic frame only, against the previous computation.
    g_mouse.left_clicked = state.left && !g_mouse.left_held;
    g_mouse.right_clicked = state.right && !g_mouse.right_held;
    g_mouse.left_released = !state.left && g_mouse.left_held;
    g_mouse.right_released = !state.right && g_mouse.right_held;
    // Stored after the edges: left down at two computations in a row gives clicked 1, then 0.
    g_mouse.left_held = state.left;
    g_mouse.right_held = state.right;
    g_mouse_edge_flag = 0;
}

void PollPads() {
    // Pads come and go while the game runs; a slot left empty reads as a pad with nothing pressed.
    g_pads_present = PadCount() > 0;
    for (int pad = 0; pad < kMaxPads; ++pad) {
        if (!PadInSlot(pad)) {
            std::memset(g_pad_table[pad], 0, sizeof g_pad_table[pad]);
            continue;
        }
        PadState state;
        if (!ReadPad(pad, state)) return;  // the rest keep their values for this frame
        // -10 … 10 is the dead zone.
        g_pad_table[pad][kPadLeft] = state.x < -10;
        g_pad_table[pad][kPadRight] = state.x > 10;
        g_pad_table[pad][kPadUp] = state.y < -10;
        g_pad_table[pad][kPadDown] = state.y > 10;
        for (int b = 0; b < kPadButtons; ++b) g_pad_table[pad][kPadButton0 + b] = state.buttons[b];
    }
}

void PollKeyboard() {
    // Every slot in the table is rewritten each poll; slot numbers outside the table stay 0.
    for (const KeySlot& entry : KeySlots()) {
        int32_t down = 0;
        for (int k = 0; k < entry.key_count; ++k) down |= IsKeyDown(entry.keys[k]) ? 1 : 0;
        g_key_table[entry.slot] = down;
    }
}

// ORs the button's key slots, skipping kNoKey. Player 0's confirm holds Space (90) and Return
// (91), so either one gives 1.
int32_t KeyFor(int player, int button) {
    int32_t down = 0;
    for (const int32_t slot : g_key_bindings.key_slots[player][button]) {
        if (slot != kNoKey) down |= g_key_table[slot] != 0;
    }
    return down;
}

void Latch(int player) {
    const int32_t* pad = g_pad_table[player];
    int32_t* latched = g_latched_input[player];
    // Only pad buttons 0 to 2 confirm.
    latched[kConfirm] |= pad[kPadButton0] | pad[kPadButton0 + 1] | pad[kPadButton0 + 2] | KeyFor(player, kConfirm);
    // One pad direction latches two buttons: up also raises, down also lowers.
    latched[kRaise] |= KeyFor(player, kRaise) | pad[kPadUp];
    latched[kLower] |= KeyFor(player, kLower) | pad[kPadDown];
    latched[kDown] |= pad[kPadDown] | KeyFor(player, kDown);
    latched[kLeft] |= pad[kPadLeft] | KeyFor(player, kLeft);
    latched[kRight] |= pad[kPadRight] | KeyFor(player, kRight);
    latched[kUp] |= pad[kPadUp] | KeyFor(player, kUp);
}

bool PointerOverClientArea() { return g_mouse.x >= 0 && g_mouse.y >= 0 && g_mouse.x < 640 && g_mouse.y < 480; }

}  // namespace

int CreateInput() {
    g_pads_present = 0;
    // On failure the cursor state is left alone and g_pads_present stays 0.
    if (!OpenInputDevices()) return 0;
    // Set to 1 first so that SetCursorShown(0) really calls the system to hide the cursor.
    g_cursor_shown = 1;
    SetCursorShown(0);
    std::memset(g_pad_table, 0, sizeof g_pad_table);
    g_pads_present = PadCount() > 0;
    g_mouse.left_clicked = g_mouse.right_clicked = g_mouse.left_released = g_mouse.right_released = 0;
    // The first poll after creation computes fresh edges.
    g_mouse_edge_flag = 1;
    return 1;
}

void ReleaseInput() {
    CloseInputDevices();
    g_pads_present = 0;
}

void PollInput() {
    // While another window has the focus the tables keep their last values.
    if (MainWindowIsActive()) {
        RefreshInputDevices();
        PollMouse();
        PollPads();
        PollKeyboard();
    }
    // Runs even without the focus, so the kept tables latch again and a key held when the focus
    // left stays held.
    for (int player = 0; player < kPlayers; ++player) Latch(player);
}

void UpdateHeld(int player) {
    for (int b = 0; b < kButtons; ++b) g_held[player][b] = g_latched_input[player][b] != 0;
}

void UpdatePressed(int player) {
    for (int b = 0; b < kButtons; ++b) {
        // Held 0 then 1 gives pressed 1 on that frame and 0 on the next while the button stays
        // down.
        g_pressed[player][b] = g_held[player][b] && !g_previous_held[player][b];
        g_previous_held[player][b] = g_held[player][b];
    }
}

void ResolveDirections(int player) {
    int32_t* held = g_held[player];
    // Runs after UpdatePressed, so pressed and previous held come from the unresolved values;
    // opposite directions cancel only in held.
    if (held[kDown] && held[kUp]) held[kDown] = held[kUp] = 0;
    if (held[kLeft] && held[kRight]) held[kLeft] = held[kRight] = 0;
}

void ClearLatchedInput() { std::memset(g_latched_input, 0, sizeof g_latched_input); }

void SetCursorShown(int32_t shown) {
    if (shown == g_cursor_shown) return;
    g_cursor_shown = shown;
    ShowSystemCursor(shown != 0);
}

void SetDefaultKeyBindings() {
    g_key_bindings = g_chosen_bindings;
}

void ChooseKeyBindings(const KeyBindings& bindings) {
    g_chosen_bindings = bindings;
}

int KeyboardPlayerOf(int player) {
    // Numbers outside 0..3 come back unchanged.
    return player >= 0 && player < kPlayers ? g_keyboard_players[player] : player;
}

void SetKeyboardPlayers(const int (&keyboard_players)[kPlayers]) {
    for (int p = 0; p < kPlayers; ++p) g_keyboard_players[p] = keyboard_players[p];
}

// Clearing the previous records too means a button still down afterwards counts as pressed again
// on the next frame.
void ClearPlayerInput() {
    std::memset(g_latched_input, 0, sizeof g_latched_input);
    std::memset(g_held, 0, sizeof g_held);
    std::memset(g_pressed, 0, sizeof g_pressed);
    std::memset(g_previous_held, 0, sizeof g_previous_held);
}

namespace {

// The pointer task's countdown to hiding: from 1024 when the mouse moves, 8 a frame, the alpha below 255.
double& Visibility(Task* task) {
    return task->w4;
}

}  // namespace

void UpdatePointer(Task* task) {
    task->life = 10;
    // Off the picture (over the caption or beyond the window) the system's own cursor takes over.
    if (!PointerOverClientArea()) {
        SetCursorShown(1);
        task->visible = 0;
    } else {
        SetCursorShown(0);
        task->visible = 1;
    }
    // Whole pixels, counted in doubles: a device or a script may give any coordinates at all.
    const double moved =
        std::abs(std::trunc(task->saved_y - g_mouse.y)) + std::abs(std::trunc(task->saved_x - g_mouse.x));
    // Shown at once when moved, fully for about 96 frames after it stops, then fading over 32.
    if (moved >= 5) {
        Visibility(task) = 1024.0;
    } else if (Visibility(task) >= 0) {
        Visibility(task) -= 8;
    }
    // Clamped to 255: at 1024 the alpha is 255; 100 frames later the count is 224 and so is the
    // alpha.
    task->alpha = Visibility(task) < 255 ? static_cast<int32_t>(Visibility(task)) : 255;
    task->saved_x = g_mouse.x;
    task->saved_y = g_mouse.y;
}

void DrawPointer(Task* task) {
    if (g_pointer_flag != 0) DrawSpriteAlpha(kPointerSprite, g_mouse.x, g_mouse.y, task->alpha);
}

int CreatePointerTask() {
    // Returns 1 when the task was made, else 0.
    return MakeTask({.group = kGroupSystem,
                     .counter = 10,
                     .sprite = kNoSprite,
                     .life = 999,
                     .priority = kOrderTopmost,
                     .on_update = UpdatePointer,
                     .on_draw = DrawPointer}) != nullptr;
}
