#pragma once
// The end of the game: the winner's ending picture and story (mode 35), then, after the staff roll, the
// closing picture (mode 37), until a confirm brings the title.

#include "game/modes/mode_table.h"

// Mode 35: the room, and for the first-ranked player's character its picture and story; the story's end
// starts the staff roll. A character without an ending goes to the staff roll at once.
void EnterEnding();
void ClosingPictureStep(const ModeInput& input);
