/*
 * Makes the shortage banner as one message-group task. Its update moves it 8 pixels left every
 * fifth frame. Its draw lays out the notice, each short goods name and the price-rising label in a
 * row, reading the market's shortage flags afresh each frame. Position is kept in hundredths of a
 * pixel.
 */
#include "game/widgets/shortage_banner.h"

#include <cstddef>
#include <cstdint>

#include "game/graphics/sprite_catalogue.h"
#include "game/graphics/sprites.h"
#include "game/rules/game_state.h"
#include "game/sound/cues.h"
#include "game/sound/sound_effects.h"
#include "game/tasks/draw_order.h"
#include "game/tasks/task_list.h"

namespace {

constexpr double kStartX = 64000;   // just off the right edge
constexpr double kStepX = 800;      // 8 pixels
constexpr int32_t kStepFrames = 4;  // every fifth frame
constexpr double kRestartLeft = -3200;

bool AnyShortage() {
    for (uint8_t flag : GameView().market.shortage) {
        if (flag != 0) return true;
    }
    return false;
}

void ScrollBanner(Task* task) {
    task->life = 10;
    // The banner steps each time the counter falls below zero, then the counter is reset to 4, so
    // it counts 4, 3, 2, 1, 0 and steps again at -1.
    if (--task->counter < 0) {
        task->counter = kStepFrames;
        task->x -= kStepX;
    }
}

void DrawBanner(Task* task) {
    const int32_t x = HundredthsToPixels(task->x), y = HundredthsToPixels(task->y);
    DrawSprite(kShortageNoticeSprite, x, y);
    int32_t left = x + g_sprites[kShortageNoticeSprite].width;
    for (size_t kind = 0; kind < GameView().market.shortage.size(); ++kind) {
        if (GameView().market.shortage[kind] == 0) continue;
        const int32_t name = kFirstGoodsNameSprite + static_cast<int32_t>(kind);
        // Each name goes 8 pixels past the running edge, which then advances by the name's width
        // plus 16.
        DrawSprite(name, left + 8, y);
        left += g_sprites[name].width + 16;
    }
    DrawSprite(kPriceRisingSprite, left, y);
    // Once it is well past the left edge it comes round again from the right.
    if (x + g_sprites[kPriceRisingSprite].width + left < kRestartLeft) task->x = kStartX;
}

}  // namespace

void ShowShortageBanner() {
    if (!AnyShortage()) return;
    PlaySoundEffect(kEffectPin);
    MakeTask({.group = kGroupMessage,
              .x = kStartX,
              .y = 2400,
              .life = 10,
              .priority = kOrderOverWindow,
              .on_update = ScrollBanner,
              .on_draw = DrawBanner});
}
