#pragma once
// The countdown sound of the timed scenes: ticks sound alternately "pin" and "pon", starting with "pin"
// after every mode entry.

#include <cstdint>

// 1: the next tick is a "pin". Every mode entry sets it back to 1.
extern int32_t g_countdown_pin_next;

// One countdown tick's sound.
void PlayCountdownTick();
