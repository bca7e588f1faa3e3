#pragma once
// Luck shown on the board: a player's personal event at a turn's start, the event phase where a town-wide
// disaster may strike (32), and the aftermath where a town event may follow (33).

#include <cstdint>

#include "game/modes/mode_table.h"
#include "game/rules/random_events.h"

// Plays what a roll reported: its sound, its message (top in pixels), the lot markers and the animation.
// A report without a message shows nothing.
void ShowEvent(const EventReport& report, int32_t message_top);

// Told the kind of every event shown ("typhoon", "money_gift", "burn_out", …) as it is shown; none by
// default.
void SetEventListener(void (*listener)(const char* kind));

void EnterEventPhase();
void EventPhaseStep(const ModeInput& input);
void EnterAftermath();
void AftermathStep(const ModeInput& input);
