#pragma once
// The banner that opens a turn: "<player label> <character's name> のターン" centred under the board.

struct Task;

// The banner (scene group) and the turn music.
Task* CreateTurnBanner();
