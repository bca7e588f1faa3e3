// A person's whole building turn at the keys: into the street, a pinky hired, a building bought, both
// carried out to the person's lot and placed there, and back to the home door for the income.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "game/modes/game_modes.h"
#include "game/rules/game_state.h"
#include "game/rules/lots.h"
#include "game/widgets/walker.h"
#include "tests/game/support/headless_game.h"

namespace {

using test_support::HeadlessGame;

const Task* Walker() {
    for (const Task* task = g_task_head; task != nullptr; task = task->next) {
        if (task->on_update == WalkerStep && task->life > 0) return task;
    }
    return nullptr;
}

bool WalkerX(double at_least) {
    return Walker() != nullptr && Walker()->x >= at_least;
}

namespace fs = std::filesystem;

// The round summary saves a game with a person in it: the game runs in a folder of its own, so the save
// never meets the other tests that run beside this one.
class PersonTurnTest : public HeadlessGame {
  protected:
    void SetUp() override {
        previous_folder_ = fs::current_path();
        folder_ = fs::temp_directory_path() / ("koro-person-turn-" + std::to_string(getpid()));
        fs::create_directories(folder_);
        fs::current_path(folder_);
        HeadlessGame::SetUp();
    }
    void TearDown() override {
        HeadlessGame::TearDown();
        fs::current_path(previous_folder_);
        fs::remove_all(folder_);
    }

    // Holds the key until `done` (at most `limit` frames), then lets it go; whether `done` came true.
    static bool HoldUntil(Key key, const std::function<bool()>& done, int limit = 600) {
        SetScriptedKey(key, true);
        bool reached = false;
        for (int i = 0; i < limit && !reached; ++i) {
            Step();
            reached = done();
        }
        SetScriptedKey(key, false);
        Step();
        return reached;
    }

  private:
    fs::path previous_folder_, folder_;
};

TEST_F(PersonTurnTest, APersonHiresBuysPlacesAndEndsTheTurnAtTheHomeDoor) {
    OpenLevel0PlayerCountMenu();
    Press(Key::Space);  // one person
    ASSERT_GT(StepsUntilMode(kModeCharacterSelection), 0);
    Steps(160);
    Press(Key::Space);  // the first character
    Steps(58);
    Press(Key::Space);  // and its colour
    ASSERT_GT(StepsUntilMode(kModeLotClaiming, 3000), 0);
    ASSERT_TRUE(HoldUntil(
        Key::Space, [] { return g_current_mode != kModeLotClaiming; }, 3000));

    int person = -1;
    for (int frame = 0; frame < 6000 && person == -1; ++frame) {
        Step();
        if (g_current_mode == kModeStreet && PlayerRecord(CurrentPlayer()).human != 0)
            person = CurrentPlayer();
    }
    ASSERT_NE(person, -1) << "the person's turn reaches the street";
    SetLotOwner(0, person);  // the lot in the top left corner, whatever was claimed
    Player& me = PlayerRecord(person);
    const int32_t start_money = me.money;
    const int pinky_price = PinkyPrice();

    // Right along the street to the pinky office, down into its door.
    ASSERT_TRUE(HoldUntil(Key::Right, [] { return WalkerX(46000); }));
    ASSERT_TRUE(HoldUntil(Key::Down, [] { return PendingAction() == 1; }));
    EXPECT_EQ(me.money, start_money - pinky_price);
    const Pinky hired = HeldPinky();
    // Up into the bread shop: building 11 for 25.
    ASSERT_TRUE(HoldUntil(Key::Up, [] { return PendingAction() == 11; }));
    EXPECT_EQ(me.money, start_money - pinky_price - 25);
    // Back to the middle of the street and out at its left end.
    ASSERT_TRUE(HoldUntil(Key::Down, [] { return Walker()->y >= 16000; }));
    ASSERT_TRUE(HoldUntil(Key::Left, [] { return g_current_mode == kModeBoardWalk; }));

    // On the board: up to the top edge, left to the corner lot, and confirm.
    ASSERT_TRUE(HoldUntil(Key::Up, [] { return Walker()->w0 == 0 && Walker()->y <= 4000; }));
    ASSERT_TRUE(HoldUntil(Key::Left, [] { return Walker()->w0 == 0 && Walker()->x <= 2400; }));
    Press(Key::Space);
    EXPECT_EQ(LotBuilding(0), 11);
    EXPECT_EQ(g_game.lots[0].pinky.id, hired.id);
    EXPECT_EQ(PendingAction(), 0);

    // Down beside the central building and right into it: the street again, from its left end.
    ASSERT_TRUE(HoldUntil(Key::Down, [] { return Walker()->y >= 16000; }));
    ASSERT_TRUE(HoldUntil(Key::Right, [] { return g_current_mode == kModeStreet; }));
    EXPECT_EQ(g_walker_entry.x, 80);
    // To the home door and into it: the income, then the pause before the next turn.
    ASSERT_TRUE(HoldUntil(Key::Right, [] { return WalkerX(35000); }));
    const int32_t before_income = me.money;
    ASSERT_TRUE(HoldUntil(Key::Down, [] { return g_current_mode == kModePause; }));
    EXPECT_GE(me.money - before_income, 50);
    EXPECT_EQ(g_return_mode, kModeNextTurn);
}

}  // namespace
