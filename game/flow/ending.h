#pragma once
// The end of the game after the staff roll: the closing picture (mode 37), until a confirm brings the title.

#include "game/flow/mode_table.h"

void ClosingPictureStep(const ModeInput& input);
