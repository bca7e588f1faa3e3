/*
 * Tests EnterDataFolder, which is given the program's path, looks for the game data (a grp.dat
 * file or a grp folder) and moves the current directory to the folder where it finds it. The
 * DataFolder result tells which folder won: the current folder, the program's own folder, the
 * installed data folder reached from the program's folder, or Missing. Missing leaves the current
 * directory alone and shows one message box, in the run's language. The fixture sets up the
 * folders, and the recorded boxes let each test check what the player would have seen.
 */
#include "game/shell/start_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

#include "game/data/language.h"
#include "tests/game/support/game_test_support.h"

namespace {

namespace fs = std::filesystem;

// A game folder (with the program and, by the case, its data) and an empty folder to start from.
class StartFolderTest : public ::testing::Test {
  protected:
    // game_ and elsewhere_ are built from the current path after folder_ has already moved into
    // the temporary folder, because members are set up in the order they are declared.
    StartFolderTest() : game_(fs::current_path() / "game"), elsewhere_(fs::current_path() / "elsewhere") {
        fs::create_directories(game_);
        fs::create_directories(elsewhere_);
        // An empty file is enough to stand for the program, since only its path is handed over.
        test_support::WriteFile(game_ / "korokoro", {});
    }
    // This must stay declared before game_ and elsewhere_, or their paths would point outside the
    // temporary folder.
    test_support::TemporaryWorkingFolder folder_{"start-folder"};
    test_support::RecordMessageBoxes record_;
    fs::path game_, elsewhere_;
};

TEST_F(StartFolderTest, StartedElsewhereTheGameMovesBesideItsProgram) {
    for (const char* data : {"grp.dat", "grp/"}) {
        SCOPED_TRACE(data);
        // Both data forms are cleared each round, so only the form under test is present.
        fs::remove_all(game_ / "grp.dat");
        fs::remove_all(game_ / "grp");
        if (std::string(data) == "grp/") {
            fs::create_directories(game_ / "grp");
        } else {
            test_support::WriteFile(game_ / "grp.dat", {1});
        }
        // The last round left the current directory in game_, so the test moves out again before
        // calling.
        fs::current_path(elsewhere_);
        EXPECT_EQ(EnterDataFolder(game_ / "korokoro"), DataFolder::ProgramFolder);
        EXPECT_EQ(fs::current_path(), game_);
        // Started in its own folder it stays there.
        EXPECT_EQ(EnterDataFolder(game_ / "korokoro"), DataFolder::Current);
        EXPECT_EQ(fs::current_path(), game_);
    }
    EXPECT_TRUE(test_support::RecordedMessages().empty());
}

TEST_F(StartFolderTest, DataInTheCurrentFolderWinsOverTheProgramFolder) {
    test_support::WriteFile(game_ / "grp.dat", {1});
    test_support::WriteFile(elsewhere_ / "grp.dat", {1});
    fs::current_path(elsewhere_);
    EXPECT_EQ(EnterDataFolder(game_ / "korokoro"), DataFolder::Current);
    EXPECT_EQ(fs::current_path(), elsewhere_);
}

// Installed as the system's games are: the program in <prefix>/games, the data under <prefix>/share.
TEST_F(StartFolderTest, AnInstalledGameFindsItsDataFromItsProgramsFolder) {
    const fs::path programs = fs::current_path() / "prefix" / "games";
    // The path is normalised so it compares equal to the path that current_path returns.
    const fs::path data = (programs / KORO_DATA_FROM_PROGRAMS).lexically_normal();
    test_support::WriteFile(programs / "korokoro", {});
    test_support::WriteFile(data / "grp.dat", {1});
    fs::current_path(elsewhere_);
    EXPECT_EQ(EnterDataFolder(programs / "korokoro"), DataFolder::Installed);
    EXPECT_EQ(fs::current_path(), data);
    // Started in the data folder itself it is still the installed game's.
    EXPECT_EQ(EnterDataFolder(programs / "korokoro"), DataFolder::Installed);
    // Data beside the program comes first.
    test_support::WriteFile(programs / "grp.dat", {1});
    // The test starts from elsewhere again, so the program folder must win over the installed
    // folder.
    fs::current_path(elsewhere_);
    EXPECT_EQ(EnterDataFolder(programs / "korokoro"), DataFolder::ProgramFolder);
    EXPECT_EQ(fs::current_path(), programs);
    EXPECT_TRUE(test_support::RecordedMessages().empty());
}

TEST_F(StartFolderTest, WithoutDataAnywhereOneMessageNamesTheFoldersSearched) {
    fs::current_path(elsewhere_);
    EXPECT_EQ(EnterDataFolder(game_ / "korokoro"), DataFolder::Missing);
    EXPECT_EQ(fs::current_path(), elsewhere_);
    ASSERT_EQ(test_support::RecordedMessages().size(), 1u);
    const std::string& text = test_support::RecordedMessages()[0].first;
    EXPECT_NE(text.find(elsewhere_.string()), std::string::npos) << text;
    EXPECT_NE(text.find(game_.string()), std::string::npos) << text;
}

// The one box the player meets before anything else is read: in the run's language.
TEST_F(StartFolderTest, TheMissingDataIsToldInTheRunsLanguage) {
    fs::current_path(elsewhere_);
    for (const auto& [language, opening] :
         {std::pair{Language::Japanese, "ゲームのデータ (grp.dat) が見つかりません.\n探したフォルダ:\n"},
          std::pair{Language::English, "The game's data (grp.dat) was not found.\nFolders searched:\n"}}) {
        g_language = language;
        test_support::RecordedMessages().clear();
        EXPECT_EQ(EnterDataFolder(game_ / "korokoro"), DataFolder::Missing);
        ASSERT_EQ(test_support::RecordedMessages().size(), 1u);
        // An rfind at position 0 only matches at the start, so this checks that the text begins
        // with the opening.
        EXPECT_EQ(test_support::RecordedMessages()[0].first.rfind(opening, 0), 0u)
            << test_support::RecordedMessages()[0].first;
    }
    // g_language is global, so it is set back to keep the loop's last language out of later tests.
    g_language = Language::Japanese;
}

}  // namespace
