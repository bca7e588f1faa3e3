#include "game/save/save_data.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/rules/game_state.h"
#include "tests/game/support/game_test_support.h"

namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int32_t WordAt(const std::vector<uint8_t>& bytes, size_t offset) {
    int32_t value = 0;
    std::memcpy(&value, bytes.data() + offset, 4);
    return value;
}

class SaveDataTest : public ::testing::Test {
  protected:
    void SetUp() override {
        g_game = GameState{};
        for (LotSale& sale : g_game.lot_sales) sale = {-1, -1};
    }
    void TearDown() override { g_game = GameState{}; }
    static fs::path Saved() { return fs::path("savedata") / "save0.dat"; }

    test_support::TemporaryWorkingFolder folder_{"save"};
};

TEST_F(SaveDataTest, LayoutOfTheFile) {
    g_game.rounds_played = 3;
    g_game.market.supply[2] = 77;
    g_game.market.price[3] = 150;
    g_game.human_player_count = 2;
    g_game.players[1].money = 1234;
    g_game.player_to_rank[2] = 1;
    g_game.rank_to_player[3] = 0;
    g_game.avatars[3] = {32000, 24000};
    g_game.lots[44].value = 99;
    g_game.tile_map[720] = 5;
    g_game.pinkies[72].id = 72;
    g_game.game_level = 2;
    g_game.market.shortage[1] = 1;
    g_game.market.parameters[3].sensitivity = 42;
    SaveGame();

    const std::vector<uint8_t> bytes = ReadAll(Saved());
    ASSERT_EQ(bytes.size(), 18423u);
    EXPECT_EQ(WordAt(bytes, 0), 3);
    EXPECT_EQ(WordAt(bytes, 12), 77);
    EXPECT_EQ(WordAt(bytes, 36), 150);
    EXPECT_EQ(WordAt(bytes, 48), 2);
    for (int p = 0; p < 4; ++p) {
        EXPECT_EQ(std::string(bytes.begin() + 128 + p * 88, bytes.begin() + 132 + p * 88),
                  "ID=" + std::to_string(p));
    }
    EXPECT_EQ(WordAt(bytes, 128 + 88 + 4 + 12), 1234);  // player 1's money, at its offset in the record
    EXPECT_EQ(WordAt(bytes, 128 + 2 * 88 + 76), 1);
    EXPECT_EQ(WordAt(bytes, 128 + 3 * 88 + 80), 0);
    EXPECT_EQ(WordAt(bytes, 128 + 3 * 88 + 84), 32000);
    for (size_t i = 480; i < 512; ++i) EXPECT_EQ(bytes[i], 0) << i;
    EXPECT_EQ(WordAt(bytes, 512 + 44 * 136 + offsetof(Lot, value)), 99);
    EXPECT_EQ(WordAt(bytes, 6768 + 719 * 8 + 4), 5);  // the last record's second word is the spare word
    EXPECT_EQ(WordAt(bytes, 12528 + 72 * 80), 72);
    EXPECT_EQ(WordAt(bytes, 18368), 2);
    EXPECT_EQ(bytes[18373], 1);
    EXPECT_EQ(WordAt(bytes, 18375 + 11 * 4), 42);
    EXPECT_FALSE(fs::exists(fs::path("savedata") / "save0.dat.partial"));
}

TEST_F(SaveDataTest, TheQueueKeepsNineEntriesAndASecondSaveIsTheSame) {
    for (int i = 0; i < 12; ++i) g_game.lot_sales[i] = {i + 10, i % 4};
    g_game.rounds_played = 4;
    g_game.avatars[1] = {12300, 4500};
    SaveGame();
    const std::vector<uint8_t> first = ReadAll(Saved());

    g_game = GameState{};
    LoadGame();
    for (int i = 0; i < 9; ++i) EXPECT_EQ(g_game.lot_sales[i].lot, i + 10) << i;
    for (int i = 9; i < 16; ++i) EXPECT_EQ(g_game.lot_sales[i].lot, -1) << i;
    EXPECT_EQ(g_game.rounds_played, 4);
    EXPECT_EQ(g_game.avatars[1].x, 12300);
    EXPECT_EQ(g_game.avatars[1].y, 0);  // the vertical position is not stored

    SaveGame();
    const std::vector<uint8_t> second = ReadAll(Saved());
    ASSERT_EQ(second.size(), first.size());
    for (size_t i = 0; i < first.size(); ++i) {
        if (i >= 124 && i < 128) continue;  // entry 9's lot: the loaded game no longer has it
        EXPECT_EQ(second[i], first[i]) << "byte " << i;
    }
}

TEST_F(SaveDataTest, AShortFileChangesOnlyTheFieldsItHolds) {
    g_game.rounds_played = 1;
    g_game.market.supply[2] = 55;  // bytes 12..15
    fs::create_directories("savedata");
    const int32_t header[] = {7, 8, 9};
    std::ofstream(Saved(), std::ios::binary).write(reinterpret_cast<const char*>(header), 10);
    LoadGame();
    EXPECT_EQ(g_game.rounds_played, 7);
    EXPECT_EQ(g_game.market.supply[0], 8);
    EXPECT_EQ(g_game.market.supply[1], 0);  // only half of it was there
    EXPECT_EQ(g_game.market.supply[2], 55);
}

TEST_F(SaveDataTest, ACharacterThatIsNoneOfTheFiveIsReplacedByAFreeOne) {
    const int32_t saved[4] = {1361092239, 0, -3, 2};
    for (int p = 0; p < 4; ++p) g_game.players[static_cast<size_t>(p)].character = saved[p];
    SaveGame();
    g_game = GameState{};
    LoadGame();
    // Players 1 and 3 keep theirs; 0 and 2 take the first characters nobody has: 1, then 3.
    const int32_t loaded[4] = {1, 0, 3, 2};
    for (int p = 0; p < 4; ++p) EXPECT_EQ(g_game.players[static_cast<size_t>(p)].character, loaded[p]) << p;
}

TEST_F(SaveDataTest, ContinuingWithoutASaveLeavesAnEmptyFileAndTheState) {
    fs::create_directories("savedata");
    g_game.rounds_played = 2;
    LoadGame();
    EXPECT_EQ(g_game.rounds_played, 2);
    EXPECT_TRUE(fs::exists(Saved()));
    EXPECT_EQ(fs::file_size(Saved()), 0u);
}

TEST_F(SaveDataTest, NoFolderToWriteIntoSavesNothing) {
    std::ofstream("savedata") << "not a folder";
    g_game.rounds_played = 6;
    SaveGame();  // no message, no crash, nothing else touched
    EXPECT_TRUE(fs::is_regular_file("savedata"));
    EXPECT_EQ(fs::file_size("savedata"), 12u);
}

}  // namespace
