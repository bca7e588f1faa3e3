#include "game/scenes/interludes.h"

#include "game/graphics/messages.h"
#include "game/input/input.h"
#include "game/modes/game_modes.h"
#include "game/rules/game_state.h"
#include "game/widgets/confirmation.h"
#include "game/widgets/scene_layouts.h"

namespace {

constexpr int32_t kOverlayFrames = 240;  // a message is hurried after this even if nobody confirmed
constexpr int32_t kPauseFrames = 200;

}  // namespace

void EnterMessageOverlay() {
    g_pointer_flag = 1;
    ApplyGroupLayout(RunAndDraw(Groups({kGroupMessage}), 0));
    ClearConfirmed();
}

// Once everyone has confirmed (or time is up) the message is hurried, then left.
void MessageOverlayStep(const ModeInput&) {
    if (g_fade_task != nullptr) return;
    const bool confirmed = EveryHumanConfirmed();
    if (!confirmed && g_mode_frame_counter <= kOverlayFrames) return;
    if (g_message_window == nullptr) {
        RequestMode(g_return_mode);
    } else {
        HurryMessage();
    }
}

// From the frame the pause begins, nobody is heard (the tasks after the switch in this frame included).
void EnterPause() { ClearPlayerInput(); }

void PauseStep(const ModeInput&) {
    if (g_mode_frame_counter > kPauseFrames) FadeToMode(g_return_mode);
}
