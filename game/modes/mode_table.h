#pragma once
// The table of game modes: for each mode number, what its entry does and what the frame driver checks in
// each of its frames. Every scene's file holds its own entry and step; the table that names them is kept
// with the scenes (mode_scenes.cpp), so that the switcher and the frame driver only look modes up.

#include <cstdint>

#include "game/input/input.h"
#include "game/modes/game_modes.h"

// What the mode steps read of the players' buttons this frame.
struct ModeInput {
    const int32_t* current_held;     // the current player's held buttons
    const int32_t* current_pressed;  // the current player's new presses
    int32_t combined_pressed[kButtons];  // a press by any player
};

using ModeEntry = void (*)();
using ModeStep = void (*)(const ModeInput& input);

struct ModeScene {
    ModeEntry entry;  // null: the mode has no entry actions
    ModeStep step;    // null: nothing is checked in its frames
};

// The scene of a mode number; an empty one for a number outside the table.
const ModeScene& SceneOfMode(int32_t mode);

// The named modes without a scene in the table, each driven from elsewhere:
// - kModeNone is only the current mode before the first entry; nothing switches to it.
// - kModeGoodsBidding: the goods auction makes the bidding's task before it asks for the mode.
// - kModeStaffRoll: the ending makes the staff roll before it asks for the mode.
inline constexpr GameMode kModesWithoutScene[] = {kModeNone, kModeGoodsBidding, kModeStaffRoll};

// What the scenes put back on every change of mode, whatever the modes: on each request, and on each
// entry before the mode's own entry actions (also when the mode entered is the current one).
void ResetScenesOnModeRequest();
void ResetScenesOnModeEntry();
