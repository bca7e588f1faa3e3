#include "game/scenes/round_summary.h"

#include <algorithm>
#include <cstdint>

#include "game/graphics/display.h"
#include "game/graphics/sprite_catalogue.h"
#include "game/graphics/sprites.h"
#include "game/graphics/texture_slots.h"
#include "game/input/input.h"
#include "game/modes/game_modes.h"
#include "game/rules/economy.h"
#include "game/rules/game_state.h"
#include "game/rules/pinky_hiring.h"
#include "game/rules/random.h"
#include "game/save/save_data.h"
#include "game/sound/cues.h"
#include "game/sound/music.h"
#include "game/tasks/draw_order.h"
#include "game/tasks/task_list.h"
#include "game/widgets/confirmation.h"
#include "game/widgets/control_guide.h"
#include "game/widgets/scene_busy.h"
#include "game/widgets/scene_layouts.h"
#include "game/widgets/shortage_banner.h"
#include "game/widgets/story_pages.h"

namespace {

constexpr int32_t kShortestFrames = 51;   // the summary stays at least this long
constexpr int32_t kLongestFrames = 1200;  // and goes on by itself after this

// The presentation's cues come every 66 frames from age 10: one walker each for ranks 0..3, then the
// shortage banner, and at the ninth cue the comment.
constexpr int32_t kCuePeriod = 66;
constexpr int32_t kCueOffset = 10;
constexpr int32_t kBannerCue = 4;
constexpr int32_t kCommentCue = 8;

constexpr double kEntranceX = 64000, kEntranceY = 36000;  // the right edge, low in the room
constexpr double kLineX = 10000;                          // where the walkers turn up
constexpr double kFirstRowY = 4800, kRowHeight = 8000;
constexpr double kWalkStep = 200;  // 2 pixels a frame

constexpr int32_t kFirstCommentPage = 28;
constexpr int32_t kCommentPagesPerCharacter = 11;

// The shortage banner and the comment belong to a game under way: not to the summary before the first
// round, nor to the one after the last.
bool GameUnderWay() {
    return GameView().rounds_played >= 1 && GameView().rounds_played <= RoundLimit();
}

// Worth panel ----------------------------------------------------------------------------------------------

void DrawWorthLine(int32_t x, int32_t y, int32_t label, int32_t value) {
    DrawSprite(label, x + 112, y);
    const DrawnRect number = DrawNumber(x + 216, y, value, 1);
    DrawSprite(kMoneySprite, number.left, y);
}

// Work fields of a worth panel: its size, and the figures of the moment the walker arrived.
double& PanelWidth(Task* panel) {
    return panel->w1;
}
double& PanelHeight(Task* panel) {
    return panel->w2;
}
double& GoodsWorth(Task* panel) {
    return panel->w4;
}
double& LandWorth(Task* panel) {
    return panel->w5;
}
double& Money(Task* panel) {
    return panel->w6;
}

void DrawWorthPanel(Task* panel) {
    const int32_t player = panel->param;
    const int32_t x = HundredthsToPixels(panel->x), y = HundredthsToPixels(panel->y);
    ColourTint tint{};
    if (PlayerColourTint(player, tint)) {
        // A player who has confirmed fades back.
        FillRect(x, y, PanelWidth(panel), PanelHeight(panel), tint.red, tint.green, tint.blue,
                 Confirmed(player) != 0 ? 0.125 : 0.5);
    }
    const auto goods = static_cast<int32_t>(GoodsWorth(panel)), land = static_cast<int32_t>(LandWorth(panel)),
               money = static_cast<int32_t>(Money(panel));
    const int64_t total = int64_t{goods} + land + money;
    DrawWorthLine(x, y + 8, kGoodsLabelSprite, goods);
    DrawWorthLine(x, y + 24, kLandLabelSprite, land);
    DrawWorthLine(x, y + 40, kMoneyLabelSprite, money);
    DrawWorthLine(x, y + 56, kTotalLabelSprite, static_cast<int32_t>(std::min<int64_t>(total, INT32_MAX)));
}

void CreateWorthPanel(int32_t player, int32_t x, int32_t y) {
    Task* panel = MakeTask({.group = kGroupSummary,
                            .x = (x - 32) * 100.0,
                            .y = (y - 8) * 100.0,
                            .w1 = 512,
                            .w2 = 80,
                            .w4 = static_cast<double>(GoodsValue(player)),
                            .w5 = static_cast<double>(LandValue(player)),
                            .w6 = static_cast<double>(PlayerRecord(player).money),
                            .counter = 2,
                            .life = 10,
                            .priority = kOrderBackdrop,
                            .on_update = KeepAlive,
                            .on_draw = DrawWorthPanel});
    if (panel != nullptr) panel->param = player;
}

// Walkers --------------------------------------------------------------------------------------------------

// Work fields of a walker: whether it has arrived, where it stops (across the bottom, then up) and its rank.
double& Arrived(Task* walker) {
    return walker->w0;
}
double& StopX(Task* walker) {
    return walker->w1;
}
double& StopY(Task* walker) {
    return walker->w2;
}
double& Rank(Task* walker) {
    return walker->w3;
}

// In its row: the player's control guide (for a person), the worth panel and, in a game under way, the
// rank badge.
void Arrive(Task* walker) {
    Arrived(walker) = 1.0;
    const int32_t player = walker->param;
    const auto rank = static_cast<int32_t>(Rank(walker));
    if (PlayerRecord(player).human != 0) {
        CreateControlGuide(kGroupSummary, player, walker->x + 22000, walker->y - 800, kOrderWindow);
    }
    CreateWorthPanel(player, HundredthsToPixels(walker->x), HundredthsToPixels(walker->y));
    if (GameView().rounds_played >= 1) {
        const auto x = static_cast<int32_t>(walker->x), y = static_cast<int32_t>(walker->y);
        CreateSpriteTask(kGroupSummary, x - 2400, y + 1600, kFirstRankSprite + rank, kOrderSummaryFigure);
        CreateSpriteTask(kGroupSummary, x + 4800, y + 1600, kRankSuffixSprite, kOrderSummaryFigure);
    }
}

// Left along the bottom of the room, then up into the row of the rank.
void WalkInStep(Task* walker) {
    walker->life = 1000;
    double dx = 0, dy = 0;
    if (walker->x > StopX(walker)) {
        dx = -1;
    } else if (walker->y > StopY(walker)) {
        dy = -1;
    }
    const bool walking = dx != 0 || dy != 0;
    if (!walking && Arrived(walker) < 1.0) Arrive(walker);
    walker->x += dx * kWalkStep;
    walker->y += dy * kWalkStep;
    int32_t sprite = kFirstFigureSprite;
    if (walking) sprite = walker->age % 33 < 15 ? kFirstFigureSprite + 2 : kFirstFigureSprite + 1;
    walker->sprite = sprite + kFigureFrames * PlayerRecord(walker->param).character;
}

void CreateWalkerIn(const Task* presentation, int32_t rank) {
    Task* walker = MakeTask({.group = kGroupSummary,
                             .x = presentation->x,
                             .y = presentation->y,
                             .w1 = kLineX,
                             .w2 = rank * kRowHeight + kFirstRowY,
                             .w3 = static_cast<double>(rank),
                             .counter = 2,
                             .life = 10,
                             .priority = kOrderSummaryFigure,
                             .on_update = WalkInStep});
    if (walker != nullptr) walker->param = PlayerAtRank(rank);
}

// Comment --------------------------------------------------------------------------------------------------

// One player, picked at random, speaks: each character has early, middle and late pages, each as leader,
// in the middle field or last.
void ShowRoundComment() {
    const int32_t rank = Random() % kPlayers;
    const int32_t character = PlayerRecord(PlayerAtRank(rank)).character;
    const int32_t third = RoundLimit() / 3;
    int32_t page = kFirstCommentPage + kCommentPagesPerCharacter * character;
    if (GameView().rounds_played >= third) page += 3;
    if (GameView().rounds_played > 2 * third) page += 3;
    if (rank == 1 || rank == 2) {
        page += 1;
    } else if (rank == 3) {
        page += 2;
    }
    SetGroupDraw(kGroupMessage, 1);
    SetGroupRun(kGroupMessage, 1);
    ShowComment(page);
}

void PresentationStep(Task* presentation) {
    presentation->life = 1000;
    if (presentation->age % kCuePeriod != kCueOffset) return;
    const int32_t cue = presentation->age / kCuePeriod;
    if (cue < kPlayers) {
        CreateWalkerIn(presentation, cue);
    } else if (cue == kBannerCue) {
        if (GameUnderWay()) ShowShortageBanner();
    } else if (cue == kCommentCue) {
        if (GameUnderWay()) ShowRoundComment();
        g_scene_busy = 0;
    }
}

}  // namespace

void CreateRoundSummary() {
    MakeTask({.group = kGroupSummary,
              .x = kEntranceX,
              .y = kEntranceY,
              .counter = 2,
              .life = 10,
              .priority = kOrderActor,
              .on_update = PresentationStep});
}

void EnterRoundSummary() {
    // Autosave while the game goes on and a person plays.
    if (GameView().rounds_played <= RoundLimit() && GameView().human_player_count != 0) SaveGame();
    KillGroups();
    ApplyGroupLayout(RunAndDraw(Groups({kGroupSummary}), Groups({kGroupScene, kGroupOverlay, kGroupPanel})));
    g_pointer_flag = 1;
    ComputeRanking();
    CreateRoundSummary();
    ClearConfirmed();
    RefillPinkyPool();
    PlayMusic(kMusicStory);
    LoadTexture("grp/bg_room.bmp", kSlotBackground);
    LoadTexture("grp/ctrl.bmp", kSlotScene);
    SetCameraEye(0, 0, 90);
    g_scene_busy = 1;
}

void RoundSummaryStep(const ModeInput&) {
    if (g_scene_busy != 0) return;
    if (!(g_mode_frame_counter > kLongestFrames ||
          (g_mode_frame_counter >= kShortestFrames && EveryHumanConfirmed()))) {
        return;
    }
    if (GameView().rounds_played == RoundLimit()) {
        FadeToMode(kModeAnnounceFinalRound);
    } else if (GameView().rounds_played < RoundLimit()) {
        FadeToMode(kModeLotClaiming);
    } else {
        FadeToMode(kModeAnnounceGameOver);
    }
}
