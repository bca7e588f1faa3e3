/*
 * Keeps the 16-entry lot sale queue in the game state. Appends fill the first empty slot, and pops
 * take the front entry and shift the rest up.
 */
#include "game/rules/lot_sales.h"

#include <algorithm>

namespace {

constexpr LotSale kNoSale = {-1, -1};

}  // namespace

bool AppendLotSale(int lot, int seller) {
    auto& queue = g_game.lot_sales;
    auto free = std::find_if(queue.begin(), queue.end(), [](const LotSale& s) { return s.lot == -1; });
    if (free == queue.end()) return false;
    *free = {lot, seller};
    return true;
}

LotSale PopLotSale() {
    auto& queue = g_game.lot_sales;
    const LotSale first = queue.front();
    std::shift_left(queue.begin(), queue.end(), 1);
    // Refills the vacated last slot as empty, so popping an empty queue returns {-1, -1}.
    queue.back() = kNoSale;
    return first;
}

void ClearLotSales() {
    g_game.lot_sales.fill(kNoSale);
}
