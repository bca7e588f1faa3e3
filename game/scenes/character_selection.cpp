/*
 * Runs character and colour selection with two task groups that take turns: the colour roulette on
 * the overlay group and the character window on the panel group. The roulette cycles through the
 * free colours; a player not yet human who presses confirm takes the colour shown, becomes the
 * selecting player and opens the character window. There the player steps the highlight over free
 * characters and confirms, which makes them human, marks the character taken and switches back.
 * Once enough players are human, the computer players get random free characters and colours and
 * the new game is requested.
 */
#include "game/scenes/character_selection.h"

#include "game/graphics/display.h"
#include "game/graphics/sprite_catalogue.h"
#include "game/graphics/sprites.h"
#include "game/graphics/texture_slots.h"
#include "game/input/input.h"
#include "game/modes/game_modes.h"
#include "game/rules/character_controllers.h"
#include "game/rules/game_state.h"
#include "game/rules/random.h"
#include "game/sound/cues.h"
#include "game/sound/music.h"
#include "game/sound/sound_effects.h"
#include "game/tasks/draw_order.h"
#include "game/tasks/task_list.h"
#include "game/widgets/control_guide.h"
#include "game/widgets/scene_layouts.h"

int32_t g_highlighted_character = 0;
int32_t g_selecting_player = -1;
// Free flags: nonzero means the character or colour can still be taken; they are cleared as
// players take them and all set again by FreeCharactersAndColours.
int32_t g_character_free[kCharacters] = {};
int32_t g_colour_free[kPlayers] = {};

namespace {

struct Rect {
    int32_t left, top, width, height;
};
// Each character's profile on profile.dds (slot 6).
constexpr Rect kProfiles[kCharacters] = {
    {0, 140, 300, 80}, {0, 0, 240, 80}, {240, 0, 260, 100}, {0, 260, 280, 100}, {0, 380, 280, 100}};

void FillWithColour(double x, double y, double w, double h, int32_t colour, double alpha) {
    ColourTint tint{};
    if (ColourNumberTint(colour, tint)) FillRect(x, y, w, h, tint.red, tint.green, tint.blue, alpha);
}

void DrawCentred(int32_t sprite, double y) {
    DrawSprite(sprite, 320 - g_sprites[sprite].width / 2, y);
}

void DefineFace(int32_t player) {
    // Faces sit side by side 96 pixels apart, so character 3's face is cut from x 288.
    DefineSprite(kFirstFaceSprite + player, kSlotFaces, PlayerRecord(player).character * 96, 0, 96, 96);
}

// Roulette ---------------------------------------------------------------------------------------------

// The computer players take free characters and colours at random; the controller of each character
// learns whom it plays for.
void AssignComputerPlayers() {
    for (int p = 0; p < kPlayers; ++p) {
        if (PlayerRecord(p).human != 0) continue;
        // The retry loops end only while a free character and a free colour remain for each
        // computer player.
        int32_t character = Random() % kCharacters;
        while (g_character_free[character] == 0) character = Random() % kCharacters;
        g_character_free[character] = 0;
        // Controllers are indexed by character, so the chosen character's controller is told the
        // player number.
        if (g_controllers[character] != nullptr) g_controllers[character]->player = p;
        SetPlayerCharacter(p, character);
        int32_t colour = Random() % kPlayers;
        while (g_colour_free[colour] == 0) colour = Random() % kPlayers;
        g_colour_free[colour] = 0;
        SetPlayerColour(p, colour);
    }
}

// Whether the character window is open for the selecting player.
bool g_choosing_character = false;

void SwitchToCharacterWindow(bool on) {
    g_choosing_character = on;
    // The panel and overlay groups are switched opposite ways, so the character window and the
    // roulette are never both on.
    SetGroupDraw(kGroupPanel, on);
    SetGroupDraw(kGroupOverlay, !on);
    SetGroupRun(kGroupPanel, on);
    SetGroupRun(kGroupOverlay, !on);
}

void RouletteStep(Task* task) {
    task->life = 10;
    // Joining ends once the humans counted reach the number the state asks for; the computer
    // players fill the rest before the new game is requested.
    if (HumanPlayers() >= GameView().human_player_count) {
        AssignComputerPlayers();
        RequestMode(kModeNewGame);
        return;
    }
    // A taken colour is skipped by jumping half a period ahead.
    bool any_free = false;
    for (int32_t free : g_colour_free) any_free = any_free || free != 0;
    // With every colour taken the search below could never end, so the step stops here.
    if (!any_free) return;
    // A colour shows for 100 units of age; with colour 2 taken, age 230 jumps to 280, still
    // showing 2, then to 330, the next colour.
    int32_t shown = (task->age / 100) % kPlayers;
    while (g_colour_free[shown] == 0) {
        task->age += 50;
        shown = (task->age / 100) % kPlayers;
    }
    task->param = shown;
    for (int p = 0; p < kPlayers; ++p) {
        // The selecting player is set before each check, so it ends as the player who pressed, or
        // as the last player when nobody did.
        g_selecting_player = p;
        if (g_pressed[p][kConfirm] && PlayerRecord(p).human == 0 && g_colour_free[shown] != 0) {
            SetPlayerColour(p, shown);
            g_colour_free[shown] = 0;
            SwitchToCharacterWindow(true);
            return;
        }
    }
}

void DrawRoulette(Task* task) {
    FillWithColour(296, 68, 48, 64, task->param, 1.0);
    DrawCentred(kJoinCaptionSprite, 32);
}

// Character window -------------------------------------------------------------------------------------

void MoveHighlight(int32_t step) {
    PlaySoundEffect(kEffectSelect);
    do {
        // Adding the count before the remainder keeps a step back from 0 in range: with five
        // characters, (0 - 1 + 5) % 5 = 4. The loop needs a free character, which the caller
        // checks first.
        g_highlighted_character = (g_highlighted_character + step + kCharacters) % kCharacters;
    } while (g_character_free[g_highlighted_character] == 0);
}

void CharacterChoiceStep(Task* task) {
    task->life = 10;
    const int32_t p = g_selecting_player;
    if (p < 0 || p >= kPlayers) return;
    bool any_free = false;
    for (int32_t free : g_character_free) any_free = any_free || free != 0;
    if (any_free) {
        if (g_pressed[p][kLeft]) MoveHighlight(-1);
        if (g_pressed[p][kRight]) MoveHighlight(+1);
    }
    // The record follows the highlight every frame, so the face defined below previews the
    // character before confirm.
    SetPlayerCharacter(p, g_highlighted_character);
    if (!g_pressed[p][kConfirm]) {
        DefineFace(p);
        return;
    }
    SwitchToCharacterWindow(false);
    MakePlayerHuman(p);
    g_character_free[g_highlighted_character] = 0;
    // The highlight moves on to the next free character, after 4 comes 0.
    for (int32_t i = 1; i <= kCharacters; ++i) {
        const int32_t next = (g_highlighted_character + i) % kCharacters;
        if (g_character_free[next] != 0) {
            g_highlighted_character = next;
            break;
        }
    }
}

void DrawCharacterWindow(Task* task) {
    const int32_t p = g_selecting_player;
    if (p < 0 || p >= kPlayers) return;
    // Task positions are in hundredths of a pixel: the window made at x 12000 draws at 120.
    const int32_t x = HundredthsToPixels(task->x), y = HundredthsToPixels(task->y);
    DrawSprite(kFirstFaceSprite + p, x, y);
    const Rect& profile = kProfiles[g_highlighted_character];
    // The scratch sprite is redefined on every draw to the highlighted character's profile
    // rectangle.
    DefineSprite(kScratchSprite, kSlotGlyphPage, profile.left, profile.top, profile.width, profile.height);
    DrawSprite(kScratchSprite, x + 108, y);
    DrawCentred(kFirstPlayerLabelSprite + p, 80);
}

void DrawPortrait(Task* task) {
    const int32_t k = task->param;
    const int32_t x = HundredthsToPixels(task->x), y = HundredthsToPixels(task->y);
    if (k == g_highlighted_character && g_selecting_player >= 0 && g_selecting_player < kPlayers) {
        // The highlighted portrait gets a half-transparent backing in the selecting player's
        // colour, starting 8 pixels above and left of it.
        FillWithColour(x - 8, y - 8, 64, 80, PlayerRecord(g_selecting_player).colour, 0.5);
    }
    // Taken characters draw at half alpha.
    DrawSpriteAlpha(task->sprite, x, y, g_character_free[k] != 0 ? 255 : 128);
}

void DrawTurning(Task* task) {
    DrawSpriteRotated(task->sprite, HundredthsToPixels(task->x), HundredthsToPixels(task->y), task->scale_x,
                      task->scale_y, task->alpha, 360 - task->age % 360, 0, 0);
}

}  // namespace

void FreeCharactersAndColours() {
    for (int32_t& free : g_character_free) free = 1;
    for (int32_t& free : g_colour_free) free = 1;
}

void CreateCharacterSelection() {
    MakeTask({.group = kGroupPanel,
              .x = 12000,
              .y = 26000,
              .life = 10,
              .priority = kOrderFirst,
              .on_update = CharacterChoiceStep,
              .on_draw = DrawCharacterWindow});
    for (int32_t k = 0; k < kCharacters; ++k) {
        const double x = 96.0 * k;
        Task* portrait = MakeTask({.group = kGroupPanel,
                                   .x = (104 + x) * 100,
                                   .y = 12800,
                                   .sprite = kFirstFigureSprite + kFigureFrames * k,
                                   .life = 10,
                                   .priority = kOrderBackdrop,
                                   .on_update = KeepAlive,
                                   .on_draw = DrawPortrait});
        // DrawPortrait compares this number with the free flags and the highlight.
        if (portrait != nullptr) portrait->param = k;
        MakeTask({.group = kGroupPanel,
                  .x = (112 + x) * 100,
                  .y = 20800,
                  .sprite = kFirstCharacterNameSprite + k,
                  .life = 10,
                  .priority = kOrderBackdrop,
                  .on_update = KeepAlive});
    }
    // Thirteen decorations, 48 pixels apart from x 32, on a top row and a row at 409.6 pixels.
    for (int32_t j = 0; j < 13; ++j) {
        for (double y : {0.0, 409.6}) {
            Task* decoration = MakeTask({.group = kGroupPanel,
                                         .x = (32 + 48.0 * j) * 100,
                                         .y = y * 100,
                                         .sprite = kDecorationSprite,
                                         .life = 10,
                                         .priority = kOrderGuide,
                                         .on_update = KeepAlive,
                                         .on_draw = DrawTurning});
            if (decoration != nullptr) decoration->scale_x = decoration->scale_y = 1.2;
        }
    }
}

void CreateColourRoulette() {
    // Reset so the roulette starts with no one selecting and the window closed.
    g_highlighted_character = 0;
    g_selecting_player = -1;
    g_choosing_character = false;
    MakeTask({.group = kGroupOverlay,
              .life = 10,
              .priority = kOrderFirst,
              .on_update = RouletteStep,
              .on_draw = DrawRoulette});
    CreateKeyHelpPanels(kGroupOverlay);
}

int HumanPlayers() {
    int count = 0;
    for (int p = 0; p < kPlayers; ++p) count += PlayerRecord(p).human != 0;
    return count;
}

void WithdrawJoin(int32_t player) {
    // Only a player whose window is open and who has not yet confirmed a character is withdrawn;
    // one already human keeps colour and character.
    if (!g_choosing_character || g_selecting_player != player || PlayerRecord(player).human != 0) return;
    const int32_t colour = PlayerRecord(player).colour;
    if (colour >= 0 && colour < kPlayers) g_colour_free[colour] = 1;
    SwitchToCharacterWindow(false);
}

void EnterCharacterSelection() {
    KillGroups();
    ApplyGroupLayout(RunAndDraw(Groups({kGroupOverlay, kGroupSummary}), Groups({kGroupScene, kGroupPanel})));
    g_pointer_flag = 1;
    ClearConfirmed();
    LoadTexture("grp/sysmes1.dds", kSlotSystem);
    LoadTexture("grp/profile.dds", kSlotGlyphPage);
    LoadTexture("grp/face1.dds", kSlotFaces);
    LoadTexture("grp/pinky1.dds", kSlotPinkies);
    LoadTexture("grp/bg_room.bmp", kSlotBackground);
    SetCameraEye(0, 0, 90);
    CreateCharacterSelection();
    CreateColourRoulette();
    PlayMusic(kMusicSelection);
    // The free flags are set after the tasks are made; neither maker reads them.
    FreeCharactersAndColours();
}
