/*
 * Two set-up steps over the shared game state. NewGameSetUp wipes the board, counters, queues and
 * pinky catalogue and gives the players their starting holdings. GameLevelSetUp then lays the
 * chosen level's market table, pinky pool and character adjustments on top, and ends by computing
 * prices from the new supplies.
 */
#include "game/rules/new_game.h"

#include <array>

#include "game/rules/economy.h"
#include "game/rules/game_state.h"
#include "game/rules/lot_sales.h"
#include "game/rules/lots.h"
#include "game/rules/pinky_catalogue.h"
#include "game/rules/random.h"
#include "game/rules/town_map.h"

namespace {

constexpr int kCentreLot = 22;
constexpr int kTownOwner = 5;
constexpr int kStartingMoney = 1000;
constexpr std::array<int32_t, kKinds> kStartingStock = {4, 4, 0, 0};

struct LevelMarket {
    std::array<MarketParameters, kKinds> parameters;  // goods 11..14
    int32_t pinky_pool;                               // -1: drawn as 12..19
};
// Indexed by game level 0..2; only level 0 has a fixed pinky pool, 99.
constexpr std::array<LevelMarket, 3> kLevelMarkets = {{
    {{{{16, 15, 5}, {16, 10, 7}, {12, 50, 0}, {0, 100, 0}}}, 99},
    {{{{12, 15, 20}, {12, 10, 30}, {12, 50, 10}, {0, 100, 0}}}, -1},
    {{{{12, 15, 35}, {12, 10, 50}, {8, 50, 11}, {16, 100, 10}}}, -1},
}};

void ClearLot(int lot) {
    Lot& l = LotRecord(lot);
    l.owner = -1;
    SetLotBuilding(lot, 0);
    l.pinky = kEmptyLotPinky;
    l.kind_experience = {};
    l.yield_modifier = 0;
}

// Character 3 is lucky; character 4 is unlucky but starts a little richer.
void AdjustForCharacter(Player& p) {
    // Luck is set outright on each call, while the 150 is added to whatever money the player
    // already holds.
    p.luck = 0;
    if (p.character == 3) p.luck = 20;
    if (p.character == 4) {
        p.luck = -10;
        p.money += 150;
    }
}

}  // namespace

void NewGameSetUp() {
    GenerateTown();
    ClearGrowthSteps();
    g_game.rounds_played = 0;
    g_game.reserved_word = 0;
    ClearHeldPinky();
    for (int lot = 0; lot < kLots; ++lot) ClearLot(lot);
    for (Player& p : g_game.players) {
        p.stock = kStartingStock;
        p.money = kStartingMoney;
    }
    RecomputeDemand();
    ComputeRanking();
    SetCurrentPlayer(0);
    SetTurnPosition(0);
    ClearLotSales();
    ResetPinkyCatalogue();
    // Must follow the ClearLot loop, which sets every owner to -1, the centre's included.
    SetLotOwner(kCentreLot, kTownOwner);
}

void GameLevelSetUp() {
    for (Player& p : g_game.players) AdjustForCharacter(p);
    Market& market = g_game.market;
    market.shortage = {};
    const int level = g_game.game_level;
    // A level outside 0..2 keeps the market parameters and pinky pool already in the state; the
    // supplies are still reset from those parameters.
    if (level >= 0 && level < static_cast<int>(kLevelMarkets.size())) {
        const LevelMarket& table = kLevelMarkets[static_cast<size_t>(level)];
        market.parameters = table.parameters;
        g_game.pinky_pool = table.pinky_pool >= 0 ? table.pinky_pool : 12 + Random() % 8;
    }
    for (size_t k = 0; k < kKinds; ++k) market.supply[k] = market.parameters[k].base_supply;
    market.supply[3] /= 2;  // goods 14 start at half their base supply
    RecomputePrices();
}
