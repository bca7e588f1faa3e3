#pragma once
// A game begins: a new one (mode 3) after the character selection, or a saved one continued (mode 40).

#include "game/modes/mode_table.h"

void EnterNewGame();
// The first frame of a new game: the game level's market and the characters' head starts, then the
// opening announcement.
void NewGameStep(const ModeInput& input);
// Continuing: the saved game goes on at its round summary. A damaged save is not played: a notice says
// so over a black screen until it is confirmed, then the title comes back; the file is left as it is.
void EnterContinue();
void ContinueStep(const ModeInput& input);
