/*
 * Turns the two window timers' ticks into flags that stay set until ClearTimerTicks.
 */
#include "game/modes/timer_ticks.h"

int32_t g_tick_1000ms = 0;
int32_t g_tick_100ms = 0;

void MarkTimerTick(int timer_id) {
    if (timer_id == kSecondTimerId) g_tick_1000ms = 1;
    if (timer_id == kTenthTimerId) g_tick_100ms = 1;
}

void ClearTimerTicks() { g_tick_1000ms = g_tick_100ms = 0; }
