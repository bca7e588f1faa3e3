/*
 * Draws one player's status window from a task whose draw reads the player record every frame. It
 * shows a tinted box, the face, the money, one row per goods kind and, for the current player
 * only, the held pinky with its name and any building being carried. The corner sits in the task's
 * x and y as plain pixels, not hundredths, and the player index sits in param.
 */
#include "game/widgets/status_window.h"

#include <cstddef>
#include <cstdint>

#include "game/graphics/display.h"
#include "game/graphics/sprite_catalogue.h"
#include "game/graphics/sprites.h"
#include "game/graphics/texture_slots.h"
#include "game/rules/game_state.h"
#include "game/tasks/draw_order.h"
#include "game/tasks/task_list.h"
#include "game/widgets/board_view.h"

namespace {

constexpr int32_t kFaceSize = 96;

// The task holds its corner in pixels (x, y) and the player in param.
void DrawStatusWindow(Task* task) {
    const int32_t player = task->param;
    const Player& record = PlayerRecord(player);
    int32_t x = static_cast<int32_t>(task->x);
    int32_t y = static_cast<int32_t>(task->y);
    ColourTint colour{0.5, 0.5, 0.5};
    PlayerColourTint(player, colour);
    // The box is the player's colour at half opacity. PlayerColourTint starts from mid grey.
    FillRect(x, y, 320, 112, colour.red, colour.green, colour.blue, 0.5);
    x += 8;
    y += 8;

    const int32_t face = kFirstFaceSprite + player;
    // The face sprite is redefined every frame from the faces slot, one 96-pixel column per
    // character, so character 2 is read from x 192.
    DefineSprite(face, kSlotFaces, record.character * kFaceSize, 0, kFaceSize, kFaceSize);
    DrawSprite(face, x, y);

    x += kFaceSize;
    const DrawnRect money = DrawNumber(x + 80, y, record.money, 1);
    // The money sign sits at the left edge DrawNumber reports for the amount, and each count sign
    // sits at its number's right edge.
    DrawSprite(kMoneySprite, money.left, y);
    DrawSprite(kStockLabelSprite, x + 56, y + 16);
    for (int k = 0; k < kKinds; ++k) {
        // The rows are 16 pixels apart. Each row's icon is drawn at half scale, 8 pixels above its
        // number.
        DrawSpriteScaled(kFirstKindIconSprite + k, x + 8, y + 24 + 16 * k, 0.5, 0.5);
        const DrawnRect stock = DrawNumber(x + 64, y + 32 + 16 * k, record.stock[static_cast<size_t>(k)], 1);
        DrawSprite(kCountSprite, stock.right, y + 32 + 16 * k);
    }

    // What the player carries: only the current player carries anything.
    if (player != CurrentPlayer()) return;
    const Pinky carried = HeldPinky();
    // A held pinky missing its body or face draws nothing more.
    if (carried.body == -1 || carried.face == -1) return;
    x += 108;
    DrawPinky(carried, x + 8, y + 24, 1.0);
    if (IsKind(PendingAction()))
        DrawSprite(kFirstKindIconSprite + KindIndex(PendingAction()), x + 48, y + 56);
    DrawGlyphText(carried.name.data(), x + 16, y);
}

}  // namespace

Task* CreateStatusWindow(int32_t group, int32_t x, int32_t y, int32_t player) {
    Task* task = MakeTask({.group = group,
                           .x = static_cast<double>(x),
                           .y = static_cast<double>(y),
                           .life = 10,
                           .priority = kOrderWindow,
                           .on_update = KeepAlive,
                           .on_draw = DrawStatusWindow});
    if (task != nullptr) task->param = player;
    return task;
}
