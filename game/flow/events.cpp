/*
 * Runs the board's event modes. Entering the event phase shows the disaster roll, and the
 * aftermath shows the town-event roll. Each step waits on EventMayEnd and then moves on: to growth
 * directly, or to harvest behind a fade. ShowEvent plays a report in a fixed order: sound, boxed
 * message, lot markers, then the animation that StartAnimation picks.
 */
#include "game/flow/events.h"

#include "game/flow/board_view.h"
#include "game/flow/confirmation.h"
#include "game/flow/event_animations.h"
#include "game/flow/game_modes.h"
#include "game/flow/scene_busy.h"
#include "game/flow/scene_layouts.h"
#include "game/graphics/messages.h"
#include "game/graphics/texture_slots.h"
#include "game/rules/game_state.h"
#include "game/sound/sound_effects.h"

namespace {

// Earliest frame at which the confirmations of all humans may end the event.
constexpr int32_t kShortestFrames = 51;
// Past this frame the event ends even if some human has not confirmed.
constexpr int32_t kLongestFrames = 200;
constexpr int32_t kTownEventMessageTop = 360;

// Nothing ends while the scene is busy or an event animation runs. Otherwise, at frame 60 with
// every human confirmed it ends, and at frame 201 it ends regardless.
bool EventMayEnd() {
    return g_scene_busy == 0 && g_game.event_animation == 0 &&
           (g_mode_frame_counter > kLongestFrames ||
            (g_mode_frame_counter >= kShortestFrames && EveryHumanConfirmed()));
}

void StartAnimation(const EventReport& report) {
    switch (report.animation) {
        case EventAnimation::kNone:
            break;
        case EventAnimation::kShower:
            StartShower(360);
            break;
        case EventAnimation::kBoostOverlay:
            StartPictureOverlay();
            break;
        case EventAnimation::kEarthquake:
            StartEarthquake();
            break;
        case EventAnimation::kFallingObject:
            StartFallingObject(report.animation_lot);
            break;
        case EventAnimation::kTyphoon:
            StartTyphoon(report.typhoon_row);
            break;
        case EventAnimation::kMarketLoss:
            StartMarketLoss();
            break;
        case EventAnimation::kBurnOut:
            // Each marked lot gets its own burn-out, and the loop reads kLots entries of marked.
            for (int32_t lot = 0; lot < kLots; ++lot)
                if (report.marked[static_cast<size_t>(lot)]) StartBurnOut(lot);
            break;
    }
}

}  // namespace

void ShowEvent(const EventReport& report, int32_t message_top) {
    // Checked first, so the effect, the markers and the animation of such a report are ignored
    // too.
    if (report.message < 0) return;
    // A negative effect plays no sound, but the message still shows.
    if (report.effect >= 0) PlaySoundEffect(report.effect);
    ShowMessageBoxed(report.message, message_top);
    for (int32_t lot = 0; lot < kLots; ++lot)
        if (report.marked[static_cast<size_t>(lot)]) MarkLot(lot);
    StartAnimation(report);
}

void EnterBoardEvent() {
    ApplyGroupLayout({.run_off = Groups({kGroupScene, kGroupOverlay, kGroupSummary})});
}

void EnterEventPhase() {
    LoadTexture("grp/event1.dds", kSlotScene);
    ShowBoardScene();
    CreateZoomPicture(kGroupScene);
    StartEventPhase();
    // Cleared on entry so a confirmation left from an earlier mode cannot end this event at frame
    // 51.
    ClearConfirmed();
    DrawEventRoll();
    ShowEvent(DisasterRoll(), kTownEventMessageTop);
}

void EventPhaseStep(const ModeInput&) {
    // Growth follows with no fade, unlike the aftermath.
    if (EventMayEnd()) RequestMode(kModeGrowth);
}

void EnterAftermath() {
    // Cleared again, so confirming the first event does not also end this one.
    ClearConfirmed();
    ShowEvent(TownEventRoll(), kTownEventMessageTop);
}

void AftermathStep(const ModeInput&) {
    if (EventMayEnd()) FadeToMode(kModeHarvest);
}
