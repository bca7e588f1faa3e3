/*
 * Exercises the town generator, in which a seed drives GenerateTown through the shared random
 * sequence to fill each lot's terrain, yield and value, and BuildTileMap draws each lot's terrain
 * pattern into the tile map. Tests check properties over many seeds and levels, exact results for
 * fixed seeds, and that one seed always gives the same town. They also run PlaceSpecialLots and
 * SpreadYield14 on hand-built lot grids. The fixture clears g_game, so each test seeds the
 * generator itself before drawing; lots are numbered row by row, nine to a row.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <map>

#include "game/rules/board.h"
#include "game/rules/game_state.h"
#include "game/rules/random.h"
#include "game/rules/town_map.h"
#include "rules_test_support.h"

namespace {

using TownMap = RulesStateTest;

// Terrains 3 to 8 are the special lots that PlaceSpecialLots places, and the ones that keep
// spreads out.
bool IsSpecial(int terrain) {
    return terrain >= 3 && terrain <= 8;
}

TEST_F(TownMap, TownsKeepTheirShapeOverManySeeds) {
    // Terrain 6 is absent because its yield can take either of two forms.
    const std::map<int, std::array<int32_t, kKinds>> special_yields = {
        {3, {0, 1, 1, 0}}, {4, {0, 1, 1, 0}}, {5, {0, 1, 1, 0}}, {7, {0, 0, 2, 0}}, {8, {0, 0, 3, 0}}};
    for (int level = 0; level <= 2; ++level) {
        g_game.game_level = level;
        for (uint32_t seed = 1; seed <= 300; ++seed) {
            SCOPED_TRACE(testing::Message() << "level " << level << " seed " << seed);
            SeedRandom(seed);
            GenerateTown();
            int specials = 0;
            for (int lot = 0; lot < kLots; ++lot) {
                const Lot& l = g_game.lots[static_cast<size_t>(lot)];
                const LotCell cell = LotCoordinates(lot);
                // A lot's value is at most 50 plus a bonus that drops by 3 for each row away from
                // row 2 and each column away from column 4. The centre lot can reach 50 + 10 + 16
                // = 76, and the corner at column 0, row 0 can reach 50 + 4 + 4 = 58.
                const int max_value =
                    50 + (10 - 3 * std::abs(cell.row - 2)) + (16 - 3 * std::abs(cell.column - 4));
                ASSERT_GE(l.value, 50) << lot;
                ASSERT_LE(l.value, max_value) << lot;
                if (IsSpecial(l.terrain)) {
                    ++specials;
                    // Columns 3 to 5 run along the avenue, so a special lot must fall in columns 0
                    // to 2 or 6 to 8.
                    ASSERT_TRUE(cell.column < 3 || cell.column > 5)
                        << "special lot " << lot << " by the avenue";
                    if (l.terrain != 6) {  // terrain 6 comes with either yield
                        ASSERT_EQ(l.yield, special_yields.at(l.terrain)) << lot;
                    }
                }
                // Kind-14 yield only at level 2 and only on ordinary or rich land.
                if (l.yield[3] != 0) {
                    ASSERT_EQ(level, 2) << lot;
                    ASSERT_GE(l.terrain, 9) << lot;
                    ASSERT_LE(l.yield[3], 3) << lot;
                }
                if (l.terrain == 13) {
                    ASSERT_TRUE(l.yield[0] == 0 && l.yield[1] >= 3 && l.yield[1] <= 4) << lot;
                }
            }
            // Every town has exactly eight special lots, and lot 22, the centre, is always terrain
            // 0 with no yield.
            ASSERT_EQ(specials, 8);
            ASSERT_EQ(g_game.lots[22].terrain, 0);
            ASSERT_EQ(g_game.lots[22].yield, (std::array<int32_t, kKinds>{0, 0, 0, 0}));
        }
    }
}

// Lots 4, 13, 22, 31 and 40 form column 4, rows 0 to 4. With seed 5 their terrains alternate 1 and
// 2 around the centre's 0.
TEST_F(TownMap, TheAvenueAlternatesDownColumnFour) {
    SeedRandom(5);
    GenerateTown();
    const std::array<std::pair<int, int>, 5> avenue = {{{4, 1}, {13, 2}, {22, 0}, {31, 2}, {40, 1}}};
    for (auto [lot, terrain] : avenue)
        EXPECT_EQ(g_game.lots[static_cast<size_t>(lot)].terrain, terrain) << lot;
    EXPECT_EQ(g_game.lots[13].yield, (std::array<int32_t, kKinds>{4, 0, 0, 0}));
    EXPECT_EQ(g_game.lots[12].terrain, 11);
    EXPECT_EQ(g_game.lots[14].terrain, 12);
}

// Both runs must leave the same random state as well as the same lots and tiles, which shows the
// number of draws depends only on the seed and level.
TEST_F(TownMap, OneSeedGivesOneTownAndItsTiles) {
    g_game.game_level = 2;
    SeedRandom(1234);
    GenerateTown();
    const GameState first = g_game;
    const uint32_t after = RandomState();
    g_game = GameState{};
    g_game.game_level = 2;
    SeedRandom(1234);
    GenerateTown();
    EXPECT_EQ(RandomState(), after);
    for (int lot = 0; lot < kLots; ++lot) {
        const Lot& a = first.lots[static_cast<size_t>(lot)];
        const Lot& b = g_game.lots[static_cast<size_t>(lot)];
        EXPECT_TRUE(a.terrain == b.terrain && a.yield == b.yield && a.value == b.value) << lot;
    }
    EXPECT_EQ(first.tile_map, g_game.tile_map);
    // The centre lot (column 4, row 2) is drawn with terrain 0's pattern at tiles 16..19, 8..11.
    const int centre[4][4] = {{0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}};
    for (int k = 0; k < 4; ++k) {
        // TileAt takes the across position first, so j runs along a pattern row and k runs down
        // it.
        for (int j = 0; j < 4; ++j) EXPECT_EQ(TileAt(16 + j, 8 + k), centre[k][j]) << j << "," << k;
    }
}

// Terrain 99 has no pattern, so lot 0's tiles keep the -7 fill while every other lot draws terrain
// 13's pattern. Lot 44 sits at column 8, row 4, which covers tiles 32 to 35 across and 16 to 19
// down, so tile (35, 19) is the last entry of the pattern's row 3.
TEST_F(TownMap, BuildTileMapLeavesLotsWithoutATerrainAlone) {
    for (Lot& l : g_game.lots) l.terrain = 13;
    g_game.lots[0].terrain = 99;  // as a damaged save could hold
    g_game.tile_map.fill(-7);
    BuildTileMap();
    EXPECT_EQ(TileAt(0, 0), -7);
    EXPECT_EQ(TileAt(4, 0), 9);     // lot 1, rich land, row 0: 9 10 9 8
    EXPECT_EQ(TileAt(5, 1), 11);    // row 1: 10 11 12 9
    EXPECT_EQ(TileAt(35, 19), 10);  // lot 44, row 3: 9 9 8 10
    EXPECT_EQ(g_game.tile_map[kTileWords - 1], -7) << "the spare word is not part of the map";
}

// Only lots 0, 17 and 44 are ordinary land (terrain 9), so only they can take a special lot.
// Placement has to stop once no ordinary lot is left rather than keep drawing.
TEST_F(TownMap, SpecialLotsGoOnlyOnOrdinaryLandAndStopWhenNoneIsLeft) {
    for (Lot& l : g_game.lots) l.terrain = 13;
    for (int lot : {0, 17, 44}) g_game.lots[static_cast<size_t>(lot)].terrain = 9;
    SeedRandom(3);
    PlaceSpecialLots();  // eight to place, three places: it must not draw forever
    for (int lot = 0; lot < kLots; ++lot) {
        const int terrain = g_game.lots[static_cast<size_t>(lot)].terrain;
        if (lot == 0 || lot == 17 || lot == 44) {
            EXPECT_TRUE(IsSpecial(terrain)) << lot;
        } else {
            EXPECT_EQ(terrain, 13) << lot;
        }
    }
    // A second call finds no terrain-9 lot at all and must return without using any random draw.
    const uint32_t before = RandomState();
    PlaceSpecialLots();
    EXPECT_EQ(RandomState(), before) << "with no ordinary land nothing is drawn";
}

// The start lot gets the full strength when it is on the map, and each lot reached from it gets
// one less per step, down to 1. A strength of 2 therefore reaches only the first step, and 3
// reaches two steps. The loop also checks that every lot not listed stays at 0.
TEST_F(TownMap, SpreadsReachTwoStepsAndKeepTheStrongest) {
    struct Case {
        int lot;
        int strength;
        std::map<int, int> expected;  // every other lot stays 0
    };
    const Case cases[] = {
        // From lot 45, beyond the map: lot 36 above it, and lot 37 through the place right of 45.
        {45, 3, {{36, 2}, {27, 1}, {37, 1}}},
        {45, 2, {{36, 1}}},
        {10,
         3,
         {{10, 3}, {1, 2}, {19, 2}, {9, 2}, {11, 2}, {0, 1}, {2, 1}, {28, 1}, {18, 1}, {20, 1}, {12, 1}}},
        {0, 2, {{0, 2}, {9, 1}, {1, 1}}},
    };
    for (const Case& c : cases) {
        // Every case starts from the same grid: ordinary land everywhere with no kind-14 yield.
        for (Lot& l : g_game.lots) {
            l.terrain = 9;
            l.yield[3] = 0;
        }
        SpreadYield14(c.lot, c.strength, 0);
        for (int lot = 0; lot < kLotRecords; ++lot) {
            const auto it = c.expected.find(lot);
            EXPECT_EQ(g_game.lots[static_cast<size_t>(lot)].yield[3], it == c.expected.end() ? 0 : it->second)
                << "spread from " << c.lot << " strength " << c.strength << ", lot " << lot;
        }
    }
    // Special lots, the avenue and the centre get none; a stronger yield already there stays.
    for (Lot& l : g_game.lots) l.yield[3] = 0;
    // A strength-3 spread from lot 10 would give lots 1 and 9 a value of 2 each. Lot 1 is now
    // special and gets nothing, and lot 9 keeps its larger 3.
    g_game.lots[1].terrain = 8;
    g_game.lots[9].yield[3] = 3;
    SpreadYield14(10, 3, 0);
    EXPECT_EQ(g_game.lots[1].yield[3], 0);
    EXPECT_EQ(g_game.lots[9].yield[3], 3);
}

}  // namespace
