/*
 * Keeps one heap-allocated controller per character and decides when a computer player claims a
 * vacant lot. Each controller gets its character's base preference rows plus a random spread, with
 * kind 14 zeroed at game levels 0 and 1. PrepareControllersForClaiming snapshots the round,
 * prices, supply and pinky pool and clears the activity. ClaimDecision then picks a target lot
 * from the offered one onward, waits while earlier lots are offered, and grabs the target by
 * chance when it comes up. ComputeTargetMix turns the current preference row and the player's
 * shortages into percentage shares of kinds 11..14.
 */
#include "game/rules/character_controllers.h"

#include <algorithm>
#include <new>

#include "game/rules/board.h"
#include "game/rules/economy.h"
#include "game/rules/game_state.h"
#include "game/rules/lots.h"
#include "game/rules/random.h"

// Indexed by character; a slot is null before creation, after release, or when its allocation
// failed, and every loop here checks for null.
CharacterController* g_controllers[kCharacters] = {};

namespace {

using PreferenceTable = std::array<std::array<int32_t, kKinds>, kPreferenceRows>;

struct Personality {
    std::array<int32_t, 3> spread;  // random part of the weights of kinds 11, 12, 13
    int32_t grab_odds;              // claims its target with a chance of 10 in this many per frame
    PreferenceTable base;
};

// clang-format off
constexpr std::array<Personality, kCharacters> kPersonalities = {{
    {{15, 15, 15}, 80, {{{35, 10, 0, 0}, {20, 20, 15, 0}, {10, 15, 20, 0}, {5, 15, 20, 5}, {5, 20, 15, 5},
                         {5, 20, 15, 10}, {5, 15, 20, 20}, {5, 10, 20, 20}, {5, 20, 10, 15}, {5, 20, 20, 25},
                         {5, 10, 20, 20}, {5, 5, 20, 20}}}},
    {{20, 20, 10}, 100, {{{35, 10, 0, 0}, {25, 20, 15, 0}, {10, 15, 15, 0}, {5, 15, 15, 5}, {10, 15, 15, 5},
                          {5, 10, 15, 10}, {5, 10, 15, 15}, {10, 10, 15, 15}, {10, 10, 10, 15},
                          {10, 10, 10, 15}, {10, 10, 10, 15}, {5, 5, 10, 20}}}},
    {{20, 20, 20}, 70, {{{20, 0, 20, 0}, {10, 20, 20, 0}, {10, 15, 10, 10}, {5, 15, 10, 15}, {5, 20, 15, 5},
                         {5, 20, 15, 5}, {5, 15, 20, 10}, {5, 10, 20, 10}, {5, 20, 10, 15}, {5, 20, 20, 25},
                         {5, 10, 20, 20}, {5, 5, 20, 20}}}},
    {{15, 15, 15}, 120, {{{15, 0, 0, 0}, {15, 15, 0, 0}, {20, 15, 0, 0}, {15, 15, 10, 0}, {15, 20, 10, 0},
                          {25, 20, 10, 0}, {20, 15, 10, 0}, {20, 20, 10, 2}, {15, 20, 15, 4}, {15, 20, 20, 6},
                          {10, 16, 20, 8}, {10, 5, 20, 10}}}},
    {{15, 15, 15}, 100, {{{5, 10, 5, 0}, {0, 10, 15, 0}, {0, 15, 25, 0}, {5, 15, 15, 15}, {5, 20, 25, 15},
                          {5, 20, 15, 20}, {5, 15, 20, 20}, {5, 10, 10, 20}, {5, 20, 20, 15}, {5, 20, 10, 25},
                          {5, 10, 20, 20}, {5, 5, 10, 20}}}},
}};
// clang-format on

constexpr int32_t kFirstPlayers[kCharacters] = {0, 0, 1, 2, 3};

// Returns null when allocation fails; CreateCharacterControllers leaves that slot null and tries
// again on a later call.
CharacterController* CreateController(int character) {
    auto* controller = new (std::nothrow) CharacterController{};
    if (controller == nullptr) return nullptr;
    const Personality& personality = kPersonalities[static_cast<size_t>(character)];
    controller->character = character;
    controller->player = kFirstPlayers[character];
    controller->claim_target = -1;
    controller->move_effect = -1;
    controller->moved_lot = -1;
    controller->preferences = personality.base;
    for (auto& row : controller->preferences) {
        // Only the first three weights get a spread, drawn anew for every row: a spread of 15 adds
        // 0..14.
        for (size_t k = 0; k < personality.spread.size(); ++k) row[k] += Random() % personality.spread[k];
        if (g_game.game_level == 0 || g_game.game_level == 1) row[3] = 0;
    }
    return controller;
}

// The weights for the round the controller copied; the rounds played come from the save file too.
const std::array<int32_t, kKinds>& PreferenceRow(const CharacterController& c) {
    // Rounds past the table use its last row; rounds_copy is set by PrepareControllersForClaiming.
    return c.preferences[static_cast<size_t>(std::clamp(c.rounds_copy, 0, kPreferenceRows - 1))];
}

struct LotJudgement {
    std::array<int64_t, kKinds> yield_price_target;  // y x P x T for kinds 11..14
    std::array<int64_t, kKinds> yield_target;        // y x T
    int64_t neighbours;
    int64_t lot;
};

// How much the controller's character likes a vacant lot.
int64_t ScoreLot(const CharacterController& c, const LotJudgement& j, int64_t chance, int offered_lot) {
    const auto& ypt = j.yield_price_target;
    const auto& yt = j.yield_target;
    switch (c.character) {
        case 0:
        case 2:
            return ((ypt[1] + 2 * ypt[2]) * 5 + 3 * ypt[0] + 8 * ypt[3]) / 100 + chance % 100 +
                   200 * j.neighbours - 3 * j.lot;
        case 1:
            return (3 * ypt[1] + 4 * (3 * ypt[3] + ypt[0]) + 10 * ypt[2]) / 100 + chance % 100 +
                   250 * j.neighbours - 3 * j.lot;
        case 3:
            return chance % 100 + 5 * (yt[1] + 2 * yt[2]) + 3 * (yt[0] - j.lot) + 8 * yt[3] +
                   50 * j.neighbours;
        default: {
            // Character 4 counts kind-14 yield only where the lot already knows that kind.
            const int64_t k14 = LotRecord(static_cast<int>(j.lot)).kind_experience[3] == 1 ? 1 : 0;
            return (5 * (3 * k14 * ypt[3] + ypt[1] + ypt[0]) + 12 * ypt[2]) / 100 + 150 * j.neighbours +
                   3 * (kLots - offered_lot);
        }
    }
}

// Chooses the lot to wait for among the offered one and those after it: the best score above 0, an
// earlier lot winning ties; -1 when none scores above 0.
void ChooseClaimTarget(CharacterController& c, int offered_lot) {
    ComputeTargetMix(c);
    std::array<int64_t, kKinds> percent{};
    // Character 3 keeps every percent at 0, so its yield-price figures are 0 and only its y x T
    // figures count.
    if (c.character != 3) {
        // Goods 11, 12, 13, 14 are price figures 3, 4, 1, 2.
        static constexpr std::array<int, kKinds> kWhich = {3, 4, 1, 2};
        for (size_t k = 0; k < kKinds; ++k) percent[k] = PriceRatio(kWhich[k])->percent;
    }
    // Character 4 consumes no random numbers during the search.
    const bool draws = c.character != 4;
    int64_t best = 0;
    c.claim_target = -1;
    for (int lot = std::max(offered_lot, 0); lot < kLots; ++lot) {
        // The draw comes before the vacancy test, so every lot from the offered one on consumes
        // one draw, owned or not.
        const int64_t chance = draws ? Random() : 0;
        if (LotOwner(lot) != -1) continue;  // not vacant: scores -1, never chosen
        const Lot& l = LotRecord(lot);
        const LotCell cell = LotCoordinates(lot);
        LotJudgement j{};
        for (size_t k = 0; k < kKinds; ++k) {
            // Example: yield 3 and a target share of 40 give 120; with percent 110 the price
            // figure is 13200.
            j.yield_target[k] = int64_t{l.yield[k]} * c.target_mix[k];
            j.yield_price_target[k] = j.yield_target[k] * percent[k];
        }
        j.neighbours = SameOwnerNeighbours(c.player, cell.column, cell.row);
        j.lot = lot;
        const int64_t score = ScoreLot(c, j, chance, offered_lot);
        // The strict comparison lets an earlier lot keep a tie, and a best score of 0 or less
        // leaves the target at -1.
        if (score > best) {
            best = score;
            c.claim_target = lot;
        }
    }
}

}  // namespace

// Only null slots are filled, so calling again retries a failed allocation without replacing
// existing controllers.
void CreateCharacterControllers() {
    for (int c = 0; c < kCharacters; ++c) {
        if (g_controllers[c] == nullptr) g_controllers[c] = CreateController(c);
    }
}

void ReleaseCharacterControllers() {
    for (CharacterController*& controller : g_controllers) {
        // Every slot is nulled so CreateCharacterControllers can build fresh controllers
        // afterwards.
        delete controller;
        controller = nullptr;
    }
}

void PrepareControllersForClaiming() {
    for (CharacterController* c : g_controllers) {
        if (c == nullptr) continue;
        // ComputeTargetMix reads the round, supply and pinky pool from these copies rather than
        // from the live game state.
        c->rounds_copy = g_game.rounds_played;
        c->activity = ControllerActivity::kNone;
        c->claim_target = -1;
        c->price_copies = g_game.market.price;
        c->supply_copies = g_game.market.supply;
        c->pinky_pool_copy = g_game.pinky_pool;
    }
}

void ResetControllerActivities() {
    for (CharacterController* c : g_controllers) {
        // The next bidding, claiming or building call then runs its own setup again.
        if (c != nullptr) c->activity = ControllerActivity::kNone;
    }
}

// Example: a row {20, 20, 15, 0} with no adjustments sums to 55 and gives 36, 36, 27 and 0; each
// share truncates, so the shares can total under 100.
void ComputeTargetMix(CharacterController& c) {
    const Player& p = PlayerRecord(c.player);
    const auto& weight = PreferenceRow(c);
    const auto short_of = [&p](size_t k, int times) {
        return static_cast<double>(times) * p.stock[k] < p.demand[k];
    };
    // Kind 11 gains 1 when 15 times the stock is under demand and the copied supply is under 7;
    // kind 12 works the same way with 20 and 10.
    int64_t w11 = weight[0] + (short_of(0, 15) && c.supply_copies[0] < 7 ? 1 : 0);
    int64_t w12 = weight[1] + (short_of(1, 20) && c.supply_copies[1] < 10 ? 1 : 0);
    int64_t w13 = weight[2];
    // Few pinkies left and little goods 13 to make more of: kind 13 is wanted more.
    if (c.pinky_pool_copy < 6 && c.supply_copies[2] < 10) w13 += 5 * (10 - int64_t{c.supply_copies[2]});
    int64_t w14 = weight[3];
    if (p.stock[1] < p.demand[1]) {
        // Short of goods 12: less of kinds 13 and 14, the buildings that need most of it.
        w13 = static_cast<int64_t>(static_cast<double>(w13) * 0.85);
        w14 = static_cast<int64_t>(static_cast<double>(w14) * 0.7);
    }
    const std::array<int64_t, kKinds> parts = {w11, w12, w13, w14};
    const int64_t sum = w11 + w12 + w13 + w14;  // at least 15 with the weight tables
    for (size_t k = 0; k < kKinds; ++k) c.target_mix[k] = static_cast<int32_t>(parts[k] * 100 / sum);
}

bool ClaimDecision(CharacterController& c, int offered_lot) {
    if (c.activity != ControllerActivity::kClaiming) {
        c.activity = ControllerActivity::kClaiming;
        c.claim_target = -1;
    }
    // The target is grabbed with a chance of 10 in grab_odds, which is 1 in 8 at 80. A freshly
    // chosen target can first be grabbed on the next call, because choosing returns false.
    if (c.claim_target == offered_lot) {
        return Random() % kPersonalities[static_cast<size_t>(c.character)].grab_odds < 10;
    }
    if (c.claim_target > offered_lot) return false;  // wait for it
    ChooseClaimTarget(c, offered_lot);
    return false;
}

// Null when the player's character is outside 0..kCharacters-1 or its controller was never
// created.
CharacterController* ControllerOf(int player) {
    const int character = PlayerRecord(player).character;
    if (character < 0 || character >= kCharacters) return nullptr;
    return g_controllers[character];
}

bool ComputerClaims(int player, int offered_lot) {
    CharacterController* controller = ControllerOf(player);
    // A player without a controller never claims.
    return controller != nullptr && ClaimDecision(*controller, offered_lot);
}
