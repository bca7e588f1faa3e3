// The street's doors and the board's lots: what a building or a pinky costs, what may be carried, giving
// a pinky back, the end of the turn, and placing what is carried on the player's own lots only.
#include "game/scenes/street.h"

#include <gtest/gtest.h>

#include <cstring>

#include "game/modes/game_modes.h"
#include "game/rules/board.h"
#include "game/rules/game_state.h"
#include "game/rules/lot_sales.h"
#include "game/rules/lots.h"
#include "game/scenes/board_walk.h"
#include "game/tasks/task_list.h"
#include "game/widgets/walker.h"
#include "tests/game/flow/flow_fixture.h"

namespace {

// Direction codes as UseStreetDoor takes them. The tests show a shop door counting only on an
// upward bump at kShopRow, an office door on a downward bump at kOfficeRow, and a leftward bump
// clearing the remembered door.
constexpr int kUp = 8, kDown = 2, kLeftward = 4;
constexpr int kShopRow = 5, kOfficeRow = 13;
// A tile column inside each door range: shop 11 / pinky office, shop 12 / home, 13 / estate, 14 / remodel.
constexpr int kColumn11 = 27, kColumn12 = 20, kColumn13 = 13, kColumn14 = 6;

// Sets up player 1's turn at level 1 with a pinky price of 100, three pinkies in the pool and no
// remembered door. Each pinky's id is set to its own index, so HeldPinky().id can index
// g_game.pinkies directly.
class StreetDoorTest : public flow_test::FlowTest {
  protected:
    void SetUp() override {
        FlowTest::SetUp();
        g_fade_task = nullptr;
        // -1 means no door is remembered. The home door test shows that a second bump against a
        // remembered door does nothing, so a stale value here would silence the first bump.
        g_last_door = -1;
        SetCurrentPlayer(1);
        g_game.market.price[2] = 50;  // a pinky costs 100
        g_game.pinky_pool = 3;
        g_game.game_level = 1;
        for (size_t i = 0; i < g_game.pinkies.size(); ++i) g_game.pinkies[i].id = static_cast<int32_t>(i);
    }
    static Player& Me() { return PlayerRecord(1); }
    // Clears the remembered door before every bump, so each call acts as a fresh arrival at the
    // door. The last argument is 0 for a leftward bump and 250 otherwise, the same values the
    // sideways test passes by hand.
    static void Bump(int direction, int column, int row) {
        g_last_door = -1;
        UseStreetDoor(direction, column, row, direction == kLeftward ? 0 : 250);
    }
};

TEST_F(StreetDoorTest, ShopsSellOnlyToAPlayerLeadingAPinkyWhoCanPay) {
    struct Case {
        int carried;
        int money;
        int column;
        int level;
        int carried_after;
        int money_after;
    };
    // For example, carrying a pinky (1) with 500 at column 11 buys building 11 for 25, leaving
    // 475. With 24 the sale is refused, and at column 12 with exactly 50 the money drops to 0.
    // Actions 20 and 23 block every sale.
    const Case cases[] = {
        {0, 500, kColumn11, 1, 0, 500},    // nothing carried: no sale
        {1, 500, kColumn11, 1, 11, 475},   // a pinky: building 11 for 25
        {12, 500, kColumn11, 1, 11, 475},  // building 12 swapped for 11
        {11, 500, kColumn11, 1, 11, 500},  // the same kind again: nothing
        {1, 24, kColumn11, 1, 1, 24},      // too little money
        {1, 50, kColumn12, 1, 12, 0},      // exactly enough
        {1, 75, kColumn13, 1, 13, 0},      // building 13 for 75
        {1, 500, kColumn14, 1, 1, 500},    // shop 14 is shut below level 2
        {1, 500, kColumn14, 2, 14, 400},   // and sells for 100 at level 2
        {20, 500, kColumn11, 1, 20, 500},  // a remodelling under way: no sale
        {23, 500, kColumn12, 1, 23, 500},  // an offer under way: no sale
    };
    // Action, money and level are set again for each case; only the door memory is cleared, inside
    // Bump.
    for (const Case& c : cases) {
        SetPendingAction(c.carried);
        Me().money = c.money;
        g_game.game_level = c.level;
        Bump(kUp, c.column, kShopRow);
        EXPECT_EQ(PendingAction(), c.carried_after) << "carrying " << c.carried << " at column " << c.column;
        EXPECT_EQ(Me().money, c.money_after) << "carrying " << c.carried << " at column " << c.column;
    }
}

TEST_F(StreetDoorTest, TheShopRowOnlyCountsWhenBumpedGoingUp) {
    SetPendingAction(1);
    Me().money = 500;
    // Two misses: a downward bump on the shop row, then an upward bump one row below it.
    Bump(kDown, kColumn11, kShopRow);
    Bump(kUp, kColumn11, kShopRow + 1);
    EXPECT_EQ(PendingAction(), 1);
    EXPECT_EQ(Me().money, 500);
}

// The three steps show the order of the checks. With 99 the hire fails. With 100 and an empty pool
// it fails without charging. With 100 and three in the pool it charges all 100, takes one pinky
// from the pool and marks that pinky's record as taken.
TEST_F(StreetDoorTest, HiringNeedsTheMoneyAndAPinkyInThePool) {
    Me().money = 99;
    Bump(kDown, kColumn11, kOfficeRow);
    EXPECT_EQ(PendingAction(), 0);

    Me().money = 100;
    g_game.pinky_pool = 0;
    Bump(kDown, kColumn11, kOfficeRow);
    EXPECT_EQ(PendingAction(), 0);
    EXPECT_EQ(Me().money, 100);

    g_game.pinky_pool = 3;
    Bump(kDown, kColumn11, kOfficeRow);
    EXPECT_EQ(PendingAction(), 1);
    EXPECT_EQ(Me().money, 0);
    EXPECT_EQ(g_game.pinky_pool, 2);
    EXPECT_NE(HeldPinky().body, -1);
    EXPECT_EQ(g_game.pinkies[static_cast<size_t>(HeldPinky().id)].taken, 1);
}

TEST_F(StreetDoorTest, GivingBackAPinkyWithABuildingDropsBothForHalfThePinkysPrice) {
    Me().money = 300;
    Bump(kDown, kColumn11, kOfficeRow);  // hire: 200 left
    const int id = HeldPinky().id;
    Bump(kUp, kColumn13, kShopRow);  // building 13: 125 left
    ASSERT_EQ(PendingAction(), 13);
    ASSERT_EQ(Me().money, 125);

    // A second office bump while carrying building 13 gives the pinky back: 125 + 50 = 175. The 75
    // paid for the building is not returned, the pool is back to 3 and the pinky's record is
    // freed.
    Bump(kDown, kColumn11, kOfficeRow);
    EXPECT_EQ(PendingAction(), 0);
    EXPECT_EQ(Me().money, 175) << "half the pinky's price, nothing for the building";
    EXPECT_EQ(g_game.pinky_pool, 3);
    EXPECT_EQ(g_game.pinkies[static_cast<size_t>(id)].taken, 0);
    EXPECT_EQ(HeldPinky().body, -1);
}

TEST_F(StreetDoorTest, TheHomeDoorPaysTheIncomeOnceAndEndsTheTurn) {
    Me().money = 10;
    g_game.income_bonus = 30;  // a third of it is added
    UseStreetDoor(kDown, kColumn12, kOfficeRow, 250);
    // The payment is only bounded, 59 to 68, not fixed. The second call below leaves g_last_door
    // as the first call set it, which is why the money must not change.
    const int paid = Me().money - 10;
    EXPECT_GE(paid, 50 + 9);
    EXPECT_LE(paid, 59 + 9);
    EXPECT_EQ(g_return_mode, kModeNextTurn);
    EXPECT_EQ(g_switch_pending, 1);
    UseStreetDoor(kDown, kColumn12, kOfficeRow, 250);  // still against the door
    EXPECT_EQ(Me().money, 10 + paid);
}

TEST_F(StreetDoorTest, TheOfficesStartAnOfferAndARemodelling) {
    Bump(kDown, kColumn13, kOfficeRow);
    EXPECT_EQ(PendingAction(), 23);
    // Cleared so that the remodelling office is bumped with nothing carried.
    SetPendingAction(0);
    Bump(kDown, kColumn14, kOfficeRow);
    EXPECT_EQ(PendingAction(), 20);
}

// Row 9 is neither door row. A leftward bump there resets the remembered door, while a downward
// one keeps it, so only sideways movement re-arms a door.
TEST_F(StreetDoorTest, ASidewaysBumpReArmsTheDoors) {
    g_last_door = kDoorHome;
    UseStreetDoor(kLeftward, kColumn12, 9, 0);
    EXPECT_EQ(g_last_door, -1);
    g_last_door = kDoorHome;
    UseStreetDoor(kDown, kColumn12, 9, 250);  // a vertical bump elsewhere keeps it
    EXPECT_EQ(g_last_door, kDoorHome);
}

// Confirm on the board with the walker's avatar over lot (2, 1).
class BoardActionTest : public StreetDoorTest {
  protected:
    // Every lot is emptied and pending sales are cleared. Lot (2, 1) goes to player 1 and lot (3,
    // 1) to player 2, and player 1 then stands on the own lot.
    void SetUp() override {
        StreetDoorTest::SetUp();
        EmptyLots();
        ClearLotSales();
        SetLotOwner(kLot, 1);
        SetLotOwner(kOthersLot, 2);
        StandOn(kLot);
    }
    // Puts the avatar 4800 units into the lot's cell, with cells 6400 apart; lot (2, 1) gives
    // (17600, 11200).
    static void StandOn(int lot) {
        const LotCell cell = LotCoordinates(lot);
        SetAvatarPosition(1, cell.column * 6400 + 4800, cell.row * 6400 + 4800);
    }
    // One frame of input with nothing held and only confirm newly pressed, passed once to the
    // board's action step.
    static void Confirm() {
        int32_t held[kButtons] = {}, pressed[kButtons] = {};
        pressed[kConfirm] = 1;
        ModeInput input{held, pressed, {}};
        BoardActionStep(input);
    }
    // Body and face are both set to the given number; the other fields come from kEmptyLotPinky.
    static void Carry(int action, int pinky_body) {
        SetPendingAction(action);
        Pinky pinky = kEmptyLotPinky;
        pinky.body = pinky.face = pinky_body;
        SetHeldPinky(pinky);
    }
    static constexpr int kLot = LotNumber(2, 1);
    static constexpr int kOthersLot = LotNumber(3, 1);
};

TEST_F(BoardActionTest, ACarriedBuildingAndItsPinkyGoOnAnOwnLot) {
    Carry(12, 4);
    Confirm();
    EXPECT_EQ(LotBuilding(kLot), 12);
    EXPECT_EQ(LotRecord(kLot).pinky.body, 4);
    EXPECT_EQ(PendingAction(), 0);
    EXPECT_EQ(HeldPinky().body, -1) << "the lot's empty place came back";
}

TEST_F(BoardActionTest, NothingIsPlacedOnAnotherPlayersLot) {
    StandOn(kOthersLot);
    Carry(12, 4);
    Confirm();
    EXPECT_EQ(LotBuilding(kOthersLot), 0);
    EXPECT_EQ(PendingAction(), 12);
    EXPECT_EQ(HeldPinky().body, 4);
}

// Placing swaps: building 11 and its worker 7 go into player 1's hand as building 13 and pinky 4
// take their place.
TEST_F(BoardActionTest, PlacingOnABuiltLotTakesUpWhatStoodThere) {
    SetLotBuilding(kLot, 11);
    Pinky worker = kEmptyLotPinky;
    worker.body = worker.face = 7;
    SetLotPinky(2, 1, worker);
    Carry(13, 4);
    Confirm();
    EXPECT_EQ(LotBuilding(kLot), 13);
    EXPECT_EQ(LotRecord(kLot).pinky.body, 4);
    EXPECT_EQ(PendingAction(), 11);
    EXPECT_EQ(HeldPinky().body, 7);
}

// Action 1 is a pinky without a building, so confirming leaves both the lot and the hand
// unchanged.
TEST_F(BoardActionTest, APinkyAloneIsNotPlacedOnAnEmptyLot) {
    Carry(1, 4);
    Confirm();
    EXPECT_EQ(LotBuilding(kLot), 0);
    EXPECT_EQ(PendingAction(), 1);
}

TEST_F(BoardActionTest, PickingLotsForRemodellingAndForSale) {
    // Remodel picking (20) accepts any lot, moves on to 21 and stores the cell. Offer picking (23)
    // stays on another's lot; on an own lot it clears the action and fills the first sale entry.
    SetPendingAction(20);
    StandOn(kOthersLot);  // any lot may be picked for remodelling
    Confirm();
    EXPECT_EQ(PendingAction(), 21);
    EXPECT_EQ(g_game.picked_lot.column, 3);
    EXPECT_EQ(g_game.picked_lot.row, 1);

    SetPendingAction(23);
    Confirm();  // another's lot cannot be offered
    EXPECT_EQ(PendingAction(), 23);
    StandOn(kLot);
    Confirm();
    EXPECT_EQ(PendingAction(), 0);
    EXPECT_EQ(g_game.lot_sales[0].lot, kLot);
    EXPECT_EQ(g_game.lot_sales[0].seller, 1);
}

// Demand 3 for goods 11, stored in stock[0]. The budget follows (stock + 1) / (demand + 1) of 100:
// stock 3 gives 4/4 = 100, stock 1 gives 2/4 = 50, stock 0 gives 1/4 = 25.
TEST_F(BoardActionTest, TheBudgetFollowsTheSupplyOfGoods11) {
    Player player{};
    player.demand[0] = 3.0;
    player.stock[0] = 3;
    EXPECT_EQ(TurnActionBudget(player), 100);
    player.stock[0] = 1;
    EXPECT_EQ(TurnActionBudget(player), 50);
    player.stock[0] = 0;
    EXPECT_EQ(TurnActionBudget(player), 25);
}

}  // namespace
