#pragma once
// Events on the board: the event lot stepped on (mode 22), the event phase where a town event may strike
// (32), and the aftermath where a second, rarer one may follow (33).

#include "game/flow/mode_table.h"

void EnterBoardEvent();
void EnterEventPhase();
void EventPhaseStep(const ModeInput& input);
void EnterAftermath();
void AftermathStep(const ModeInput& input);
