/*
 * Runs the staff roll: a driver task checks its age against a table and, at each listed age,
 * starts a credit-line task cut from the credits sheet. Each line rises from the bottom edge by
 * 100 hundredths (one pixel) a frame until it reaches its stop, and it dies once it is above
 * kGoneAbove. The driver also dims the story picture and, at 1500 frames, requests the closing
 * picture.
 */
#include "game/scenes/staff_roll.h"

#include <cstdint>

#include "game/graphics/display.h"
#include "game/graphics/sprite_catalogue.h"
#include "game/graphics/sprites.h"
#include "game/graphics/texture_slots.h"
#include "game/modes/game_modes.h"
#include "game/tasks/draw_order.h"
#include "game/tasks/task_list.h"

namespace {

constexpr int32_t kCellPixels = 24;
constexpr double kTintStep = 2;              // the tint drops by this a frame
constexpr double kTintFloor = 128;           // while the green component is above it
constexpr double kBottomEdge = 48000;        // hundredths of a pixel
// Lies below kGoneAbove, so a line with this stop never halts: from 48000 it passes -6000 after
// 541 frames and is removed.
constexpr double kPassesTheTop = -10000;     // stop of a line that scrolls out
constexpr double kGoneAbove = -6000;
constexpr int32_t kRollFrames = 1500;

struct CreditLine {
    int32_t age;
    int32_t column, row, width, height;
    double stop;
};

// Each entry gives the driver age that starts the line, its cell rectangle on the sheet and its
// stop.
constexpr CreditLine kCreditLines[] = {
    {50, 1, 0, 9, 2, kPassesTheTop},    {150, 1, 2, 19, 1, kPassesTheTop},
    {200, 1, 3, 19, 2, kPassesTheTop},  {300, 1, 5, 19, 1, kPassesTheTop},
    {350, 1, 6, 19, 2, kPassesTheTop},  {450, 1, 9, 19, 1, kPassesTheTop},
    {500, 1, 10, 19, 1, kPassesTheTop}, {600, 1, 11, 19, 1, kPassesTheTop},
    {650, 1, 12, 19, 1, kPassesTheTop}, {700, 1, 13, 19, 1, kPassesTheTop},
    {750, 1, 14, 19, 2, kPassesTheTop}, {850, 1, 16, 19, 1, kPassesTheTop},
    {950, 1, 17, 19, 1, kPassesTheTop}, {1200, 1, 18, 6, 3, 20000},
};
// Must equal the last entry's age; the screen darkens when that line starts.
constexpr int32_t kLastLineAge = 1200;

// Work fields of a credit line: the height it stops at, and its cells on the sheet.
double& StopY(Task* line) {
    return line->w0;
}
double& CellColumn(Task* line) {
    return line->w1;
}
double& CellRow(Task* line) {
    return line->w2;
}
double& CellWidth(Task* line) {
    return line->w4;
}
double& CellHeight(Task* line) {
    return line->w5;
}

// The last line, moving from 48000 to 20000, takes 280 frames and so halts around age 1480, just
// before the roll ends.
void CreditLineUpdate(Task* line) {
    line->life = 10;
    if (line->y > StopY(line)) line->y -= 100;
    if (line->y < kGoneAbove) line->life = -1;
}

void CreditLineDraw(Task* line) {
    // Every line re-cuts the one shared scratch sprite just before drawing it, in 24-pixel cells.
    DefineSprite(kScratchSprite, kSlotGlyphPage, kCellPixels * static_cast<int32_t>(CellColumn(line)),
                 kCellPixels * static_cast<int32_t>(CellRow(line)),
                 kCellPixels * static_cast<int32_t>(CellWidth(line)),
                 kCellPixels * static_cast<int32_t>(CellHeight(line)));
    DrawSprite(kScratchSprite, HundredthsToPixels(line->x), HundredthsToPixels(line->y));
}

void CreateCreditLine(const CreditLine& c) {
    // The x value centres the line on 320 pixels: a 19-cell line is 456 pixels wide and starts at
    // 9200, or 92 pixels.
    Task* line = MakeTask({.group = kGroupScene,
                           .x = 32000.0 - c.width * 1200.0,
                           .y = kBottomEdge,
                           .w0 = c.stop,
                           .w1 = static_cast<double>(c.column),
                           .w2 = static_cast<double>(c.row),
                           .w4 = static_cast<double>(c.width),
                           .w5 = static_cast<double>(c.height),
                           .life = 10,
                           .priority = kOrderWindow,
                           .on_update = CreditLineUpdate,
                           .on_draw = CreditLineDraw});
    if (line != nullptr) line->visible = 1;
}

void StaffRollUpdate(Task* driver) {
    driver->life = 100;
    for (const CreditLine& c : kCreditLines) {
        if (c.age != driver->age) continue;
        CreateCreditLine(c);
        if (c.age == kLastLineAge) g_background_brightness = 0.0;
    }
    // The tint step below still runs on the frame the roll ends.
    if (driver->age >= kRollFrames) {
        driver->life = -1;
        RequestMode(kModeClosingPicture);
    }
    SpriteDef& picture = g_sprites[kStoryPictureSprite];
    // From full brightness, 255, the tint falls by 2 a frame and stops after 64 frames at 127.
    if (picture.tint_green > kTintFloor) {
        picture.tint_red -= kTintStep;
        picture.tint_green -= kTintStep;
        picture.tint_blue -= kTintStep;
    }
}

}  // namespace

void CreateStaffRoll() {
    LoadTexture("grp/ending1.dds", kSlotGlyphPage);
    Task* driver =
        MakeTask({.group = kGroupScene, .life = 10, .priority = kOrderFirst, .on_update = StaffRollUpdate});
    if (driver == nullptr) return;
    driver->visible = 0;
    driver->param = 1;
}
