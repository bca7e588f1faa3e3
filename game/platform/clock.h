#pragma once
// The millisecond clock and sleep of the game, behind one seam so that tests and the autoplay
// harness can run the game on a virtual clock.

#include <cstdint>

// Milliseconds since an arbitrary start, unsigned 32-bit: it wraps, so compare differences only.
uint32_t TimeGetTime();

// The machine's own milliseconds, whatever clock the game runs on: what happens between machines happens
// in real time, in the harness too. Wraps like TimeGetTime.
uint32_t MachineTimeMs();

// Gives the processor away for about `ms` milliseconds.
void SleepMilliseconds(uint32_t ms);

// The calendar time in seconds, as the random source is seeded with at every restart.
uint32_t CurrentTimeSeconds();

struct ClockSource {
    uint32_t (*now)();
    void (*sleep)(uint32_t ms);
    uint32_t (*seconds)();
};

// Replaces the clock; nullptr restores the system clock. The source must outlive its use.
void SetClockSource(const ClockSource* source);

// The clock in use, for a source that passes part of it on.
const ClockSource& CurrentClockSource();

// The system clock, for a source that passes it on.
const ClockSource& SystemClockSource();
