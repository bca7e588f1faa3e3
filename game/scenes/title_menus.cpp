#include "game/scenes/title_menus.h"

#include <bit>

#include "game/graphics/display.h"
#include "game/graphics/sprite_catalogue.h"
#include "game/graphics/sprites.h"
#include "game/graphics/texture_slots.h"
#include "game/modes/game_modes.h"
#include "game/rules/game_state.h"
#include "game/sound/cues.h"
#include "game/sound/music.h"
#include "game/sound/sound_effects.h"
#include "game/tasks/draw_order.h"
#include "game/tasks/task_list.h"
#include "game/widgets/scene_layouts.h"

int32_t g_title_menu_cursor = 0;

namespace {

constexpr int32_t kMenuRows = 5;
constexpr int32_t kSettleFrames = 9;  // a menu ignores confirm in its first frames

// The title borrows the slots of faces, pinkies and glyph pages for its two halves and its sheet.
constexpr int kSlotTitleLeft = kSlotFaces;
constexpr int kSlotTitleRight = kSlotPinkies;
constexpr int kSlotTitleSheet = kSlotGlyphPage;

// Work fields of the logo (how far the screen is darkened, the emblem's turning centre) and of a menu
// row (its picture's corner on the title sheet).
double& Darkness(Task* logo) {
    return logo->w4;
}
int32_t& TurnCentreX(Task* logo) {
    return logo->iw3;
}
int32_t& TurnCentreY(Task* logo) {
    return logo->iw4;
}
double& RowLeft(Task* row) {
    return row->w1;
}
double& RowTop(Task* row) {
    return row->w2;
}

// The emblem's angle lives in the logo task's work integers iw1 and iw2, as the bits of a double.
void StoreAngle(Task* task, double angle) {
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
    StoreAngle(task, 360 - task->age % 360);
    // On the title it settles at 160 px; under a menu it glides up to 80 px and the screen darkens.
    const bool on_title = g_current_mode == kModeTitle;
    const double height = on_title ? 16000 : 8000;
    if (task->y < height) task->y += 100;
    if (task->y > height) task->y -= 200;
    const double darkening = on_title ? 0.0 : 0.5;
    if (Darkness(task) < darkening) Darkness(task) += 0.1;
    if (Darkness(task) > darkening) Darkness(task) -= 0.1;
}

void DrawLogo(Task* task) {
    FillRect(0, 0, 640, 480, 0, 0, 0, Darkness(task));
    const double x = HundredthsToPixels(task->x), y = HundredthsToPixels(task->y);
    DrawSpriteRotated(kEmblemSprite, x, y - 64, task->scale_x, task->scale_y, task->alpha, LoadAngle(task),
                      TurnCentreX(task), TurnCentreY(task));
    DrawSpriteAlpha(kTitleLetteringSprite, x, y, task->alpha);
}

int32_t RowAlpha(const Task* task) {
    return g_title_menu_cursor == task->param ? 255 : 128;
}

void DrawMenuRow(Task* task) {
    DefineSprite(kScratchSprite, kSlotTitleSheet, static_cast<int32_t>(RowLeft(task)),
                 static_cast<int32_t>(RowTop(task)), 224, 32);
    DrawSpriteAlpha(kScratchSprite, HundredthsToPixels(task->x), HundredthsToPixels(task->y), RowAlpha(task));
}

void DrawCountRow(Task* task) {
    const double x = HundredthsToPixels(task->x), y = HundredthsToPixels(task->y);
    DefineSprite(kScratchSprite, kSlotTitleSheet, 160, 432, 256, 32);
    DrawSpriteAlpha(kScratchSprite, x, y, RowAlpha(task));
    DefineSprite(kScratchSprite, kSlotTitleSheet, 34 * task->param, 432, 32, 32);
    DrawSpriteAlpha(kScratchSprite, x, y, RowAlpha(task));
}

// A menu row task: row k at (x, y) hundredths, showing the cell (left, top) of the title sheet.
void CreateRow(int32_t group, int32_t k, double x, double y, double left, double top, TaskCallback draw) {
    Task* row = MakeTask({.group = group,
                          .x = x,
                          .y = y,
                          .w1 = left,
                          .w2 = top,
                          .counter = 10,
                          .life = 999,
                          .priority = kOrderWindow,
                          .on_update = KeepAlive,
                          .on_draw = draw});
    if (row != nullptr) row->param = k;
}

// Down and up move the cursor over the five rows of either menu.
void MoveMenuCursor(const ModeInput& input) {
    if (input.combined_pressed[kDown]) {
        PlaySoundEffect(kEffectSelect);
        g_title_menu_cursor = (g_title_menu_cursor + 1) % kMenuRows;
    }
    if (input.combined_pressed[kUp]) {
        PlaySoundEffect(kEffectSelect);
        g_title_menu_cursor = (g_title_menu_cursor + kMenuRows - 1) % kMenuRows;
    }
}

// A menu takes the place of the last one in the overlay group.
void ShowMenuGroup() {
    KillGroup(kGroupOverlay);
    ApplyGroupLayout(RunAndDraw(Groups({kGroupOverlay}), 0));
}

}  // namespace

void CreateTitleLogo(int32_t group) {
    Task* logo = MakeTask({.group = group,
                           .x = 6400,
                           .y = 16000,
                           .counter = 10,
                           .life = 999,
                           .priority = kOrderWindow,
                           .on_update = UpdateLogo,
                           .on_draw = DrawLogo});
    if (logo != nullptr) StoreAngle(logo, 0.0);
    MakeTask({.group = group,
              .w0 = -1.0,
              .counter = 2,
              .life = 10,
              .priority = kOrderActor,
              .on_update = KeepAlive,
              .on_draw = NoOp});
}

void CreateTitleMenu(int32_t group) {
    for (int32_t k = 0; k < kMenuRows; ++k) {
        CreateRow(group, k, 20000, 28000 + 3200 * k, 256, k < 4 ? 32 * k : 160, DrawMenuRow);
    }
}

void CreatePlayerCountMenu(int32_t group) {
    const double heading_x = (320 - g_sprites[kPlayerCountHeadingSprite].width / 2) * 100;
    MakeTask({.group = group,
              .x = heading_x,
              .y = 25600,
              .counter = 10,
              .sprite = kPlayerCountHeadingSprite,
              .life = 999,
              .priority = kOrderWindow,
              .on_update = KeepAlive});
    for (int32_t k = 0; k < 4; ++k) CreateRow(group, k, 20000, 29600 + 3600 * k, 0, 0, DrawCountRow);
    CreateRow(group, 4, 20000, 44000, 256, 128, DrawMenuRow);
}

void EnterTitle() {
    KillGroups();
    ApplyGroupLayout(RunAndDraw(Groups({kGroupSystem, kGroupScene}), Groups({kGroupOverlay, kGroupSummary})));
    PlayMusic(kMusicTitle);
    SetPendingMessagePage(-1);
    LoadTexture("grp/title_logo1.dds", kSlotTitleSheet);
    LoadTexture("grp/title_left.bmp", kSlotTitleLeft);
    LoadTexture("grp/title_right.bmp", kSlotTitleRight);
    CreateSpriteTask(kGroupScene, 0, 0, kTitleLeftSprite, kOrderBackdrop);
    CreateSpriteTask(kGroupScene, 51200, 0, kTitleRightSprite, kOrderBackdrop);
    CreateTitleLogo(kGroupScene);
    g_title_menu_cursor = 0;
}

void TitleStep(const ModeInput& input) {
    if (input.combined_pressed[kConfirm]) RequestMode(kModeTitleMenu);
}

void EnterTitleMenu() {
    ShowMenuGroup();
    CreateTitleMenu(kGroupOverlay);
}

void TitleMenuStep(const ModeInput& input) {
    if (g_mode_frame_counter < kSettleFrames) return;
    if (input.combined_pressed[kConfirm]) {
        const int32_t row = g_title_menu_cursor;
        if (row == 0) {
            FadeToMode(kModeContinue);
        } else if (row <= 3) {
            SetGameLevel(row - 1);
            RequestMode(kModePlayerCountMenu);
            g_title_menu_cursor = 0;
        } else {
            FadeToMode(kModeOpeningStory);
        }
    }
    MoveMenuCursor(input);
}

void EnterPlayerCountMenu() {
    ShowMenuGroup();
    CreatePlayerCountMenu(kGroupOverlay);
}

void PlayerCountMenuStep(const ModeInput& input) {
    if (g_mode_frame_counter < kSettleFrames) return;
    if (input.combined_pressed[kConfirm]) {
        // The last row: the computer plays all four.
        SetHumanPlayerCount((g_title_menu_cursor + 1) % kMenuRows);
        FadeToMode(kModeCharacterSelection);
    }
    MoveMenuCursor(input);
}
