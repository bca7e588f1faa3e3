/*
 * Performs each mode's entry actions, chosen by RunModeEntry's switch on the mode number. Most
 * entries kill task groups, set which groups run and are drawn, load textures into slots and clear
 * confirmations. Some entries end by requesting another mode, so one switch can chain on: start-up
 * does the restart's work, which requests the title behind a fade. Modes missing from the switch
 * have no entry actions.
 */
#include "game/flow/mode_entries.h"

#include <initializer_list>

#include "game/data/save_data.h"
#include "game/flow/character_selection.h"
#include "game/flow/frame_driver.h"
#include "game/flow/game_modes.h"
#include "game/flow/title_menus.h"
#include "game/graphics/display.h"
#include "game/graphics/messages.h"
#include "game/graphics/sprites.h"
#include "game/graphics/texture_slots.h"
#include "game/input/input.h"
#include "game/platform/clock.h"
#include "game/rules/character_controllers.h"
#include "game/rules/game_state.h"
#include "game/rules/lot_sales.h"
#include "game/rules/lots.h"
#include "game/rules/pinky_catalogue.h"
#include "game/rules/startup_sprites.h"
#include "game/shell/shell.h"
#include "game/sound/music.h"
#include "game/tasks/task_list.h"

// Set to 1 by the first restart and never reset here, so later restarts do not make the pointer
// task again.
int32_t g_persistent_tasks_made = 0;

namespace {

void Run(std::initializer_list<int32_t> groups, int32_t on) {
    for (int32_t group : groups) SetGroupRun(group, on);
}

void Draw(std::initializer_list<int32_t> groups, int32_t on) {
    for (int32_t group : groups) SetGroupDraw(group, on);
}

// Board modes: the map, the lots and the overlays run and are drawn; summary and street panels are not.
void CommonBoardView() {
    KillGroups();
    // Groups 3 and 4 are switched off explicitly because the summary and panel entries leave them
    // on.
    Draw({2, 1, 0}, 1);
    Draw({3, 4}, 0);
    Run({1, 0, 2}, 1);
    Run({3, 4}, 0);
    g_pointer_flag = 1;
}

void EnterRestart() {
    RestartGameState(CurrentTimeSeconds());
    ResetPinkyCatalogue();  // every pinky free again; a new game sets it up once more
    SetDrawOffset(0, 0);
    g_zoom_level = g_zoom_target = 0.0;
    g_shown_brightness = g_background_brightness = 1.0;
    // The pointer is dropped before ResetTaskGroups, so the StartFade below makes a new fade
    // instead of returning the old one.
    g_fade_task = nullptr;
    ResetTaskGroups();
    // Restarting the frame clock from now keeps FrameDue from treating the time spent here as an
    // overdue frame.
    g_frame_clock = TimeGetTime();
    SetDefaultKeyBindings();
    ClearPlayerInput();
    // The pointer (and the status bar) live in group 0 and are made once per program run: a restart that
    // kills group 0 loses them for good.
    if (g_persistent_tasks_made == 0) {
        g_persistent_tasks_made = 1;
        CreatePointerTask();
    }
    g_tick_1000ms = g_tick_100ms = 0;
    ClearConfirmed();
    // Mode 1, the title, is entered once this fade has darkened the screen.
    StartFade();
    RequestMode(1);
}

void EnterStartUp() {
    CreateCharacterControllers();
    g_pointer_flag = 1;
    LoadTexture("grp/base1.dds", 1);
    LoadTexture("grp/kana.dds", 8);
    DefineStartUpSprites();
    LoadMessageTable("messages.tbl");
    Draw({2, 1, 0}, 1);
    Run({1, 0, 2}, 1);
    // The restart's work is called directly, so the first title is reached by the same path as
    // every later restart.
    EnterRestart();
}

void EnterTitle() {
    KillGroups();
    // Only groups 0 and 1 run and are drawn here; group 2 is switched on later by the title menu
    // entry.
    Draw({2}, 0);
    Draw({1, 0}, 1);
    Draw({3}, 0);
    Run({1, 0}, 1);
    Run({2, 3}, 0);
    PlayMusic(4);
    g_game.pending_message_page = -1;
    LoadTexture("grp/title_logo1.dds", 6);
    LoadTexture("grp/title_left.bmp", 4);
    LoadTexture("grp/title_right.bmp", 5);
    CreateSpriteTask(1, 0, 0, 2, 10);
    CreateSpriteTask(1, 51200, 0, 4, 10);
    CreateTitleLogo(1);
    // The menu opens on row 0, which TitleMenuStep maps to mode 40, the continue entry.
    g_title_menu_cursor = 0;
}

void EnterNewGame() {
    KillGroups();
    LoadTexture("grp/sysmes1.dds", 2);
    LoadTexture("grp/face1.dds", 4);
    LoadTexture("grp/pinky1.dds", 5);
    LoadTexture("grp/event1.dds", 7);
    Draw({2, 1, 0}, 1);
    Draw({3}, 0);
    Run({1, 0, 2}, 1);
    Run({3}, 0);
    g_pointer_flag = 1;
}

void EnterLotClaiming() {
    CommonBoardView();
    ClearConfirmed();
}

void EnterStreet() {
    KillGroups();
    // Group 4 takes the place of group 1: groups 1 and 3 are neither drawn nor run, and group 0
    // keeps running.
    Draw({2, 0, 4}, 1);
    Draw({1, 3}, 0);
    Run({0, 2, 4}, 1);
    Run({1, 3}, 0);
    g_pointer_flag = 1;
    ClearConfirmed();
}

void EnterBoardWalk() {
    CommonBoardView();
    ClearConfirmed();
}

void EnterTurnStart() {
    CommonBoardView();
    SetPendingAction(0);
    ClearHeldPinky();
    ClearConfirmed();
    // The player whose rank equals the turn position takes this turn; for example, position 0
    // gives the player at rank 0.
    SetCurrentPlayer(PlayerAtRank(TurnPosition()));
    SetPendingAction(0);
    g_game.pending_message_page = -1;
}

void EnterNextTurn() {
    // Only the run flag is cleared, so group 4's draw flag stays as it was.
    SetGroupRun(4, 0);
    // Positions run from 0 to 3. At position 2 the turn moves to 3 and mode 7 starts it, while
    // after position 3 the event phase (32) follows.
    if (TurnPosition() + 1 > 3) {
        RequestMode(32);
    } else {
        SetTurnPosition(TurnPosition() + 1);
        RequestMode(7);
    }
}

void EnterFirstTurn() {
    g_background_brightness = 0.0;
    ClearConfirmed();
    SetTurnPosition(0);
    StartFade();
    RequestMode(7);
}

void EnterProduction() {
    KillGroup(7);
    ClearConfirmed();
    // Reset to 0 so the first harvest entry steps it to 1.
    SetTurnPosition(0);
}

// A panel mode over the board: group 4 holds the scene and runs, the board only shows.
void PanelOverBoard() {
    KillGroups();
    // Group 4 joins groups 0 to 2 in running and being drawn, and group 3 stays off.
    Draw({2, 1, 0, 4}, 1);
    Draw({3}, 0);
    Run({1, 0, 2, 4}, 1);
    Run({3}, 0);
}

void EnterHarvest() {
    PanelOverBoard();
    g_pointer_flag = 1;
    // Each entry advances one kind. For example, entered at position 1 below level 2, it steps to
    // 2 and then skips to 3.
    SetTurnPosition(TurnPosition() + 1);
    ClearConfirmed();
    if (TurnPosition() == 2 && g_game.game_level != 2) SetTurnPosition(3);  // kind 14 is not grown there
    if (TurnPosition() >= 5) {
        ++g_game.rounds_played;
        RequestMode(20);
    }
}

void EnterGoodsAuction() {
    PanelOverBoard();
    g_pointer_flag = 1;
    ClearConfirmed();
    // Positions 0 and above 4 name no goods kind, so the summary follows.
    if (TurnPosition() < 1 || TurnPosition() > 4) RequestMode(20);
}

void EnterLotSale() {
    ClearConfirmed();
    // With no lot in the first sale slot, the first turn (9) follows and the board view is not
    // built.
    if (g_game.lot_sales[0].lot == -1) {
        RequestMode(9);
        return;
    }
    CommonBoardView();
}

void EnterLotAuction() {
    PanelOverBoard();
    PopLotSale();
}

// Mode 18 does nothing itself and hands straight on to the street (5).
void EnterHumanTurn() { RequestMode(5); }

void EnterRoundSummary() {
    // Autosave while the game goes on and a person plays.
    if (g_game.rounds_played <= RoundLimit() && g_game.human_player_count != 0) SaveGame();
    KillGroups();
    // Only group 3 runs and is drawn. Groups 1, 2 and 4 are hidden and stopped, and group 0's
    // flags are left as they stand.
    Draw({2, 1, 4}, 0);
    Draw({3}, 1);
    Run({1, 2, 4}, 0);
    Run({3}, 1);
    g_pointer_flag = 1;
    ClearConfirmed();
    PlayMusic(1);
    LoadTexture("grp/bg_room.bmp", 0);
    LoadTexture("grp/ctrl.bmp", 7);
    SetCameraEye(0, 0, 90);
    // While this stays nonzero, RoundSummaryStep returns at once, so the summary cannot end until
    // it is cleared.
    g_scene_busy = 1;
}

void EnterMessageOverlay() {
    // Only group 7 is switched on, so the groups of the scene beneath keep the flags they had.
    g_pointer_flag = 1;
    SetGroupDraw(7, 1);
    SetGroupRun(7, 1);
    ClearConfirmed();
}

// Groups 1 to 3 stop running but keep their draw flags.
void EnterBoardEvent() { Run({1, 2, 3}, 0); }

void EnterCharacterSelection() {
    KillGroups();
    // Groups 2 and 3 run and are drawn, groups 1 and 4 are off, and group 0 is left untouched.
    Draw({2, 3}, 1);
    Draw({1, 4}, 0);
    Run({2, 3}, 1);
    Run({1, 4}, 0);
    g_pointer_flag = 1;
    ClearConfirmed();
    LoadTexture("grp/sysmes1.dds", 2);
    LoadTexture("grp/profile.dds", 6);
    LoadTexture("grp/face1.dds", 4);
    LoadTexture("grp/pinky1.dds", 5);
    LoadTexture("grp/bg_room.bmp", 0);
    SetCameraEye(0, 0, 90);
    CreateCharacterSelection();
    CreateColourRoulette();
    PlayMusic(0);
    FreeCharactersAndColours();
}

// The story modes: pictures and message windows over the room; the opening and the ending have their tunes.
void StoryView(int32_t music) {
    KillGroups();
    Draw({2}, 0);
    // Group 3 is drawn here but does not run.
    Draw({1, 0, 3, 7}, 1);
    Run({1, 0, 7}, 1);
    Run({2, 3}, 0);
    PlayMusic(music);
    LoadTexture("grp/face1.dds", 4);
}

void EnterEventPhase() {
    LoadTexture("grp/event1.dds", 7);
    CommonBoardView();
    EstablishLots();
    ClearConfirmed();
}

void EnterAftermath() { ClearConfirmed(); }

void EnterTitleMenu() {
    KillGroup(2);
    SetGroupRun(2, 1);
    SetGroupDraw(2, 1);
    CreateTitleMenu(2);
}

void EnterContinue() {
    ClearConfirmed();
    LoadTexture("grp/sysmes1.dds", 2);
    LoadTexture("grp/face1.dds", 4);
    LoadTexture("grp/pinky1.dds", 5);
    LoadTexture("grp/event1.dds", 7);
    LoadGame();
    // After loading, each player's character controller points back at that player; a character
    // outside 0..kCharacters-1 or without a controller is skipped.
    for (int p = 0; p < kPlayers; ++p) {
        const int32_t character = g_game.players[p].character;
        if (character >= 0 && character < kCharacters && g_controllers[character] != nullptr) {
            g_controllers[character]->player = p;
        }
    }
    // A continued game resumes at the round summary (20), which saves again when rounds remain and
    // a human plays.
    RequestMode(20);
}

void EnterPlayerCountMenu() {
    SetGroupRun(2, 1);
    SetGroupDraw(2, 1);
    KillGroup(2);
    CreatePlayerCountMenu(2);
}

void EnterAnnouncement(int32_t mode) {
    // Only the start (50), final round (53) and game over (54) rebuild the board view. The rules
    // announcements (51, 52) keep the groups that mode 50, which comes before them, left behind.
    if (mode == 50 || mode == 53 || mode == 54) CommonBoardView();
    // Group 7 is killed for every announcement.
    KillGroup(7);
}

}  // namespace

void RunModeEntry(int32_t mode) {
    // 6 and 13 share the board walk, 16 and 23 share the lot sale, and 31 and 35 share the story
    // view with tunes 1 and 6.
    switch (mode) {
        case 98: EnterStartUp(); break;
        case 99: EnterRestart(); break;
        case 1: EnterTitle(); break;
        case 3: EnterNewGame(); break;
        case 4: EnterLotClaiming(); break;
        case 5: EnterStreet(); break;
        case 6:
        case 13: EnterBoardWalk(); break;
        case 7: EnterTurnStart(); break;
        case 8: EnterNextTurn(); break;
        case 9: EnterFirstTurn(); break;
        case 10: EnterProduction(); break;
        case 11: EnterHarvest(); break;
        case 12: EnterGoodsAuction(); break;
        case 16: EnterLotSale(); break;
        case 17: EnterLotAuction(); break;
        case 18: EnterHumanTurn(); break;
        case 20: EnterRoundSummary(); break;
        case 21: EnterMessageOverlay(); break;
        case 22: EnterBoardEvent(); break;
        case 23: EnterLotSale(); break;
        case 30: EnterCharacterSelection(); break;
        case 31: StoryView(1); break;
        case 35: StoryView(6); break;
        case 32: EnterEventPhase(); break;
        case 33: EnterAftermath(); break;
        case 34: EnterTitleMenu(); break;
        case 40: EnterContinue(); break;
        case 41: EnterPlayerCountMenu(); break;
        case 50:
        case 51:
        case 52:
        case 53:
        case 54: EnterAnnouncement(mode); break;
        default: break;  // a mode without entry actions
    }
}
