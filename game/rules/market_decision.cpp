/*
 * Decides, once per auction, whether a computer player's controller sells or buys the current
 * phase's goods, and with what amount and price limit, then writes the choice into the controller
 * for later calls to read back. The price ratio, the player's money and demand, and the opening
 * stock feed a sell urge and a buy urge. The larger urge wins, but selling also needs more stock
 * than the town needs.
 */
#include "game/rules/market_decision.h"

#include <algorithm>
#include <optional>

#include "game/rules/economy.h"
#include "game/rules/game_state.h"
#include "game/rules/random.h"

namespace {

// Goods phases 3 and 4 trade goods 11 and 12, which the player's town consumes.
int Need(const Player& p, int phase) {
    if (phase == 3) return static_cast<int>(p.demand[0]);
    if (phase == 4) return static_cast<int>(p.demand[1]);
    return 0;
}

void Take(CharacterController& c, MarketSide side, int amount, int limit) {
    c.market_side = side;
    c.market_amount = amount;
    c.market_limit = limit;
}

}  // namespace

bool MarketDecision(CharacterController& c, int start_stock) {
    // A controller already in the market repeats its stored side without drawing random numbers,
    // so only the first call moves the generator.
    if (c.activity == ControllerActivity::kMarket) return c.market_side == MarketSide::kSeller;
    c.activity = ControllerActivity::kMarket;
    const int phase = TurnPosition();
    const std::optional<PriceFigures> figures = PriceRatio(phase);
    if (!figures) {  // no goods are traded outside phases 1..4
        Take(c, MarketSide::kBuyer, 0, 0);
        return false;
    }
    RecomputeDemand();
    const Player& p = PlayerRecord(c.player);
    const int need = Need(p, phase);
    int sell_urge = start_stock > need + 1 ? 2 * start_stock : 0;
    int buy_urge = 0;
    const int price = figures->price;
    if (figures->percent < 100) {
        // Example: a price at 70 percent of the usual one gives buy_urge (30 × 2) / 3 = 20; at 130
        // percent, 20 is added to sell_urge instead.
        buy_urge = (100 - figures->percent) * 2 / 3;
    } else {
        sell_urge += (figures->percent - 100) * 2 / 3;
    }
    RecomputeDemand();
    int keep = 0;
    int wanted = 0;
    if (phase <= 2) {
        if (p.money >= 1000) wanted = (p.money - 1000) / (price + 35);
    } else {
        const double demand = phase == 3 ? p.demand[0] + 1.0 : p.demand[1] + 4.0;
        keep = static_cast<int>(Random() % 3 + demand);
        if (p.money >= 500) wanted = (p.money - 500) / (price + 40);
    }
    wanted = std::max(wanted, need);
    int buy_limit = 2 * price;
    // Below a random threshold of 15..29 the buyer bids barely above the price and buys no more
    // than the town needs.
    if (buy_urge < 15 + Random() % 15) {
        buy_limit = price + Random() % 5;
        wanted = std::min(wanted, need);
    }
    if (p.money < 500 && start_stock >= keep) sell_urge += 30;
    const int sell_limit = sell_urge < 15 + Random() % 10 ? 2 * price : price;
    if (sell_urge > buy_urge && start_stock > need) {
        // A seller's amount is `keep`, which stays 0 in phases 1 and 2.
        Take(c, MarketSide::kSeller, keep, sell_limit);
        return true;
    }
    Take(c, MarketSide::kBuyer, wanted, buy_limit);
    return false;
}
