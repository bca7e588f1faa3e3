#include "game/widgets/turn_timer.h"

#include <algorithm>
#include <cstdint>

#include "game/graphics/display.h"
#include "game/modes/game_modes.h"
#include "game/rules/game_state.h"
#include "game/rules/pinky_hiring.h"
#include "game/tasks/draw_order.h"
#include "game/tasks/task_list.h"
#include "game/widgets/countdown_sound.h"
#include "game/widgets/turn_popups.h"

namespace {

// The task keeps its bar's foot in pixels (x, y), the bar width in w1, the time left in w2 and the time
// units per bar pixel in w5; the counter counts the frames to the next tick.
constexpr int32_t kStreetTickFrames = 6;
constexpr int32_t kBoardTickFrames = 3;

// The times at which the countdown sounds.
constexpr int32_t kSoundingTimes[] = {0, 10, 20, 30, 40, 50, 70, 90, 120, 150, 200, 250};

bool Sounds(int32_t time) {
    return std::find(std::begin(kSoundingTimes), std::end(kSoundingTimes), time) != std::end(kSoundingTimes);
}

// Work fields of the timer: the bar's width, the time left and the time a pixel of the bar stands for.
// Set by RunOutTurnTime until the timer's next tick takes it; a new timer starts without it.
bool g_run_out = false;

double& BarWidth(Task* task) {
    return task->w1;
}
double& TimeLeft(Task* task) {
    return task->w2;
}
double& TimePerPixel(Task* task) {
    return task->w5;
}

int32_t BarHeight(Task* task) {
    return static_cast<int32_t>(TimeLeft(task) / TimePerPixel(task));
}

// Time ran out: a pinky still carried goes back to the town (no refund) and walks off, the time-up
// window shows and the turn ends after the pause.
void EndTurnForTime() {
    if (PendingAction() != kActionNone) {
        const Pinky carried = HeldPinky();
        const MapPoint avatar = AvatarPosition(CurrentPlayer());
        if (ReturnHeldPinky(PinkyRefund::kNone)) WalkOffPinky(avatar.x, avatar.y, carried);
    }
    ShowTimeUpWindow();
    RequestModeReturning(kModePause, kModeNextTurn);
}

void TimerStep(Task* task) {
    task->life = 10;
    const int32_t frames_left = task->counter--;
    if (frames_left >= 2) return;
    switch (g_current_mode) {
        case kModeStreet:
            task->counter = kStreetTickFrames;
            TimeLeft(task) -= 1.0;
            break;
        case kModeBoardWalk:
            task->counter = kBoardTickFrames;
            TimeLeft(task) -= 1.0;
            break;
        case kModeBoardEvent:
            task->counter = kBoardTickFrames;
            break;
        default:  // the turn is over some other way: the timer goes with it
            task->visible = 0;
            task->life = -1;
            return;
    }
    if (g_run_out) {
        g_run_out = false;
        TimeLeft(task) = -1.0;
    }
    if (Sounds(static_cast<int32_t>(TimeLeft(task)))) PlayCountdownTick();
    if (TimeLeft(task) >= 0.0) {
        SetIncomeBonus(BarHeight(task));
        return;
    }
    task->life = -1;
    EndTurnForTime();
}

void DrawTimer(Task* task) {
    const int32_t height = BarHeight(task);
    FillRect(task->x, task->y - height, BarWidth(task), height, 1.0, 1.0, 1.0, 1.0);
}

}  // namespace

Task* CreateTurnTimer(int32_t group) {
    g_run_out = false;
    const Player& player = PlayerRecord(CurrentPlayer());
    const int32_t stock = player.stock[0];
    const double demand = player.demand[0];
    double time = kFullTurnTime;
    if (stock >= 0 && stock < demand) time = (stock + 1.0) / (demand + 1.0) * kFullTurnTime;
    Task* task = MakeTask({.group = group,
                           .x = 608.0,
                           .y = 400.0,
                           .w1 = 32.0,
                           .w2 = time,
                           .w5 = 2.0,
                           .life = 10,
                           .priority = kOrderTurnTimer,
                           .on_update = TimerStep,
                           .on_draw = DrawTimer});
    if (task != nullptr) SetIncomeBonus(BarHeight(task));
    return task;
}

void RunOutTurnTime() {
    g_run_out = true;
}
