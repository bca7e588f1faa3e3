#include "game/flow/frame_driver.h"

#include "game/flow/game_modes.h"
#include "game/graphics/display.h"
#include "game/graphics/messages.h"
#include "game/graphics/sprites.h"
#include "game/input/input.h"
#include "game/platform/clock.h"
#include "game/platform/window.h"
#include "game/rules/game_state.h"
#include "game/sound/sound_effects.h"
#include "game/tasks/task_list.h"

uint32_t g_frame_clock = 0;
uint32_t g_frame_start_time = 0;
int32_t g_last_frame_time = 0;

namespace {

constexpr double kFramePeriodMs = 16.6;

// What the mode steps read of the players' buttons this frame.
struct InputViews {
    const int32_t* current_held;
    const int32_t* current_pressed;
    int32_t combined_pressed[kButtons];
};

InputViews BuildInputViews() {
    if (g_current_mode == 96) ClearPlayerInput();  // nobody is heard during the pause
    InputViews views{};
    const int player = CurrentPlayer();
    views.current_held = g_held[player];
    views.current_pressed = g_pressed[player];
    for (int b = 0; b < kButtons; ++b) {
        for (int p = 0; p < kPlayers; ++p) views.combined_pressed[b] |= g_pressed[p][b];
    }
    return views;
}

void FadeThenRequest(int32_t mode) {
    StartFade();
    RequestMode(mode);
}

// The title menu and the player-count menu: down and up move the cursor over five rows.
void MoveMenuCursor(const InputViews& in) {
    if (in.combined_pressed[kDown]) {
        PlaySoundEffect(0);
        g_title_menu_cursor = (g_title_menu_cursor + 1) % 5;
    }
    if (in.combined_pressed[kUp]) {
        PlaySoundEffect(0);
        g_title_menu_cursor = (g_title_menu_cursor + 4) % 5;
    }
}

void TitleMenuStep(const InputViews& in) {
    if (g_mode_frame_counter < 9) return;
    if (in.combined_pressed[kConfirm]) {
        const int32_t row = g_title_menu_cursor;
        if (row == 0) {
            RequestMode(40);
            StartFade();
        } else if (row <= 3) {
            g_game.game_level = row - 1;
            RequestMode(41);
            g_title_menu_cursor = 0;
        } else {
            RequestMode(31);
            StartFade();
        }
    }
    MoveMenuCursor(in);
}

void PlayerCountMenuStep(const InputViews& in) {
    if (g_mode_frame_counter < 9) return;
    if (in.combined_pressed[kConfirm]) {
        g_game.human_player_count = (g_title_menu_cursor + 1) % 5;  // the last row: the computer plays all four
        RequestMode(30);
        StartFade();
    }
    MoveMenuCursor(in);
}

void RoundSummaryStep() {
    if (g_scene_busy != 0) return;
    if (!(g_mode_frame_counter > 1200 || (g_mode_frame_counter >= 51 && EveryHumanConfirmed()))) return;
    StartFade();
    if (g_game.rounds_played == RoundLimit()) {
        RequestMode(53);
    } else if (g_game.rounds_played < RoundLimit()) {
        RequestMode(4);
    } else {
        RequestMode(54);
    }
}

bool EventPhaseMayEnd() {
    return g_scene_busy == 0 && (g_mode_frame_counter > 200 || (g_mode_frame_counter >= 51 && EveryHumanConfirmed()));
}

void ClosingPictureStep(const InputViews& in) {
    g_background_brightness = 0.0;
    SpriteDef& picture = g_sprites[9];
    if (picture.tint_green > 2.0) {
        picture.tint_red -= 1.0;
        picture.tint_green -= 1.0;
        picture.tint_blue -= 1.0;
    }
    if (in.combined_pressed[kConfirm]) FadeThenRequest(1);
}

// A message over the scene: once everyone has confirmed (or time is up) it is hurried, then left.
void MessageOverlayStep() {
    if (g_fade_task != nullptr) return;
    const bool confirmed = EveryHumanConfirmed();
    if (!confirmed && g_mode_frame_counter <= 240) return;
    if (g_message_window == nullptr) {
        RequestMode(g_return_mode);
    } else {
        HurryMessage();
    }
}

void RunModeStep(const InputViews& in) {
    const int32_t counter = g_mode_frame_counter;
    switch (g_current_mode) {
        case 1:
            if (in.combined_pressed[kConfirm]) RequestMode(34);
            break;
        case 8:
            if (in.current_pressed[kConfirm] || counter > 100) {
                SetTurnPosition(TurnPosition() + 1);
                RequestMode(7);
            }
            break;
        case 20: RoundSummaryStep(); break;
        case 21: MessageOverlayStep(); break;
        case 32:
            if (EventPhaseMayEnd()) RequestMode(10);
            break;
        case 33:
            if (EventPhaseMayEnd()) FadeThenRequest(11);
            break;
        case 34: TitleMenuStep(in); break;
        case 37: ClosingPictureStep(in); break;
        case 41: PlayerCountMenuStep(in); break;
        case 50:
            if (in.current_pressed[kConfirm] || counter > 250) FadeThenRequest(g_game.game_level == 0 ? 51 : 52);
            break;
        case 51:
        case 52:
            if (in.current_pressed[kConfirm] || counter > 250) FadeThenRequest(20);
            break;
        case 53:
            if (in.current_pressed[kConfirm] || counter > 250) FadeThenRequest(4);
            break;
        case 54:
            if (in.current_pressed[kConfirm] || counter > 300) FadeThenRequest(35);
            break;
        case 96:
            // Asked once: the counter stands still while the fade runs, and a second request would find the
            // return mode already reset to 0 by the first and send the game to mode 0.
            if (counter > 200 && g_switch_pending == 0) FadeThenRequest(g_return_mode);
            break;
        default: break;
    }
}

void Restart() {
    g_reset_request = 0;
    RequestModeReturning(99, 99);
}

}  // namespace

bool FrameDue(uint32_t now, uint32_t& frame_clock) {
    if (now < frame_clock) frame_clock = now;
    return static_cast<double>(now - frame_clock) > kFramePeriodMs;
}

bool EveryHumanConfirmed() {
    bool all = true;
    for (int p = 0; p < kPlayers; ++p) {
        if (PlayerRecord(p).human == 0) continue;
        if (g_pressed[p][kConfirm]) SetConfirmed(p, 1);
        if (Confirmed(p) == 0) all = false;
    }
    return all;
}

void RunFrame() {
    // Escape outside the title, no switch under way: start over at once.
    if (g_reset_request != 0 && g_switch_pending == 0) {
        KillGroups();
        Restart();
        return;
    }
    if (!FrameDue(TimeGetTime(), g_frame_clock)) return;
    g_frame_start_time = TimeGetTime();
    g_frame_clock = g_frame_start_time;

    PollInput();
    for (int p = 0; p < kPlayers; ++p) {
        UpdateHeld(p);
        UpdatePressed(p);
        ResolveDirections(p);
    }
    RunTasks();
    if (g_quit_request != 0) {
        DestroyMainWindow();
        return;
    }
    // Escape that waited for a switch: the restart also takes group 0, pointer and all.
    if (g_reset_request != 0 && g_switch_pending == 0) {
        KillGroup(0);
        KillGroups();
        Restart();
        return;
    }
    const InputViews views = BuildInputViews();
    RunModeStep(views);
    g_mouse_edge_flag = 1;
    ClearLatchedInput();

    // Under load the logic keeps its pace and only every other frame is drawn.
    if (g_last_frame_time <= kFramePeriodMs || g_mode_frame_counter % 2 == 0) RenderFrame();
    g_last_frame_time = static_cast<int32_t>(TimeGetTime() - g_frame_clock);
    if (g_fade_task == nullptr) ++g_mode_frame_counter;
}
