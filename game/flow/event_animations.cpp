/*
 * Plays the board's event animations as scene-group tasks, each moved by its update callback,
 * which resets life to stay alive and sets it to 0 to end. Most Start functions set
 * g_game.event_animation and dim the town under an effect picture. Restore undoes both, called
 * when the typhoon ends or by a restore task (earthquake, burn-out, overlay, market loss); a
 * shower's spawner only clears event_animation. A falling object lands and starts an earthquake,
 * whose end starts the restore. Sprite positions are in hundredths of a pixel.
 */
#include "game/flow/event_animations.h"

#include <cmath>

#include "game/graphics/display.h"
#include "game/graphics/sprites.h"
#include "game/graphics/texture_slots.h"
#include "game/rules/board.h"
#include "game/rules/game_state.h"
#include "game/rules/random.h"
#include "game/rules/random_events.h"
#include "game/rules/records.h"
#include "game/sound/cues.h"
#include "game/sound/sound_effects.h"
#include "game/tasks/task_list.h"

namespace {

constexpr int32_t kAnimationPriority = 110;
constexpr int32_t kZoomPicturePriority = 100;
constexpr int32_t kMarkerPriority = 25;

constexpr int32_t kShowerPicture = 1;
constexpr int32_t kOverlayPicture = 2;
constexpr int32_t kMarketPicture = 3;

constexpr int32_t kMarkerSprite = 24;
constexpr int32_t kTyphoonSprite = 490;
constexpr int32_t kMarketFlashSprite = 491;  // and 492
constexpr int32_t kFlameSprite = 493;
constexpr int32_t kFallingSprite = 494;  // and 495
constexpr int32_t kDropSprite = 497;

constexpr int32_t kLotSize = 6400;  // hundredths of a pixel
constexpr int32_t kTyphoonShowerFrames = 360;
constexpr int32_t kMarkerLife = 10000;
constexpr int32_t kShortRestore = 200;
constexpr int32_t kLongRestore = 800;

// Lots are numbered row by row, kLotColumns to a row.
int32_t LotColumn(int32_t lot) {
    return lot % kLotColumns;
}
int32_t LotRow(int32_t lot) {
    return lot / kLotColumns;
}

// Undoes DimTownUnder and frees the scenes that event_animation holds.
void Restore() {
    g_background_brightness = 1.0;
    g_zoom_target = 0.0;
    g_game.event_animation = 0;
}

// Restores at life 2 and then ends the task, so the town stays dimmed for the restore's whole
// life.
void RestoreUpdate(Task* task) {
    if (task->life == 2) {
        Restore();
        task->life = 0;
        return;
    }
    --task->life;  // with the list's own step: about half the life in frames
}

void CreateRestore(int32_t life) {
    MakeTask({.group = kGroupScene,
              .counter = 10,
              .life = life,
              .priority = kAnimationPriority,
              .on_update = RestoreUpdate});
}

// Sets the zoom target that Restore puts back to 0.
void DimTownUnder(int32_t picture, double zoom) {
    LoadEffectPicture(picture);
    g_background_brightness = 0.0;
    g_zoom_target = zoom;
}

// The picture is drawn only from its first update on; holding life at 10 keeps it from expiring on
// its own.
void KeepZoomPicture(Task* task) {
    task->on_draw = DrawZoomPicture;
    task->life = 10;
}

// Shower.

void DropUpdate(Task* task) {
    task->life = 10;
    task->alpha -= 4;
    task->y += task->w2;
    task->x += task->w1;
    task->w2 += 50;
    if (task->alpha < 0 || task->y > 36000) task->life = 0;
}

// Drops start 0 to 799 px across and up to 9.9 px above the top, with alpha 64 to 259 and a height
// stretch of 2, 3 or 4.
void SpawnDrop() {
    const double x = (Random() % 800) * 100.0;
    const double y = (Random() % 100) * -10.0;
    const double fall = 200 + Random() % 200;
    const int32_t alpha = 64 + Random() % 196;
    const double stretch = 2 + (Random() % 30) / 10;
    Task* drop = MakeTask({.group = kGroupScene,
                           .x = x,
                           .y = y,
                           .w1 = -10,
                           .w2 = fall,
                           .counter = 10,
                           .sprite = kDropSprite,
                           .life = 10,
                           .priority = kAnimationPriority,
                           .on_update = DropUpdate});
    if (drop == nullptr) return;
    drop->alpha = alpha;
    drop->scale_y = stretch;
}

// param counts updates: 360 gives 359 updates of ten drops each, and the 360th ends the task. A
// param below 1 never counts down, so the rain has no end of its own.
void ShowerSpawnerUpdate(Task* task) {
    task->life = 10;
    if (task->param >= 1 && --task->param == 0) {
        task->life = 0;
        g_game.event_animation = 0;
        return;
    }
    for (int i = 0; i < 10; ++i) SpawnDrop();
}

// Typhoon.

void StreakUpdate(Task* task) {
    task->life = 10;
    if (task->counter > 0) {
        --task->counter;
        return;
    }
    // counter delays each streak by 0 to 2 updates; the half-height w1 then grows by 2 up to w2
    // and shrinks back to 0, e.g. w2 of 4 gives 2, 4, 2, 0.
    if (task->iw0 == 0) {  // growing
        task->w1 += 2;
        if (task->w1 >= task->w2) task->iw0 = 1;
    } else {
        task->w1 -= 2;
        if (task->w1 <= 0) task->life = 0;
    }
}

void StreakDraw(Task* task) {
    FillRect(task->x, task->y - task->w1, task->w0, 2 * task->w1, 1.0, 1.0, 1.0, 32.0 / 255.0);
}

// The three streaks start at x −1728, −1296 and −864 on one row y 40 to 438, sharing an even limit
// of 2 to 32 that w1 reaches exactly.
void SpawnWindStreaks() {
    const double y = 40 + 2 * (Random() % 200);
    const double limit = 2 + 2 * (Random() % 16);
    for (int32_t i = 0; i < 3; ++i) {
        const double width = 1718 + Random() % 20;
        Task* streak = MakeTask({.group = kGroupScene,
                                 .x = -1728.0 + 432.0 * i,
                                 .y = y,
                                 .w0 = width,
                                 .w2 = limit,
                                 .counter = i,
                                 .life = 10,
                                 .priority = kAnimationPriority,
                                 .on_update = StreakUpdate,
                                 .on_draw = StreakDraw});
        if (streak != nullptr) streak->visible = 1;
    }
}

// Starting at −6400 and moving 200 per update, it passes 72000 on its 393rd update; each update
// has a one-in-five chance of wind streaks.
void TyphoonUpdate(Task* task) {
    task->life = 10;
    task->x += task->w0;
    if (task->x > 72000) {
        task->life = 0;
        Restore();
        return;
    }
    if (Random() % 100 < 20) SpawnWindStreaks();
}

void TyphoonDraw(Task* task) {
    // The angle steps back 15 degrees per age unit, a full turn every 24.
    DrawSpriteRotated(task->sprite, HundredthsToPixels(task->x), HundredthsToPixels(task->y), task->scale_x,
                      task->scale_y, task->alpha, 360 - (task->age * 15) % 360, 0, 0);
}

// Earthquake.

void ShakeUpdate(Task* task) {
    // w0 and w1 are the amplitudes in hundredths, and w2 is what they lose each update, itself
    // falling by 0.2 to about 10. From 1000, 1500 and 20, the first update gives 980 and 1480, a 9
    // × 14 px offset with random signs.
    task->life = 10;
    task->visible = 0;
    double& ax = task->w0;
    double& ay = task->w1;
    double& step = task->w2;
    // An amplitude that overshoots below 0 is set to 0 on the next update.
    ax = ax > 0 ? ax - step : 0;
    ay = ay > 0 ? ay - step : 0;
    if (step > 10) step -= 0.2;
    if (ax == 0 && ay == 0) {
        SetDrawOffset(0, 0);
        task->life = 0;
        CreateRestore(kShortRestore);
        return;
    }
    const int32_t dx = static_cast<int32_t>(std::trunc(ax)) / 100;
    const int32_t dy = static_cast<int32_t>(std::trunc(ay)) / 100;
    const int signs = Random() % 4;
    SetDrawOffset(signs % 2 == 0 ? dx : -dx, signs < 2 ? dy : -dy);
}

// Market loss.

void MarketFlashUpdate(Task* task) {
    task->life = 10;
    // Alternates sprites 491 and 492 every 3 age units; its life is reset, so it never ends by
    // itself.
    task->sprite = (task->age / 3) % 2 == 0 ? kMarketFlashSprite : kMarketFlashSprite + 1;
}

// Burn-out.

void FlameUpdate(Task* task) {
    // Still for 100 age units, then fades by 5 and grows by 0.1 per update: from alpha 512 it ends
    // on the 103rd update and burns one growth step of lot w0.
    task->life = 100;
    if (task->age < 100) return;
    task->alpha -= 5;
    task->scale_x += 0.1;
    task->scale_y += 0.1;
    if (task->alpha >= 0) return;
    task->life = 0;
    const int32_t lot = static_cast<int32_t>(task->w0);
    // Read before BurnOutGrowthStep runs, so the flame for the lot's last step is the one that
    // starts the restore.
    const bool last_step = g_game.lots[static_cast<size_t>(lot)].growth_steps <= 1;
    BurnOutGrowthStep(lot);
    if (last_step) CreateRestore(kShortRestore);
}

void FlameDraw(Task* task) {
    DrawSpriteRotated(task->sprite, HundredthsToPixels(task->x), HundredthsToPixels(task->y), task->scale_x,
                      task->scale_y, task->alpha, 360 - (task->age * 8) % 360, 0, 0);
}

struct FlameOffset {
    int32_t dx, dy;
};
constexpr FlameOffset kFlameOffsets[8] = {{8, 24}, {0, 24}, {8, 16}, {0, 16}, {8, 8}, {0, 8}, {8, 0}, {0, 0}};

// x and y hold the lot's column and row, and param the flames left; flames come at ages 20, 70,
// 120 and so on. With param 3, k runs 2, 1, 0, taking offsets (8,16), (0,24), (8,24); column 2
// with dx 8 gives x = (128 + 32 + 8) × 100 = 16800.
void FlameSpawnerUpdate(Task* task) {
    task->life = 100;
    if (task->age % 50 != 20 || task->param <= 0) return;
    const int32_t k = --task->param;
    const FlameOffset offset = kFlameOffsets[k % 8];
    Task* flame = MakeTask({.group = kGroupScene,
                            .x = (64 * task->x + 32 + offset.dx) * 100,
                            .y = (64 * task->y + 32 + offset.dy) * 100,
                            .w0 = task->w0,
                            .sprite = kFlameSprite,
                            .life = 100,
                            .priority = kAnimationPriority,
                            .on_update = FlameUpdate,
                            .on_draw = FlameDraw});
    if (flame != nullptr) flame->alpha = 512;
}

// Falling object.

void FallingUpdate(Task* task) {
    // Moves for counter updates while shrinking by 0.02 (2.2 becomes 1.0 after 60), then lands on
    // lot param and shakes the town.
    task->life = 10;
    task->x += task->w1;
    task->y += task->w2;
    if (task->scale_x > 0.5) {
        task->scale_x -= 0.02;
        task->scale_y -= 0.02;
    }
    if (task->alpha < 240) task->alpha += 3;
    task->sprite = task->age % 10 > 5 ? kFallingSprite + 1 : kFallingSprite;
    if (--task->counter > 0) return;
    task->life = 0;
    LandFallingObject(task->param);
    StartEarthquake();
}

void MarkerUpdate(Task* task) {
    // Blinks, visible for 15 of every 30 age units; its life is never reset, so it runs out.
    task->visible = task->age % 30 < 15 ? 1 : 0;
}

}  // namespace

void CreateZoomPicture(int32_t group) {
    MakeTask({.group = group,
              .counter = 10,
              .life = 999,
              .priority = kZoomPicturePriority,
              .on_update = KeepZoomPicture});
}

void StartShower(int32_t frames) {
    g_game.event_animation = 1;
    DimTownUnder(kShowerPicture, 0.33);
    Task* spawner = MakeTask({.group = kGroupScene,
                              .counter = 10,
                              .life = 10,
                              .priority = kAnimationPriority,
                              .on_update = ShowerSpawnerUpdate});
    if (spawner == nullptr) return;
    spawner->visible = 0;
    spawner->param = frames;
}

// The typhoon crosses the centre of lot row `row`, y = row × 6400 + 3200, alongside a 360-update
// shower.
void StartTyphoon(int32_t row) {
    g_game.event_animation = 1;
    DimTownUnder(kShowerPicture, 0.33);
    PlaySoundEffect(kEffectTyphoon);
    Task* typhoon = MakeTask({.group = kGroupScene,
                              .x = -6400,
                              .y = row * kLotSize + 3200.0,
                              .w0 = 200,
                              .sprite = kTyphoonSprite,
                              .life = 10,
                              .priority = kAnimationPriority,
                              .on_update = TyphoonUpdate,
                              .on_draw = TyphoonDraw});
    if (typhoon != nullptr) {
        typhoon->scale_x = typhoon->scale_y = 2.0;
        typhoon->alpha = 160;
    }
    StartShower(kTyphoonShowerFrames);
}

// Only the long restore ends the overlay, after about 400 frames.
void StartPictureOverlay() {
    g_game.event_animation = 1;
    DimTownUnder(kOverlayPicture, 0.5);
    CreateRestore(kLongRestore);
}

void StartEarthquake() {
    g_game.event_animation = 1;
    PlaySoundEffect(kEffectEarthquake);
    Task* shake = MakeTask({.group = kGroupScene,
                            .w0 = 1000,
                            .w1 = 1500,
                            .w2 = 20,
                            .life = 10,
                            .priority = kAnimationPriority,
                            .on_update = ShakeUpdate});
    if (shake != nullptr) shake->visible = 0;
}

void StartMarketLoss() {
    DimTownUnder(kMarketPicture, 0.5);
    MakeTask({.group = kGroupScene,
              .x = 28800,
              .y = 16000,
              .sprite = kMarketFlashSprite,
              .life = 10,
              .priority = kAnimationPriority,
              .on_update = MarketFlashUpdate});
    PlaySoundEffect(kEffectFire);
    g_game.event_animation = 0;  // the scenes go on while it flashes
    CreateRestore(kShortRestore);
}

// One flame per growth step of the lot; lots outside 0 to kLots − 1 are ignored.
void StartBurnOut(int32_t lot) {
    if (lot < 0 || lot >= kLots) return;
    g_game.event_animation = 1;
    Task* spawner = MakeTask({.group = kGroupScene,
                              .x = static_cast<double>(LotColumn(lot)),
                              .y = static_cast<double>(LotRow(lot)),
                              .w0 = static_cast<double>(lot),
                              .life = 100,
                              .priority = kAnimationPriority,
                              .on_update = FlameSpawnerUpdate});
    if (spawner == nullptr) return;
    spawner->visible = 0;
    spawner->param = g_game.lots[static_cast<size_t>(lot)].growth_steps;
}

// Starts at x 640 px, y 0, with steps that reach the lot's point in 60 updates: column 3, row 1
// aims at (24000, 11200), so w1 ≈ −666.7 and w2 ≈ 186.7.
void StartFallingObject(int32_t lot) {
    if (lot < 0 || lot >= kLots) return;
    g_game.event_animation = 1;
    const int32_t c = LotColumn(lot), r = LotRow(lot);
    Task* object = MakeTask({.group = kGroupScene,
                             .x = 64000,
                             .w1 = (kLotSize * c + 4800 - 64000) / 60.0,
                             .w2 = (kLotSize * r + 4800) / 60.0,
                             .counter = 60,
                             .sprite = kFallingSprite,
                             .life = 10,
                             .priority = kAnimationPriority,
                             .on_update = FallingUpdate});
    if (object == nullptr) return;
    object->alpha = 64;
    object->scale_x = object->scale_y = 2.2;
    object->param = lot;
}

// A blinking marker at the lot's marker point, with priority 25 against the animations' 110.
void MarkLot(int32_t lot) {
    if (lot < 0 || lot >= kLots) return;
    const MapPoint marker = LotMarkerPoint(LotCoordinates(lot));
    MakeTask({.group = kGroupScene,
              .x = static_cast<double>(marker.x),
              .y = static_cast<double>(marker.y),
              .w0 = static_cast<double>(lot),
              .sprite = kMarkerSprite,
              .life = kMarkerLife,
              .priority = kMarkerPriority,
              .on_update = MarkerUpdate});
}
