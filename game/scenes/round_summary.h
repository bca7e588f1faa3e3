#pragma once
// The round summary (mode 20): the players walk into the room in ranking order and line up best first,
// each beside a panel that breaks its worth down; then one of them comments on the game. After that the
// next round, the final round's announcement or the game's end.

#include "game/modes/mode_table.h"

// The presentation (group 3): walkers, worth panels, rank badges, the shortage banner and the comment.
// It clears the scene-busy flag once the comment has started.
void CreateRoundSummary();

void EnterRoundSummary();
void RoundSummaryStep(const ModeInput& input);
