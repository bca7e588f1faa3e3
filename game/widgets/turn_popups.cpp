/*
 * Makes the end-of-turn popups as tasks. There are two fixed result windows that differ only in
 * their draw callback, and a walking pinky whose update speeds it off screen and then ends it.
 * Each task goes to the panel group in the street view and to the scene group on the board, so it
 * is cleared with that view's group. Positions are kept in hundredths of a pixel.
 */
#include "game/widgets/turn_popups.h"

#include "game/graphics/display.h"
#include "game/graphics/sprite_catalogue.h"
#include "game/graphics/sprites.h"
#include "game/tasks/draw_order.h"
#include "game/tasks/task_list.h"
#include "game/widgets/board_view.h"
#include "game/widgets/walker.h"

namespace {

constexpr int32_t kWindowX = 360;
constexpr int32_t kWindowY = 360;
constexpr double kWalkSpeed = 100;  // hundredths of a pixel per frame, and its rise per frame
constexpr double kMiddleX = 32000;  // a pinky up to here walks right, beyond it left
constexpr double kOffRight = 64000;
constexpr double kOffLeft = -3200;

bool InStreetView() {
    return g_street_view != 0;
}

int32_t GroupByView() {
    return InStreetView() ? kGroupPanel : kGroupScene;
}

void DrawResultBox() {
    // This is a 240×112 box at 75% black, shared by both result windows.
    FillRect(kWindowX, kWindowY, 240, 112, 0.0, 0.0, 0.0, 0.75);
}

void DrawTimeUp(Task*) {
    DrawResultBox();
    DrawSprite(kTimeUpSprite, kWindowX + 8, kWindowY + 8);
}

void DrawIncome(Task* task) {
    DrawResultBox();
    DrawSprite(kMoneySprite, kWindowX + 8, kWindowY + 8);
    // The amount comes from param, which ShowIncomeWindow sets after the task is made. The income
    // label follows the number's right edge.
    const DrawnRect amount = DrawNumber(kWindowX + 24, kWindowY + 8, task->param, 2);
    DrawSprite(kIncomeLabelSprite, amount.right, kWindowY + 8);
}

Task* MakeResultWindow(TaskCallback draw) {
    return MakeTask({.group = GroupByView(),
                     .x = kWindowX * 100.0,
                     .y = kWindowY * 100.0,
                     .life = 10,
                     .priority = kOrderTurnPopup,
                     .on_update = KeepAlive,
                     .on_draw = draw});
}

// Work fields of the walking pinky: its speed, its acceleration, and its body and face.
double& Speed(Task* task) {
    return task->w0;
}
double& Acceleration(Task* task) {
    return task->w1;
}
double& Body(Task* task) {
    return task->w5;
}
double& Face(Task* task) {
    return task->w6;
}

void WalkOff(Task* task) {
    task->life = 10;
    task->x += Speed(task);
    Speed(task) += Acceleration(task);
    // The task ends once it is past 640 pixels on the right or 32 pixels off the left.
    if (task->x > kOffRight || task->x < kOffLeft) task->life = -1;
}

void DrawWalkingPinky(Task* task) {
    // The empty-lot pinky supplies every field except body and face, which come back from the
    // task's double work fields.
    Pinky pinky = kEmptyLotPinky;
    pinky.body = static_cast<int32_t>(Body(task));
    pinky.face = static_cast<int32_t>(Face(task));
    DrawPinky(pinky, HundredthsToPixels(task->x), HundredthsToPixels(task->y), task->scale_x);
}

}  // namespace

void ShowTimeUpWindow() {
    MakeResultWindow(DrawTimeUp);
}

void ShowIncomeWindow(int32_t income) {
    if (Task* task = MakeResultWindow(DrawIncome); task != nullptr) task->param = income;
}

void WalkOffPinky(int32_t x, int32_t y, const Pinky& pinky) {
    if (pinky.body == -1 || pinky.face == -1) return;
    const double scale = InStreetView() ? 1.0 : 0.5;
    // Only the starting speed is scaled, not the acceleration. On the board (scale 0.5) from x
    // 20000 the speed is 50 and the acceleration 100, so x goes 20050, 20200, 20450.
    const double direction = x <= kMiddleX ? 1.0 : -1.0;
    Task* task = MakeTask({.group = GroupByView(),
                           .x = static_cast<double>(x),
                           .y = static_cast<double>(y),
                           .w0 = direction * kWalkSpeed * scale,
                           .w1 = direction * kWalkSpeed,
                           .w5 = static_cast<double>(pinky.body),
                           .w6 = static_cast<double>(pinky.face),
                           .life = 10,
                           .priority = kOrderOverWindow,
                           .on_update = WalkOff,
                           .on_draw = DrawWalkingPinky});
    if (task == nullptr) return;
    // The scale is set after MakeTask, and the draw passes scale_x on to DrawPinky.
    task->scale_x = scale;
    task->scale_y = scale;
}
