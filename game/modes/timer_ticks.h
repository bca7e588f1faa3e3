#pragma once
// The window timers' ticks: the message loop sets a flag when its timer fires (every second, every tenth
// of a second); the scenes that count time read and clear them.

#include <cstdint>

inline constexpr int kSecondTimerId = 2;  // 1000 ms
inline constexpr int kTenthTimerId = 3;   // 100 ms

// The timers as scripts name them.
struct NamedTimer {
    const char* name;
    int id;
};
inline constexpr NamedTimer kNamedTimers[] = {{"second", kSecondTimerId}, {"tenth", kTenthTimerId}};

extern int32_t g_tick_1000ms;
extern int32_t g_tick_100ms;

// Sets the flag of the timer that fired; other timer numbers are not ours.
void MarkTimerTick(int timer_id);
void ClearTimerTicks();
