#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "game/rules/game_state.h"
#include "game/save/save_data.h"
#include "tests/game/support/game_test_support.h"
#include "tests/game/support/playable_state.h"

namespace {

namespace fs = std::filesystem;

// What a save folder holds before the game continues.
enum class Held { kNothing, kEmptyFile, kSave, kDamaged };

struct SaveFoldersTest : public ::testing::Test {
    void TearDown() override {
        SetSaveFolders({});
        g_game = GameState{};
    }

    // Puts into `folder` what `held` says; a save holds `rounds` as its rounds played.
    static void Hold(const fs::path& folder, Held held, int32_t rounds) {
        if (held == Held::kNothing) return;
        fs::create_directories(folder);
        if (held == Held::kSave) {
            test_support::SetUpPlayableState();
            g_game.rounds_played = rounds;
            SetSaveFolders({folder, {}});
            SaveGame();
            return;
        }
        std::ofstream(folder / kSaveFile) << (held == Held::kDamaged ? "not a save" : "");
    }

    test_support::TemporaryWorkingFolder folder_{"save-folders"};
};

// The folder saved into wins once it holds a save; until then a save in the other place is continued.
TEST_F(SaveFoldersTest, ContinuingReadsTheSavedIntoFolderElseTheOther) {
    struct Case {
        const char* name;
        Held written, other;
        SaveLoad result;
        int32_t rounds;  // as loaded (0: the state was left as it was)
    };
    const Case cases[] = {
        {"both hold saves", Held::kSave, Held::kSave, SaveLoad::kLoaded, 4},
        {"only the other", Held::kNothing, Held::kSave, SaveLoad::kLoaded, 3},
        {"an empty one left by continuing", Held::kEmptyFile, Held::kSave, SaveLoad::kLoaded, 3},
        {"a damaged one is reported, not passed over", Held::kDamaged, Held::kSave, SaveLoad::kDamaged, 0},
        {"only the saved-into folder", Held::kSave, Held::kNothing, SaveLoad::kLoaded, 4},
        {"neither", Held::kNothing, Held::kNothing, SaveLoad::kNoSave, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all("mine");
        fs::remove_all("other");
        Hold("other", c.other, 3);
        Hold("mine", c.written, 4);
        SetSaveFolders({"mine", "other"});
        g_game = GameState{};
        EXPECT_EQ(LoadGame(), c.result);
        EXPECT_EQ(g_game.rounds_played, c.rounds);
    }
}

TEST_F(SaveFoldersTest, SavingMakesTheFoldersAndLeavesTheOtherPlaceAlone) {
    Hold("other", Held::kSave, 3);
    SetSaveFolders({"user/data/korokoro/savedata", "other"});
    test_support::SetUpPlayableState();
    g_game.rounds_played = 2;
    SaveGame();
    EXPECT_EQ(fs::file_size("user/data/korokoro/savedata/save0.dat"), static_cast<uintmax_t>(kSaveFileSize));
    g_game = GameState{};
    EXPECT_EQ(LoadGame(), SaveLoad::kLoaded);
    EXPECT_EQ(g_game.rounds_played, 2);
    SetSaveFolders({"other", {}});
    EXPECT_EQ(LoadGame(), SaveLoad::kLoaded);
    EXPECT_EQ(g_game.rounds_played, 3);
}

// With no folder to save into (no user data folder for a game that may not write its own), nothing is
// written anywhere, and a save in the game's folder is still continued.
TEST_F(SaveFoldersTest, NowhereToSaveWritesNothingAndStillContinues) {
    SetSaveFolders({{}, {}});
    test_support::SetUpPlayableState();
    SaveGame();
    EXPECT_TRUE(fs::is_empty(fs::current_path()));
    EXPECT_EQ(LoadGame(), SaveLoad::kNoSave);
    EXPECT_TRUE(fs::is_empty(fs::current_path()));

    Hold("savedata", Held::kSave, 1);
    SetSaveFolders({{}, "savedata"});
    g_game = GameState{};
    EXPECT_EQ(LoadGame(), SaveLoad::kLoaded);
    EXPECT_EQ(g_game.rounds_played, 1);
}

}  // namespace
