#pragma once
// Character and colour selection (mode 30): the human players join one by one on a colour roulette, then
// each picks a character in the character window; the computer players get what is left.

#include <cstdint>

#include "game/rules/records.h"

extern int32_t g_highlighted_character;  // 0..4
extern int32_t g_selecting_player;       // -1 before the first join
extern int32_t g_character_free[kCharacters];
extern int32_t g_colour_free[kPlayers];

// Marks every character and colour free again (mode 30's entry).
void FreeCharactersAndColours();
// The character window (group 4): the window, five portraits and names, the turning decorations.
void CreateCharacterSelection();
// The colour roulette and the control guides (group 2); highlight 0, no selecting player.
void CreateColourRoulette();

// The players who have joined with a character so far.
int HumanPlayers();

// A player who can no longer choose (one who left a network game): the character window open for them
// closes and the colour they took is free again, as if they had not joined.
void WithdrawJoin(int32_t player);

// Mode 30's entry: the room, the pictures, both windows and the selection tune.
void EnterCharacterSelection();
