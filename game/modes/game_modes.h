#pragma once
// The game modes: the number of the current scene or round step, and the switcher that changes it
// behind a fade. Every mode change goes through EnterMode.

#include <cstdint>

struct Task;

enum GameMode : int32_t {
    kModeNone = 0,  // before the first entry
    kModeTitle = 1,
    kModeNewGame = 3,
    kModeLotClaiming = 4,
    kModeStreet = 5,
    kModeBoardWalk = 6,
    kModeTurnStart = 7,
    kModeNextTurn = 8,
    kModeFirstTurn = 9,
    kModeGrowth = 10,
    kModeHarvest = 11,
    kModeGoodsAuction = 12,
    kModeComputerTurn = 13,
    kModeGoodsBidding = 15,
    kModeLotSale = 16,
    kModeLotAuction = 17,
    kModeHumanTurn = 18,
    kModeRoundSummary = 20,
    kModeMessageOverlay = 21,
    kModeBoardEvent = 22,
    kModeRoundStart = 23,
    kModeCharacterSelection = 30,
    kModeOpeningStory = 31,
    kModeEventPhase = 32,
    kModeAftermath = 33,
    kModeTitleMenu = 34,
    kModeEndingStory = 35,
    kModeStaffRoll = 36,
    kModeClosingPicture = 37,
    kModeContinue = 40,
    kModePlayerCountMenu = 41,
    kModeAnnounceStart = 50,
    kModeAnnounceEasyRules = 51,
    kModeAnnounceRules = 52,
    kModeAnnounceFinalRound = 53,
    kModeAnnounceGameOver = 54,
    kModePause = 96,
    kModeStartUp = 98,
    kModeRestart = 99,
};
inline constexpr int32_t kModeNumberCount = 100;  // mode numbers are 0..99

extern int32_t g_current_mode;
extern int32_t g_mode_frame_counter;  // frames since the mode was entered, not counting fade frames
extern int32_t g_switch_pending;
extern int32_t g_return_mode;
extern int32_t g_reset_request;  // set by Escape outside the title: start over at the title
extern int32_t g_quit_request;   // set by Escape on the title: end the program
extern Task* g_fade_task;        // the running fade, or null

// Asks for a switch to `mode`, carried out by a mode-switch task once any fade has darkened the screen;
// 98 and 99 are entered at once (null is returned then, and when the task could not be made).
Task* RequestMode(int32_t mode);
// The same, and `return_mode` is where modes 21 and 96 go back to.
void RequestModeReturning(int32_t mode, int32_t return_mode);
// Starts the fade (unless one runs) and asks for the switch behind it.
void FadeToMode(int32_t mode);
// The common prologue, then the mode's entry actions unless it is the current mode already.
void EnterMode(int32_t mode);

// Called whenever a mode is entered (after the current mode has changed, before its entry actions); for
// tools that trace the game. None by default.
void SetModeEnteredListener(void (*listener)(int32_t mode));

// Holds the mode's timed steps: the frame counter is put back to 10 (a message window does this in every
// frame it types).
void HoldModeCounter();

// The full-screen fade to black and back; returns the running one if there is one.
Task* StartFade();

// Update callback of the mode-switch task.
void ModeSwitchStep(Task* task);
