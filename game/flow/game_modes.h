#pragma once
// The game mode and the requests that change it.

#include <cstdint>

struct Task;

extern int32_t g_current_mode;
extern int32_t g_mode_frame_counter;
extern int32_t g_switch_pending;
extern int32_t g_return_mode;
extern int32_t g_reset_request;  // set by Escape outside the title: start over at the title
extern int32_t g_quit_request;   // set by Escape on the title: end the program
extern Task* g_fade_task;        // the running fade, or null
