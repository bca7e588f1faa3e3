/*
 * The harvest is a task whose counter walks the states: opening, then for goods 11 and 12
 * consuming, consumed, spoiling and spoiled, then delivering and delivered, and finally the goods
 * auction. Each timed state lasts until its age passes 100 and then restarts age at 0. Delivery
 * instead lasts until a pass delivers nothing. EnterGrowth sets the turn position to 0, and each
 * EnterHarvest steps it and harvests that phase's kind. After phase 4 the round is counted, prices
 * are recomputed and the round summary follows.
 */
#include "game/scenes/harvest.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "game/graphics/display.h"
#include "game/graphics/sprite_catalogue.h"
#include "game/graphics/sprites.h"
#include "game/input/input.h"
#include "game/modes/game_modes.h"
#include "game/rules/character_controllers.h"
#include "game/rules/economy.h"
#include "game/rules/game_state.h"
#include "game/rules/production.h"
#include "game/scenes/growth.h"
#include "game/sound/cues.h"
#include "game/sound/music.h"
#include "game/sound/sound_effects.h"
#include "game/tasks/draw_order.h"
#include "game/tasks/task_list.h"
#include "game/widgets/goods_heading.h"
#include "game/widgets/scene_layouts.h"
#include "game/widgets/walker.h"

namespace {


// Harvest states, kept in the task's counter.
constexpr int32_t kOpening = 1;
constexpr int32_t kConsuming = 10;
constexpr int32_t kConsumed = 11;
constexpr int32_t kSpoiling = 20;
constexpr int32_t kSpoiled = 21;
constexpr int32_t kDelivering = 30;
constexpr int32_t kDelivered = 31;
// Advance moves on only after the age passes 100, so each state lasts until age 101.
constexpr int32_t kStatePause = 100;  // frames each state lasts (the delivery lasts as long as it delivers)

// A stock of 7 draws an 84-pixel bar with its top at 252. A stock of 25 is clamped to 20 units, or
// 240 pixels.
constexpr int32_t kBarUnit = 12;    // pixels per unit of stock
constexpr int32_t kBarUnits = 20;   // the bar stops growing here
constexpr int32_t kBaseline = 336;  // the bars' foot

// What is still to be used this round by each player, in the work values w3..w6.
double& Remaining(Task* task, int player) {
    // Maps player 0..3 to w3..w6; the player must be in 0..kPlayers-1.
    static constexpr std::array<double Task::*, kPlayers> kFields = {&Task::w3, &Task::w4, &Task::w5,
                                                                     &Task::w6};
    return task->*kFields[static_cast<size_t>(player)];
}

bool HasDemand(int kind) {
    return kind == 11 || kind == 12;
}

// When the state has lasted long enough: the next one starts from age 0.
void Advance(Task* task, int32_t next) {
    if (task->age <= kStatePause) return;
    task->age = 0;
    task->counter = next;
}

// Every fifth frame each player uses one unit while demand is left; the sound follows every player
// from the first who used one.
void Consume(Task* task) {
    const int kind = task->param;
    // Each player's remaining demand is loaded when the state's age is 1, before the first use at
    // age 5.
    if (task->age == 1) {
        for (int p = 0; p < kPlayers; ++p)
            Remaining(task, p) = PlayerRecord(p).demand[static_cast<size_t>(KindIndex(kind))];
    }
    if (task->age % 5 != 0) return;
    bool sounding = false;
    for (int p = 0; p < kPlayers; ++p) {
        // The call comes before || so every player still consumes after sounding turns true. If
        // only player 1 uses a unit, the sound plays for players 1, 2 and 3.
        sounding = ConsumeGoodsUnit(p, kind, Remaining(task, p)) || sounding;
        if (sounding) PlaySoundEffect(kEffectUse);
    }
}

void Spoil(Task* task) {
    if (task->age % 5 != 0) return;
    bool sounding = false;
    for (int p = 0; p < kPlayers; ++p) {
        // As in Consume, every player still spoils, and the sound repeats for each player from the
        // first who lost a unit.
        sounding = SpoilGoodsUnit(p, task->param) || sounding;
        if (sounding) PlaySoundEffect(kEffectPoison);
    }
}

void HarvestStep(Task* task) {
    task->life = 100;
    switch (task->counter) {
        case kOpening:
            Advance(task, HasDemand(task->param) ? kConsuming : kDelivering);
            break;
        case kConsuming:
            Consume(task);
            Advance(task, kConsumed);
            break;
        case kConsumed:
            Advance(task, kSpoiling);
            break;
        case kSpoiling:
            Spoil(task);
            Advance(task, kSpoiled);
            break;
        case kSpoiled:
            Advance(task, kDelivering);
            break;
        case kDelivering:
            // Delivery passes run every tenth frame. The first pass that delivers nothing moves on
            // to delivered, with the age reset.
            if (task->age % 10 != 0) break;
            if (DeliverHarvestPass(task->param) > 0) {
                PlaySoundEffect(kEffectProduce);
            } else {
                task->age = 0;
                task->counter = kDelivered;
            }
            break;
        case kDelivered:
            // After the final pause the task requests the auction and ends itself.
            if (task->age > kStatePause) {
                PlaySoundEffect(kEffectProduce);
                RequestMode(kModeGoodsAuction);
                task->life = -1;
            }
            break;
        default:
            break;
    }
}

int32_t StateLabel(int32_t state) {
    switch (state) {
        case kConsuming:
        case kConsumed:
            return kConsumingLabelSprite;
        case kSpoiling:
        case kSpoiled:
            return kSpoiledLabelSprite;
        case kDelivering:
        case kDelivered:
            return kHarvestingLabelSprite;
        default:
            return -1;
    }
}

// One player's column: plate, figure, stock bar, money, stock and (goods 11, 12) demand with its mark.
void DrawPlayerColumn(int player, int kind) {
    const Player& record = PlayerRecord(player);
    // The columns are 128 pixels apart: player 0 at 136, player 1 at 264, and so on.
    const int32_t x = 136 + 128 * player;
    ColourTint colour{1.0, 1.0, 1.0};
    PlayerColourTint(player, colour);
    FillRect(x - 56, 64, 112, 352, colour.red, colour.green, colour.blue, 0.25);
    DrawSprite(kFirstFigureSprite + kFigureFrames * record.character, x - 24, 352);

    const int32_t stock = record.stock[static_cast<size_t>(KindIndex(kind))];
    const int32_t bar = kBarUnit * std::clamp(stock, 0, kBarUnits);
    FillRect(x - 16, kBaseline - bar, 32, bar, colour.red, colour.green, colour.blue, 1.0);

    const DrawnRect money = DrawNumber(x - 8, 416, record.money, 0);
    DrawSprite(kMoneySprite, money.left, 416);
    DrawSprite(kStockLabelSprite, x - 56, 432);
    const DrawnRect count = DrawNumber(x, 432, stock, 0);
    DrawSprite(kCountSprite, count.right, 432);
    if (!HasDemand(kind)) return;

    const auto demand = static_cast<int32_t>(record.demand[static_cast<size_t>(KindIndex(kind))]);
    const DrawnRect wanted = DrawNumber(x, 448, demand, 0);
    DrawSprite(kCountSprite, wanted.right, 448);
    DrawSprite(kDemandLabelSprite, x - 56, 448);
    // The demand mark is a white line at the demand's bar height, capped like the bar at 20 units.
    if (demand > 0)
        FillRect(x - 24, kBaseline - kBarUnit * std::min(demand, kBarUnits), 48, 1, 1.0, 1.0, 1.0, 1.0);
}

void DrawHarvest(Task* task) {
    const int kind = task->param;
    FillRect(0, 0, 640, 480, 0.0, 0.0, 0.0, 1.0);
    DrawGoodsHeading(kind);
    for (int p = 0; p < kPlayers; ++p) DrawPlayerColumn(p, kind);
    FillRect(80, kBaseline, 496, 1, 1.0, 1.0, 0.0, 1.0);
    if (const int32_t state = StateLabel(task->counter); state >= 0) {
        // The state's label is centred on x = 400; opening has no label.
        DrawSprite(state, 400 - g_sprites[state].width / 2, 0);
    }
}

// Goods phases 1..4 harvest goods 13, 14, 11 and 12; goods 14 only at the highest level.
constexpr std::array<int, 4> kKindOfPhase = {13, 14, 11, 12};

}  // namespace

// Kinds that fail IsKind make no task.
void CreateHarvest(int kind) {
    if (!IsKind(kind)) return;
    Task* task = MakeTask({.group = kGroupPanel,
                           .counter = kOpening,
                           .life = 10,
                           .priority = kOrderMarketScreen,
                           .on_update = HarvestStep,
                           .on_draw = DrawHarvest});
    if (task != nullptr) task->param = kind;
}

void EnterGrowth() {
    g_street_view = 0;
    KillGroup(kGroupMessage);
    CreateGrowth();
    RecomputeDemand();
    ClearConfirmed();
    SetTurnPosition(0);
}

void EnterHarvest() {
    g_street_view = 1;
    ShowPanelOverBoard();
    g_pointer_flag = 1;
    SetTurnPosition(TurnPosition() + 1);
    ClearConfirmed();
    ResetControllerActivities();
    if (TurnPosition() == 1) PlayMusic(kMusicHarvest);
    // Below game level 2, phase 2 is skipped. For example, positions go 1 (goods 13), then 2
    // becomes 3 (goods 11), then 4 (goods 12), then 5 ends the round.
    if (TurnPosition() == 2 && GameView().game_level != 2) SetTurnPosition(3);  // goods 14 grow only there
    if (TurnPosition() >= 5) {
        CountPlayedRound();
        RecomputePrices();
        RequestMode(kModeRoundSummary);
        return;
    }
    if (TurnPosition() >= 1) CreateHarvest(kKindOfPhase[static_cast<size_t>(TurnPosition() - 1)]);
}
