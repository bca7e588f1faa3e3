/*
 * Puts the reports of random rolls on the board and runs the two modes that show them. ShowEvent
 * looks up the report's message in the kind table to tell the listener, then plays the sound,
 * shows the boxed message, marks the lots and starts one animation. EnterEventPhase prepares the
 * board scene and shows the disaster roll, and EnterAftermath shows the town event roll. Both step
 * functions wait on EventMayEnd, which needs no busy scene and no running event animation. The
 * event phase then requests growth, and the aftermath fades to the harvest.
 */
#include "game/scenes/events.h"

#include "game/graphics/messages.h"
#include "game/graphics/texture_slots.h"
#include "game/modes/game_modes.h"
#include "game/rules/game_state.h"
#include "game/sound/sound_effects.h"
#include "game/tasks/task_list.h"
#include "game/widgets/board_view.h"
#include "game/widgets/confirmation.h"
#include "game/widgets/event_animations.h"
#include "game/widgets/scene_busy.h"

namespace {

// The lower and upper bounds of an event's frame window. Confirming ends the event from frame 51
// on: with every human confirmed by frame 40, it still waits until 51. Without confirmations it
// ends once the frame counter passes 200, at frame 201.
constexpr int32_t kShortestFrames = 51;
constexpr int32_t kLongestFrames = 200;
constexpr int32_t kTownEventMessageTop = 360;

// One table row: an event's message number and the kind name passed to the listener.
struct EventKind {
    int32_t message;
    const char* name;
};
// Every event reports itself by its own message; a few share one kind.
constexpr EventKind kEventKinds[] = {
    {83, "money_gift"},       {84, "money_gift"},      {85, "goods_gift_13"},   {86, "goods_gift_12"},
    {87, "money_loss"},       {88, "goods_gift_11"},   {89, "goods_gift_12"},   {90, "goods_gift_13"},
    {91, "goods_gift_14"},    {92, "lot_gift"},        {94, "goods_halved"},    {95, "small_money_loss"},
    {96, "small_money_loss"}, {178, "goods_gift_13"},  {186, "yield_loss_14"},  {187, "yield_loss_13"},
    {184, "shower_boost_11"}, {103, "boost_12"},       {104, "earthquake"},     {105, "falling_object"},
    {185, "typhoon"},         {106, "lost_growth_13"}, {107, "lost_growth_14"}, {108, "market_loss"},
    {109, "burn_out"},
};

// Null until SetEventListener is called, and ShowEvent tests it before each call. Passing null
// silences the listener again.
void (*g_event_listener)(const char* kind) = nullptr;

// The kind of event a message reports, or null for any other message.
const char* EventKindOf(int32_t message) {
    // A linear scan that returns the first matching row. A message the table doesn't list gives
    // null, so the listener isn't told about it.
    for (const EventKind& kind : kEventKinds)
        if (kind.message == message) return kind.name;
    return nullptr;
}

bool EventMayEnd() {
    return g_scene_busy == 0 && GameView().event_animation == 0 &&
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
            // Burn-out starts one animation per marked lot. These are the same marks ShowEvent has
            // just set with MarkLot.
            for (int32_t lot = 0; lot < kLots; ++lot)
                if (report.marked[static_cast<size_t>(lot)]) StartBurnOut(lot);
            break;
    }
}

}  // namespace

void SetEventListener(void (*listener)(const char* kind)) {
    g_event_listener = listener;
}

void ShowEvent(const EventReport& report, int32_t message_top) {
    // A negative message stops everything, including the sound effect and the lot marks.
    if (report.message < 0) return;
    const char* kind = EventKindOf(report.message);
    // The listener is called before the sound and the message box, and only for a message the
    // table lists.
    if (g_event_listener != nullptr && kind != nullptr) g_event_listener(kind);
    if (report.effect >= 0) PlaySoundEffect(report.effect);
    ShowMessageBoxed(report.message, message_top);
    for (int32_t lot = 0; lot < kLots; ++lot)
        if (report.marked[static_cast<size_t>(lot)]) MarkLot(lot);
    StartAnimation(report);
}

// ClearConfirmed comes before either event is shown. EventMayEnd counts confirmations only from
// here on.
void EnterEventPhase() {
    LoadTexture("grp/event1.dds", kSlotScene);
    ShowBoardScene();
    CreateZoomPicture(kGroupScene);
    StartEventPhase();
    ClearConfirmed();
    DrawEventRoll();
    ShowEvent(DisasterRoll(), kTownEventMessageTop);
}

void EventPhaseStep(const ModeInput&) {
    // Checked every frame; the growth mode is requested directly, with no fade.
    if (EventMayEnd()) RequestMode(kModeGrowth);
}

void EnterAftermath() {
    ClearConfirmed();
    ShowEvent(TownEventRoll(), kTownEventMessageTop);
}

void AftermathStep(const ModeInput&) {
    if (EventMayEnd()) FadeToMode(kModeHarvest);
}
