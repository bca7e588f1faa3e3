/*
 * Runs the shopping street: it builds the street's collision walls, draws its panel, and turns the
 * walker's bumps against walls into door actions. UseStreetDoor maps the tile column of a bump to
 * one of four door pairs, and the row and direction to the shop side or the office side. UseShop
 * and UseOffice then act on the current player's pending action, which decides what each door
 * allows. g_last_door is shared state: a door that acts records itself there and refuses to act
 * again until a plain step or ForgetLastDoor sets it back to -1, so pressing against a door keeps
 * acting only once. DrawStreetPanel reads the same pending action and money to put arrows at the
 * doors.
 */
#include "game/scenes/street.h"

#include "game/graphics/display.h"
#include "game/graphics/sprite_catalogue.h"
#include "game/graphics/sprites.h"
#include "game/input/input.h"
#include "game/rules/board.h"
#include "game/rules/economy.h"
#include "game/rules/game_state.h"
#include "game/rules/lot_sales.h"
#include "game/rules/lots.h"
#include "game/rules/pinky_hiring.h"
#include "game/rules/transactions.h"
#include "game/scenes/board_walk.h"
#include "game/sound/cues.h"
#include "game/sound/sound_effects.h"
#include "game/tasks/draw_order.h"
#include "game/tasks/task_list.h"
#include "game/widgets/board_view.h"
#include "game/widgets/scene_layouts.h"
#include "game/widgets/status_window.h"
#include "game/widgets/walker.h"

// -1 means that no door is remembered.
int32_t g_last_door = -1;

namespace {

constexpr int kShopRow = 5;     // the tile row of a shop's back wall, bumped going up
constexpr int kOfficeRow = 13;  // the tile row of an office's back wall, bumped going down

// The doors' tile columns, from the right: shop 11 and the pinky office, shop 12 and home, shop 13 and
// the estate office, shop 14 and the remodelling office.
struct DoorColumns {
    // Both bounds are inclusive tile columns.
    int first, last;
};
// Index 0 is the rightmost pair, columns 25 to 29. Index i pairs shop kDoorShop11 + i with office
// door kDoorPinkyOffice + i.
constexpr DoorColumns kDoorColumns[4] = {{25, 29}, {18, 22}, {11, 15}, {4, 8}};

bool CarriesBuilding(int action) {
    return IsKind(action);
}
// True for kActionPinky and for any action that IsKind accepts as a building kind.
bool LeadsPinky(int action) {
    return action == kActionPinky || CarriesBuilding(action);
}

// Column 20 falls in 18 to 22 and gives 1. Columns between the ranges, such as 23 or 24, give -1,
// and no door is used there.
int DoorIndexAt(int column) {
    for (int i = 0; i < 4; ++i) {
        if (column >= kDoorColumns[i].first && column <= kDoorColumns[i].last) return i;
    }
    return -1;
}

// Shop i sells kind 11 + i at 25 × (i + 1); shop 14 opens only at game level 2.
void UseShop(int index) {
    // Index 2 sells kind kFirstKind + 2 through door kDoorShop13.
    const int kind = kFirstKind + index;
    const int32_t door = kDoorShop11 + index;
    const int action = PendingAction();
    // A shop does nothing in three cases: when it is the last door used, when the player is not
    // leading a pinky, and when the pinky already carries this kind. A failed purchase leaves
    // g_last_door as it was, so the next bump tries again.
    if (g_last_door == door || !LeadsPinky(action) || action == kind) return;
    if (!BuyBuilding(CurrentPlayer(), kind)) return;
    // The pending action becomes the bought kind, and that is what stops this same shop from
    // selling again.
    SetPendingAction(kind);
    PlaySoundEffect(kEffectRebuild);
    g_last_door = door;
}

void UsePinkyOffice() {
    const int action = PendingAction();
    // The office hires a pinky when no action is pending, or after the remodelling or estate
    // office was chosen. A failed BuyPinky leaves the door unmarked, so the player can retry.
    if (action == kActionNone || action == kActionRemodelChosen || action == kActionOfferChosen) {
        if (!BuyPinky(CurrentPlayer())) return;
        SetPendingAction(kActionPinky);
        g_last_door = kDoorPinkyOffice;
    } else if (LeadsPinky(action)) {
        ReturnHeldPinky(PinkyRefund::kHalfPrice);
        g_last_door = kDoorPinkyOffice;
    }
}

void UseEstateOffice() {
    const int action = PendingAction();
    // The first visit chooses an offer. A visit after a lot has been picked appends that lot's
    // sale for the current player. Every visit, even with any other action pending, marks the door
    // as used.
    if (action == kActionNone) {
        SetPendingAction(kActionOfferChosen);
        PlaySoundEffect(kEffectSelect);
    } else if (action == kActionOfferPicked) {
        AppendLotSale(LotNumber(GameView().picked_lot.column, GameView().picked_lot.row), CurrentPlayer());
        SetPendingAction(kActionNone);
        PlaySoundEffect(kEffectSelect);
    }
    g_last_door = kDoorEstateOffice;
}

void UseRemodelOffice() {
    const int action = PendingAction();
    // This works in two steps like the estate office. After a remodel, a lot window for the picked
    // lot opens at (360, 360) in the panel group.
    if (action == kActionNone) {
        SetPendingAction(kActionRemodelChosen);
        PlaySoundEffect(kEffectSelect);
    } else if (action == kActionRemodelPicked) {
        const LotCell lot = GameView().picked_lot;
        RemodelLot(lot.column, lot.row);
        SetPendingAction(kActionNone);
        PlaySoundEffect(kEffectSelect);
        CreateLotWindow(kGroupPanel, 360, 360, CurrentPlayer(), lot.column, lot.row);
    }
    g_last_door = kDoorRemodelOffice;
}

void UseOffice(int index) {
    // Index 0 to 3 gives doors 5 to 8. The default case is index 3, the remodelling office.
    const int32_t door = kDoorPinkyOffice + index;
    if (g_last_door == door) return;
    switch (door) {
        case kDoorPinkyOffice:
            UsePinkyOffice();
            break;
        case kDoorHome:
            // Going home ends the building turn at once, whatever action is pending.
            EndBuildingTurn();
            g_last_door = kDoorHome;
            break;
        case kDoorEstateOffice:
            UseEstateOffice();
            break;
        default:
            UseRemodelOffice();
            break;
    }
}

// Walls: each building's column start, and the cells of a shop (all 26) and an office (the first 17,
// mirrored downward), relative to it.
constexpr int kBuildingColumns[4] = {7, 14, 21, 28};
// Each entry is {column offset from the building's start, depth}. The first four cells lie at
// depth 4 on either side of the building.
constexpr int kWallCells[26][2] = {{-2, 4}, {-1, 4}, {5, 4}, {6, 4}, {0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0},
                                   {0, 1},  {0, 2},  {0, 3}, {0, 4}, {4, 1}, {4, 2}, {4, 3}, {4, 4}, {1, 1},
                                   {1, 2},  {1, 3},  {2, 1}, {2, 2}, {2, 3}, {3, 1}, {3, 2}, {3, 3}};
// The 17 office cells are the four side cells, the back row at depth 0, and the outer columns 0
// and 4. The last 9 cells, the inside 1..3 by 1..3, are walls of the shops only.
constexpr int kOfficeWallCells = 17;

// Only sets cells, never clears them, which is why EnterStreet clears the collision map first.
// With start 7, cell {0, 4} marks row 9 for the shop and row 14 for the office, in column 7.
void BuildStreetWalls() {
    for (int start : kBuildingColumns) {
        for (int i = 0; i < 26; ++i) {
            const int column = start + kWallCells[i][0], depth = kWallCells[i][1];
            g_collision_map[depth + 5][column] = 1;
            if (i < kOfficeWallCells) g_collision_map[18 - depth][column] = 1;
        }
    }
}

// A price with the money mark in front of it, its last digit at x.
void DrawPrice(int32_t x, int32_t y, int32_t price) {
    // The money mark is drawn at the left edge of the drawn number, so it comes before the first
    // digit.
    const DrawnRect drawn = DrawNumber(x, y, price, 1);
    DrawSprite(kMoneySprite, drawn.left, y);
}

}  // namespace

// This is handed to the walker as its second door callback.
void ForgetLastDoor() {
    g_last_door = -1;
}

void EnterStreet() {
    KillGroups();
    ApplyGroupLayout(
        RunAndDraw(Groups({kGroupSystem, kGroupOverlay, kGroupPanel}), Groups({kGroupScene, kGroupSummary})));
    g_street_view = 1;
    g_pointer_flag = 1;
    // Must come before CreateStreetScene, which adds the walls to the cleared map.
    ClearCollisionMap();
    CreateWalker(CurrentPlayer());
    CreateStreetScene();
    ClearConfirmed();
    CreateStatusWindow(kGroupPanel, 32, 360, CurrentPlayer());
}

Task* CreateStreetScene() {
    BuildStreetWalls();
    // The walker calls UseStreetDoor on a bump against a wall.
    SetWalkerDoors({UseStreetDoor, ForgetLastDoor});
    return MakeTask({.group = kGroupPanel,
                     .life = 10,
                     .priority = kOrderScenePanel,
                     .on_update = KeepAlive,
                     .on_draw = DrawStreetPanel});
}

void UseStreetDoor(int direction, int column, int row, double vertical_step) {
    const int index = DoorIndexAt(column);
    // A bump with direction 7 or more on row 5 is a shop. Directions 1 to 3 on row 13 are an
    // office. A bump on a door row but outside the door columns does nothing, and it does not
    // clear g_last_door either.
    if (direction >= 7 && row == kShopRow) {
        if (index >= 0) UseShop(index);
    } else if (direction >= 1 && direction <= 3 && row == kOfficeRow) {
        if (index >= 0) UseOffice(index);
    } else if (vertical_step == 0) {
        // Any other bump with no vertical step forgets the last door, so that door can act again.
        g_last_door = -1;
    }
}

void DrawStreetPanel(Task*) {
    // Starts mid grey, and PlayerColourTint is given it to change for the current player.
    ColourTint colour{0.5, 0.5, 0.5};
    PlayerColourTint(CurrentPlayer(), colour);
    FillRect(64, 32, 512, 320, colour.red, colour.green, colour.blue, 1.0);
    FillRect(80, 48, 480, 288, 1.0, 0.5, 1.0, 1.0);
    FillRect(64, 160, 512, 64, 1.0, 0.5, 1.0, 1.0);

    // The fourth shop, which sells kind 14, has its icon, sign, price and up arrow only at game
    // level 2.
    const bool fourth_shop = GameView().game_level == 2;
    // Four shop fronts, from left to right. Shop 11 is the rightmost at 448, which matches the
    // door order.
    for (int32_t x : {112, 224, 336, 448}) DrawSprite(kShopSprite, x, 80);
    DrawSprite(kFirstKindIconSprite + 2, 248, 104);
    DrawSprite(kFirstStreetSignSprite + 2, 232, 56);
    if (fourth_shop) {
        DrawSprite(kFirstKindIconSprite + 3, 136, 104);
        DrawSprite(kFirstStreetSignSprite + 3, 120, 56);
        DrawPrice(160, 80, BuildingPrice(14));
    }
    DrawPrice(272, 80, BuildingPrice(13));
    DrawSprite(kFirstKindIconSprite + 1, 360, 104);
    DrawSprite(kFirstKindIconSprite, 472, 104);
    DrawSprite(kFirstStreetSignSprite, 456, 56);
    DrawSprite(kFirstStreetSignSprite + 1, 344, 56);
    DrawPrice(384, 80, BuildingPrice(12));
    DrawPrice(496, 80, BuildingPrice(11));

    // The down arrows mark the offices that would act now, at 472 pinky, 360 home, 248 estate and
    // 136 remodelling. The up arrows mark the shops the player can afford.
    const int action = PendingAction();
    const int32_t money = PlayerRecord(CurrentPlayer()).money;
    const int price = PinkyPrice();
    // Home can always be used, so its arrow is unconditional.
    DrawSprite(kDownArrowSprite, 360, 208);
    if (action == kActionNone) DrawSprite(kDownArrowSprite, 248, 208);
    if ((action == kActionNone || action == kActionRemodelChosen) && price <= money &&
        GameView().pinky_pool > 0) {
        DrawSprite(kDownArrowSprite, 472, 208);
    }
    if (action == kActionNone || action == kActionRemodelChosen || action == kActionRemodelPicked) {
        DrawSprite(kDownArrowSprite, 136, 208);
    }
    // The up arrows show only while the player leads a pinky, one for each shop whose price the
    // player's money covers.
    if (LeadsPinky(action)) {
        if (money >= BuildingPrice(11)) DrawSprite(kUpArrowSprite, 472, 144);
        if (money >= BuildingPrice(12)) DrawSprite(kUpArrowSprite, 360, 144);
        if (money >= BuildingPrice(13)) DrawSprite(kUpArrowSprite, 248, 144);
        if (money >= BuildingPrice(14) && fourth_shop) DrawSprite(kUpArrowSprite, 136, 144);
    }

    DrawSprite(kEstateOfficeSprite, 224, 224);
    DrawSprite(kEstateOfficeLabelSprite, 244, 248);
    DrawSprite(kRemodelMarkSprite, 136, 248);
    DrawSprite(kHomeDoorLabelSprite, 356, 248);
    DrawSprite(kPinkyOfficeSignSprite, 456, 248);
    DrawSprite(kRemainingLabelSprite, 440, 312);
    // The pinky price and the number of pinkies left in the pool are drawn at the bottom right. A
    // count mark follows the right edge of the number.
    DrawPrice(496, 288, price);
    const DrawnRect pool = DrawNumber(496, 312, GameView().pinky_pool, 1);
    DrawSprite(kCountSprite, pool.right, 312);
}
