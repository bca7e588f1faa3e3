/*
 * Draws guides that pair the action names with one player's keys, both cut from the scene texture
 * ctrl.bmp. CreateKeyHelpPanels loads that texture, then makes a guide task for each player who
 * has not joined yet. Each frame, the guide's draw step redefines one scratch sprite twice per
 * line, so it must run after the texture is loaded. The coloured plate is tested every frame, so
 * it appears as soon as the player joins.
 */
#include "game/widgets/control_guide.h"

#include "game/graphics/display.h"
#include "game/graphics/sprite_catalogue.h"
#include "game/graphics/sprites.h"
#include "game/graphics/texture_slots.h"
#include "game/input/input.h"
#include "game/rules/game_state.h"
#include "game/tasks/draw_order.h"
#include "game/tasks/task_list.h"

namespace {

constexpr int32_t kLines = 3;  // confirm, raise, lower
constexpr int32_t kLineHeight = 16;
constexpr int32_t kActionWidth = 128;
constexpr int32_t kKeyWidth = 110;

void DrawControlGuide(Task* task) {
    const int32_t player = task->param;
    // Task positions are kept in hundredths of a pixel; drawing works in pixels.
    const int32_t x = HundredthsToPixels(task->x), y = HundredthsToPixels(task->y);
    const SpriteDef& label = g_sprites[kFirstPlayerLabelSprite + player];
    // The keys are shown to everyone; the plate in the player's colour waits until the player has joined.
    ColourTint tint{};
    // The plate is drawn only for a joined player whose tint is available, at half opacity, 8 px
    // wider than the label on each side.
    if (PlayerRecord(player).human != 0 && PlayerColourTint(player, tint)) {
        FillRect(x - 8, y + 8, label.width + 16, label.height, tint.red, tint.green, tint.blue,
                 128.0 / 255.0);
    }
    DrawSprite(kFirstPlayerLabelSprite + player, x, y + 8);
    // ctrl.bmp: the actions' names in its first three rows, then three rows of keys for each keyboard
    // player.
    for (int32_t line = 0; line < kLines; ++line) {
        const int32_t line_y = y + 24 + kLineHeight * line;
        // The action name comes from the picture's own row `line` (column 0, 128 px wide), so all
        // guides show the same names.
        DefineSprite(kScratchSprite, kSlotScene, 0, kLineHeight * line, kActionWidth, kLineHeight);
        DrawSprite(kScratchSprite, x, line_y);
        const int32_t keys_top = kLines * kLineHeight * (KeyboardPlayerOf(player) + 1) + kLineHeight * line;
        DefineSprite(kScratchSprite, kSlotScene, 0, keys_top, kKeyWidth, kLineHeight);
        DrawSprite(kScratchSprite, x + kActionWidth, line_y);
    }
}

}  // namespace

Task* CreateControlGuide(int32_t group, int32_t player, double x, double y, int32_t priority) {
    Task* guide = MakeTask({.group = group,
                            .x = x,
                            .y = y,
                            .life = 10,
                            .priority = priority,
                            .on_update = KeepAlive,
                            .on_draw = DrawControlGuide});
    // The draw step reads the player from param; a null task is returned unchanged.
    if (guide != nullptr) guide->param = player;
    return guide;
}

void CreateKeyHelpPanels(int32_t group) {
    LoadTexture("grp/ctrl.bmp", kSlotScene);
    for (int32_t i = 0; i < kPlayers; ++i) {
        if (PlayerRecord(i).human != 0) continue;
        // Even players sit at 64 px and odd players at 384 px; players 0 and 1 are at 220 px down,
        // players 2 and 3 at 340 px.
        CreateControlGuide(group, i, i % 2 == 0 ? 6400.0 : 38400.0, 22000.0 + 12000.0 * (i / 2), kOrderGuide);
    }
}
