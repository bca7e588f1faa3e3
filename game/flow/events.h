#pragma once
// Events on the board: the event lot stepped on (mode 22), the event phase where a town event may strike
// (32), and the aftermath where a second, rarer one may follow (33).

#include <cstdint>

#include "game/flow/mode_table.h"
#include "game/rules/random_events.h"

// Plays what a roll reported: its sound, its message (top in pixels), the lot markers and the animation.
// A report without a message shows nothing.
void ShowEvent(const EventReport& report, int32_t message_top);

void EnterBoardEvent();
void EnterEventPhase();
void EventPhaseStep(const ModeInput& input);
void EnterAftermath();
void AftermathStep(const ModeInput& input);
