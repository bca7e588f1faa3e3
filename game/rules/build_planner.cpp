#include "game/rules/build_planner.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>

#include "game/rules/board.h"
#include "game/rules/economy.h"
#include "game/rules/lots.h"
#include "game/rules/pinky_hiring.h"
#include "game/rules/random.h"

namespace {

constexpr int kFirstKind = 11;
constexpr int kLastKind = 14;
constexpr int kHireDelay = 30;
constexpr int kMoveDelay = 75;
constexpr int kSoundPick = 0;
constexpr int kSoundBuy = 1;

// The central building as positions of a walking figure: stepping in opens the street.
constexpr MapPoint kStreetDoorLow = {27200, 14400};   // inclusive
constexpr MapPoint kStreetDoorHigh = {33600, 20800};  // exclusive
constexpr MapPoint kShopsSpot = {30400, 21400};       // just below it
constexpr int32_t kDoorMargin = 200;                  // kept from it: more than a step and the arrival slack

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
    c.errand = Errand::kNone;
    c.move_effect = -1;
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

void Choose(CharacterController& c, Errand errand, int lot, int kind) {
    c.errand = errand;
    c.errand_lot = lot;
    c.errand_kind = kind;
    c.errand_frames = 0;
    c.errand_still_frames = 0;
}

// What the turn does next with nothing or something carried; true when the turn is over.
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
            Choose(c, Errand::kHire, -1, 0);
        } else {
            Choose(c, Errand::kTake, first_mismatched, 0);
        }
        return false;
    }
    for (int kind = kFirstKind; kind <= kLastKind; ++kind) {
        const size_t k = KindSlot(kind);
        if (carried != kind && planned[k] > carrying[k] && money >= BuildingPrice(kind) + 1) {
            Choose(c, Errand::kBuy, -1, kind);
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

void PlaceStep(CharacterController& c) {
    const int carried = PendingAction();
    for (int i = 0; i < c.lot_count; ++i) {
        const Lot& lot = ListedLot(c, i);
        if (lot.building != lot.plan_kind && lot.plan_kind == carried) {
            Choose(c, Errand::kPlace, c.lot_list[static_cast<size_t>(i)], 0);
            return;
        }
    }
    c.planner_phase = PlannerPhase::kAct;
}

// The lot gets the held pinky and `building`; the player now carries what stood there and its pinky.
void SwapWithLot(int lot, int building) {
    const LotCell cell = LotCoordinates(lot);
    const Pinky from_lot = LotPinky(cell.column, cell.row);
    const int was_there = LotBuilding(lot);
    SetLotPinky(cell.column, cell.row, HeldPinky());
    SetHeldPinky(from_lot);
    SetLotBuilding(lot, building);
    SetPendingAction(IsBuilding(was_there) ? was_there : kActionNone);
}

void CarryOut(CharacterController& c) {
    Player& player = PlayerRecord(c.player);
    switch (c.errand) {
        case Errand::kHire:
            if (HirePinky()) {
                SetPendingAction(kActionPinky);
                player.money -= PinkyPrice();
                AdjustPinkyPool(-1);
                c.move_effect = kSoundPick;
            }
            c.action_delay += kHireDelay;
            break;
        case Errand::kTake:
            SwapWithLot(c.errand_lot, 0);
            c.planner_phase = PlannerPhase::kPlace;
            c.action_delay += kMoveDelay;
            c.action_budget -= 10 + Random() % 5;
            c.move_effect = kSoundPick;
            break;
        case Errand::kBuy:
            player.money -= BuildingPrice(c.errand_kind);
            SetPendingAction(c.errand_kind);
            c.planner_phase = PlannerPhase::kPlace;
            c.action_delay += kMoveDelay;
            c.action_budget -= 5 + Random() % 5;
            c.move_effect = kSoundBuy;
            break;
        case Errand::kPlace:
            SwapWithLot(c.errand_lot, PendingAction());
            c.planner_phase = PlannerPhase::kAct;
            c.action_delay += kMoveDelay;
            c.action_budget -= 10 + Random() % 10;
            c.move_effect = kSoundPick;
            break;
        case Errand::kNone:
            break;
    }
    c.errand = Errand::kNone;
}

// One frame of the walk to the chosen move; true when the move is to be made now: the figure is there,
// or it has stood still too long (no figure walks, or it is stuck), or the walk has taken too long.
bool WalkOn(CharacterController& c) {
    const MapPoint spot = ErrandSpot(c);
    const MapPoint at = AvatarPosition(c.player);
    if (std::abs(spot.x - at.x) <= kArrivalDistance && std::abs(spot.y - at.y) <= kArrivalDistance)
        return true;
    if (c.errand_frames > 0 && at.x == c.errand_from.x && at.y == c.errand_from.y) {
        ++c.errand_still_frames;
    } else {
        c.errand_still_frames = 0;
    }
    c.errand_from = at;
    ++c.errand_frames;
    return c.errand_still_frames >= kStandStillLimit || c.errand_frames >= kErrandFrameLimit;
}

bool InStreetDoor(MapPoint p) {
    return p.x >= kStreetDoorLow.x && p.x < kStreetDoorHigh.x && p.y >= kStreetDoorLow.y &&
           p.y < kStreetDoorHigh.y;
}

// Whether a straight walk from `from` to `to` along one axis, at `across` on the other, comes near the
// central building.
bool LegCrossesDoor(int32_t from, int32_t to, int32_t across, bool horizontal) {
    const int32_t low_along = horizontal ? kStreetDoorLow.x : kStreetDoorLow.y;
    const int32_t high_along = horizontal ? kStreetDoorHigh.x : kStreetDoorHigh.y;
    const int32_t low_across = horizontal ? kStreetDoorLow.y : kStreetDoorLow.x;
    const int32_t high_across = horizontal ? kStreetDoorHigh.y : kStreetDoorHigh.x;
    if (across <= low_across - kDoorMargin || across >= high_across + kDoorMargin) return false;
    return std::max(from, to) > low_along - kDoorMargin && std::min(from, to) < high_along + kDoorMargin;
}

WalkButtons Buttons(int sx, int sy) {
    return {sx<0, sx> 0, sy<0, sy> 0};
}

int Sign(int32_t distance) {
    if (distance > kArrivalDistance) return 1;
    if (distance < -kArrivalDistance) return -1;
    return 0;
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
    if (c.errand != Errand::kNone) {
        if (WalkOn(c)) CarryOut(c);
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

MapPoint ErrandSpot(const CharacterController& c) {
    if (c.errand == Errand::kTake || c.errand == Errand::kPlace) {
        return LotEffectPoint(LotCoordinates(c.errand_lot));
    }
    return kShopsSpot;
}

WalkButtons ErrandButtons(const CharacterController& c, MapPoint avatar) {
    // A figure standing in the door already would open the street with its first step.
    if (c.errand == Errand::kNone || InStreetDoor(avatar)) return {};
    const MapPoint spot = ErrandSpot(c);
    const int sx = Sign(spot.x - avatar.x);
    const int sy = Sign(spot.y - avatar.y);
    // Straight along one axis, then the other, by whichever order keeps clear of the building. Each
    // frame's step stays on the path it chose, so the choice does not flip back and forth.
    if (!LegCrossesDoor(avatar.x, spot.x, avatar.y, true) &&
        !LegCrossesDoor(avatar.y, spot.y, spot.x, false)) {
        return sx != 0 ? Buttons(sx, 0) : Buttons(0, sy);
    }
    if (!LegCrossesDoor(avatar.y, spot.y, avatar.x, false) &&
        !LegCrossesDoor(avatar.x, spot.x, spot.y, true)) {
        return sy != 0 ? Buttons(0, sy) : Buttons(sx, 0);
    }
    // The spot lies right across the building: first step out of its band.
    if (avatar.y > kStreetDoorLow.y - kDoorMargin && avatar.y < kStreetDoorHigh.y + kDoorMargin)
        return Buttons(0, 1);
    return Buttons(-1, 0);
}
