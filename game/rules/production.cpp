/*
 * Runs the round's growth, consumption, spoilage and harvest rules on the lot table and the
 * players' stocks, drawing all chance from the shared Random. GrowthLimit turns a lot's building,
 * pinky skill, neighbours and its owner's supply of goods 12 into odds. TestLotsForGrowth rolls
 * against those odds for every lot and records growth steps. DeliverHarvestPass later turns those
 * steps into stock, one step per lot per pass.
 */
#include "game/rules/production.h"

#include <algorithm>
#include <cstdint>

#include "game/rules/game_state.h"
#include "game/rules/lots.h"
#include "game/rules/random.h"
#include "game/rules/saturated.h"

namespace {

constexpr int kMaxGrowthSteps = 8;
constexpr int64_t kReachedOutputOdds = 700;  // once a lot has grown what it yields
constexpr int kGrowthRollHits = 15;          // a roll of 0..14 grows

bool IsPlayer(int player) {
    return player >= 0 && player < kPlayers;
}

// Growth odds by building kind: a roll below 15 out of `limit` grows; the limit never drops under
// `floor`. Goods 13 and 14 buildings ("strong") suffer less from a shortage of goods 12.
struct GrowthOdds {
    int64_t floor;
    int64_t base;
    double shortage_limit;  // the worst supply ratio that still counts
};

GrowthOdds OddsFor(int building) {
    switch (building) {
        case 13:
            return {100, 300, 0.5};
        case 14:
            return {150, 400, 0.5};
        default:
            return {30, 250, 0.8};
    }
}

}  // namespace

int64_t GrowthLimit(int column, int row, int output) {
    const Lot& lot = LotRecord(column + kLotColumns * row);
    const GrowthOdds odds = OddsFor(lot.building);
    // Example: a goods 13 building with 2 steps against output 3 starts at 300. Skill 2 takes it
    // to 200 and one same-owner neighbour to 170. With demand 5 and stock 2 the supply is 3 / 6 =
    // 0.5, so the limit becomes 170 / 0.5 = 340, above the floor of 100: a chance of 15 in 340.
    int64_t limit = lot.growth_steps < int64_t{output} + lot.yield_modifier ? odds.base : kReachedOutputOdds;
    if (IsKind(lot.building)) {
        limit -= 100 * int64_t{lot.pinky.skills[static_cast<size_t>(KindIndex(lot.building))].skill};
    }
    limit -= 30 * int64_t{SameOwnerNeighbours(lot.owner, column, row)};
    const Player& owner = PlayerRecord(lot.owner);
    const double demand = owner.demand[1];
    const int32_t stock = owner.stock[static_cast<size_t>(KindIndex(12))];
    if (stock < demand) {
        const double supply = std::min((stock + 1.0) / (demand + 1.0), 1.0);
        limit = static_cast<int64_t>(static_cast<double>(limit) / std::max(supply, odds.shortage_limit));
    }
    return std::max(limit, odds.floor);
}

bool TestLotsForGrowth() {
    bool grew = false;
    for (int column = 0; column < kLotColumns; ++column) {
        for (int row = 0; row < kLotRows; ++row) {
            // The output comes first: for some lots it is a random draw, taken whoever owns them.
            const int output = LotOutput(column, row);
            const Lot& lot = LotRecord(column + kLotColumns * row);
            if (!IsPlayer(lot.owner)) continue;
            // The floor keeps the limit at 30 or more, so the modulus is never zero or negative.
            const int64_t roll = Random() % GrowthLimit(column, row, output);
            // The roll is drawn for every owned lot before the output and the step cap are
            // checked, so the number of draws does not depend on them.
            if (roll >= kGrowthRollHits || output < 1 || lot.growth_steps >= kMaxGrowthSteps) continue;
            AddGrowthStep(column, row);
            TrainLotPinky(column, row);
            grew = true;
        }
    }
    return grew;
}

bool ConsumeGoodsUnit(int player, int kind, double& remaining) {
    if (!IsPlayer(player) || (kind != 11 && kind != 12)) return false;
    int32_t& stock = PlayerRecord(player).stock[static_cast<size_t>(KindIndex(kind))];
    // A fractional remaining still takes a whole unit: 1.5 uses two units and ends at -0.5.
    if (remaining <= 0 || stock < 1) return false;
    --stock;
    remaining -= 1.0;
    return true;
}

bool SpoilGoodsUnit(int player, int kind) {
    if (!IsPlayer(player) || (kind != 11 && kind != 12)) return false;
    int32_t& stock = PlayerRecord(player).stock[static_cast<size_t>(KindIndex(kind))];
    const int64_t odds = kind == 11 ? 200 : 150;
    // Example: 10 goods 11 spoil when the roll 0..199 is below 30; an empty stock never spoils but
    // still draws.
    if (Random() % odds >= 3 * int64_t{stock}) return false;
    --stock;
    return true;
}

int DeliverHarvestPass(int kind) {
    int delivered = 0;
    for (int i = 0; i < kLots; ++i) {
        Lot& lot = LotRecord(i);
        if (!IsPlayer(lot.owner) || lot.growth_steps <= 0 || lot.building != kind) continue;
        int32_t& stock = PlayerRecord(lot.owner).stock[static_cast<size_t>(KindIndex(kind))];
        // The sum is formed in 64 bits before Saturated turns it back into the stock value.
        stock = Saturated(int64_t{stock} + 1);
        --lot.growth_steps;
        ++delivered;
    }
    return delivered;
}
