/*
 * Checks the random generator the rules draw from. Seed 1 must give the known sequence that other
 * tests trace their draws by, reseeding must repeat a sequence, and the 32-bit state must wrap
 * around.
 */
#include <gtest/gtest.h>

#include "game/rules/random.h"

TEST(Random, KnownSequenceFromSeedOne) {
    SeedRandom(1);
    const int expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464};
    for (int value : expected) EXPECT_EQ(Random(), value);
}

TEST(Random, ReseedingRepeatsTheSequence) {
    SeedRandom(1700000000u);
    const int a = Random(), b = Random(), c = Random();
    SeedRandom(1700000000u);
    EXPECT_EQ(Random(), a);
    EXPECT_EQ(Random(), b);
    EXPECT_EQ(Random(), c);
}

TEST(Random, StateWrapsModulo32Bits) {
    // 0xFFFFFFFF * 214013 + 2531011 = 2316998 (mod 2^32); 2316998 >> 16 = 35.
    SeedRandom(0xFFFFFFFFu);
    EXPECT_EQ(Random(), 35);
    // Seed 0 steps to 2531011 first: 2531011 >> 16 = 38.
    SeedRandom(0);
    EXPECT_EQ(Random(), 38);
}
