#include "game/rules/build_planner.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>

#include "game/rules/board.h"
#include "game/rules/economy.h"
#include "game/rules/game_state.h"
#include "game/rules/lots.h"
#include "game/rules/pinky_hiring.h"
#include "game/rules/random.h"
#include "game/rules/transactions.h"

namespace {

constexpr int kFirstKind = 11;
constexpr int kLastKind = 14;
constexpr int kSoundPick = 0;
constexpr int kSoundBuy = 1;

size_t KindSlot(int kind) {
    return static_cast<size_t>(kind - kFirstKind);
}
bool IsBuilding(int kind) {
    return kind >= kFirstKind && kind <= kLastKind;
}

int64_t Yield(const Lot& lot, int kind) {
    return IsBuilding(kind) ? lot.yield[KindSlot(kind)] : 0;
}

Lot& ListedLot(const CharacterController& c, int index) {
    return LotRecord(c.lot_list[static_cast<size_t>(index)]);
}

void StartTurn(CharacterController& c) {
    c.activity = ControllerActivity::kBuilding;
    c.claim_target = -1;
    c.planner_phase = PlannerPhase::kPlan;
    c.best_score = 0;
    c.action_delay = 0;
    c.move_effect = -1;
    c.moved_lot = -1;
    ComputeTargetMix(c);
    c.lot_count = 0;
    for (int lot = 0; lot < kLots && c.lot_count < kPlannedLots; ++lot) {
        if (LotOwner(lot) != c.player) continue;
        c.lot_list[static_cast<size_t>(c.lot_count++)] = lot;
        LotRecord(lot).plan_kind = kFirstKind;
        LotRecord(lot).trial_kind = kFirstKind;
    }
    c.window_start = 0;
    c.window_end = std::min(c.lot_count, kPlanWindowLots);
}

// What the listed lots carry now: how many of each kind, and what they earn (yield squared times
// price, summed).
struct PresentFigures {
    std::array<int64_t, kKinds> count;
    int64_t earnings;
};

PresentFigures Present(const CharacterController& c) {
    PresentFigures now{};
    for (int i = 0; i < c.lot_count; ++i) {
        const Lot& lot = ListedLot(c, i);
        if (!IsBuilding(lot.building)) continue;
        const int64_t y = Yield(lot, lot.building);
        ++now.count[KindSlot(lot.building)];
        now.earnings += y * y * c.price_copies[KindSlot(lot.building)];
    }
    return now;
}

// The score of the window's trial kinds, or nothing when a lot cannot yield its trial kind. A kind-14
// building counts only on a lot that has known one before.
std::optional<int64_t> ScoreTrial(const CharacterController& c, const PresentFigures& now) {
    std::array<int64_t, kKinds> count{};
    int64_t earnings = 0;
    for (int i = c.window_start; i < c.window_end; ++i) {
        const Lot& lot = ListedLot(c, i);
        const int64_t y = Yield(lot, lot.trial_kind);
        if (y == 0) return std::nullopt;
        if (lot.trial_kind == kLastKind && lot.kind_experience[KindSlot(kLastKind)] != 1) continue;
        ++count[KindSlot(lot.trial_kind)];
        earnings += y * y * c.price_copies[KindSlot(lot.trial_kind)];
    }
    int64_t total_now = 0;
    int64_t total_new = 0;
    int64_t change = 0;  // rebuilding costs more the dearer the kind
    for (size_t k = 0; k < kKinds; ++k) {
        total_now += now.count[k];
        total_new += count[k];
        change += static_cast<int64_t>(k + 1) * std::abs(now.count[k] - count[k]);
    }
    const int64_t tenths = 10 * total_new;
    int64_t mix_miss = 0;
    for (size_t k = 0; k < kKinds; ++k) {
        const int64_t share = tenths > 0 ? 10 * count[k] * 100 / tenths : 0;
        mix_miss += std::abs(share - c.target_mix[k]);
    }
    const int64_t dropped = std::max<int64_t>(total_now - total_new, 0);
    return (earnings - 25 * change - PinkyPrice() * dropped + 1) * 1000 / (now.earnings + 1) - 10 * mix_miss;
}

// Steps the window's trial kinds like an odometer, the first lot fastest; false once every
// combination has been seen.
bool NextTrial(const CharacterController& c) {
    for (int i = c.window_start; i < c.window_end; ++i) {
        Lot& lot = ListedLot(c, i);
        if (lot.trial_kind < kLastKind) {
            ++lot.trial_kind;
            return true;
        }
        lot.trial_kind = kFirstKind;
    }
    return false;
}

void PlanStep(CharacterController& c) {
    const PresentFigures now = Present(c);
    for (int plans = 0; plans < kPlansPerStep; ++plans) {
        const std::optional<int64_t> score = ScoreTrial(c, now);
        if (score && *score > c.best_score) {
            for (int i = c.window_start; i < c.window_end; ++i)
                ListedLot(c, i).plan_kind = ListedLot(c, i).trial_kind;
            c.best_score = *score;
        }
        if (NextTrial(c)) continue;
        c.window_start += kPlanWindowLots;
        c.window_end = std::min(c.window_end + kPlanWindowLots, c.lot_count);
        c.best_score = 0;
        if (c.lot_count < c.window_start) c.planner_phase = PlannerPhase::kAct;
        return;
    }
}

// The lot gets the held pinky and `building`; the player now carries what stood there and its pinky.
// A crater counts as nothing carried: carried as -1 it would be neither nothing (so the turn could not
// end) nor a building any lot plans (so it could not be put down), and the turn would never finish.
void SwapWithLot(CharacterController& c, int lot, int building) {
    const LotCell cell = LotCoordinates(lot);
    const Pinky from_lot = LotPinky(cell.column, cell.row);
    const int was_there = LotBuilding(lot);
    SetLotPinky(cell.column, cell.row, HeldPinky());
    SetHeldPinky(from_lot);
    SetLotBuilding(lot, building);
    SetPendingAction(IsBuilding(was_there) ? was_there : kActionNone);
    c.moved_lot = lot;
    c.move_effect = kSoundPick;
    c.action_delay += kMoveDelay;
}

void Hire(CharacterController& c) {
    if (BuyPinky(c.player)) {
        SetPendingAction(kActionPinky);
        c.move_effect = kSoundPick;
    }
    c.action_delay += kHireDelay;
}

void Buy(CharacterController& c, int kind) {
    PlayerRecord(c.player).money -= BuildingPrice(kind);
    SetPendingAction(kind);
    c.move_effect = kSoundBuy;
    c.planner_phase = PlannerPhase::kPlace;
    c.action_delay += kMoveDelay;
    c.action_budget -= 5 + Random() % 5;
}

// The next move with nothing or something carried; true when the turn is over.
bool ActStep(CharacterController& c) {
    const int carried = PendingAction();
    if (c.action_budget < 15 + Random() % 10 && carried == kActionNone) return true;
    // The lots whose building is not the planned one, by what they carry and what they should carry.
    std::array<int, kKinds> carrying{};
    std::array<int, kKinds> planned{};
    int mismatched = 0;
    int first_mismatched = -1;
    for (int i = 0; i < c.lot_count; ++i) {
        const Lot& lot = ListedLot(c, i);
        if (lot.building == lot.plan_kind) continue;
        ++mismatched;
        if (first_mismatched < 0) first_mismatched = c.lot_list[static_cast<size_t>(i)];
        if (IsBuilding(lot.building)) ++carrying[KindSlot(lot.building)];
        if (IsBuilding(lot.plan_kind)) ++planned[KindSlot(lot.plan_kind)];
    }
    const int money = PlayerRecord(c.player).money;
    if (carried == kActionNone) {
        if (mismatched == 0 || money < 300) return true;
        const int built = carrying[0] + carrying[1] + carrying[2] + carrying[3];
        if (built < mismatched && money > PinkyPrice() + 200 && g_game.pinky_pool > 0) {
            Hire(c);
        } else {
            SwapWithLot(c, first_mismatched, 0);
            c.planner_phase = PlannerPhase::kPlace;
            c.action_budget -= 10 + Random() % 5;
        }
        return false;
    }
    for (int kind = kFirstKind; kind <= kLastKind; ++kind) {
        const size_t k = KindSlot(kind);
        if (carried != kind && planned[k] > carrying[k] && money >= BuildingPrice(kind) + 1) {
            Buy(c, kind);
            return false;
        }
    }
    // Nothing to buy and nowhere to put what it carries (a pinky, and no money for a building): rather
    // than going round for ever, the turn ends as a person's does when the time runs out.
    const bool placeable = IsBuilding(carried) && planned[KindSlot(carried)] > 0;
    if (!placeable) {
        ReturnHeldPinky(PinkyRefund::kNone);
        return true;
    }
    c.planner_phase = PlannerPhase::kPlace;
    return false;
}

// The carried building goes on the first listed lot that should carry it and does not yet.
void PlaceStep(CharacterController& c) {
    const int carried = PendingAction();
    c.planner_phase = PlannerPhase::kAct;
    for (int i = 0; i < c.lot_count; ++i) {
        const Lot& lot = ListedLot(c, i);
        if (lot.building != lot.plan_kind && lot.plan_kind == carried) {
            SwapWithLot(c, c.lot_list[static_cast<size_t>(i)], carried);
            c.action_budget -= 10 + Random() % 10;
            return;
        }
    }
}

}  // namespace

bool BuildStep(CharacterController& c) {
    if (c.activity != ControllerActivity::kBuilding) {
        StartTurn(c);
        return false;
    }
    if (c.action_delay > 0) {
        --c.action_delay;
        return false;
    }
    switch (c.planner_phase) {
        case PlannerPhase::kPlan:
            PlanStep(c);
            return false;
        case PlannerPhase::kAct:
            return ActStep(c);
        case PlannerPhase::kPlace:
            PlaceStep(c);
            return false;
    }
    return false;
}
