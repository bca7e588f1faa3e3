/*
 * Routes the game's milliseconds, sleep and calendar seconds through a replaceable ClockSource
 * that defaults to the monotonic system clock; MachineTimeMs alone always reads the system clock.
 */
#include "game/platform/clock.h"

#include <time.h>

namespace {

uint32_t SystemNow() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    // Truncation to 32 bits is intended: the clock wraps like the one the game was written for.
    const uint64_t ms = static_cast<uint64_t>(ts.tv_sec) * 1000u + static_cast<uint64_t>(ts.tv_nsec) / 1000000u;
    return static_cast<uint32_t>(ms);
}

void SystemSleep(uint32_t ms) {
    // For example 1500 ms becomes 1 s and 500000000 ns.
    timespec ts{static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000L};
    // nanosleep writes the unslept time back into ts, so an interrupted sleep resumes only for
    // what is left.
    while (nanosleep(&ts, &ts) != 0) {
    }
}

uint32_t SystemSeconds() { return static_cast<uint32_t>(time(nullptr)); }

const ClockSource kSystemClock{SystemNow, SystemSleep, SystemSeconds};
const ClockSource* g_clock = &kSystemClock;

}  // namespace

uint32_t TimeGetTime() { return g_clock->now(); }

uint32_t MachineTimeMs() { return SystemNow(); }

void SleepMilliseconds(uint32_t ms) { g_clock->sleep(ms); }

uint32_t CurrentTimeSeconds() { return g_clock->seconds(); }

// Keeps g_clock never null, which the forwarding functions above rely on.
void SetClockSource(const ClockSource* source) { g_clock = source ? source : &kSystemClock; }

const ClockSource& CurrentClockSource() { return *g_clock; }

const ClockSource& SystemClockSource() { return kSystemClock; }
