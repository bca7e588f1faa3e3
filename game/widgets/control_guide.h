#pragma once
// Control guides: a player's label over the keys that player uses for confirm, raise and lower, read from
// ctrl.bmp (slot 7), on a plate in the player's colour once the player has joined the game.

#include <cstdint>

struct Task;

// One guide for `player` at (x, y) in hundredths of a pixel; null when memory ran out.
Task* CreateControlGuide(int32_t group, int32_t player, double x, double y, int32_t priority);

// Loads ctrl.bmp and makes a guide for every player who has not joined yet, in the four corners of the
// lower screen half (the even players left, the odd ones right).
void CreateKeyHelpPanels(int32_t group);
