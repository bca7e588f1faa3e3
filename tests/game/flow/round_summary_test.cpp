// The round summary's presentation frame by frame: walkers in ranking order, worth panels, rank badges,
// the shortage banner and the comment, and when the mode is let go.
#include "game/scenes/round_summary.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <vector>

#include "game/graphics/messages.h"
#include "game/input/input.h"
#include "game/modes/game_modes.h"
#include "game/rules/economy.h"
#include "game/rules/game_state.h"
#include "game/rules/random.h"
#include "game/tasks/task_list.h"
#include "game/widgets/scene_busy.h"
#include "tests/game/flow/flow_fixture.h"
#include "tests/game/flow/short_messages.h"
#include "tests/game/support/headless_game.h"

namespace {

// The age at which the presentation lets the mode go, and the frame (update pass) that sees it.
constexpr int kFreeingAge = 538;

class RoundSummaryTest : public flow_test::FlowTest {
  protected:
    void SetUp() override {
        FlowTest::SetUp();
        RestartGameState(1);  // characters 1, 2, 3, 4
        for (Lot& lot : g_game.lots) lot.owner = -1;
        // Ranks: player 2, 0, 3, 1.
        const int32_t money[kPlayers] = {300, 100, 500, 200};
        for (int p = 0; p < kPlayers; ++p) PlayerRecord(p).money = money[p];
        PlayerRecord(0).human = 1;
        g_game.market.shortage = {0, 1, 0};
        std::memset(g_pressed, 0, sizeof g_pressed);
        flow_test::UseShortMessages();
        g_current_message = -1;
        g_message_window = nullptr;
        g_scene_busy = 1;
    }
    static void Start() {
        ComputeRanking();
        CreateRoundSummary();
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) RunTasks();
    }
    template <typename Predicate>
    static std::vector<Task*> Tasks(Predicate wanted) {
        std::vector<Task*> found;
        for (Task* task = g_task_head; task != nullptr; task = task->next) {
            if (wanted(task)) found.push_back(task);
        }
        return found;
    }
    static std::vector<Task*> Walkers() {
        return Tasks(
            [](Task* t) { return t->group == kGroupSummary && t->priority == 15 && t->w1 == 10000; });
    }
    static std::vector<Task*> Panels() {
        return Tasks([](Task* t) { return t->group == kGroupSummary && t->priority == 10; });
    }
    static std::vector<Task*> Badges() {
        return Tasks(
            [](Task* t) { return t->group == kGroupSummary && t->sprite >= 192 && t->sprite <= 196; });
    }
    static std::vector<Task*> Guides() {
        return Tasks([](Task* t) { return t->group == kGroupSummary && t->priority == 100; });
    }
    static bool BannerShown() {
        return !Tasks([](Task* t) { return t->group == kGroupMessage && t->priority == 101; }).empty();
    }
};

TEST_F(RoundSummaryTest, FirstSummaryLinesUpThePlayersAndLetsGoAtAge538) {
    g_game.rounds_played = 0;
    Start();
    // Panels appear as the walkers arrive: best first, each in its rank's row.
    std::vector<int> arrivals;
    for (int frame = 0; frame < kFreeingAge; ++frame) {
        Frames(1);
        const std::vector<Task*> panels = Panels();
        if (panels.size() > arrivals.size()) arrivals.push_back(panels.back()->param);
        ASSERT_EQ(g_scene_busy, 1) << "frame " << frame;
    }
    EXPECT_EQ(arrivals, (std::vector<int>{2, 0, 3, 1}));
    Frames(1);
    EXPECT_EQ(g_scene_busy, 0);

    ASSERT_EQ(Walkers().size(), 4u);
    for (Task* walker : Walkers()) {
        const int rank = RankOf(walker->param);
        EXPECT_EQ(walker->x, 10000) << "player " << walker->param;
        EXPECT_EQ(walker->y, 4800 + 8000 * rank) << "player " << walker->param;
        EXPECT_EQ(walker->sprite, 100 + 3 * PlayerRecord(walker->param).character) << "standing";
    }
    for (Task* panel : Panels()) {
        EXPECT_EQ(panel->x, 6800);
        EXPECT_EQ(panel->y, 4000 + 8000 * RankOf(panel->param));
    }
    // Only the person (player 0, rank 1) gets a control guide, beside the panel.
    const std::vector<Task*> guides = Guides();
    ASSERT_EQ(guides.size(), 1u);
    EXPECT_EQ(guides[0]->param, 0);
    EXPECT_EQ(guides[0]->x, 32000);
    EXPECT_EQ(guides[0]->y, 12000);
    // Nothing that belongs to a game under way.
    EXPECT_TRUE(Badges().empty());
    EXPECT_FALSE(BannerShown());
    Frames(200);
    EXPECT_EQ(g_current_message, -1);
    EXPECT_EQ(g_message_window, nullptr);
}

// Rank badges come from the second summary on; the banner and the comment only while the game goes on.
struct RoundCase {
    int level;
    int rounds;
    bool under_way;
};
void PrintTo(const RoundCase& c, std::ostream* out) {
    *out << "level " << c.level << ", round " << c.rounds;
}

class SummaryRounds : public RoundSummaryTest, public ::testing::WithParamInterface<RoundCase> {};

TEST_P(SummaryRounds, BadgesBannerAndComment) {
    g_game.game_level = GetParam().level;
    g_game.rounds_played = GetParam().rounds;
    Start();
    Frames(274);
    EXPECT_FALSE(BannerShown());
    Frames(1);
    EXPECT_EQ(BannerShown(), GetParam().under_way);
    Frames(kFreeingAge - 275);
    EXPECT_EQ(g_current_message, -1);
    EXPECT_EQ(g_scene_busy, 1);
    Frames(1);
    EXPECT_EQ(g_scene_busy, 0);
    EXPECT_EQ(g_current_message != -1, GetParam().under_way);
    EXPECT_EQ(g_message_window != nullptr, GetParam().under_way);

    const std::vector<Task*> badges = Badges();
    ASSERT_EQ(badges.size(), 8u);
    for (Task* walker : Walkers()) {
        const int rank = RankOf(walker->param);
        int found = 0;
        for (Task* badge : badges) {
            found +=
                badge->sprite == 192 + rank && badge->x == walker->x - 2400 && badge->y == walker->y + 1600;
            found += badge->sprite == 196 && badge->x == walker->x + 4800 && badge->y == walker->y + 1600;
        }
        EXPECT_EQ(found, 2) << "rank " << rank;
    }
}

INSTANTIATE_TEST_SUITE_P(Rounds, SummaryRounds,
                         ::testing::Values(RoundCase{0, 1, true}, RoundCase{0, 5, true},
                                           RoundCase{0, 6, false}, RoundCase{2, 11, true},
                                           RoundCase{2, 12, false}));

TEST_F(RoundSummaryTest, NoBannerWithoutShortage) {
    g_game.rounds_played = 2;
    g_game.market.shortage = {0, 0, 0};
    Start();
    Frames(300);
    EXPECT_FALSE(BannerShown());
}

// The speaker is a player at a random rank; the page is the character's, by the game's stage and the rank.
struct CommentCase {
    int level;
    int rounds;
    int rank;
    int offset;  // from the character's first comment page
};
void PrintTo(const CommentCase& c, std::ostream* out) {
    *out << "level " << c.level << ", round " << c.rounds << ", rank " << c.rank;
}

class SummaryComment : public RoundSummaryTest, public ::testing::WithParamInterface<CommentCase> {};

TEST_P(SummaryComment, PageOfSpeakerStageAndRank) {
    const CommentCase c = GetParam();
    g_game.game_level = c.level;
    g_game.rounds_played = c.rounds;
    Start();
    Frames(kFreeingAge);
    // A seed whose first draw picks the wanted rank.
    uint32_t seed = 1;
    for (;; ++seed) {
        SeedRandom(seed);
        if (Random() % 4 == c.rank) break;
    }
    SeedRandom(seed);
    Frames(1);
    const int character = PlayerRecord(PlayerAtRank(c.rank)).character;
    EXPECT_EQ(g_current_message, 28 + 11 * character + c.offset);
}

INSTANTIATE_TEST_SUITE_P(Stages, SummaryComment,
                         ::testing::Values(CommentCase{0, 1, 0, 3},  // level 0: from round 1 the middle pages
                                           CommentCase{0, 3, 3, 8},  // past round 2 the late ones; last place
                                           CommentCase{2, 2, 1, 1},  // level 2: early pages until round 3
                                           CommentCase{2, 3, 2, 4},  // middle
                                           CommentCase{2, 7, 0, 6}));  // late, the leader

TEST_F(RoundSummaryTest, WorthFiguresAreTakenWhenTheWalkerArrives) {
    g_game.rounds_played = 1;
    PlayerRecord(2).stock[0] = 3;
    g_game.market.price[0] = 10;
    g_game.lots[5].owner = 2;
    g_game.lots[5].value = 70;
    Start();
    while (Panels().empty()) Frames(1);
    Task* panel = Panels().front();
    ASSERT_EQ(panel->param, 2);
    EXPECT_EQ(panel->w4, 30);
    EXPECT_EQ(panel->w5, 70);
    EXPECT_EQ(panel->w6, 500);
    // Prices, land and money change; the panel keeps what it showed.
    g_game.market.price[0] = 50;
    g_game.lots[5].value = 700;
    PlayerRecord(2).money = 9000;
    Frames(100);
    EXPECT_EQ(panel->w4, 30);
    EXPECT_EQ(panel->w5, 70);
    EXPECT_EQ(panel->w6, 500);
}

// The whole mode on the running game: "continue" without a saved game opens the first summary, which holds
// the mode until its presentation lets go; with nobody at the keys the next round begins at once.
using test_support::HeadlessGame;

TEST_F(HeadlessGame, SummaryWithoutPeopleGoesOnWhenThePresentationIsDone) {
    OpenTitleMenu();
    Press(Key::Space);  // row 0, continue
    ASSERT_GT(StepsUntilMode(kModeRoundSummary, 200), 0);
    int frames = 0;
    while (g_scene_busy != 0 && frames < 2000) {
        ASSERT_EQ(g_current_mode, kModeRoundSummary);
        Step();
        ++frames;
    }
    EXPECT_GE(frames, kFreeingAge);
    EXPECT_GT(StepsUntilMode(kModeLotClaiming, 100), 0);
}

}  // namespace
