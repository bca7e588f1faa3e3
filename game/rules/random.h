#pragma once
// The game's one random source. Replays and the autoplay harness depend on every draw coming from
// here, in order, so nothing in the rules may use another generator.

#include <cstdint>

void SeedRandom(uint32_t seed);
// 0..32767.
int Random();
// The generator's whole state, for replays and state dumps.
uint32_t RandomState();
