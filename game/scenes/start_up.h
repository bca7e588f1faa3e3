#pragma once
// The program's start-up (mode 98, once) and the restart (mode 99, after Escape and at the end of a game):
// the start-up tables and pictures, then a clean state and the title behind a fade.

void EnterStartUp();
void EnterRestart();
