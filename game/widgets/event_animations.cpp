/*
 * Plays the town's event animations as tasks in the scene group. Most tasks renew their own life
 * each update and end by setting it to 0. The work fields w0–w2 and iw0 are reached through small
 * accessors whose meaning depends on the animation. Start functions either dim the town under an
 * effect picture or create spawner tasks that make particles: drops, wind streaks, flames. The
 * event flag is cleared by Restore, by a delayed restore task, or directly by the shower.
 * Animations chain: a landing object starts an earthquake, the earthquake's end schedules a short
 * restore, and the typhoon runs a shower alongside.
 */
#include "game/widgets/event_animations.h"

#include <cmath>

#include "game/graphics/display.h"
#include "game/graphics/sprite_catalogue.h"
#include "game/graphics/sprites.h"
#include "game/graphics/texture_slots.h"
#include "game/rules/board.h"
#include "game/rules/game_state.h"
#include "game/rules/random.h"
#include "game/rules/random_events.h"
#include "game/rules/records.h"
#include "game/sound/cues.h"
#include "game/sound/sound_effects.h"
#include "game/tasks/draw_order.h"
#include "game/tasks/task_list.h"

namespace {

constexpr int32_t kShowerPicture = 1;
constexpr int32_t kOverlayPicture = 2;
constexpr int32_t kMarketPicture = 3;

// One lot is 64 px; positions built from it are in hundredths.
constexpr int32_t kLotSize = 6400;  // hundredths of a pixel
constexpr int32_t kTyphoonShowerFrames = 360;
constexpr int32_t kShortRestore = 200;
constexpr int32_t kLongRestore = 800;

// Lots are numbered row by row, kLotColumns to a row.
int32_t LotColumn(int32_t lot) {
    return lot % kLotColumns;
}
int32_t LotRow(int32_t lot) {
    return lot / kLotColumns;
}

void Restore() {
    g_background_brightness = 1.0;
    g_zoom_target = 0.0;
    SetEventAnimation(false);
}

void RestoreUpdate(Task* task) {
    // Both restore lives are even, and life drops by two a frame, so it lands on 2 exactly. The
    // restore then runs once and the task ends; for example, 200 gives about 100 frames.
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
              .priority = kOrderEventAnimation,
              .on_update = RestoreUpdate});
}

// The zoom picture task draws the loaded picture; brightness 0 blacks out the town beneath it.
void DimTownUnder(int32_t picture, double zoom) {
    LoadEffectPicture(picture);
    g_background_brightness = 0.0;
    g_zoom_target = zoom;
}

void KeepZoomPicture(Task* task) {
    // On its first update the task installs its draw step, and from then on it keeps its life at
    // 10 every frame.
    task->on_draw = DrawZoomPicture;
    task->life = 10;
}

// Work fields of the moving pictures: a raindrop's or a falling object's step a frame, the typhoon's
// step across its row, and the lot a flame (or its spawner, or a marker) belongs to.
double& StepX(Task* task) {
    return task->w1;
}
double& StepY(Task* task) {
    return task->w2;
}
double& TyphoonStep(Task* task) {
    return task->w0;
}
// Shares w0 with TyphoonStep; no task uses both.
double& Lot(Task* task) {
    return task->w0;
}

// Shower.

void DropUpdate(Task* task) {
    task->life = 10;
    // Each frame the drop fades by 4, moves, and gains 50 in fall speed, like gravity. It ends
    // once transparent or below y 36000 (360 px).
    task->alpha -= 4;
    task->y += StepY(task);
    task->x += StepX(task);
    StepY(task) += 50;
    if (task->alpha < 0 || task->y > 36000) task->life = 0;
}

void SpawnDrop() {
    // The drop starts 0–799 px across and up to 9.9 px above the top, falling 200–399 hundredths a
    // frame and drifting left by 10.
    const double x = (Random() % 800) * 100.0;
    const double y = (Random() % 100) * -10.0;
    const double fall = 200 + Random() % 200;
    const int32_t alpha = 64 + Random() % 196;
    // This uses integer division, so the stretch is 2, 3 or 4.
    const double stretch = 2 + (Random() % 30) / 10;
    Task* drop = MakeTask({.group = kGroupScene,
                           .x = x,
                           .y = y,
                           .w1 = -10,
                           .w2 = fall,
                           .counter = 10,
                           .sprite = kRaindropSprite,
                           .life = 10,
                           .priority = kOrderEventAnimation,
                           .on_update = DropUpdate});
    if (drop == nullptr) return;
    drop->alpha = alpha;
    drop->scale_y = stretch;
}

void ShowerSpawnerUpdate(Task* task) {
    task->life = 10;
    // A positive param counts down the frames; a param of 0 or less never counts down, so the
    // shower does not end on its own. Ten drops are added every frame.
    if (task->param >= 1 && --task->param == 0) {
        task->life = 0;
        SetEventAnimation(false);
        return;
    }
    for (int i = 0; i < 10; ++i) SpawnDrop();
}

// Typhoon.

// Work fields of a wind streak: its width, its present and its greatest half height, and whether it shrinks.
double& StreakWidth(Task* task) {
    return task->w0;
}
double& HalfHeight(Task* task) {
    return task->w1;
}
double& GreatestHalfHeight(Task* task) {
    return task->w2;
}
int32_t& Shrinking(Task* task) {
    return task->iw0;
}

void StreakUpdate(Task* task) {
    task->life = 10;
    // Streak i waits i frames, grows its half height by 2 a frame up to the greatest, then shrinks
    // by 2 until 0. For example, a limit of 6 grows for 3 frames and shrinks for 3.
    if (task->counter > 0) {
        --task->counter;
        return;
    }
    if (Shrinking(task) == 0) {
        HalfHeight(task) += 2;
        if (HalfHeight(task) >= GreatestHalfHeight(task)) Shrinking(task) = 1;
    } else {
        HalfHeight(task) -= 2;
        if (HalfHeight(task) <= 0) task->life = 0;
    }
}

void StreakDraw(Task* task) {
    // Streak coordinates go to FillRect without conversion from hundredths, unlike the other
    // tasks; the fill is white at 32/255 opacity.
    FillRect(task->x, task->y - HalfHeight(task), StreakWidth(task), 2 * HalfHeight(task), 1.0, 1.0, 1.0,
             32.0 / 255.0);
}

void SpawnWindStreaks() {
    // The row is an even y from 40 to 438. The limit is even (2–32), so growth by 2 meets it
    // exactly. The three streaks start at x −1728, −1296 and −864.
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
                                 .priority = kOrderEventAnimation,
                                 .on_update = StreakUpdate,
                                 .on_draw = StreakDraw});
        if (streak != nullptr) streak->visible = 1;
    }
}

void TyphoonUpdate(Task* task) {
    task->life = 10;
    // At 2 px a frame, from −64 px to past 720 px, the crossing takes 392 frames. Each frame has a
    // 20% chance of adding streaks.
    task->x += TyphoonStep(task);
    if (task->x > 72000) {
        task->life = 0;
        Restore();
        return;
    }
    if (Random() % 100 < 20) SpawnWindStreaks();
}

void TyphoonDraw(Task* task) {
    // The angle falls by 15 degrees a frame, one full turn every 24 frames.
    DrawSpriteRotated(task->sprite, HundredthsToPixels(task->x), HundredthsToPixels(task->y), task->scale_x,
                      task->scale_y, task->alpha, 360 - (task->age * 15) % 360, 0, 0);
}

// Earthquake.

// Work fields of the shake: its amplitudes across and down, and what they lose a frame.
double& AmplitudeX(Task* task) {
    return task->w0;
}
double& AmplitudeY(Task* task) {
    return task->w1;
}
double& Damping(Task* task) {
    return task->w2;
}

void ShakeUpdate(Task* task) {
    task->life = 10;
    task->visible = 0;
    double& ax = AmplitudeX(task);
    double& ay = AmplitudeY(task);
    double& step = Damping(task);
    // An amplitude that overshoots below zero is set to 0 on the next frame. Damping falls by 0.2
    // a frame from 20 until it reaches 10. Starting from 1000 and 1500, the two axes settle after
    // about 74 and 124 frames.
    ax = ax > 0 ? ax - step : 0;
    ay = ay > 0 ? ay - step : 0;
    if (step > 10) step -= 0.2;
    if (ax == 0 && ay == 0) {
        SetDrawOffset(0, 0);
        task->life = 0;
        CreateRestore(kShortRestore);
        return;
    }
    // Amplitudes are in hundredths, so the first offsets are 10 and 15 px.
    const int32_t dx = static_cast<int32_t>(std::trunc(ax)) / 100;
    const int32_t dy = static_cast<int32_t>(std::trunc(ay)) / 100;
    // Two random bits choose the signs of the two axes independently.
    const int signs = Random() % 4;
    SetDrawOffset(signs % 2 == 0 ? dx : -dx, signs < 2 ? dy : -dy);
}

// Market loss.

void MarketFlashUpdate(Task* task) {
    task->life = 10;
    // The two thief sprites swap every 3 frames. This update always renews life, so the flash
    // never ends itself.
    task->sprite = (task->age / 3) % 2 == 0 ? kFirstThiefSprite : kFirstThiefSprite + 1;
}

// Burn-out.

void FlameUpdate(Task* task) {
    task->life = 100;
    // Flames hold for 100 frames, then fade by 5 a frame and grow by 0.1. Starting from alpha 512,
    // they vanish after 103 frames.
    if (task->age < 100) return;
    task->alpha -= 5;
    task->scale_x += 0.1;
    task->scale_y += 0.1;
    if (task->alpha >= 0) return;
    task->life = 0;
    const int32_t lot = static_cast<int32_t>(Lot(task));
    // The step count is read before BurnOutGrowthStep takes a step away; the flame for the last
    // step schedules the restore.
    const bool last_step = GameView().lots[static_cast<size_t>(lot)].growth_steps <= 1;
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
// Eight spots in two columns (0 and 8 px) and four rows. Flames use them from the last entry down,
// repeating after eight.
constexpr FlameOffset kFlameOffsets[8] = {{8, 24}, {0, 24}, {8, 16}, {0, 16}, {8, 8}, {0, 8}, {8, 0}, {0, 0}};

void FlameSpawnerUpdate(Task* task) {
    task->life = 100;
    // A flame appears every 50 frames (at ages 20, 70, 120, …) while param, the remaining flame
    // count, is positive.
    if (task->age % 50 != 20 || task->param <= 0) return;
    const int32_t k = --task->param;
    const FlameOffset offset = kFlameOffsets[k % 8];
    // Here the spawner's x and y are a column and row, not hundredths. For example, column 2, row
    // 1 with k = 2 gives (16800, 11200).
    Task* flame = MakeTask({.group = kGroupScene,
                            .x = (64 * task->x + 32 + offset.dx) * 100,
                            .y = (64 * task->y + 32 + offset.dy) * 100,
                            .w0 = Lot(task),
                            .sprite = kFlameSprite,
                            .life = 100,
                            .priority = kOrderEventAnimation,
                            .on_update = FlameUpdate,
                            .on_draw = FlameDraw});
    if (flame != nullptr) flame->alpha = 512;
}

// Falling object.

void FallingUpdate(Task* task) {
    task->life = 10;
    task->x += StepX(task);
    task->y += StepY(task);
    // The scale shrinks from 2.2 by 0.02 a frame, reaching 1.0 at landing. Alpha rises by 3 a
    // frame from 64 and stops at 241.
    if (task->scale_x > 0.5) {
        task->scale_x -= 0.02;
        task->scale_y -= 0.02;
    }
    if (task->alpha < 240) task->alpha += 3;
    task->sprite = task->age % 10 > 5 ? kFirstFallingStarSprite + 1 : kFirstFallingStarSprite;
    // The counter starts at 60, so the object lands on its 60th update, then lands the lot's
    // crater and starts the earthquake.
    if (--task->counter > 0) return;
    task->life = 0;
    LandFallingObject(task->param);
    StartEarthquake();
}

void MarkerUpdate(Task* task) {
    // Visible for 15 frames, hidden for 15. This update does not renew life, so the life given to
    // MarkLot runs out and ends the marker.
    task->visible = task->age % 30 < 15 ? 1 : 0;
}

}  // namespace

void CreateZoomPicture(int32_t group) {
    // The task has no draw step until its first update installs DrawZoomPicture.
    MakeTask(
        {.group = group, .counter = 10, .life = 999, .priority = kOrderWindow, .on_update = KeepZoomPicture});
}

void StartShower(int32_t frames) {
    SetEventAnimation(true);
    // The spawner is invisible; param holds the shower's length in frames for ShowerSpawnerUpdate.
    DimTownUnder(kShowerPicture, 0.33);
    Task* spawner = MakeTask({.group = kGroupScene,
                              .counter = 10,
                              .life = 10,
                              .priority = kOrderEventAnimation,
                              .on_update = ShowerSpawnerUpdate});
    if (spawner == nullptr) return;
    spawner->visible = 0;
    spawner->param = frames;
}

void StartTyphoon(int32_t row) {
    SetEventAnimation(true);
    DimTownUnder(kShowerPicture, 0.33);
    PlaySoundEffect(kEffectTyphoon);
    // It starts one lot left of the screen, in the vertical middle of the given row, moving 200
    // hundredths a frame.
    Task* typhoon = MakeTask({.group = kGroupScene,
                              .x = -6400,
                              .y = row * kLotSize + 3200.0,
                              .w0 = 200,
                              .sprite = kTyphoonSprite,
                              .life = 10,
                              .priority = kOrderEventAnimation,
                              .on_update = TyphoonUpdate,
                              .on_draw = TyphoonDraw});
    if (typhoon != nullptr) {
        typhoon->scale_x = typhoon->scale_y = 2.0;
        typhoon->alpha = 160;
    }
    StartShower(kTyphoonShowerFrames);
}

void StartPictureOverlay() {
    SetEventAnimation(true);
    DimTownUnder(kOverlayPicture, 0.5);
    // The long restore brings the town back after about 400 frames.
    CreateRestore(kLongRestore);
}

void StartEarthquake() {
    SetEventAnimation(true);
    PlaySoundEffect(kEffectEarthquake);
    // The amplitudes across and down are 1000 and 1500; the damping is 20.
    Task* shake = MakeTask({.group = kGroupScene,
                            .w0 = 1000,
                            .w1 = 1500,
                            .w2 = 20,
                            .life = 10,
                            .priority = kOrderEventAnimation,
                            .on_update = ShakeUpdate});
    if (shake != nullptr) shake->visible = 0;
}

void StartMarketLoss() {
    DimTownUnder(kMarketPicture, 0.5);
    MakeTask({.group = kGroupScene,
              .x = 28800,
              .y = 16000,
              .sprite = kFirstThiefSprite,
              .life = 10,
              .priority = kOrderEventAnimation,
              .on_update = MarketFlashUpdate});
    PlaySoundEffect(kEffectFire);
    // The restore still returns brightness and zoom after about 100 frames; the flash task itself
    // stays.
    SetEventAnimation(false);  // the scenes go on while it flashes
    CreateRestore(kShortRestore);
}

void StartBurnOut(int32_t lot) {
    if (lot < 0 || lot >= kLots) return;
    SetEventAnimation(true);
    // The spawner's x and y hold the lot's column and row for FlameSpawnerUpdate. A lot with no
    // growth steps gets no flames.
    Task* spawner = MakeTask({.group = kGroupScene,
                              .x = static_cast<double>(LotColumn(lot)),
                              .y = static_cast<double>(LotRow(lot)),
                              .w0 = static_cast<double>(lot),
                              .life = 100,
                              .priority = kOrderEventAnimation,
                              .on_update = FlameSpawnerUpdate});
    if (spawner == nullptr) return;
    spawner->visible = 0;
    spawner->param = GameView().lots[static_cast<size_t>(lot)].growth_steps;
}

void StartFallingObject(int32_t lot) {
    if (lot < 0 || lot >= kLots) return;
    SetEventAnimation(true);
    const int32_t c = LotColumn(lot), r = LotRow(lot);
    // From x 640 px and y 0, it covers the distance to 48 px into the lot in 60 equal steps. For
    // example, column 3, row 2 gives steps of −666.7 and 293.3.
    Task* object = MakeTask({.group = kGroupScene,
                             .x = 64000,
                             .w1 = (kLotSize * c + 4800 - 64000) / 60.0,
                             .w2 = (kLotSize * r + 4800) / 60.0,
                             .counter = 60,
                             .sprite = kFirstFallingStarSprite,
                             .life = 10,
                             .priority = kOrderEventAnimation,
                             .on_update = FallingUpdate});
    if (object == nullptr) return;
    object->alpha = 64;
    object->scale_x = object->scale_y = 2.2;
    object->param = lot;
}

void MarkLot(int32_t lot, int32_t life) {
    if (lot < 0 || lot >= kLots) return;
    // The marker records its lot in w0, as Lot reads it.
    const MapPoint marker = LotMarkerPoint(LotCoordinates(lot));
    MakeTask({.group = kGroupScene,
              .x = static_cast<double>(marker.x),
              .y = static_cast<double>(marker.y),
              .w0 = static_cast<double>(lot),
              .sprite = kSelectionFrameSprite,
              .life = life,
              .priority = kOrderLotMarker,
              .on_update = MarkerUpdate});
}
