#pragma once
// Lot claiming (mode 4): a cursor frame visits the vacant lots one after another every 300 ms; a person
// claims the lot under it by holding confirm, the computer by its character's claim decision. The
// players' faces along the bottom fade as they claim.

#include <cstdint>

#include "game/modes/mode_table.h"

// The lot under the claim cursor: negative while the cursor is still off the board, -1 once it has
// passed the last lot.
extern int32_t g_claim_cursor_lot;

// The claim cursor (which clears the 100-ms tick) and the players' panels.
void CreateClaimCursor();

void EnterLotClaiming();
void LotClaimingStep(const ModeInput& input);
