#pragma once
// The two interludes that go back where they came from: a message over the scene (mode 21) and the timed
// pause (mode 96). Both return to the mode named by RequestModeReturning.

#include "game/modes/mode_table.h"

void EnterMessageOverlay();
void MessageOverlayStep(const ModeInput& input);
void EnterPause();
void PauseStep(const ModeInput& input);
