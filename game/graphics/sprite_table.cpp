// The sprite table: definitions and tints.
#include "game/graphics/sprites.h"

// Holds the sprite table, all zero until defined, and writes it only for numbers 0..511; any other
// number is ignored.
SpriteDef g_sprites[kSpriteCount] = {};

namespace {

struct Tint {
    double red, green, blue;
};
// Row n is colour type n; black, the last, zeroes all three channels, so it darkens a sprite to
// black whatever its texels.
constexpr Tint kTints[] = {{0, 0, 255}, {255, 0, 0}, {255, 0, 255}, {0, 255, 0}, {0, 0, 0}};

bool InSpriteRange(int32_t sprite) { return sprite >= 0 && sprite < kSpriteCount; }

}  // namespace

void DefineSprite(int32_t sprite, int32_t slot, int32_t left, int32_t top, int32_t width, int32_t height) {
    DefineSpriteEx(sprite, slot, left, top, width, height, 0, 0);
}

void DefineSpriteEx(int32_t sprite, int32_t slot, int32_t left, int32_t top, int32_t width, int32_t height,
                    int32_t offset_x, int32_t offset_y) {
    if (!InSpriteRange(sprite)) return;
    // Every definition resets the tint to 255, 255, 255, which leaves the texels unchanged.
    g_sprites[sprite] = SpriteDef{left, top, width, height, slot, offset_x, offset_y, 255, 255, 255};
}

void SetSpriteTint(int32_t sprite, int32_t color_type) {
    // A colour type outside 0..4 leaves the tint as it was.
    if (!InSpriteRange(sprite) || color_type < 0 || color_type > 4) return;
    g_sprites[sprite].tint_red = kTints[color_type].red;
    g_sprites[sprite].tint_green = kTints[color_type].green;
    g_sprites[sprite].tint_blue = kTints[color_type].blue;
}
