#include "game/flow/events.h"

#include "game/flow/board_view.h"
#include "game/flow/confirmation.h"
#include "game/flow/game_modes.h"
#include "game/flow/scene_busy.h"
#include "game/flow/scene_layouts.h"
#include "game/graphics/texture_slots.h"
#include "game/rules/game_state.h"
#include "game/rules/lots.h"

namespace {

constexpr int32_t kShortestFrames = 51;
constexpr int32_t kLongestFrames = 200;

bool EventMayEnd() {
    return g_scene_busy == 0 && (g_mode_frame_counter > kLongestFrames ||
                                 (g_mode_frame_counter >= kShortestFrames && EveryHumanConfirmed()));
}

}  // namespace

void EnterBoardEvent() { ApplyGroupLayout({.run_off = Groups({kGroupScene, kGroupOverlay, kGroupSummary})}); }

void EnterEventPhase() {
    LoadTexture("grp/event1.dds", kSlotScene);
    ShowBoardScene();
    EstablishLots();
    ClearConfirmed();
}

void EventPhaseStep(const ModeInput&) {
    if (EventMayEnd()) RequestMode(kModeGrowth);
}

void EnterAftermath() { ClearConfirmed(); }

void AftermathStep(const ModeInput&) {
    if (EventMayEnd()) FadeToMode(kModeHarvest);
}
