/*
 * Starts a game on screen. A new game and a continued one both load the game's picture sheets and
 * run the new-game set-up, and a continue then loads the save over that state. A damaged save sets
 * g_save_refused, which keeps ContinueStep waiting for confirm before it fades back to the title.
 */
#include "game/scenes/new_game.h"

#include "game/graphics/messages.h"
#include "game/graphics/sprite_catalogue.h"
#include "game/graphics/sprites.h"
#include "game/graphics/texture_slots.h"
#include "game/input/input.h"
#include "game/modes/game_modes.h"
#include "game/rules/character_controllers.h"
#include "game/rules/game_state.h"
#include "game/rules/new_game.h"
#include "game/save/save_data.h"
#include "game/widgets/board_view.h"
#include "game/widgets/scene_layouts.h"

namespace {

constexpr int32_t kSaveDamagedMessage = 188;
constexpr int32_t kSaveDamagedMessageTop = 180;

// Set only by EnterContinue and cleared by ContinueStep.
bool g_save_refused = false;  // the continue mode shows the damaged save's notice

void LoadGamePictures() {
    LoadTexture("grp/sysmes1.dds", kSlotSystem);
    LoadTexture("grp/face1.dds", kSlotFaces);
    LoadTexture("grp/pinky1.dds", kSlotPinkies);
    LoadTexture("grp/event1.dds", kSlotScene);
}

// The new-game set-up with what the screen needs of it: the board map, each player's face, the story
// picture at full brightness.
void SetUpNewGame() {
    NewGameSetUp();
    CreateBoardMap();
    for (int p = 0; p < kPlayers; ++p) {
        // Faces are 96-pixel cells side by side on the faces sheet: character 2 is cut at x 192.
        DefineSprite(kFirstFaceSprite + p, kSlotFaces, PlayerRecord(p).character * 96, 0, 96, 96);
    }
    SpriteDef& picture = g_sprites[kStoryPictureSprite];
    picture.tint_red = picture.tint_green = picture.tint_blue = 255.0;
}

}  // namespace

void EnterNewGame() {
    KillGroups();
    LoadGamePictures();
    ApplyGroupLayout(RunAndDraw(Groups({kGroupSystem, kGroupScene, kGroupOverlay}), Groups({kGroupSummary})));
    g_pointer_flag = 1;
    SetUpNewGame();
}

void NewGameStep(const ModeInput&) {
    // Runs on the mode's first frame and then leaves at once for the start announcement.
    GameLevelSetUp();
    RequestMode(kModeAnnounceStart);
}

void EnterContinue() {
    ClearConfirmed();
    // The fresh set-up comes first and the save is loaded after it.
    SetUpNewGame();
    LoadGamePictures();
    g_save_refused = LoadGame() == SaveLoad::kDamaged;
    if (g_save_refused) {
        KillGroups();
        ApplyGroupLayout(RunAndDraw(Groups({kGroupSystem, kGroupMessage}), 0));
        ShowMessageBoxed(kSaveDamagedMessage, kSaveDamagedMessageTop);
        return;
    }
    // Each character's controller learns whom it plays for in the continued game.
    for (int p = 0; p < kPlayers; ++p) {
        const int32_t character = GameView().players[p].character;
        // A character outside 0..kCharacters-1, or one without a controller, is skipped rather
        // than indexed.
        if (character >= 0 && character < kCharacters && g_controllers[character] != nullptr) {
            g_controllers[character]->player = p;
        }
    }
    RequestMode(kModeRoundSummary);
}

void ContinueStep(const ModeInput& input) {
    // Confirm must be newly pressed, not held. With a good load the flag stays false and this step
    // does nothing.
    if (!g_save_refused || !input.combined_pressed[kConfirm]) return;
    g_save_refused = false;
    FadeToMode(kModeTitle);
}
