/*
 * Builds the title screen's tasks. The logo task spins the emblem by its age and glides toward a
 * height and darkness chosen by whether the mode is the title. Menu rows are tasks cut from cells
 * of sprite sheet slot 6 into the shared row sprite, which is redefined just before each draw. A
 * row is opaque when g_title_menu_cursor equals its param and half transparent otherwise. Each
 * creator relies on CreateTask leaving the new task in g_last_task.
 */
#include "game/flow/title_menus.h"

#include <bit>

#include "game/flow/game_modes.h"
#include "game/graphics/display.h"
#include "game/graphics/sprites.h"
#include "game/tasks/task_list.h"

namespace {

constexpr int32_t kEmblemSprite = 480;
constexpr int32_t kTitlePictureSprite = 481;
constexpr int32_t kRowSprite = 3;
constexpr int32_t kHeadingSprite = 5;

// The emblem's angle lives in the logo task's work integers iw1 and iw2, as the bits of a double.
void StoreAngle(Task* task, double angle) {
    // The low 32 bits go to iw1 and the high 32 to iw2; LoadAngle rejoins them in the same order,
    // so the double comes back bit for bit.
    const auto bits = std::bit_cast<uint64_t>(angle);
    task->iw1 = static_cast<int32_t>(static_cast<uint32_t>(bits));
    task->iw2 = static_cast<int32_t>(static_cast<uint32_t>(bits >> 32));
}

double LoadAngle(const Task* task) {
    const uint64_t bits =
        static_cast<uint64_t>(static_cast<uint32_t>(task->iw2)) << 32 | static_cast<uint32_t>(task->iw1);
    return std::bit_cast<double>(bits);
}

void UpdateLogo(Task* task) {
    task->life = 10;
    // age % 360 is 0 … 359, so the angle runs from 360 down to 1 and then repeats. Age 370 gives
    // 350.
    StoreAngle(task, 360 - task->age % 360);
    // On the title it settles at 160 px; under a menu it glides up to 80 px and the screen darkens.
    const bool on_title = g_current_mode == 1;
    const double height = on_title ? 16000 : 8000;
    // Rising goes up 100 hundredths a frame and falling goes down 200. Both steps divide the 8000
    // gap, so the logo lands exactly: 80 frames down to the title height and 40 frames back up.
    if (task->y < height) task->y += 100;
    if (task->y > height) task->y -= 200;
    const double darkening = on_title ? 0.0 : 0.5;
    if (task->w4 < darkening) task->w4 += 0.1;
    if (task->w4 > darkening) task->w4 -= 0.1;
}

void DrawLogo(Task* task) {
    // Darkens the whole 640 × 480 screen. A w4 of 0.5 reaches FillRect as alpha 127.
    FillRect(0, 0, 640, 480, 0, 0, 0, task->w4);
    const double x = HundredthsToPixels(task->x), y = HundredthsToPixels(task->y);
    DrawSpriteRotated(kEmblemSprite, x, y - 64, task->scale_x, task->scale_y, task->alpha, LoadAngle(task),
                      task->iw3, task->iw4);
    DrawSpriteAlpha(kTitlePictureSprite, x, y, task->alpha);
}

int32_t RowAlpha(const Task* task) {
    // The row the cursor points at is drawn at alpha 255 and every other row at 128.
    return g_title_menu_cursor == task->param ? 255 : 128;
}

void DrawMenuRow(Task* task) {
    // w1 and w2 hold the row's left and top in the sheet, as CreateRow stored them.
    DefineSprite(kRowSprite, 6, static_cast<int32_t>(task->w1), static_cast<int32_t>(task->w2), 224, 32);
    DrawSpriteAlpha(kRowSprite, HundredthsToPixels(task->x), HundredthsToPixels(task->y), RowAlpha(task));
}

void DrawCountRow(Task* task) {
    const double x = HundredthsToPixels(task->x), y = HundredthsToPixels(task->y);
    DefineSprite(kRowSprite, 6, 160, 432, 256, 32);
    DrawSpriteAlpha(kRowSprite, x, y, RowAlpha(task));
    // A digit cell 32 wide at x 34 × param over the shared label. For param 2 its left edge is 68.
    DefineSprite(kRowSprite, 6, 34 * task->param, 432, 32, 32);
    DrawSpriteAlpha(kRowSprite, x, y, RowAlpha(task));
}

// A menu row task of group `group` at (x, y) hundredths, showing the cell (left, top) of the title sheet.
void CreateRow(int32_t group, int32_t k, double x, double y, double left, double top, TaskCallback draw) {
    // CreateTask returns 0 when no task is made; only on success is g_last_task the new row, so it
    // is filled in only then.
    if (CreateTask(group, x, y, 0, left, top, 0, 0, 0, 0, 10, -1, 999, 100) == 0) return;
    g_last_task->visible = 1;
    g_last_task->param = k;
    g_last_task->on_update = KeepAlive;
    g_last_task->on_draw = draw;
}

}  // namespace

void CreateTitleLogo(int32_t group) {
    if (CreateTask(group, 6400, 16000, 0, 0, 0, 0, 0, 0, 0, 10, -1, 999, 100) != 0) {
        g_last_task->on_update = UpdateLogo;
        g_last_task->on_draw = DrawLogo;
        StoreAngle(g_last_task, 0.0);
    }
    if (CreateTask(group, 0, 0, -1.0, 0, 0, 0, 0, 0, 0, 2, -1, 10, 60) != 0) {
        g_last_task->on_update = KeepAlive;
        g_last_task->on_draw = NoOp;
    }
}

void CreateTitleMenu(int32_t group) {
    for (int32_t k = 0; k < 5; ++k) {
        // Rows sit 32 px apart from y 280 px. The first four use sheet tops 0, 32, 64 and 96, and
        // the fifth uses top 160.
        CreateRow(group, k, 20000, 28000 + 3200 * k, 256, k < 4 ? 32 * k : 160, DrawMenuRow);
    }
}

void CreatePlayerCountMenu(int32_t group) {
    // Centres the heading on x 320 px, stored in hundredths. A heading 200 wide gives (320 − 100)
    // × 100 = 22000; an odd width loses half a pixel to the integer division.
    const double heading_x = (320 - g_sprites[kHeadingSprite].width / 2) * 100;
    if (CreateTask(group, heading_x, 25600, 0, 0, 0, 0, 0, 0, 0, 10, kHeadingSprite, 999, 100) != 0) {
        g_last_task->visible = 1;
        g_last_task->on_update = KeepAlive;
    }
    // Four count rows 36 px apart from y 296 px, the last at 404 px. The fifth row at 440 px
    // reuses the plain row drawing with sheet cell (256, 128).
    for (int32_t k = 0; k < 4; ++k) CreateRow(group, k, 20000, 29600 + 3600 * k, 0, 0, DrawCountRow);
    CreateRow(group, 4, 20000, 44000, 256, 128, DrawMenuRow);
}
