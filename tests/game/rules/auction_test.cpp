/*
 * Tests the auction bar rules on shared game state. The fixture sets every goods kind to price 20
 * and supply 5, gives each player 1000, ranks the players in player order and opens a goods
 * auction of kind 11. Each test writes bids straight through BidOf, calls a settling step and
 * reads the bars, best bidders and trade flag from g_auction. Results carry over between settling
 * calls, so later calls in one test build on earlier ones. The lot tests reopen the auction as a
 * lot sale on top of the same setup.
 */
#include <gtest/gtest.h>

#include "game/rules/auction.h"
#include "game/rules/auction_bidding.h"
#include "game/rules/random.h"
#include "rules_test_support.h"

namespace {

// A goods auction of kind 11 at price 20 (top price 55); everybody rich, ranked in player order.
class AuctionBars : public RulesStateTest {
  protected:
    void SetUp() override {
        RulesStateTest::SetUp();
        g_game.market.price = {20, 20, 20, 20};
        g_game.market.supply = {5, 5, 5, 5};
        for (int p = 0; p < kPlayers; ++p) {
            PlayerRecord(p).money = 1000;
            g_game.rank_to_player[static_cast<size_t>(p)] = p;
        }
        // Starts from an empty auction before opening it.
        g_auction = Auction{};
        OpenGoodsAuction(11);
    }
    // The first field marks a seller with 1 and a buyer with 0; the second is the ladder position.
    static void Sell(int player, int32_t position) { BidOf(player) = {1, position, 0}; }
    static void Buy(int player, int32_t position) { BidOf(player) = {0, position, 0}; }
};

TEST_F(AuctionBars, OpeningMakesEveryoneAnIdleBuyerAtTheMarketPrice) {
    EXPECT_EQ(g_auction.base_price, 20);
    EXPECT_EQ(g_auction.top_price, 55);
    for (int p = 0; p < kPlayers; ++p) {
        EXPECT_EQ(BidOf(p).seller, 0);
        EXPECT_EQ(BidOf(p).position, kBuyerRest);
    }
    OpenGoodsAuction(15);  // not a goods kind: nothing changes
    EXPECT_EQ(g_auction.kind, 11);
}

TEST_F(AuctionBars, WithoutBuyersOrSellersTheBarsStayAtTheEnds) {
    SettleGoodsBars();
    EXPECT_EQ(g_auction.buyer_bar, 0);
    EXPECT_EQ(g_auction.seller_bar, kLadderTop);
    EXPECT_EQ(g_auction.best_buyer, -1);
    EXPECT_EQ(g_auction.best_seller, -1);
    EXPECT_EQ(g_auction.trade_flag, 0);

    Sell(2, 40);  // sellers only: no buyer
    SettleGoodsBars();
    EXPECT_EQ(g_auction.best_seller, 2);
    EXPECT_EQ(g_auction.best_buyer, -1);
    EXPECT_EQ(g_auction.buyer_bar, 0);
    EXPECT_EQ(g_auction.trade_flag, 0);
}

TEST_F(AuctionBars, CrossingBarsMeetAtTheirIntegerMean) {
    Sell(0, 90);
    Sell(1, 50);
    Buy(2, 30);
    Buy(3, 61);
    SettleGoodsBars();
    EXPECT_EQ(g_auction.best_seller, 1);
    EXPECT_EQ(g_auction.best_buyer, 3);
    // Seller 50 and buyer 61 cross, so both bars go to (50 + 61) / 2 = 55.
    EXPECT_EQ(g_auction.seller_bar, 55);
    EXPECT_EQ(g_auction.buyer_bar, 55);
    EXPECT_EQ(g_auction.trade_flag, 1);
    EXPECT_EQ(g_auction.second_seller, 90);  // in player order the lowest ask was found beating 90
    EXPECT_EQ(g_auction.second_buyer, 30);

    Buy(3, 49);  // apart again
    SettleGoodsBars();
    EXPECT_EQ(g_auction.trade_flag, 0);
    EXPECT_EQ(g_auction.seller_bar, 50);
    EXPECT_EQ(g_auction.buyer_bar, 49);
}

TEST_F(AuctionBars, ABuyerShortOfMoneyIsPassedOver) {
    Buy(1, 100);
    Buy(2, 80);
    // 20 + 55 − 1 = 74; after adding 1, the same bid becomes affordable.
    PlayerRecord(1).money = 100 / 5 + 55 - 1;  // one short of the bar's price at the top price
    SettleGoodsBars();
    // The buyer bar follows the highest bid even when its bidder cannot pay.
    EXPECT_EQ(g_auction.buyer_bar, 100);
    EXPECT_EQ(g_auction.best_buyer, -1);  // the highest bid cannot pay, the lower one is not the highest
    PlayerRecord(1).money += 1;
    SettleGoodsBars();
    EXPECT_EQ(g_auction.best_buyer, 1);
}

TEST_F(AuctionBars, TheBestSellerKeepsItsPlaceUntilStrictlyUndercut) {
    Sell(1, 50);
    SettleGoodsBars();
    ASSERT_EQ(g_auction.best_seller, 1);
    Sell(3, 50);  // matching is not enough
    SettleGoodsBars();
    EXPECT_EQ(g_auction.best_seller, 1);
    Sell(3, 49);
    SettleGoodsBars();
    EXPECT_EQ(g_auction.best_seller, 3);
}

TEST_F(AuctionBars, NewcomersAreSettledInRankOrderTheLaterRankWinningATie) {
    Sell(0, 40);
    Sell(2, 40);
    g_game.rank_to_player = {2, 3, 0, 1};  // player 0 comes after player 2
    SettleGoodsBars();
    EXPECT_EQ(g_auction.best_seller, 0);
    // The winner is forgotten so both sellers are newcomers again. In player order, player 2 is
    // settled later and takes the tie.
    g_auction.best_seller = -1;
    g_game.rank_to_player = {0, 1, 2, 3};
    SettleGoodsBars();
    EXPECT_EQ(g_auction.best_seller, 2);
}

TEST_F(AuctionBars, PriceCreepRaisesTheBaseAndPushesBiddingBuyersDown) {
    Buy(0, 100);
    Sell(1, 120);
    SettleGoodsBars();
    PriceCreep();
    EXPECT_EQ(g_auction.base_price, 21);
    // One creep raised the base by one and moved the bidding buyer from 100 to 96. The seller and
    // the idle buyers keep their positions.
    EXPECT_EQ(BidOf(0).position, 96);
    EXPECT_EQ(BidOf(1).position, 120);
    EXPECT_EQ(BidOf(2).position, kBuyerRest);
    EXPECT_EQ(ActiveBuyers(), 1);
    EXPECT_EQ(ActiveSellers(), 1);
}

TEST_F(AuctionBars, ComputerPlayersPressNothingInTheLastRound) {
    // A fixed seed keeps the computer's choices repeatable.
    SeedRandom(3);
    CharacterController controller{};
    controller.character = 2;
    controller.player = 0;
    controller.activity = ControllerActivity::kMarket;
    controller.market_side = MarketSide::kBuyer;
    controller.market_amount = 4;
    controller.market_limit = 40;
    SetTurnPosition(1);
    PlayerRecord(0).stock = {0, 0, 0, 0};

    // One round before the limit, the buyer holds nothing, wants 4 and presses raise. At the
    // limit, neither side presses any button.
    g_game.rounds_played = RoundLimit() - 1;
    const BidButtons wanting = BuyerBid(controller, 0, BidOf(0));
    EXPECT_EQ(wanting.raise, 1);  // short of its amount while the market has goods
    EXPECT_EQ(wanting.lower, 0);

    g_game.rounds_played = RoundLimit();
    const BidButtons buying = BuyerBid(controller, 0, BidOf(0));
    const BidButtons selling = SellerBid(controller, 9, BidOf(0));
    EXPECT_EQ(buying.raise + buying.lower + selling.raise + selling.lower, 0);
}

class LotBars : public AuctionBars {
  protected:
    void SetUp() override {
        AuctionBars::SetUp();
        OpenLotAuction(200, 1);  // price base 150, player 1 sells
    }
};

TEST_F(LotBars, TheSellerTakesNoPartAndTheOnlyBidderWins) {
    EXPECT_EQ(g_auction.base_price, 150);
    EXPECT_EQ(BidOf(1).seller, 1);
    EXPECT_EQ(g_auction.best_seller, 1);
    SettleLotBars(false);
    EXPECT_EQ(g_auction.best_buyer, -1);  // every bidder still rests below the ladder
    Buy(3, 20);
    // Settling with true raised the base from 150 to 151 and made the single bidder at 20 the best
    // buyer.
    SettleLotBars(true);
    EXPECT_EQ(g_auction.base_price, 151);
    EXPECT_EQ(g_auction.buyer_bar, 20);
    EXPECT_EQ(g_auction.best_buyer, 3);
}

TEST_F(LotBars, NobodyBuysWhenNoBidderCanPay) {
    for (int p = 0; p < kPlayers; ++p) PlayerRecord(p).money = 100;  // below the price base
    Buy(0, 10);
    SettleLotBars(false);
    EXPECT_EQ(g_auction.best_buyer, -1);
    // With seller −1, no record is a seller and best_seller stays −1.
    OpenLotAuction(200, -1);  // a town lot: every record bids
    for (int p = 0; p < kPlayers; ++p) EXPECT_EQ(BidOf(p).seller, 0);
    EXPECT_EQ(g_auction.best_seller, -1);
}

}  // namespace
