// Numbers from the digit sprites 250..259, and rows of name glyphs from the sheet in slot 8 (in English,
// the name's whole word from the same sheet).
#include "game/graphics/latin_text.h"
#include "game/graphics/sprite_catalogue.h"
#include "game/graphics/sprites.h"
#include "game/graphics/texture_slots.h"
#include "game/platform/compositor.h"

namespace {

constexpr int kGlyphCell = 16;
constexpr int kGlyphsPerRow = 30;
constexpr int kGlyphSheetTop = 400;
constexpr int kMaxGlyphs = 16;

// The English word of a pinky name, when the English text knows the name.
bool DrawNameWord(const Texture* sheet, const int32_t* glyphs, double x, double y) {
    int length = 0;
    while (length < kLatinNameKana && glyphs[length] != -1) ++length;
    if (glyphs[length] != -1) return false;  // longer than any name
    const LatinNameWord* word = LatinNameFor(glyphs, length);
    if (word == nullptr) return false;
    SpriteQuad quad;
    quad.src_left = word->x;
    quad.src_top = word->y;
    quad.src_width = word->width;
    quad.src_height = kGlyphCell;
    quad.x = x;
    quad.y = y;
    DrawSpriteQuad(sheet, quad);
    return true;
}

}  // namespace

DrawnRect DrawNumber(int32_t x, int32_t y, int32_t value, int32_t alignment) {
    if (value < 0) value = 0;
    int32_t digits = 1;
    for (int32_t rest = value / 10; rest > 0; rest /= 10) ++digits;
    const int32_t d = g_sprites[kFirstDigitSprite].width;
    const int32_t height = g_sprites[kFirstDigitSprite].height;

    int32_t units_x = x + (digits - 1) * d;
    if (alignment == 0) units_x = x + (digits - 1) * (d / 2);
    if (alignment == 1) units_x = x;

    int32_t position = units_x;
    DrawSprite(kFirstDigitSprite + value % 10, position, y);
    for (int32_t i = 0; i < digits; ++i) {
        value /= 10;
        position -= d;
        if (value > 0) DrawSprite(kFirstDigitSprite + value % 10, position, y);
    }
    return DrawnRect{units_x - digits * d, y, units_x + d, y + height};
}

void DrawGlyphText(const int32_t* glyphs, double x, double y) {
    if (g_sprite_batch_open == 0) return;
    const Texture* sheet = TextureInSlot(8);
    // A name the English text does not know keeps its kana, which the English sheet still holds.
    if (LatinTextLoaded() && DrawNameWord(sheet, glyphs, x, y)) return;
    for (int i = 0; i < kMaxGlyphs && glyphs[i] != -1; ++i) {
        SpriteQuad quad;
        quad.src_left = (glyphs[i] % kGlyphsPerRow) * kGlyphCell;
        quad.src_top = kGlyphSheetTop + (glyphs[i] / kGlyphsPerRow) * kGlyphCell;
        quad.src_width = kGlyphCell;
        quad.src_height = kGlyphCell;
        quad.x = x;
        quad.y = y;
        DrawSpriteQuad(sheet, quad);
        x += kGlyphCell;
    }
}
