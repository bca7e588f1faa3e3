/*
 * Tests the save file format and both save and load paths: where fields sit in the fixed-size
 * file, loading a save back, refusing damaged or odd-sized files, a save kept in memory instead of
 * on disk, and how saving handles links, planted temporary names and things that are not files.
 * The fixture gives each test its own temporary working folder, so relative paths such as
 * savedata/save0.dat stay inside it. SetUp clears g_game and empties the lot-sale queue, and
 * TearDown clears g_game again. Files are read and patched as raw bytes with ReadAll, WriteAll,
 * WordAt, Word and Double.
 */
#include "game/save/save_data.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "game/rules/game_state.h"
#include "tests/game/support/game_test_support.h"
#include "tests/game/support/playable_state.h"

namespace {

namespace fs = std::filesystem;

using test_support::SetUpPlayableState;

// A missing or unreadable file gives an empty vector, because the stream fails before the first
// byte.
std::vector<uint8_t> ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The temporary stream closes at the end of the statement, so the file is complete before the next
// line reads or loads it.
void WriteAll(const fs::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Reads a host-order 32-bit word through memcpy, so any offset works without alignment. The caller
// keeps offset + 4 within the vector.
int32_t WordAt(const std::vector<uint8_t>& bytes, size_t offset) {
    int32_t value = 0;
    std::memcpy(&value, bytes.data() + offset, 4);
    return value;
}

class SaveDataTest : public ::testing::Test {
  protected:
    void SetUp() override {
        g_game = GameState{};
        // Empty queue slots are (-1, -1), so the queue reads as holding no sale.
        for (LotSale& sale : g_game.lot_sales) sale = {-1, -1};
    }
    void TearDown() override { g_game = GameState{}; }
    static fs::path Saved() { return fs::path("savedata") / "save0.dat"; }

    // As a member it lives for the whole test, from before SetUp until after TearDown.
    test_support::TemporaryWorkingFolder folder_{"save"};
};

// Puts a distinct value in one field of each section and finds it at its byte offset in a file
// that is always 18423 bytes long.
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
        // Each 88-byte player record, from byte 128, starts with the four characters "ID=" and the
        // player's number.
        EXPECT_EQ(std::string(bytes.begin() + 128 + p * 88, bytes.begin() + 132 + p * 88),
                  "ID=" + std::to_string(p));
    }
    // Player 1's money sits at 128 + 88 (past record 0) + 4 (past the tag) + 12 = 232.
    EXPECT_EQ(WordAt(bytes, 128 + 88 + 4 + 12), 1234);  // player 1's money, at its offset in the record
    EXPECT_EQ(WordAt(bytes, 128 + 2 * 88 + 76), 1);
    EXPECT_EQ(WordAt(bytes, 128 + 3 * 88 + 80), 0);
    EXPECT_EQ(WordAt(bytes, 128 + 3 * 88 + 84), 32000);
    // Bytes 480 to 511 lie after the four player records and before the lots, and are written as
    // zeros.
    for (size_t i = 480; i < 512; ++i) EXPECT_EQ(bytes[i], 0) << i;
    EXPECT_EQ(WordAt(bytes, 512 + 44 * 136 + offsetof(Lot, value)), 99);
    EXPECT_EQ(WordAt(bytes, 6768 + 719 * 8 + 4), 5);  // the last record's second word is the spare word
    EXPECT_EQ(WordAt(bytes, 12528 + 72 * 80), 72);
    EXPECT_EQ(WordAt(bytes, 18368), 2);
    EXPECT_EQ(bytes[18373], 1);
    EXPECT_EQ(WordAt(bytes, 18375 + 11 * 4), 42);
    // A finished save leaves no temporary file beside it.
    EXPECT_FALSE(fs::exists(fs::path("savedata") / "save0.dat.partial"));
}

// Twelve sales are queued, but the file stores only nine whole entries, at bytes 52 to 123. Bytes
// 124 to 127 hold a tenth entry's lot, 19 in the first save.
TEST_F(SaveDataTest, TheQueueKeepsNineEntriesAndASecondSaveIsTheSame) {
    SetUpPlayableState();
    for (int i = 0; i < 12; ++i) g_game.lot_sales[i] = {i + 10, i % 4};
    g_game.rounds_played = 4;
    g_game.avatars[1] = {12300, 4500};
    g_game.game_level = 2;
    SaveGame();
    const std::vector<uint8_t> first = ReadAll(Saved());

    g_game = GameState{};
    EXPECT_EQ(LoadGame(), SaveLoad::kLoaded);
    // Entries 0 to 8 load back, and slots 9 onward read as empty, so the second save writes -1
    // where the first wrote 19.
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

// With the folder present but no save, LoadGame reports no save, leaves the state alone and
// creates an empty save0.dat. A second load counts that empty file as no save, not as damaged.
TEST_F(SaveDataTest, ContinuingWithoutASaveLeavesAnEmptyFileAndTheState) {
    fs::create_directories("savedata");
    g_game.rounds_played = 2;
    EXPECT_EQ(LoadGame(), SaveLoad::kNoSave);
    EXPECT_EQ(g_game.rounds_played, 2);
    EXPECT_TRUE(fs::exists(Saved()));
    EXPECT_EQ(LoadGame(), SaveLoad::kNoSave);  // the empty file it left is no save either
    EXPECT_EQ(fs::file_size(Saved()), 0u);
}

// A regular file named savedata stands where the folder should be. Saving returns quietly and
// leaves that file with its 12 bytes of text.
TEST_F(SaveDataTest, NoFolderToWriteIntoSavesNothing) {
    std::ofstream("savedata") << "not a folder";
    g_game.rounds_played = 6;
    SaveGame();  // no message, no crash, nothing else touched
    EXPECT_TRUE(fs::is_regular_file("savedata"));
    EXPECT_EQ(fs::file_size("savedata"), 12u);
}

// Offsets in the file.
constexpr size_t kPlayer = 128 + 4, kPlayerSize = 88;
// Lot records are 136 bytes long and start at byte 512. A lot's pinky record sits 48 bytes into
// it. kPlayer skips the 4-byte tag, so it points at player 0's human flag.
constexpr size_t kLot = 512, kLotSize = 136, kLotPinky = 48;
// Tile records are 8 bytes each from byte 6768, and the pinky catalogue starts at 12528 with 80
// bytes per pinky.
constexpr size_t kTiles = 6768, kCatalogue = 12528, kPinkySize = 80;

// One patch to a good save: the bytes are copied in at the offset, and the label names the case in
// failure messages.
struct Damage {
    const char* what;
    size_t offset;
    std::vector<uint8_t> bytes;
};

// Host byte order, matching what WordAt reads back.
std::vector<uint8_t> Word(int32_t value) {
    std::vector<uint8_t> bytes(4);
    std::memcpy(bytes.data(), &value, 4);
    return bytes;
}

std::vector<uint8_t> Double(double value) {
    std::vector<uint8_t> bytes(8);
    std::memcpy(bytes.data(), &value, 8);
    return bytes;
}

// A fresh playable game saves and loads back unchanged. The check on lot 3's pinky id 5 is the
// same value the damage test relies on.
TEST_F(SaveDataTest, ANewGameWithAPersonIsASaveTheGameCouldHaveWritten) {
    SetUpPlayableState();
    const GameState played = g_game;
    SaveGame();
    g_game = GameState{};
    EXPECT_EQ(LoadGame(), SaveLoad::kLoaded);
    EXPECT_EQ(g_game.lots[3].pinky.id, 5);
    EXPECT_EQ(g_game.market.parameters[1].base_price, played.market.parameters[1].base_price);
    EXPECT_EQ(g_game.pinky_pool, played.pinky_pool);
}

// A network game's joiner continues and saves the host's save in memory, never touching a file.
TEST_F(SaveDataTest, ASaveKeptInMemoryIsContinuedAndReplacedWithoutAnyFile) {
    // The save to continue comes back as the file's exact bytes. Removing the folder afterwards
    // proves that later loads and saves use memory only.
    SetUpPlayableState();
    const GameState played = g_game;
    SaveGame();
    const SaveToContinue hosts = ReadSaveToContinue();
    ASSERT_EQ(hosts.kind, SaveToContinue::Kind::kBytes);
    EXPECT_EQ(hosts.bytes, ReadAll(Saved()));
    fs::remove_all("savedata");

    // While the bytes are kept in memory, LoadGame reads them and SaveGame replaces them, so
    // rounds played 3 survives a save and reload.
    KeepSaveInMemory(hosts);
    g_game = GameState{};
    EXPECT_EQ(LoadGame(), SaveLoad::kLoaded);
    EXPECT_EQ(g_game.pinky_pool, played.pinky_pool);
    g_game.rounds_played = 3;
    SaveGame();
    g_game.rounds_played = 0;
    EXPECT_EQ(LoadGame(), SaveLoad::kLoaded);
    EXPECT_EQ(g_game.rounds_played, 3) << "saving replaced the save in memory";
    EXPECT_FALSE(fs::exists("savedata")) << "no file read or written";

    // An empty save to continue counts as no save, the unreadable kind as unreadable, and three
    // bytes of data as damaged.
    KeepSaveInMemory({});
    EXPECT_EQ(LoadGame(), SaveLoad::kNoSave);
    KeepSaveInMemory({SaveToContinue::Kind::kUnreadable, {}});
    EXPECT_EQ(LoadGame(), SaveLoad::kUnreadable);
    KeepSaveInMemory({SaveToContinue::Kind::kBytes, {1, 2, 3}});
    EXPECT_EQ(LoadGame(), SaveLoad::kDamaged);
    EXPECT_FALSE(fs::exists("savedata"));

    // Going back to folders makes LoadGame use the disk again, shown by the empty file it leaves
    // behind.
    SetSaveFolders({});
    fs::create_directories("savedata");
    EXPECT_EQ(LoadGame(), SaveLoad::kNoSave);
    EXPECT_TRUE(fs::exists(Saved())) << "back to the files: continuing without a save leaves the empty one";
}

// Every field at a value play cannot give it: refused, the file kept byte for byte, the state untouched.
TEST_F(SaveDataTest, ADamagedSaveIsRefusedAndKept) {
    constexpr int32_t kMax = 2147483647, kMin = -2147483647 - 1;
    const double nan = std::numeric_limits<double>::quiet_NaN(),
                 inf = std::numeric_limits<double>::infinity();
    // The pinky on lot 3 sits at 512 + 3 × 136 + 48 = 968.
    const size_t pinky_on_lot_3 = kLot + 3 * kLotSize + kLotPinky;
    // Each patch changes one field to a value that play cannot give it; stock, money and luck are
    // tried at the extremes of 32 bits.
    const Damage damages[] = {
        {"rounds played -1", 0, Word(-1)},
        {"rounds played beyond the limit", 0, Word(6)},
        {"market supply", 4, Word(-1)},
        {"market price 2^31 - 1", 36, Word(kMax)},
        {"pinky pool 100", 20, Word(100)},
        {"turn position", 40, Word(-1)},
        {"reserved word", 44, Word(1)},
        {"no person", 48, Word(0)},
        {"two people, one human flag", 48, Word(2)},
        {"queue names lot 45", 52, Word(45)},
        {"human flag 2", kPlayer, {2}},
        {"character 5", kPlayer + 4, Word(5)},
        {"character twice", kPlayer + kPlayerSize + 4, Word(1)},  // player 0's as well
        {"colour -1", kPlayer + 8, Word(-1)},
        {"colour twice", kPlayer + 8, Word(1)},
        {"money -13", kPlayer + 12, Word(-13)},
        {"money -2^31", kPlayer + 12, Word(kMin)},
        {"stock -1", kPlayer + 16, Word(-1)},
        {"stock 2^31 - 1", kPlayer + 2 * kPlayerSize + 20, Word(kMax)},
        {"luck -2^31", kPlayer + 52, Word(kMin)},
        {"luck 2^31 - 1", kPlayer + 52, Word(kMax)},
        {"demand NaN", kPlayer + 56, Double(nan)},
        {"demand infinite", kPlayer + kPlayerSize + 64, Double(inf)},
        {"demand negative", kPlayer + 64, Double(-1)},
        {"rank 4", kPlayer + 72, Word(4)},
        {"avatar off the board", kPlayer + 80, Word(-1)},
        {"owner 4", kLot, Word(4)},
        {"owner 6", kLot + kLotSize, Word(6)},
        {"owner -2", kLot + 2 * kLotSize, Word(-2)},
        {"the town lot sold", kLot + 22 * kLotSize, Word(-1)},
        {"terrain 14", kLot + 4, Word(14)},
        {"yield -1", kLot + 8, Word(-1)},
        {"building 10", kLot + 24, Word(10)},
        {"lot value -1", kLot + 36, Word(-1)},
        {"growth steps 9", kLot + 40, Word(9)},
        {"established flag 2", kLot + 44, {2}},
        {"yield modifier 2^31 - 1", kLot + 132, Word(kMax)},
        {"pinky id -1", pinky_on_lot_3, Word(-1)},
        {"pinky id 72 at work", pinky_on_lot_3, Word(72)},
        {"pinky id 73", pinky_on_lot_3, Word(73)},
        {"pinky at work not taken", pinky_on_lot_3, Word(6)},
        {"pinky body 4", pinky_on_lot_3 + 4, Word(4)},
        {"pinky name without its end", pinky_on_lot_3 + 12 + 16, Word(3)},
        {"pinky skill -1", pinky_on_lot_3 + 48, Word(-1)},
        {"pinky experience 2^31 - 1", pinky_on_lot_3 + 52, Word(kMax)},
        {"tile -1", kTiles, Word(-1)},
        {"tile 20", kTiles + 100 * 8, Word(20)},
        {"spare tile word", kTiles + 719 * 8 + 4, Word(kMax)},
        {"catalogue record of another id", kCatalogue + 9 * kPinkySize, Word(10)},
        {"taken flag off for a pinky at work", kCatalogue + 5 * kPinkySize + 44, {0}},
        {"game level -1", 18368, Word(-1)},
        {"game level 3", 18368, Word(3)},
        {"shortage flag 2", 18372, {2}},
        {"base price 0", 18375 + 4, Word(0)},
        {"sensitivity -1", 18375 + 8, Word(-1)},
    };
    // Every patch starts from a good save that is 18423 bytes long and loads, and the state that
    // load gives becomes the starting point for each attempt.
    SetUpPlayableState();
    SaveGame();
    const std::vector<uint8_t> good = ReadAll(Saved());
    ASSERT_EQ(good.size(), 18423u);
    ASSERT_EQ(LoadGame(), SaveLoad::kLoaded);
    const GameState loaded = g_game;
    for (const Damage& damage : damages) {
        std::vector<uint8_t> bytes = good;
        std::copy(damage.bytes.begin(), damage.bytes.end(),
                  bytes.begin() + static_cast<ptrdiff_t>(damage.offset));
        // A patch that left the bytes unchanged would prove nothing, so the test stops there
        // instead.
        ASSERT_NE(bytes, good) << damage.what;
        WriteAll(Saved(), bytes);
        // Rounds played 3 and lot 3's pinky 5 must still be in place after a refused load, and the
        // file must still hold the patched bytes.
        g_game = loaded;
        g_game.rounds_played = 3;  // a value the file does not hold
        EXPECT_EQ(LoadGame(), SaveLoad::kDamaged) << damage.what;
        EXPECT_EQ(g_game.rounds_played, 3) << damage.what;
        EXPECT_EQ(g_game.lots[3].pinky.id, 5) << damage.what;
        EXPECT_EQ(ReadAll(Saved()), bytes) << damage.what;
    }
}

// Whole files the game never writes: cut short anywhere, too long, filled, or noise.
TEST_F(SaveDataTest, ASaveOfAnyOtherSizeOrFillIsRefusedAndKept) {
    SetUpPlayableState();
    SaveGame();
    const std::vector<uint8_t> good = ReadAll(Saved());
    std::vector<std::vector<uint8_t>> files;
    // The cuts fall at 1, 20 and 100 bytes, at the starts of the tile area and the catalogue, and
    // one byte short. Below come a file one byte too long, one filled with 0xFF, one filled with
    // zeros, and one of noise.
    for (ptrdiff_t cut : {1, 20, 100, 6768, 12528, 18422})
        files.emplace_back(good.begin(), good.begin() + cut);
    files.push_back(good);
    files.back().push_back(0);
    files.emplace_back(good.size(), 0xFF);
    files.emplace_back(good.size(), 0x00);
    std::vector<uint8_t> noise(good.size());
    uint32_t seed = 12345;
    // A fixed-seed linear congruential step that keeps the top byte of each 32-bit state, so the
    // noise is the same on every run.
    for (uint8_t& byte : noise) byte = static_cast<uint8_t>((seed = seed * 1103515245 + 12345) >> 24);
    files.push_back(noise);
    for (const std::vector<uint8_t>& bytes : files) {
        WriteAll(Saved(), bytes);
        g_game.rounds_played = 3;
        // The size and first byte identify which of the files was wrongly accepted.
        EXPECT_EQ(LoadGame(), SaveLoad::kDamaged) << bytes.size() << " bytes from " << int{bytes[0]};
        EXPECT_EQ(g_game.rounds_played, 3);
        EXPECT_EQ(ReadAll(Saved()), bytes);
    }
}

TEST_F(SaveDataTest, ALeftoverOrPlantedTemporaryNameIsNeverWrittenThrough) {
    fs::create_directories("savedata");
    std::ofstream("mine.txt") << "the user's own file";
    fs::create_symlink(fs::absolute("mine.txt"), "savedata/save0.dat.partial");
    SetUpPlayableState();
    SaveGame();
    EXPECT_EQ(fs::file_size("mine.txt"), 19u);
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(Saved())));
    EXPECT_EQ(fs::file_size(Saved()), 18423u);
    EXPECT_FALSE(fs::exists(fs::symlink_status("savedata/save0.dat.partial")));

    // A folder in its place is left alone, and so is the save: nothing is written.
    fs::create_directories("savedata/save0.dat.partial/inside");
    // A folder now sits at the temporary name, so nothing is written and the save still holds the
    // earlier rounds played of 0, not 1.
    g_game.rounds_played = 1;
    SaveGame();
    EXPECT_TRUE(fs::is_directory("savedata/save0.dat.partial/inside"));
    EXPECT_EQ(WordAt(ReadAll(Saved()), 0), 0);
}

// When the save is a relative link, saving rewrites the file it points to and keeps the link with
// the same text. No temporary file is left beside the target, and loading through the link reads
// the new save.
TEST_F(SaveDataTest, ASaveThatIsALinkStaysOneAndItsFileIsReplaced) {
    fs::create_directories("savedata");
    fs::create_directories("elsewhere");
    std::ofstream("elsewhere/kept.dat") << "old";
    fs::create_symlink("../elsewhere/kept.dat", Saved());
    SetUpPlayableState();
    g_game.rounds_played = 2;
    SaveGame();
    ASSERT_TRUE(fs::is_symlink(fs::symlink_status(Saved())));
    EXPECT_EQ(fs::read_symlink(Saved()), "../elsewhere/kept.dat");
    const std::vector<uint8_t> bytes = ReadAll("elsewhere/kept.dat");
    ASSERT_EQ(bytes.size(), 18423u);
    EXPECT_EQ(WordAt(bytes, 0), 2);
    EXPECT_FALSE(fs::exists("elsewhere/kept.dat.partial"));
    g_game = GameState{};
    EXPECT_EQ(LoadGame(), SaveLoad::kLoaded);
    EXPECT_EQ(g_game.rounds_played, 2);
}

// Nothing that is not a file is opened for reading: a FIFO with no writer would block for ever.
TEST_F(SaveDataTest, ASaveThatIsNoFileIsUnreadableAndLeftAlone) {
    fs::create_directories("savedata");
    // A named pipe sits at the save path. LoadGame must report it unreadable without opening it
    // and leave it in place.
    ASSERT_EQ(mkfifo(Saved().c_str(), 0600), 0);
    g_game.rounds_played = 3;
    EXPECT_EQ(LoadGame(), SaveLoad::kUnreadable);
    EXPECT_TRUE(fs::is_fifo(Saved()));
    fs::remove(Saved());
    // A folder at the save path is unreadable too and is left alone. Neither case touches the
    // state's rounds played.
    fs::create_directory(Saved());
    EXPECT_EQ(LoadGame(), SaveLoad::kUnreadable);
    EXPECT_TRUE(fs::is_directory(Saved()));
    EXPECT_EQ(g_game.rounds_played, 3);
}

}  // namespace
