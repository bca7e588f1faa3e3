#pragma once
// The settings dialog is a program of its own (its toolkit is never loaded into the game): the game runs
// it while its window is made, and the dialog tells the choice by its exit status.

#include <cstdint>

#include "game/net/network_choice.h"

inline constexpr const char* kSettingsProgram = "korokoro-settings";

// The "BGM in memory" check box: 1 when ticked. It chose whether the sound card or system memory held the
// music stream's buffer. Here every sound is mixed in system memory by the game's own mixer, so the music
// player has nothing to choose and does not read it; the box stays because players know the dialog with it.
extern int32_t g_bgm_in_memory;

// The largest window scale the exit status can tell.
inline constexpr int kLargestChosenScale = 8;

// The exit status that tells the dialog's choice (1 "ゲーム開始", 2 "終了") with the window choice, the
// check box and the window's scale (1 to kLargestChosenScale).
int SettingsExitStatus(int choice, int32_t windowed, int32_t bgm_in_memory, int scale = 1);

// Takes the choice an exit status tells: 1 start (g_windowed, g_bgm_in_memory and g_window_scale set from
// it), 2 quit.
// A status that tells no choice (the dialog could not be run, or broke off) starts the game in a window,
// and says so on the error stream.
int TakeSettingsExitStatus(int status);

// Starts the settings program found beside the game; the game gets ready while the player chooses.
void ShowSettingsProgram();

// The network game a run plays: the one the command line chose; without it, the one saved in the settings
// when the dialog was shown in this run and left with "ゲーム開始" (`started_from_dialog`). A start without
// the dialog (--window, --fullscreen) never hosts or joins because of a choice saved long ago.
NetworkChoice NetworkToPlay(const NetworkChoice& command_line, bool started_from_dialog,
                            const NetworkChoice& saved);

// Waits for the settings program and takes its choice (1 start, 2 quit); a start also takes the key bindings
// and the language the dialog saved, and, when the dialog itself started the game, its network game into
// `network` (which holds the command line's).
int AwaitSettingsProgram(NetworkChoice& network);
