// Continuing from the title menu: a damaged save is not played. A notice says so until it is confirmed,
// then the title comes back, and the file stays as it was.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "game/graphics/messages.h"
#include "game/modes/game_modes.h"
#include "game/rules/game_state.h"
#include "tests/game/support/game_test_support.h"
#include "tests/game/support/headless_game.h"

namespace {

namespace fs = std::filesystem;

class ContinueTest : public test_support::HeadlessGame {
  protected:
    static std::vector<uint8_t> SavedBytes() {
        std::ifstream in(fs::path("savedata") / "save0.dat", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    test_support::TemporaryWorkingFolder folder_{"continue"};
};

TEST_F(ContinueTest, ADamagedSaveShowsItsNoticeAndTheTitleComesBack) {
    fs::create_directories("savedata");
    const std::vector<uint8_t> damaged(18423, 0xFF);  // round -1 at level -1, among the rest
    std::ofstream(fs::path("savedata") / "save0.dat", std::ios::binary)
        .write(reinterpret_cast<const char*>(damaged.data()), static_cast<std::streamsize>(damaged.size()));
    OpenTitleMenu();
    Press(Key::Space);  // the first row: continue
    ASSERT_GT(StepsUntilMode(kModeContinue), 0);
    Steps(600);
    EXPECT_EQ(g_current_mode, kModeContinue);  // the notice waits; the round summary never comes
    EXPECT_EQ(g_current_message, 188);
    EXPECT_EQ(g_game.rounds_played, 0);
    EXPECT_EQ(g_game.game_level, 0);

    Press(Key::Space);
    EXPECT_GT(StepsUntilMode(kModeTitle, 200), 0);
    WaitForFadeToEnd();
    Press(Key::Space);
    EXPECT_EQ(g_current_mode, kModeTitleMenu);
    EXPECT_EQ(SavedBytes(), damaged);
}

}  // namespace
