#pragma once
// The players' buttons: keyboard keys and game pads become seven buttons for each of the four players,
// held (down this frame) and pressed (went down this frame). Also the mouse and its pointer task.

#include <cstdint>

#include "game/input/key_bindings.h"
#include "game/rules/records.h"  // kPlayers

struct Task;

inline constexpr int kKeySlots = 256;
inline constexpr int kPadValues = 14;  // left, right, up, down, buttons 0..9

extern int32_t g_key_table[kKeySlots];
extern int32_t g_pad_table[kPlayers][kPadValues];
extern int32_t g_pads_present;
extern KeyBindings g_key_bindings;

extern int32_t g_latched_input[kPlayers][kButtons];
extern int32_t g_held[kPlayers][kButtons];
extern int32_t g_pressed[kPlayers][kButtons];
extern int32_t g_previous_held[kPlayers][kButtons];

struct MouseInput {
    int32_t x, y;                  // client pixels
    int32_t left_held, right_held;  // as at the last edge computation
    int32_t left_clicked, right_clicked, left_released, right_released;
};
extern MouseInput g_mouse;
extern int32_t g_mouse_edge_flag;  // 1: the next poll computes new edges
extern int32_t g_pointer_flag;     // the pointer task draws only while set (mode entries set it)

int CreateInput();
void ReleaseInput();
void PollInput();
void UpdateHeld(int player);
void UpdatePressed(int player);
void ResolveDirections(int player);
void ClearLatchedInput();
void SetCursorShown(int32_t shown);

// The bindings every restart sets: those chosen with ChooseKeyBindings, else the defaults
// (DefaultKeyBindings).
void SetDefaultKeyBindings();
// The player's own bindings, from the settings file; taken at the next restart.
void ChooseKeyBindings(const KeyBindings& bindings);
// The keyboard player (0..3) whose keys play a player: the same number at one keyboard; in a network game
// the number of the person at the machine that plays it. What the control guides show follows it.
int KeyboardPlayerOf(int player);
void SetKeyboardPlayers(const int (&keyboard_players)[kPlayers]);

// Clears the four players' latched, held, pressed and previous records.
void ClearPlayerInput();

// The pointer task's callbacks, and its creation (once per program run, at the first restart).
void UpdatePointer(Task* task);
void DrawPointer(Task* task);
int CreatePointerTask();
