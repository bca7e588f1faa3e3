/*
 * Fills g_game's lots 0..44 and its tile map for a new game. GenerateTown draws each lot's
 * terrain, yields and land value, clears the centre, lets PlaceSpecialLots turn random ordinary
 * land into special lots, and copies each terrain's 4 × 4 pattern into the tile map with
 * BuildTileMap. At level 2 only, it then spreads two kind-14 patches, which change yields but not
 * tiles. Every random value comes from Random() in a set sequence, so reordering the steps or the
 * draws changes the town a seed gives.
 */
#include "game/rules/town_map.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "game/rules/board.h"
#include "game/rules/game_state.h"
#include "game/rules/random.h"

namespace {

constexpr int kTerrains = 14;
constexpr int kLotTiles = 4;  // a lot is 4 x 4 tiles
constexpr int kCentreLot = 22;
constexpr int kSpecialLots = 8;
constexpr int kRichTerrain = 13;

// Terrains: 0 the centre, 1 and 2 the avenue (column 4), 3..8 special lots, 9 and 10 ordinary land,
// 11 and 12 the columns beside the avenue, 13 rich land.
using TilePattern = std::array<std::array<int32_t, kLotTiles>, kLotTiles>;
// clang-format off
constexpr std::array<TilePattern, kTerrains> kTerrainPatterns = {{
    {{{0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}},
    {{{5, 1, 0, 5}, {5, 1, 0, 5}, {5, 1, 1, 5}, {6, 1, 0, 6}}},
    {{{6, 0, 1, 5}, {6, 0, 0, 5}, {6, 1, 0, 5}, {5, 0, 1, 5}}},
    {{{8, 9, 9, 8}, {8, 9, 8, 9}, {9, 8, 14, 15}, {9, 8, 9, 8}}},
    {{{8, 9, 9, 8}, {8, 16, 17, 9}, {9, 8, 8, 9}, {8, 9, 8, 8}}},
    {{{8, 9, 8, 8}, {14, 15, 9, 9}, {9, 9, 8, 8}, {8, 9, 9, 9}}},
    {{{8, 18, 19, 8}, {9, 8, 9, 9}, {9, 8, 14, 15}, {8, 9, 8, 8}}},
    {{{8, 9, 8, 9}, {16, 17, 8, 8}, {8, 8, 9, 8}, {9, 9, 14, 15}}},
    {{{9, 8, 8, 9}, {9, 16, 17, 8}, {18, 19, 8, 8}, {9, 8, 14, 15}}},
    {{{8, 9, 8, 8}, {8, 8, 8, 9}, {8, 8, 8, 8}, {9, 8, 8, 8}}},
    {{{8, 8, 8, 9}, {9, 9, 8, 8}, {8, 9, 8, 8}, {8, 8, 9, 8}}},
    {{{8, 8, 7, 6}, {7, 7, 6, 6}, {7, 7, 6, 5}, {8, 7, 6, 6}}},
    {{{6, 7, 8, 8}, {5, 6, 7, 8}, {5, 6, 6, 7}, {6, 7, 7, 7}}},
    {{{9, 10, 9, 8}, {10, 11, 12, 9}, {10, 12, 11, 9}, {9, 9, 8, 10}}},
}};
// clang-format on

struct SpecialLot {
    int32_t terrain;
    std::array<int32_t, kKinds> yield;
};
// In the order they are placed.
constexpr std::array<SpecialLot, kSpecialLots> kSpecialLotKinds = {{
    {3, {0, 1, 1, 0}},
    {4, {0, 1, 1, 0}},
    {5, {0, 1, 1, 0}},
    {6, {0, 1, 1, 0}},
    {6, {0, 0, 2, 0}},
    {7, {0, 0, 2, 0}},
    {6, {0, 0, 2, 0}},
    {8, {0, 0, 3, 0}},
}};

Lot& MapLot(int lot) {
    return g_game.lots[static_cast<size_t>(lot)];
}

bool IsOrdinaryLand(int terrain) {
    return terrain == 9 || terrain == 10;
}

// Terrain and yields by column; ordinary land may turn out rich.
void DrawLand(int lot, Lot& l) {
    // Columns 3 and 5 flank the avenue in column 4. The avenue alternates terrain 1 and 2 by lot
    // parity, and ordinary land alternates 9 and 10 the same way.
    switch (LotCoordinates(lot).column) {
        case 3:
            l.terrain = 11;
            l.yield = {2, 1 + Random() % 2, 0, 0};
            break;
        case 4:
            l.terrain = 1 + lot % 2;
            l.yield = {4, 0, 0, 0};
            break;
        case 5:
            l.terrain = 12;
            l.yield = {2, 1 + Random() % 2, 0, 0};
            break;
        default:
            l.terrain = 9 + lot % 2;
            l.yield = {1, 1 + Random() % 2, 0, 0};
            // A remainder below 3 makes the lot rich and replaces the yields already drawn, e.g.
            // terrain 13 with goods-12 yield 3 or 4.
            if (Random() % 10 < 3) {
                l.terrain = kRichTerrain;
                l.yield = {0, 3 + Random() % 2, 0, 0};
            }
            break;
    }
}

// Land is worth more towards the middle: 50..76 at the centre, 50..58 in the corners.
void DrawLandValue(int lot, Lot& l) {
    const LotCell cell = LotCoordinates(lot);
    // Both draws go into locals because the operands of + may be evaluated in either order, and
    // this pins the first draw to the row term. E.g. row 0, column 8 gives 50 + r % 5 + c % 5, so
    // 50..58.
    const int by_row = Random();
    const int by_column = Random();
    l.value =
        50 + by_row % (11 - 3 * std::abs(cell.row - 2)) + by_column % (17 - 3 * std::abs(cell.column - 4));
}

// Kind-14 yield: one patch starting in rows 0..2, one starting in lots 19..45.
void SpreadKind14Patches() {
    // Each patch draws its strength before its lot. Random() % 27 covers the first three rows of 9
    // lots.
    const int first_strength = 2 + Random() % 2;
    const int first_lot = Random() % 27;
    SpreadYield14(first_lot, first_strength, 0);
    const int second_strength = 2 + Random() % 2;
    const int second_offset = Random() % 27;
    // kLots - (0..26) gives 19..45. Lot 45 lies past the map, so SpreadYield14 changes nothing
    // there but still passes strength on to its neighbours.
    SpreadYield14(kLots - second_offset, second_strength, 0);
}

}  // namespace

void GenerateTown() {
    for (int lot = 0; lot < kLots; ++lot) {
        Lot& l = MapLot(lot);
        DrawLand(lot, l);
        DrawLandValue(lot, l);
    }
    // Set after the land loop, which gave this avenue lot terrain 1 and yield 4, and before the
    // special lots, which only take terrain 9 or 10.
    MapLot(kCentreLot).terrain = 0;
    MapLot(kCentreLot).yield = {0, 0, 0, 0};
    PlaceSpecialLots();
    BuildTileMap();
    if (g_game.game_level == 2) SpreadKind14Patches();
}

void PlaceSpecialLots() {
    const auto ordinary_left = [] {
        return std::any_of(g_game.lots.begin(), g_game.lots.begin() + kLots,
                           [](const Lot& l) { return IsOrdinaryLand(l.terrain); });
    };
    for (const SpecialLot& special : kSpecialLotKinds) {
        if (!ordinary_left()) return;
        // Draws until it hits ordinary land, so the number of draws depends on the seed.
        // Overwriting the terrain below takes the lot out of the ordinary land for later specials.
        int lot = Random() % kLots;
        while (!IsOrdinaryLand(MapLot(lot).terrain)) lot = Random() % kLots;
        MapLot(lot).terrain = special.terrain;
        MapLot(lot).yield = special.yield;
    }
}

void SpreadYield14(int lot, int strength, int came_from) {
    if (lot >= 0 && lot < kLots) {
        Lot& l = MapLot(lot);
        // Keeps the highest strength that reaches a lot, since a lot can be reached along several
        // paths. E.g. strength 3 at lot 10 gives lot 10 a 3, lots 1, 19, 9 and 11 a 2, and their
        // further neighbours a 1, where terrain is above 8.
        if (l.yield[3] < strength && l.terrain > 8) l.yield[3] = strength;
    }
    if (strength < 2) return;
    const int next = strength - 1;
    // Up needs lot ≥ 9 and down needs lot < 36. Left and right compare lot % 9 with 0 and 8, so a
    // step never wraps into the neighbouring row.
    if (came_from != 2 && lot >= kLotColumns) SpreadYield14(lot - kLotColumns, next, 1);
    if (came_from != 1 && lot < kLots - kLotColumns) SpreadYield14(lot + kLotColumns, next, 2);
    if (came_from != 4 && lot % kLotColumns != 0) SpreadYield14(lot - 1, next, 3);
    if (came_from != 3 && lot % kLotColumns != kLotColumns - 1) SpreadYield14(lot + 1, next, 4);
}

void BuildTileMap() {
    for (int lot = 0; lot < kLots; ++lot) {
        const int terrain = MapLot(lot).terrain;
        if (terrain < 0 || terrain >= kTerrains) continue;  // not a terrain: the lot's tiles stay as they are
        const TilePattern& pattern = kTerrainPatterns[static_cast<size_t>(terrain)];
        const LotCell cell = LotCoordinates(lot);
        for (int k = 0; k < kLotTiles; ++k) {
            for (int j = 0; j < kLotTiles; ++j) {
                // Pattern row k becomes tile row 4 × row + k and entry j becomes tile column 4 ×
                // column + j, so each pattern fills its lot's own square.
                const int index = TileIndex(kLotTiles * cell.column + j, kLotTiles * cell.row + k);
                g_game.tile_map[static_cast<size_t>(index)] =
                    pattern[static_cast<size_t>(k)][static_cast<size_t>(j)];
            }
        }
    }
}
