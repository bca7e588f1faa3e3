#pragma once
// The small windows and figures at the end of a turn: the time-up window, the income window, and the
// pinky that walks off when a turn ends while one was carried. They go with the street's panels in the
// street and with the board's scene on the board.

#include <cstdint>

#include "game/rules/records.h"

// "Time up" in the result window at the lower right.
void ShowTimeUpWindow();
// The coin, the amount and "income" in the result window at the lower right.
void ShowIncomeWindow(int32_t income);
// The pinky walks off from (x, y) (hundredths of a pixel) toward the nearer side of the screen, faster
// and faster; it is drawn smaller on the board. Nothing for a pinky without a body or face.
void WalkOffPinky(int32_t x, int32_t y, const Pinky& pinky);
