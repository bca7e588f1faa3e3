#pragma once
// The growth of mode 10: for about eight seconds every built lot is tested every tenth frame for a new
// growth step; then the mode moves on to the aftermath (33).

// Clears every lot's growth steps and the goods phase, and makes the growth task (scene group).
void CreateGrowth();
