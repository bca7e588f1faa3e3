/*
 * Shows the winning character's ending: entering loads the room, the character's picture and a
 * story driver that starts at that character's first page and is handed CreateStaffRoll. A winner
 * without a valid character skips the story and goes straight to the staff roll.
 * ClosingPictureStep then dims the background and the picture's tint a step each frame and fades
 * to the title on confirm.
 */
#include "game/scenes/ending.h"

#include "game/graphics/display.h"
#include "game/graphics/sprite_catalogue.h"
#include "game/graphics/sprites.h"
#include "game/graphics/texture_slots.h"
#include "game/modes/game_modes.h"
#include "game/rules/game_state.h"
#include "game/scenes/staff_roll.h"
#include "game/scenes/story.h"
#include "game/tasks/draw_order.h"
#include "game/tasks/task_list.h"
#include "game/widgets/story_pages.h"

namespace {

struct EndingStory {
    const char* picture;
    int32_t first_page;
};
constexpr EndingStory kEndings[kCharacters] = {
    {"grp/end_rumine.bmp", 111}, {"grp/end_kopi.bmp", 124}, {"grp/end_yuni.bmp", 134},
    {"grp/end_sarasa.bmp", 143}, {"grp/end_pia.bmp", 154},
};

// The ending of a character 0..4; null for any other.
const EndingStory* EndingOf(int32_t character) {
    return character >= 0 && character < kCharacters ? &kEndings[character] : nullptr;
}

void CreateEnding() {
    const int32_t winner = PlayerAtRank(0);
    // A negative rank lookup means no winner, and character -1 then finds no ending.
    const int32_t character = winner < 0 ? -1 : PlayerRecord(winner).character;
    LoadTexture("grp/bg_room.bmp", kSlotBackground);
    SetCameraEye(0, 0, 75);
    g_background_brightness = 1.0;
    const EndingStory* ending = EndingOf(character);
    if (ending == nullptr) {
        // A character without an ending (a damaged save can carry one): the room, then the staff roll,
        // so the game still comes to its close.
        CreateStaffRoll();
        RequestMode(kModeStaffRoll);
        return;
    }
    LoadTexture(ending->picture, kSlotScene);
    DefineSprite(kStoryPictureSprite, kSlotScene, 0, 0, 320, 240);
    // Positions are in hundredths of a pixel: the picture stands at 160, 80.
    CreateSpriteTask(kGroupScene, 16000, 8000, kStoryPictureSprite, kOrderWindow);
    CreateStoryDriver(ending->first_page, CreateStaffRoll);
}

}  // namespace

void EnterEnding() {
    EnterEndingStory();
    CreateEnding();
}

void ClosingPictureStep(const ModeInput& input) {
    g_background_brightness = 0.0;
    SpriteDef& picture = g_sprites[kStoryPictureSprite];
    // Only green is tested, and all three channels fall together: a green tint of 5 falls to 4, 3,
    // then 2 and stops.
    if (picture.tint_green > 2.0) {
        picture.tint_red -= 1.0;
        picture.tint_green -= 1.0;
        picture.tint_blue -= 1.0;
    }
    if (input.combined_pressed[kConfirm]) FadeToMode(kModeTitle);
}
