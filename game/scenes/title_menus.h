#pragma once
// The title screen (mode 1) with its turning emblem and title picture, and the two menus cut from the
// title sheet: the title menu (mode 34) and the player-count menu (mode 41).

#include <cstdint>

#include "game/modes/mode_table.h"

extern int32_t g_title_menu_cursor;  // 0..4, the highlighted row of either menu

void CreateTitleLogo(int32_t group);
void CreateTitleMenu(int32_t group);
void CreatePlayerCountMenu(int32_t group);

void EnterTitle();
void TitleStep(const ModeInput& input);
void EnterTitleMenu();
void TitleMenuStep(const ModeInput& input);
void EnterPlayerCountMenu();
void PlayerCountMenuStep(const ModeInput& input);
