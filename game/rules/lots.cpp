/*
 * Reads and changes the town map's lot records: owners, buildings, pinkies, growth, output and
 * pinky training. A lot is named either by number or by (column, row), which is combined as column
 * + kLotColumns * row. Calls that work only on the map check against kLots and do nothing or
 * return a neutral value. The owner and building reads also accept records up to kLotRecords.
 * LotRecord falls back to lot 0 for a bad number, and LotOutput and TrainLotPinky consume random
 * draws.
 */
#include "game/rules/lots.h"

#include <cstdint>

#include "game/rules/game_state.h"
#include "game/rules/random.h"
#include "game/rules/saturated.h"

namespace {

constexpr int kMaxGrowthSteps = 8;
// The highest owner SetLotOwner accepts, so owners range over -1..5.
constexpr int kTownOwner = 5;

bool IsMapLot(int64_t lot) {
    return lot >= 0 && lot < kLots;
}

// Column and row are combined before the range test (callers pass them from positions and
// neighbours); the wide sum keeps absurd arguments from overflowing.
int64_t WideLotNumber(int column, int row) {
    return int64_t{column} + int64_t{kLotColumns} * row;
}

// The lot at (column, row), or null when that is not a lot of the map.
Lot* MapLotAt(int column, int row) {
    const int64_t lot = WideLotNumber(column, row);
    return IsMapLot(lot) ? &g_game.lots[static_cast<size_t>(lot)] : nullptr;
}

}  // namespace

Lot& LotRecord(int lot) {
    // A number outside the map yields lot 0's record rather than an access outside the array.
    return g_game.lots[IsMapLot(lot) ? static_cast<size_t>(lot) : 0];
}

int LotOwner(int lot) {
    // Records past the map but below kLotRecords can still be read; any other number gives -1.
    return lot >= 0 && lot < kLotRecords ? g_game.lots[static_cast<size_t>(lot)].owner : -1;
}

void SetLotOwner(int lot, int owner) {
    if (IsMapLot(lot) && owner >= -1 && owner <= kTownOwner)
        g_game.lots[static_cast<size_t>(lot)].owner = owner;
}

int LotOwnerAt(int column, int row) {
    const int64_t lot = WideLotNumber(column, row);
    return lot >= 0 && lot < kLotRecords ? LotOwner(static_cast<int>(lot)) : -1;
}

int LotBuilding(int lot) {
    return lot >= 0 && lot < kLotRecords ? g_game.lots[static_cast<size_t>(lot)].building : 0;
}

void SetLotBuilding(int lot, int kind) {
    if (!IsMapLot(lot) || kind < 0 || kind > 20) return;
    Lot& l = g_game.lots[static_cast<size_t>(lot)];
    l.building = kind;
    // Established mirrors the lot's earlier experience with the new kind; a non-kind building such
    // as a crater gets 0.
    l.established = IsKind(kind) ? l.kind_experience[static_cast<size_t>(KindIndex(kind))] : 0;
}

Pinky LotPinky(int column, int row) {
    const Lot* l = MapLotAt(column, row);
    return l ? l->pinky : kEmptyLotPinky;
}

void SetLotPinky(int column, int row, const Pinky& pinky) {
    if (Lot* l = MapLotAt(column, row)) l->pinky = pinky;
}

int LotGrowthSteps(int column, int row) {
    const Lot* l = MapLotAt(column, row);
    return l ? l->growth_steps : 0;
}

void AddGrowthStep(int column, int row) {
    Lot* l = MapLotAt(column, row);
    if (!l) return;
    if (l->growth_steps < kMaxGrowthSteps) ++l->growth_steps;
    // For example, 3 steps become 4 and the value grows by 8; once at 8 steps, each call adds 16
    // without raising the count.
    l->value = Saturated(int64_t{l->value} + 2 * l->growth_steps);
}

int LotOutput(int column, int row) {
    const Lot* l = MapLotAt(column, row);
    if (!l) return 0;
    // The draw is taken for every lot on the map whatever its building, but the extra 0 or 1
    // counts only for kind 13.
    const int unsettled = l->established ? 0 : Random() % 2;
    switch (l->building) {
        case 11:
            return l->yield[0];
        case 12:
            return l->yield[1];
        case 13:
            return l->yield[2] + unsettled;
        case 14:
            // Kind 14 yields only at game level 2, and only on a lot with kind-14 experience.
            return l->kind_experience[3] && g_game.game_level == 2 ? l->yield[3] : 0;
        default:
            return 0;
    }
}

void ClearGrowthSteps() {
    for (int lot = 0; lot < kLots; ++lot) g_game.lots[static_cast<size_t>(lot)].growth_steps = 0;
    // Also resets the turn position, so this marks the start of a new phase as well.
    g_game.turn_position = 0;
}

int SameOwnerNeighbours(int player, int column, int row) {
    // The centre lot's owner must be below 4; the edge checks keep neighbours from wrapping into
    // the next row.
    if (player < 0 || LotOwnerAt(column, row) >= 4) return 0;
    int count = 0;
    if (column > 0 && LotOwnerAt(column - 1, row) == player) ++count;
    if (column < kLotColumns - 1 && LotOwnerAt(column + 1, row) == player) ++count;
    if (row > 0 && LotOwnerAt(column, row - 1) == player) ++count;
    if (row < kLotRows - 1 && LotOwnerAt(column, row + 1) == player) ++count;
    return count;
}

void EstablishLots() {
    for (int lot = 0; lot < kLots; ++lot) {
        Lot& l = g_game.lots[static_cast<size_t>(lot)];
        l.established = 1;
        l.yield_modifier = 0;
        // Records experience with the current kind, so a later SetLotBuilding of that kind starts
        // out established.
        if (IsKind(l.building)) l.kind_experience[static_cast<size_t>(KindIndex(l.building))] = 1;
    }
}

void RemodelLot(int column, int row) {
    Lot* l = MapLotAt(column, row);
    if (!l) return;
    // Remodelling gives experience with all four kinds at once.
    l->kind_experience = {1, 1, 1, 1};
    l->established = 1;
}

void TrainLotPinky(int column, int row) {
    Lot* l = MapLotAt(column, row);
    if (!l || !IsKind(l->building)) return;
    PinkySkill& s = l->pinky.skills[static_cast<size_t>(KindIndex(l->building))];
    s.experience = Saturated(int64_t{s.experience} + 1 + Random() % 3);
    // Each training adds 1..3 experience. With skill 2, passing 40 resets experience to 0 and
    // raises the skill to 3.
    if (s.experience > int64_t{20} * s.skill) {
        s.experience = 0;
        s.skill = Saturated(int64_t{s.skill} + 1);
    }
}
