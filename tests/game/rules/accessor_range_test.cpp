// Out-of-range arguments: reads give their documented value, writes change nothing, nothing
// outside the tables is touched and no random number is drawn. Only the player-record accessors
// complain, once per call.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <vector>

#include "game/rules/board.h"
#include "game/rules/lot_sales.h"
#include "game/rules/lots.h"
#include "game/rules/random.h"
#include "rules_test_support.h"

namespace {

// One out-of-range call: a label, a lambda that turns its result into a number, the number
// expected, and how many error messages it must show.
struct RangeCase {
    const char* call;
    int64_t (*run)();
    int64_t expected;
    size_t messages;
};

// Index of the record the reference points at, so 0 means player 0's record came back.
int64_t PlayerIndex(const Player& p) {
    return &p - g_game.players.data();
}
int64_t LotIndex(const Lot& l) {
    return &l - g_game.lots.data();
}
// Packs a point into one comparable number; for example, {32000, 24000} gives 3200024000.
int64_t Avatar(MapPoint p) {
    return int64_t{p.x} * 100000 + p.y;
}

// A complete record to try writing through out-of-range coordinates.
constexpr Pinky kSomePinky = {
    .id = 9, .body = 1, .face = 9, .name = {41, 41, -1}, .taken = 1, .taken_reserved = {}, .skills = {}};

// Lot 45 has a spare record that LotOwner and LotBuilding read (SetUp puts 3 and 12 there), while
// LotRecord(45) falls back to record 0. Tiles run 36 to a row: (35, 19) is 19 · 36 + 35 = 719 and
// (0, 20) is the spare word 720, but (1, 20) already falls back to 5.
const RangeCase kCases[] = {
    {"PlayerRecord(4)", [] { return PlayerIndex(PlayerRecord(4)); }, 0, 1},
    {"PlayerRecord(-1)", [] { return PlayerIndex(PlayerRecord(-1)); }, 0, 1},
    {"PlayerRecord(INT_MIN)", [] { return PlayerIndex(PlayerRecord(INT_MIN)); }, 0, 1},
    {"AuctionStartStock(4)", [] { return int64_t{&AuctionStartStock(4) == &g_game.auction_start_stock[0]}; },
     1, 1},
    {"AuctionStartStock(-7)",
     [] { return int64_t{&AuctionStartStock(-7) == &g_game.auction_start_stock[0]}; }, 1, 1},
    {"LotRecord(45)", [] { return LotIndex(LotRecord(45)); }, 0, 0},
    {"LotRecord(-1)", [] { return LotIndex(LotRecord(-1)); }, 0, 0},
    {"LotOwner(45) reads the spare record", [] { return int64_t{LotOwner(45)}; }, 3, 0},
    {"LotOwner(46)", [] { return int64_t{LotOwner(46)}; }, -1, 0},
    {"LotOwner(-1)", [] { return int64_t{LotOwner(-1)}; }, -1, 0},
    {"LotOwnerAt(0, 5) is lot 45", [] { return int64_t{LotOwnerAt(0, 5)}; }, 3, 0},
    {"LotOwnerAt(INT_MAX, INT_MAX)", [] { return int64_t{LotOwnerAt(INT_MAX, INT_MAX)}; }, -1, 0},
    {"SetLotOwner(45, 1)", [] { return SetLotOwner(45, 1), int64_t{0}; }, 0, 0},
    {"SetLotOwner(-1, 1)", [] { return SetLotOwner(-1, 1), int64_t{0}; }, 0, 0},
    {"SetLotOwner(0, 6)", [] { return SetLotOwner(0, 6), int64_t{0}; }, 0, 0},
    {"SetLotOwner(0, -2)", [] { return SetLotOwner(0, -2), int64_t{0}; }, 0, 0},
    {"LotBuilding(45) reads the spare record", [] { return int64_t{LotBuilding(45)}; }, 12, 0},
    {"LotBuilding(46)", [] { return int64_t{LotBuilding(46)}; }, 0, 0},
    {"SetLotBuilding(0, 21)", [] { return SetLotBuilding(0, 21), int64_t{0}; }, 0, 0},
    {"SetLotBuilding(0, -1)", [] { return SetLotBuilding(0, -1), int64_t{0}; }, 0, 0},
    {"SetLotBuilding(45, 11)", [] { return SetLotBuilding(45, 11), int64_t{0}; }, 0, 0},
    {"LotPinky(0, 5) body", [] { return int64_t{LotPinky(0, 5).body}; }, -1, 0},
    {"LotPinky(-1, 0) face", [] { return int64_t{LotPinky(-1, 0).face}; }, -1, 0},
    {"SetLotPinky(0, 5, ...)", [] { return SetLotPinky(0, 5, kSomePinky), int64_t{0}; }, 0, 0},
    {"SetLotPinky(-9, 0, ...)", [] { return SetLotPinky(-9, 0, kSomePinky), int64_t{0}; }, 0, 0},
    {"LotGrowthSteps(0, 5)", [] { return int64_t{LotGrowthSteps(0, 5)}; }, 0, 0},
    {"AddGrowthStep(0, 5)", [] { return AddGrowthStep(0, 5), int64_t{0}; }, 0, 0},
    {"AddGrowthStep(-1, 0)", [] { return AddGrowthStep(-1, 0), int64_t{0}; }, 0, 0},
    {"LotOutput(0, 5) draws nothing", [] { return int64_t{LotOutput(0, 5)}; }, 0, 0},
    {"RemodelLot(0, 5)", [] { return RemodelLot(0, 5), int64_t{0}; }, 0, 0},
    {"TrainLotPinky(0, 5) draws nothing", [] { return TrainLotPinky(0, 5), int64_t{0}; }, 0, 0},
    {"SameOwnerNeighbours(-1, 1, 1)", [] { return int64_t{SameOwnerNeighbours(-1, 1, 1)}; }, 0, 0},
    {"Confirmed(4)", [] { return int64_t{Confirmed(4)}; }, 0, 0},
    {"Confirmed(-1)", [] { return int64_t{Confirmed(-1)}; }, 0, 0},
    {"SetConfirmed(4, 1)", [] { return SetConfirmed(4, 1), int64_t{0}; }, 0, 0},
    {"SetConfirmed(-1, 1)", [] { return SetConfirmed(-1, 1), int64_t{0}; }, 0, 0},
    {"RankOf(4)", [] { return int64_t{RankOf(4)}; }, -1, 0},
    {"RankOf(-1)", [] { return int64_t{RankOf(-1)}; }, -1, 0},
    {"PlayerAtRank(4)", [] { return int64_t{PlayerAtRank(4)}; }, -1, 0},
    {"PlayerAtRank(-1)", [] { return int64_t{PlayerAtRank(-1)}; }, -1, 0},
    {"AvatarPosition(4)", [] { return Avatar(AvatarPosition(4)); }, Avatar({32000, 24000}), 0},
    {"AvatarPosition(-1)", [] { return Avatar(AvatarPosition(-1)); }, Avatar({32000, 24000}), 0},
    {"SetAvatarPosition(4, 1, 2)", [] { return SetAvatarPosition(4, 1, 2), int64_t{0}; }, 0, 0},
    {"TileAt(35, 19) is index 719", [] { return int64_t{TileAt(35, 19)}; }, 719, 0},
    {"TileAt(0, 20) is the spare word", [] { return int64_t{TileAt(0, 20)}; }, 720, 0},
    {"TileAt(1, 20)", [] { return int64_t{TileAt(1, 20)}; }, 5, 0},
    {"TileAt(-1, 0)", [] { return int64_t{TileAt(-1, 0)}; }, 5, 0},
    {"TileAt(INT_MAX, INT_MAX)", [] { return int64_t{TileAt(INT_MAX, INT_MAX)}; }, 5, 0},
    {"TileAt(INT_MIN, 1)", [] { return int64_t{TileAt(INT_MIN, 1)}; }, 5, 0},
    {"PlayerColourTint(4)",
     [] {
         // Player 4 is out of range, and player 0 carries colour 4 from SetUp; both calls must
         // return 0.
         ColourTint t{};
         return int64_t{PlayerColourTint(4, t)};
     },
     0, 0},
    {"PlayerColourTint(0) with colour 4",
     [] {
         ColourTint t{};
         return int64_t{PlayerColourTint(0, t)};
     },
     0, 0},
};

class AccessorRange : public RulesStateTest {
  protected:
    void SetUp() override {
        RulesStateTest::SetUp();
        // A recognisable pattern everywhere, so a stray write shows up wherever it lands.
        std::memset(static_cast<void*>(&g_game), 0x5A, sizeof g_game);
        // Known values sit where reads past the end can land: the spare lot record, the last tile,
        // the spare tile word, and an out-of-range colour for player 0.
        g_game.lots[45].owner = 3;
        g_game.lots[45].building = 12;
        g_game.tile_map[719] = 719;
        g_game.tile_map[720] = 720;
        g_game.players[0].colour = 4;
    }
};

TEST_F(AccessorRange, OutOfRangeArgumentsAreClampedOrIgnored) {
    for (const RangeCase& c : kCases) {
        SCOPED_TRACE(c.call);
        // Messages, the state snapshot and the random stream are reset or taken again for each
        // case.
        ShownMessages().clear();
        std::vector<unsigned char> before(sizeof g_game);
        std::memcpy(before.data(), &g_game, sizeof g_game);
        // Seeding around one draw leaves the stream at its start, so the next draw repeats
        // first_draw only if the call drew nothing.
        SeedRandom(77);
        const int first_draw = Random();
        SeedRandom(77);

        // The call runs against the patterned state; it may return a value but must change
        // nothing.
        EXPECT_EQ(c.run(), c.expected);

        // Every byte of g_game is compared, padding included, so a write anywhere in it is caught.
        EXPECT_EQ(std::memcmp(before.data(), &g_game, sizeof g_game), 0) << "state changed";
        EXPECT_EQ(Random(), first_draw) << "a random number was drawn";
        // An ASSERT here ends the whole test at the first wrong count.
        ASSERT_EQ(ShownMessages().size(), c.messages);
        for (const auto& [text, title] : ShownMessages()) {
            EXPECT_EQ(text, "引数が異常です");
            EXPECT_EQ(title, "ERROR");
        }
    }
}

TEST_F(AccessorRange, PlayerRecordOfBadPlayerWritesPlayerZero) {
    // A bad index hands back player 0's record, so the write lands there. Each of the two bad
    // calls shows one message.
    PlayerRecord(9).money = 777;
    EXPECT_EQ(g_game.players[0].money, 777);
    AuctionStartStock(4) = 5;
    EXPECT_EQ(g_game.auction_start_stock[0], 5);
    EXPECT_EQ(ShownMessages().size(), 2u);
}

TEST_F(AccessorRange, ValidPlayersAreSilent) {
    for (int p = 0; p < 4; ++p) {
        EXPECT_EQ(&PlayerRecord(p), &g_game.players[static_cast<size_t>(p)]);
        EXPECT_EQ(&AuctionStartStock(p), &g_game.auction_start_stock[static_cast<size_t>(p)]);
    }
    EXPECT_TRUE(ShownMessages().empty());
}

TEST_F(AccessorRange, MarketSupplyOfAnyOtherKindMeansEleven) {
    // Kinds 11 to 14 select supply[0] to supply[3]. Any other kind reads and writes supply[0], so
    // kinds 0 and 15 read 1 and SetMarketSupply(-3, 40) overwrites kind 11's entry.
    g_game.market.supply = {1, 2, 3, 4};
    EXPECT_EQ(MarketSupplyOf(12), 2);
    EXPECT_EQ(MarketSupplyOf(14), 4);
    EXPECT_EQ(MarketSupplyOf(11), 1);
    EXPECT_EQ(MarketSupplyOf(0), 1);
    EXPECT_EQ(MarketSupplyOf(15), 1);
    SetMarketSupply(-3, 40);
    SetMarketSupply(13, 30);
    EXPECT_EQ(g_game.market.supply, (std::array<int32_t, 4>{40, 2, 30, 4}));
}

}  // namespace
