#include "game/rules/economy.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "game/rules/game_state.h"
#include "game/rules/random.h"
#include "game/rules/saturated.h"

namespace {

constexpr size_t Index(int kind) {
    return static_cast<size_t>(KindIndex(kind));
}

int PriceOfKind(int kind) {
    const Market& m = g_game.market;
    const MarketParameters& p = m.parameters[Index(kind)];
    return PriceFor(m.supply[Index(kind)], p.base_supply, p.base_price, p.sensitivity);
}

// A market short of goods 11 or 12 feels the players' unmet demand on top of its own shortfall.
int64_t UnmetDemand(int kind) {
    const size_t k = Index(kind);
    int64_t unmet = 0;
    for (const Player& p : g_game.players) {
        const double demand = p.demand[k];
        if (p.stock[k] < demand) unmet += static_cast<int64_t>(demand - p.stock[k]);
    }
    return unmet;
}

// One draw decides a shortage: the larger the spread, the likelier. A spread of 0 (possible only with a
// market from a damaged save) cannot be drawn against and means no shortage.
bool ShortageDrawn(int64_t spread) {
    return spread != 0 && Random() % spread > 5;
}

}  // namespace

int BuildingPrice(int kind) {
    return IsKind(kind) ? 25 * (kind - 10) : 0;
}

double DemandWeight(int kind) {
    switch (kind) {
        case 11:
            return 1.25;
        case 12:
            return 0.5;
        case 13:
            return 2.5;
        case 14:
            return 4.0;
        default:
            return 0.0;
    }
}

int PriceFor(int supply, int base_supply, int base_price, int sensitivity) {
    if (sensitivity == 0) return base_price;
    const int64_t gap = std::abs(int64_t{supply} - base_supply);
    // The square is taken in doubles: exact for every gap a market can have, and no overflow for others.
    const double square = static_cast<double>(gap) * static_cast<double>(gap) * sensitivity;
    double change = std::trunc(square * 0.001 * base_price);
    if (supply >= base_supply) change = -change;
    const double price = std::clamp(base_price + change, double{std::numeric_limits<int32_t>::min()},
                                    double{std::numeric_limits<int32_t>::max()});
    return std::max(static_cast<int>(price), base_price / 2);
}

void RecomputePrices() {
    Market& m = g_game.market;
    for (int kind : {11, 12, 13}) m.price[Index(kind)] = PriceOfKind(kind);
    const MarketParameters& p14 = m.parameters[Index(14)];
    m.price[Index(14)] = PriceFor(8 + Random() % 16, p14.base_supply, p14.base_price, p14.sensitivity);

    m.shortage = {};
    for (int kind : {11, 12}) {
        const size_t k = Index(kind);
        if (m.supply[k] >= 3) continue;
        const int64_t shortfall = int64_t{m.parameters[k].base_supply} - m.supply[k] + UnmetDemand(kind);
        if (ShortageDrawn(shortfall + 1)) m.shortage[k] = 1;
    }
    const size_t k13 = Index(13);
    if (m.supply[k13] < 2 && ShortageDrawn(int64_t{m.parameters[k13].base_supply} - m.supply[k13] + 1))
        m.shortage[k13] = 1;

    for (size_t k = 0; k < m.shortage.size(); ++k) {
        int32_t& price = m.price[k];
        if (m.shortage[k] && price > 0) price = Saturated(int64_t{price} + Random() % price);
    }
}

void RecomputeDemand() {
    for (Player& p : g_game.players) {
        p.demand[0] = p.character == 0 || p.character == 2 ? 3.5 : 2.5;
        p.demand[1] = 0.0;
    }
    for (int lot = 0; lot < kLots; ++lot) {
        const Lot& l = g_game.lots[static_cast<size_t>(lot)];
        if (l.owner < 0 || l.owner >= kPlayers) continue;  // vacant, the town's, or a damaged record
        Player& owner = g_game.players[static_cast<size_t>(l.owner)];
        owner.demand[0] += 0.5;
        owner.demand[1] += DemandWeight(l.building);
    }
}

int32_t GoodsValue(int player) {
    const Player& p = PlayerRecord(player);
    int64_t value = 0;
    for (size_t k = 0; k < kKinds; ++k) value += Saturated(int64_t{p.stock[k]} * g_game.market.price[k]);
    return Saturated(value);
}

int32_t LandValue(int player) {
    // The record's place in the table is the player number after the accessor's check.
    const int owner = static_cast<int>(&PlayerRecord(player) - g_game.players.data());
    int64_t value = 0;
    for (int lot = 0; lot < kLots; ++lot) {
        const Lot& l = g_game.lots[static_cast<size_t>(lot)];
        if (l.owner == owner) value += l.value;
    }
    return Saturated(value);
}

int32_t Worth(int player) {
    return Saturated(int64_t{PlayerRecord(player).money} + GoodsValue(player) + LandValue(player));
}

void ComputeRanking() {
    std::array<int32_t, kPlayers> worth{};
    std::array<bool, kPlayers> ranked{};
    for (int p = 0; p < kPlayers; ++p) worth[static_cast<size_t>(p)] = Worth(p);
    // Every player gets a place, also one whose worth has fallen below 0 (debts): such a player ranks
    // after everyone who is worth more instead of being left out of the turn order.
    for (size_t rank = 0; rank < kPlayers; ++rank) {
        size_t best = kPlayers;
        for (size_t p = 0; p < kPlayers; ++p) {
            if (!ranked[p] && (best == kPlayers || worth[p] > worth[best])) best = p;
        }
        ranked[best] = true;
        g_game.rank_to_player[rank] = static_cast<int32_t>(best);
        g_game.player_to_rank[best] = static_cast<int32_t>(rank);
    }
}

int PayTurnIncome() {
    const int draw = Random();
    const int income = 50 + draw % 10 + static_cast<int>(0.333 * g_game.income_bonus);
    Player& p = PlayerRecord(CurrentPlayer());
    p.money = Saturated(int64_t{p.money} + income);
    return income;
}

std::optional<PriceFigures> PriceRatio(int which) {
    static constexpr std::array<int, 4> kKindOf = {13, 14, 11, 12};
    if (which < 1 || which > 4) return std::nullopt;
    const size_t k = Index(kKindOf[static_cast<size_t>(which - 1)]);
    const int32_t price = g_game.market.price[k];
    const int32_t base = g_game.market.parameters[k].base_price;
    // A base price of 0 (only a damaged save can hold one) is read as "at the base price".
    const int32_t percent = base != 0 ? Saturated(int64_t{price} * 100 / base) : 100;
    return PriceFigures{price, percent};
}
