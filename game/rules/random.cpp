#include "game/rules/random.h"

namespace {

uint32_t g_random_state = 1;

}  // namespace

void SeedRandom(uint32_t seed) {
    g_random_state = seed;
}

int Random() {
    // Unsigned arithmetic wraps modulo 2^32, which is the generator's definition.
    g_random_state = g_random_state * 214013u + 2531011u;
    return static_cast<int>((g_random_state >> 16) & 32767u);
}

uint32_t RandomState() {
    return g_random_state;
}
