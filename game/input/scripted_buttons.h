#pragma once
// Players' buttons held by a script rather than a device: autoplay replays a recorded game through them,
// whatever keys or pads the players used. A button stays held from the frame it goes down until it goes up.

#include "game/input/input.h"

// The buttons as scripts name them, in PlayerButton order.
inline constexpr const char* kButtonNames[kButtons] = {"confirm", "raise", "lower", "down",
                                                       "left",    "right", "up"};

// Holds or lets go of one of a player's buttons (out of range: ignored).
void SetScriptedButton(int player, int button, bool held);
// Lets go of every scripted button.
void ClearScriptedButtons();

// Adds the held scripted buttons to the latched input; the frame driver calls it after every poll.
void LatchScriptedButtons();
