/*
 * Each frame keeps the background dark, lowers sprite 9's tint one step per channel while green
 * exceeds 2, and fades to the title on confirm.
 */
#include "game/flow/ending.h"

#include "game/flow/game_modes.h"
#include "game/graphics/display.h"
#include "game/graphics/sprites.h"

void ClosingPictureStep(const ModeInput& input) {
    g_background_brightness = 0.0;
    SpriteDef& picture = g_sprites[9];
    if (picture.tint_green > 2.0) {
        picture.tint_red -= 1.0;
        picture.tint_green -= 1.0;
        picture.tint_blue -= 1.0;
    }
    if (input.combined_pressed[kConfirm]) FadeToMode(kModeTitle);
}
