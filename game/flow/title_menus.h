#pragma once
// The title screen's turning emblem and title picture, and the two menus cut from the title sheet
// (slot 6): the title menu and the player-count menu. The frame driver moves their cursor.

#include <cstdint>

void CreateTitleLogo(int32_t group);
void CreateTitleMenu(int32_t group);
void CreatePlayerCountMenu(int32_t group);
