/*
 * Rolls the game's random events and applies them to players, lots and the market at once,
 * returning an EventReport that tells the scene which sound, message, animation and lot markers to
 * show. A turn's personal roll chooses between UnluckyEvent and LuckyEvent. In the event phase the
 * lots are established, then DrawEventRoll stores one roll that both DisasterRoll and
 * TownEventRoll read, so it must be drawn before either. LandFallingObject and BurnOutGrowthStep
 * finish animated events lot by lot.
 */
#include "game/rules/random_events.h"

#include <algorithm>
#include <cstdint>

#include "game/rules/game_state.h"
#include "game/rules/lot_sales.h"
#include "game/rules/lots.h"
#include "game/rules/random.h"

namespace {

constexpr int32_t kEffectHappy = 14;
constexpr int32_t kEffectUnlucky = 15;
constexpr int kUnluckyMoneyFloor = 500;
constexpr int kModifierBoost = 2;
constexpr int kModifierLoss = -4;

size_t Index(int value) {
    return static_cast<size_t>(value);
}

int32_t& Stock(Player& p, int kind) {
    return p.stock[Index(KindIndex(kind))];
}

// Message about the event in the character's own words, shown at the start of the turn.
int32_t CharacterPage(const Player& p, int offset) {
    // Eleven pages per character: character 2 with offset 37 gives page 59.
    return 11 * p.character + offset;
}

bool AnyVacantLot() {
    for (int n = 0; n < kLots; ++n)
        if (LotOwner(n) == -1) return true;
    return false;
}

EventReport MoneyGift(Player& p, int32_t message) {
    p.money += 200;
    g_game.pending_message_page = CharacterPage(p, 37);
    return {.effect = kEffectHappy, .message = message};
}

EventReport GoodsGift(Player& p, int32_t message, int kind, int amount) {
    Stock(p, kind) += amount;
    return {.effect = kEffectHappy, .message = message};
}

EventReport YieldLoss(int player) {
    EventReport report;
    // Each pass has a 94 in 100 chance to go on. A drawn lot that the player does not own, or that
    // holds neither building 13 nor 14, uses up a pass, so the loss may miss entirely and return
    // an empty report.
    while (Random() % 100 > 5) {
        const int n = Random() % kLots;
        Lot& lot = LotRecord(n);
        if (lot.owner != player || (lot.building != 13 && lot.building != 14)) continue;
        report.message = lot.building == 13 ? 187 : 186;
        lot.yield[Index(KindIndex(lot.building))] = 0;
        report.effect = kEffectUnlucky;
        report.marked[Index(n)] = true;
        break;
    }
    return report;
}

// Every lot standing with the building gets the modifier and its marker.
void ModifyBuildingLots(int building, int modifier, EventReport& report) {
    for (int n = 0; n < kLots; ++n) {
        Lot& lot = LotRecord(n);
        if (lot.building != building) continue;
        lot.yield_modifier += modifier;
        report.marked[Index(n)] = true;
    }
}

void LoseGrowthOfBuilding(int building, EventReport& report) {
    for (int n = 0; n < kLots; ++n) {
        Lot& lot = LotRecord(n);
        if (lot.building != building) continue;
        lot.growth_steps = 0;
        report.marked[Index(n)] = true;
    }
}

EventReport BurnOut() {
    EventReport report;
    bool any_hit = false;
    for (int n = 0; n < kLots; ++n) {
        const Lot& lot = LotRecord(n);
        // Only kind 11 buildings owned by a player and holding at least two growth steps can burn;
        // each such lot always takes two draws.
        if (lot.building != 11 || lot.owner < 0 || lot.owner >= kPlayers || lot.growth_steps <= 1) continue;
        const int64_t f = Random();
        const int64_t g = Random();
        // Heat rises by 3 per growth step and falls with luck: 4 steps and luck 20 give 12 - 20 +
        // 70 = 62.
        const int64_t heat = 3LL * lot.growth_steps - PlayerRecord(lot.owner).luck + 70;
        if (f * heat > g % 50) {
            // The lot is only marked here; its steps are lost later, one per flame, through
            // BurnOutGrowthStep.
            report.marked[Index(n)] = true;
            any_hit = true;
        }
    }
    if (any_hit) {
        report.message = 109;
        report.animation = EventAnimation::kBurnOut;
    }
    return report;
}

}  // namespace

EventReport RollPersonalEvent(int player) {
    g_game.pending_message_page = -1;
    // The message page is cleared even in the first round, which has no event and no draws.
    if (g_game.rounds_played == 0) return {};
    const int r0 = Random();
    const int r1 = Random();
    const int r2 = Random();
    const Player& p = PlayerRecord(player);
    // At least 1: a luck no play can give must not make the draw divide by nothing.
    const int64_t spread = std::max<int64_t>(1, int64_t{r0 % 100} + p.luck + 20 * RankOf(player) + 100);
    // Example: r0 % 100 = 40, luck 20 and rank 1 give a spread of 180, so b falls in 0..179. A
    // larger luck or rank therefore makes the lucky side, b above 100..174, more likely.
    const int b = static_cast<int>(Random() % spread);
    if (b < r2 % 75 && p.money > kUnluckyMoneyFloor) return UnluckyEvent(player);
    if (b > r1 % 75 + 100) return LuckyEvent(player);
    return {};
}

EventReport UnluckyEvent(int player) {
    // u 4 is a yield loss and 5..7 halve goods 11 and 12 (7 becomes 3). u 0..1 cost character 0
    // only 50. Every other case costs 100 and sets a character page.
    const int u = Random() % 8;
    Player& p = PlayerRecord(player);
    g_game.pending_message_page = -1;
    if (u == 4) return YieldLoss(player);
    if (u >= 5) {
        Stock(p, 11) >>= 1;
        Stock(p, 12) >>= 1;
        return {.effect = kEffectUnlucky, .message = 94};
    }
    if (u <= 1 && p.character == 0) {
        p.money -= 50;
        return {.effect = kEffectUnlucky, .message = u == 0 ? 95 : 96};
    }
    p.money -= 100;
    g_game.pending_message_page = CharacterPage(p, 38);
    return {.effect = kEffectUnlucky, .message = 87};
}

EventReport LuckyEvent(int player) {
    // Bands of u in 0..24: 0..1 money, 2..21 goods gifts of varying kind, 22 a vacant lot, 23..24
    // goods chosen by the player's money.
    const int u = Random() % 25;
    Player& p = PlayerRecord(player);
    g_game.pending_message_page = -1;
    if (u <= 1) return MoneyGift(p, u == 0 ? 83 : 84);
    if (u <= 4) return GoodsGift(p, 85, 13, 3);
    if (u <= 7) return GoodsGift(p, 86, 12, 3);
    if (u <= 12) return GoodsGift(p, 88, 11, 2);
    if (u <= 14) return GoodsGift(p, 178, 13, 1);
    if (u <= 17) return GoodsGift(p, 89, 12, 3);
    if (u <= 19) return GoodsGift(p, 90, 13, 3);
    if (u <= 21) return g_game.game_level == 2 ? GoodsGift(p, 91, 14, 3) : GoodsGift(p, 90, 13, 3);
    if (u == 22) {
        // Checking for a vacant lot first is what lets the draw loop below end.
        if (!AnyVacantLot()) return MoneyGift(p, 83);
        int n = Random() % kLots;
        while (LotOwner(n) != -1) n = Random() % kLots;
        SetLotOwner(n, player);
        EventReport report{.effect = kEffectHappy, .message = 92};
        report.marked[Index(n)] = true;
        return report;
    }
    return p.money < 1000 ? GoodsGift(p, 90, 13, 3) : GoodsGift(p, 88, 11, 2);
}

void StartEventPhase() {
    EstablishLots();
}

void DrawEventRoll() {
    g_game.event_roll = Random() % 100;
}

EventReport DisasterRoll() {
    EventReport report;
    if (g_game.event_roll < 70) return report;
    // k 0 and 1 fall through to the typhoon, the last branch.
    const int k = Random() % 9;
    if (k == 2 || k == 3) {
        report.animation = EventAnimation::kShower;
        report.message = 184;
        ModifyBuildingLots(11, kModifierBoost, report);
    } else if (k == 4 || k == 5) {
        report.animation = EventAnimation::kBoostOverlay;
        report.message = 103;
        ModifyBuildingLots(12, kModifierBoost, report);
    } else if (k == 6 || k == 7) {
        report.animation = EventAnimation::kEarthquake;
        report.message = 104;
        ModifyBuildingLots(13, kModifierLoss, report);
    } else if (k == 8) {
        // Outside level 2 a k of 8 brings nothing, with no further draw.
        if (g_game.game_level != 2) return report;
        const int n = Random() % kLots;
        Lot& lot = LotRecord(n);
        lot.yield[Index(KindIndex(14))] = 4;
        lot.established = 1;
        report.animation = EventAnimation::kFallingObject;
        report.animation_lot = n;
        report.message = 105;
        report.marked[Index(n)] = true;
    } else {
        const int row = Random() % kLotRows;
        report.animation = EventAnimation::kTyphoon;
        report.typhoon_row = row;
        report.message = 185;
        for (int column = 0; column < kLotColumns; ++column) {
            // Same lot numbering as the rest of the rules, column + kLotColumns × row.
            const int n = row * kLotColumns + column;
            LotRecord(n).yield_modifier += kModifierLoss;
            report.marked[Index(n)] = true;
        }
    }
    return report;
}

EventReport TownEventRoll() {
    EventReport report;
    // Rolls 46..69 bring neither this nor a disaster.
    if (g_game.event_roll > 45) return report;
    const int k = Random() % 6;
    // A k whose round or level condition fails, and k 4 or 5, leave the report empty.
    if (k == 0 && g_game.rounds_played >= 5) {
        report.message = 106;
        LoseGrowthOfBuilding(13, report);
    } else if (k == 1 && g_game.rounds_played >= 7 && g_game.game_level == 2) {
        report.message = 107;
        LoseGrowthOfBuilding(14, report);
    } else if (k == 2 && g_game.rounds_played >= 3) {
        report.animation = EventAnimation::kMarketLoss;
        report.message = 108;
        for (int kind = kFirstKind; kind <= kLastKind; ++kind) SetMarketSupply(kind, 0);
    } else if (k == 3) {
        report = BurnOut();
    }
    return report;
}

void LandFallingObject(int lot) {
    if (lot < 0 || lot >= kLots) return;
    Lot& l = LotRecord(lot);
    // Body -1 is the mark of no pinky, as in the hiring rules.
    l.building = kCrater;
    l.pinky.body = -1;
    l.kind_experience[Index(KindIndex(14))] = 1;
}

void BurnOutGrowthStep(int lot) {
    if (lot < 0 || lot >= kLots) return;
    Lot& l = LotRecord(lot);
    if (l.growth_steps > 0) --l.growth_steps;
}

bool ReleaseLot() {
    const int r = Random();
    // The chance is (60 - 5 × rounds) in 200: 60 with no rounds played, 40 after four, none from
    // round 12 on. The first draw is taken even at level 0.
    if (r % 200 >= 60 - 5 * int64_t{g_game.rounds_played} || g_game.game_level == 0) return false;
    // At most 25 draws for a vacant lot; if all of them miss, no lot is offered this round.
    for (int tries = 0; tries < 25; ++tries) {
        const int n = Random() % kLots;
        if (LotOwner(n) == -1) return AppendLotSale(n, -1);
    }
    return false;
}
