#pragma once
// The game modes: the number of the current scene or round step, and the switcher that changes it
// behind a fade. Every mode change goes through EnterMode.

#include <cstdint>

struct Task;

extern int32_t g_current_mode;        // 0 before the first entry
extern int32_t g_mode_frame_counter;  // frames since the mode was entered, not counting fade frames
extern int32_t g_switch_pending;
extern int32_t g_return_mode;
extern int32_t g_reset_request;  // set by Escape outside the title: start over at the title
extern int32_t g_quit_request;   // set by Escape on the title: end the program
extern Task* g_fade_task;        // the running fade, or null
extern int32_t g_title_menu_cursor;  // 0..4
extern int32_t g_scene_busy;

// Asks for a switch to `mode`, carried out by a mode-switch task once any fade has darkened the screen;
// 98 and 99 are entered at once (null is returned then, and when the task could not be made).
Task* RequestMode(int32_t mode);
// The same, and `return_mode` is where modes 21 and 96 go back to.
void RequestModeReturning(int32_t mode, int32_t return_mode);
// The common prologue, then the mode's entry actions unless it is the current mode already.
void EnterMode(int32_t mode);

// The full-screen fade to black and back; returns the running one if there is one.
Task* StartFade();

// Update callback of the mode-switch task.
void ModeSwitchStep(Task* task);
