#include "game/rules/pinky_hiring.h"

#include <algorithm>

#include "game/rules/game_state.h"
#include "game/rules/random.h"

namespace {

constexpr int kHireablePinkies = kEmptyPinkyId;  // records 0..71
constexpr int kFullPool = 16;

bool IsHireable(int id) {
    return id >= 0 && id < kHireablePinkies;
}

Pinky& CatalogueRecord(int id) {
    return g_game.pinkies[static_cast<size_t>(id)];
}

}  // namespace

bool HirePinky() {
    const auto first = g_game.pinkies.begin();
    if (std::none_of(first, first + kHireablePinkies, [](const Pinky& p) { return p.taken == 0; }))
        return false;
    int id = Random() % kHireablePinkies;
    while (CatalogueRecord(id).taken != 0) id = Random() % kHireablePinkies;
    CatalogueRecord(id).taken = 1;
    SetHeldPinky(CatalogueRecord(id));
    return true;
}

bool ReturnHeldPinky(PinkyRefund refund) {
    const Pinky held = HeldPinky();
    // A cleared held pinky keeps the id of the last one carried, which may be at work on a lot by now:
    // only a pinky really in hand frees its record. The id is checked too, since a lot's pinky (and so
    // what is picked up from it) comes from the save file.
    const bool returned = held.body != -1 && IsHireable(held.id);
    if (returned) {
        CatalogueRecord(held.id).taken = 0;
        AdjustPinkyPool(1);
        if (refund == PinkyRefund::kHalfPrice) PlayerRecord(CurrentPlayer()).money += PinkyPrice() / 2;
    }
    SetPendingAction(kActionNone);
    ClearHeldPinky();
    return returned;
}

void RefillPinkyPool() {
    if (g_game.rounds_played < 1 || g_game.pinky_pool >= kFullPool) return;
    // Wide count: the pool may hold anything after a damaged save. The loop stops as soon as the market
    // has no goods 13 to spare, as every further round of it would change nothing.
    const int64_t wanted = int64_t{kFullPool} - g_game.pinky_pool;
    for (int64_t i = 0; i < wanted && MarketSupplyOf(13) > 1; ++i) {
        SetMarketSupply(13, MarketSupplyOf(13) - 1 - Random() % 2);
        AdjustPinkyPool(1);
    }
}
