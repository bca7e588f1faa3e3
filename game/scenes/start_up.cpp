/*
 * Starts the program once and restarts it on demand. EnterStartUp wires the rule-error and
 * message-typing hooks, makes the character controllers, picks the edition and loads the common
 * sheets and message table, then falls into EnterRestart. Restart returns display, tasks, input
 * and timers to their start and requests the title.
 */
#include "game/scenes/start_up.h"

#include "game/data/language.h"
#include "game/graphics/display.h"
#include "game/graphics/latin_text.h"
#include "game/graphics/messages.h"
#include "game/graphics/sprites.h"
#include "game/graphics/startup_sprites.h"
#include "game/graphics/texture_slots.h"
#include "game/input/input.h"
#include "game/modes/frame_driver.h"
#include "game/modes/game_modes.h"
#include "game/modes/program_tasks.h"
#include "game/modes/timer_ticks.h"
#include "game/platform/clock.h"
#include "game/platform/message_box.h"
#include "game/rules/character_controllers.h"
#include "game/rules/game_state.h"
#include "game/rules/pinky_catalogue.h"
#include "game/widgets/scene_layouts.h"
#include "game/widgets/status_bar.h"

namespace {

constexpr ProgramTaskMaker kProgramTaskMakers[] = {CreatePointerTask, CreateStatusBar};

// The English edition needs its text before any picture is loaded; without it the run stays Japanese
// rather than showing English pictures over an empty message window.
void ChooseEdition() {
    // LoadLatinText is only tried for the English edition; the Japanese one returns at once.
    if (g_language != Language::English || LoadLatinText("messages_en.tbl")) return;
    g_language = Language::Japanese;
    ShowMessageBox("The English text (messages_en.tbl) is missing or damaged: the game goes on in Japanese.",
                   "Korokoro Town");
}

}  // namespace

void EnterRestart() {
    // The game state restarts from the current time in seconds.
    RestartGameState(CurrentTimeSeconds());
    ResetPinkyCatalogue();  // every pinky free again; a new game sets it up once more
    SetDrawOffset(0, 0);
    // Zoom, draw offset and brightness go back to their defaults before the fade starts.
    g_zoom_level = g_zoom_target = 0.0;
    g_shown_brightness = g_background_brightness = 1.0;
    g_fade_task = nullptr;
    ResetTaskGroups();
    g_frame_clock = TimeGetTime();
    SetDefaultKeyBindings();
    ClearPlayerInput();
    CreateProgramTasksOnce(kProgramTaskMakers);
    ClearTimerTicks();
    ClearConfirmed();
    StartFade();
    RequestMode(kModeTitle);
}

void EnterStartUp() {
    SetRuleErrorReporter(ShowMessageBox);
    SetMessageTypingListener(HoldModeCounter);
    CreateCharacterControllers();
    g_pointer_flag = 1;
    // Runs before the first LoadTexture, as the edition rule above needs.
    ChooseEdition();
    LoadTexture("grp/base1.dds", kSlotCommon);
    LoadTexture("grp/kana.dds", kSlotNameGlyphs);
    DefineStartUpSprites();
    LoadMessageTable("messages.tbl");
    ApplyGroupLayout(RunAndDraw(Groups({kGroupSystem, kGroupScene, kGroupOverlay}), 0));
    EnterRestart();
}
