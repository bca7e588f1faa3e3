#pragma once
// Pieces the goods and lot auction screens share: the backdrop with the countdown bar and the player
// columns, priced lines, and the players' markers and money.

#include <cstdint>

struct Task;

inline constexpr int32_t kLadderFoot = 327;  // the height of position 0

// The countdown of an auction screen's task, in its w4.
double& Countdown(Task* task);

// Black screen, the countdown bar from the task's countdown, the four players' columns.
void DrawAuctionBackdrop(Task* task);
// A price with the money mark at its left; alignment as DrawNumber (0 centred, 1 right-aligned).
void DrawPrice(int32_t x, int32_t y, int32_t price, int32_t alignment);
// The player's side label, character marker at height `y` and money, in its column.
void DrawBidder(int player, int32_t y, bool sells);
int32_t ColumnLeft(int player);
