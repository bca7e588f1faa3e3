#pragma once
// The board event (mode 22): the board stands still while the event spot's message shows. The first page
// costs 12 money and turns to a random outcome, some of which give money or goods; after the outcome the
// turn goes on on the board where it stood.

#include "game/modes/mode_table.h"

void EnterBoardEvent();
void BoardEventStep(const ModeInput& input);
