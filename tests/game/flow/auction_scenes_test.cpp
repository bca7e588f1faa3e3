// The goods and lot auction scenes driven task pass by task pass, with the players' buttons set by
// hand: a person's side and moves on the ladder, the trades with the market, and a lot changing hands.
#include <gtest/gtest.h>

#include <cstdint>

#include "game/input/input.h"
#include "game/modes/game_modes.h"
#include "game/rules/auction.h"
#include "game/rules/game_state.h"
#include "game/rules/lot_sales.h"
#include "game/rules/lots.h"
#include "game/rules/random.h"
#include "game/scenes/goods_auction.h"
#include "game/scenes/lot_auction.h"
#include "game/tasks/task_list.h"
#include "tests/game/flow/flow_fixture.h"

namespace {

// No character controllers exist here, so the computer players never press anything.
class AuctionScenes : public flow_test::FlowTest {
  protected:
    void SetUp() override {
        FlowTest::SetUp();
        HoldModeSwitches();
        EmptyLots();
        for (int p = 0; p < kPlayers; ++p) {
            PlayerRecord(p).money = 1000;
            g_game.rank_to_player[static_cast<size_t>(p)] = p;
        }
        g_game.market.price = {20, 20, 20, 20};
        ClearLotSales();
        ClearPlayerInput();
        SeedRandom(7);
    }
    void TearDown() override {
        ClearPlayerInput();
        FlowTest::TearDown();
    }
    // Task passes until a mode is requested; the number of passes, or -1 past `limit`.
    static int RunUntilRequest(int limit) {
        for (int frames = 1; frames <= limit; ++frames) {
            RunTasks();
            SweepTasks();
            if (RequestedMode() >= 0) return frames;
        }
        return -1;
    }
    // Starts the goods auction of kind 11 (goods phase 3) with player 0 played by a person.
    static void OpenKind11() {
        PlayerRecord(0).human = 1;
        SetTurnPosition(3);
        EnterGoodsAuction();
        HoldModeSwitches();  // the entry's layout runs the system group
    }
    // The choosing time and its pause; the mode then requested is returned and the request consumed.
    static int32_t FinishChoosing() {
        EXPECT_GT(RunUntilRequest(300), 200);
        const int32_t mode = RequestedMode();
        KillGroup(kGroupSystem);
        return mode;
    }
};

TEST_F(AuctionScenes, NobodyCanTradeWithoutSellersAndAnEmptyMarket) {
    SetMarketSupply(11, 0);
    PlayerRecord(0).stock[0] = 0;
    OpenKind11();
    g_pressed[0][kRaise] = 1;  // no stock: stays a buyer
    EXPECT_EQ(FinishChoosing(), kModeHarvest);
    EXPECT_EQ(BidOf(0).seller, 0);
}

TEST_F(AuctionScenes, APersonSellsToTheMarketByLoweringItsAsk) {
    SetMarketSupply(11, 0);
    PlayerRecord(0).stock[0] = 3;
    OpenKind11();
    EXPECT_EQ(AuctionStartStock(0), 3);
    g_pressed[0][kRaise] = 1;
    ASSERT_EQ(FinishChoosing(), kModeGoodsBidding);
    g_pressed[0][kRaise] = 0;
    EXPECT_EQ(BidOf(0).seller, 1);
    EXPECT_EQ(BidOf(0).position, kSellerRest);

    g_held[0][kLower] = 1;
    RunUntilRequest(5000);
    EXPECT_EQ(RequestedMode(), kModeHarvest);
    // Nobody bought, so the market took every unit at the base price, one unit at a time.
    EXPECT_EQ(PlayerRecord(0).stock[0], 0);
    EXPECT_EQ(MarketSupplyOf(11), 3);
    EXPECT_EQ(PlayerRecord(0).money, 1000 + 3 * 20);
    EXPECT_EQ(BidOf(0).position, kSellerRest);  // sold out: off the ladder
}

TEST_F(AuctionScenes, APersonBuysFromTheMarketByRaisingItsBidToTheTop) {
    SetMarketSupply(11, 2);
    PlayerRecord(0).stock[0] = 0;
    PlayerRecord(1).stock[0] = 0;
    OpenKind11();
    ASSERT_EQ(FinishChoosing(), kModeGoodsBidding);  // pressing nothing keeps a person a buyer
    g_held[0][kRaise] = 1;
    for (int i = 0; i < 150; ++i) RunTasks();
    EXPECT_EQ(BidOf(0).position, kBuyerRest + 150);  // one step a frame
    g_held[0][kRaise] = 0;
    g_held[0][kLower] = 1;
    for (int i = 0; i < 10; ++i) RunTasks();
    EXPECT_EQ(BidOf(0).position, kBuyerRest + 140);
    g_held[0][kLower] = 0;
    g_held[0][kRaise] = 1;
    RunUntilRequest(5000);
    // The market sells at the top price (base + 175 / 5) until its supply runs out.
    EXPECT_EQ(PlayerRecord(0).stock[0], 2);
    EXPECT_EQ(MarketSupplyOf(11), 0);
    EXPECT_EQ(PlayerRecord(0).money, 1000 - 2 * (20 + 35));
}

// A seller asking 41 and a buyer bidding 39 step towards each other and meet at 40: the unit changes
// hands at the bars they stood at as the frame began, each side at its own.
TEST_F(AuctionScenes, SellerAndBuyerTradeEachAtTheirOwnBar) {
    SetMarketSupply(11, 0);
    PlayerRecord(0).stock[0] = 3;
    PlayerRecord(1).stock[0] = 0;
    PlayerRecord(1).human = 1;
    OpenKind11();
    g_pressed[0][kRaise] = 1;
    ASSERT_EQ(FinishChoosing(), kModeGoodsBidding);
    g_pressed[0][kRaise] = 0;
    Task* bidding = nullptr;
    for (Task* t = g_task_head; t != nullptr; t = t->next)
        if (t->group == kGroupPanel && t->param == 11) bidding = t;
    ASSERT_NE(bidding, nullptr);

    BidOf(0).position = 41;
    BidOf(1).position = 39;
    // Without presses the bars settle apart; the frame after comes at a trading age.
    do RunTasks();
    while (bidding->age % 16 != 0);
    ASSERT_EQ(g_auction.seller_bar, 41);
    ASSERT_EQ(g_auction.buyer_bar, 39);
    ASSERT_EQ(g_auction.best_seller, 0);
    ASSERT_EQ(g_auction.best_buyer, 1);

    g_held[0][kLower] = 1;
    g_held[1][kRaise] = 1;
    RunTasks();
    EXPECT_EQ(g_auction.seller_bar, 40);
    EXPECT_EQ(g_auction.buyer_bar, 40);
    EXPECT_EQ(PlayerRecord(0).stock[0], 2);
    EXPECT_EQ(PlayerRecord(1).stock[0], 1);
    EXPECT_EQ(PlayerRecord(0).money, 1000 + 20 + 41 / 5);
    EXPECT_EQ(PlayerRecord(1).money, 1000 - (20 + 39 / 5));
}

TEST_F(AuctionScenes, ALotChangesHandsWithItsBuildingAndPinky) {
    Lot& lot = LotRecord(7);
    lot.owner = 1;
    lot.value = 200;
    lot.building = 12;
    lot.pinky.id = 42;
    ASSERT_TRUE(AppendLotSale(7, 1));
    PlayerRecord(2).human = 1;
    EnterLotAuction();
    HoldModeSwitches();
    EXPECT_EQ(g_game.lot_sales[0].lot, -1);  // taken off the queue
    g_held[2][kRaise] = 1;
    g_held[1][kRaise] = 1;  // the seller's own presses count for nothing
    ASSERT_GT(RunUntilRequest(2000), 800);
    EXPECT_EQ(RequestedMode(), kModeLotSale);
    EXPECT_EQ(lot.owner, 2);
    EXPECT_EQ(lot.building, 12);
    EXPECT_EQ(lot.pinky.id, 42);
    EXPECT_GT(lot.value, 150 + 35);  // raising at the top pushed the price base up
    EXPECT_EQ(PlayerRecord(2).money, 1000 - lot.value);
    EXPECT_EQ(PlayerRecord(1).money, 1000 + lot.value);
    EXPECT_EQ(BidOf(1).position, kSellerRest);
}

TEST_F(AuctionScenes, ALotNobodyBidsForStaysWithTheTown) {
    LotRecord(9).value = 120;
    ASSERT_TRUE(AppendLotSale(9, -1));
    EnterLotAuction();
    HoldModeSwitches();
    ASSERT_GT(RunUntilRequest(2000), 800);
    EXPECT_EQ(RequestedMode(), kModePause);
    EXPECT_EQ(LotRecord(9).owner, -1);
    EXPECT_EQ(LotRecord(9).value, 120);
    for (int p = 0; p < kPlayers; ++p) EXPECT_EQ(PlayerRecord(p).money, 1000);
}

}  // namespace
