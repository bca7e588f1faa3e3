/*
 * Holds the mode switcher's shared state; every value starts at zero or null.
 */
#include "game/flow/game_modes.h"

int32_t g_current_mode = 0;
int32_t g_mode_frame_counter = 0;
int32_t g_switch_pending = 0;
int32_t g_return_mode = 0;
int32_t g_reset_request = 0;
int32_t g_quit_request = 0;
Task* g_fade_task = nullptr;
