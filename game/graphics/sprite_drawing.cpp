// Sprites drawn through the sprite batch, which is open only during the task layer of a frame.
#include <algorithm>
#include <cstdint>

#include "game/graphics/sprite_catalogue.h"
#include "game/graphics/sprites.h"
#include "game/graphics/texture_slots.h"
#include "game/platform/compositor.h"
#include "game/tasks/task_list.h"

// Turns sprite numbers into quads for the compositor and holds the drawing state they share. Every
// draw goes through PlaceSprite, which yields nothing unless BeginSprites has set the batch flag
// and neither EndSprites, CreateSpriteBatch nor ReleaseSpriteBatch has cleared it since.
// DrawSpriteEx, its shorthands and DrawSpriteRotated then hand the quad to the texture of the
// sprite's slot. SetDrawOffset shifts every later sprite until it is set again, and
// DrawZoomPicture moves the zoom level toward its target one step per call.
int32_t g_sprite_batch_open = 0;
int32_t g_draw_offset_x = 0;
int32_t g_draw_offset_y = 0;
double g_zoom_level = 0.0;
double g_zoom_target = 0.0;

namespace {

// Keeps only the low byte of the truncated tint, so 255.9 gives 0xFF and 256 gives 0; the tints
// the table sets stay within 0..255.
uint32_t TintChannel(double tint) { return static_cast<uint32_t>(static_cast<int32_t>(tint)) & 0xFFu; }

uint32_t SpriteColor(const SpriteDef& def, int32_t alpha) {
    // Packs alpha, red, green and blue one byte each from the top; an untinted sprite at alpha 255
    // gives 0xFFFFFFFF.
    return static_cast<uint32_t>(alpha) << 24 | TintChannel(def.tint_red) << 16 | TintChannel(def.tint_green) << 8 |
           TintChannel(def.tint_blue);
}

// The quad of a sprite scaled about its own centre, its hot spot scaled with it; null when nothing may be drawn.
const SpriteDef* PlaceSprite(int32_t sprite, double x, double y, double scale_x, double scale_y, int32_t alpha,
                             SpriteQuad& quad) {
    if (g_sprite_batch_open == 0 || sprite < 0 || sprite >= kSpriteCount) return nullptr;
    const SpriteDef& def = g_sprites[sprite];
    const int32_t clamped_alpha = std::clamp(alpha, 0, 255);
    // The sprite renderer takes its scale and position as floats.
    const float sx = static_cast<float>(scale_x), sy = static_cast<float>(scale_y);
    // Scaling about the centre moves the left edge in by half the lost width, and the hot-spot
    // offset is scaled then truncated: width 64, scale 0.5, x 100, offset_x 8 and no draw offset
    // give 16 + 100 + 4 = 120.
    const double left = (1.0 - scale_x) * def.width * 0.5 + x + g_draw_offset_x +
                        static_cast<int32_t>(def.offset_x * scale_x);
    const double top = (1.0 - scale_y) * def.height * 0.5 + y + g_draw_offset_y +
                       static_cast<int32_t>(def.offset_y * scale_y);
    quad = SpriteQuad{};
    quad.src_left = def.left;
    quad.src_top = def.top;
    quad.src_width = def.width;
    quad.src_height = def.height;
    quad.scale_x = sx;
    quad.scale_y = sy;
    quad.x = static_cast<float>(left);
    quad.y = static_cast<float>(top);
    quad.color = SpriteColor(def, clamped_alpha);
    return &def;
}

}  // namespace

int CreateSpriteBatch() {
    g_sprite_batch_open = 0;
    g_draw_offset_x = 0;
    g_draw_offset_y = 0;
    return 1;
}

void ReleaseSpriteBatch() { g_sprite_batch_open = 0; }

void BeginSprites() { g_sprite_batch_open = 1; }

void EndSprites() { g_sprite_batch_open = 0; }

void SetDrawOffset(int32_t dx, int32_t dy) {
    g_draw_offset_x = dx;
    g_draw_offset_y = dy;
}

int DrawSpriteEx(int32_t sprite, double x, double y, double scale_x, double scale_y, int32_t alpha) {
    SpriteQuad quad;
    const SpriteDef* def = PlaceSprite(sprite, x, y, scale_x, scale_y, alpha, quad);
    if (def == nullptr) return 0;
    DrawSpriteQuad(TextureInSlot(def->slot), quad);
    return 1;
}

int DrawSprite(int32_t sprite, double x, double y) { return DrawSpriteEx(sprite, x, y, 1.0, 1.0, 255); }

int DrawSpriteAlpha(int32_t sprite, double x, double y, int32_t alpha) {
    return DrawSpriteEx(sprite, x, y, 1.0, 1.0, alpha);
}

int DrawSpriteScaled(int32_t sprite, double x, double y, double scale_x, double scale_y) {
    return DrawSpriteEx(sprite, x, y, scale_x, scale_y, 255);
}

int DrawSpriteRotated(int32_t sprite, double x, double y, double scale_x, double scale_y, int32_t alpha,
                      double angle_degrees, int32_t centre_dx, int32_t centre_dy) {
    SpriteQuad quad;
    const SpriteDef* def = PlaceSprite(sprite, x, y, scale_x, scale_y, alpha, quad);
    if (def == nullptr) return 0;
    // The pivot is measured in the scaled rectangle; π is taken as 3.14, as the game always turned by it.
    quad.centre_x = centre_dx + static_cast<int32_t>(def->width * scale_x / 2);
    quad.centre_y = centre_dy + static_cast<int32_t>(def->height * scale_y / 2);
    quad.angle_radians = static_cast<float>(angle_degrees * 3.14 / 180.0);
    DrawSpriteQuad(TextureInSlot(def->slot), quad);
    return 1;
}

void DrawTaskSprite(Task* task) {
    DrawSpriteEx(task->sprite, HundredthsToPixels(task->x), HundredthsToPixels(task->y), task->scale_x,
                 task->scale_y, task->alpha);
}

void DrawZoomPicture(Task*) {
    const double d = g_zoom_level - g_zoom_target;
    // The level moves 0.01 a call toward the target and snaps onto it once within 0.01, so it
    // never steps past it.
    if (d >= 0.01) {
        g_zoom_level -= 0.01;
    } else if (d > -0.01) {
        g_zoom_level = g_zoom_target;
    } else {
        g_zoom_level += 0.01;
    }
    // Nothing is drawn below level 0.1 or while sprite 8 has no size, but the level has still
    // moved.
    if (g_zoom_level < 0.1) return;
    const SpriteDef& picture = g_sprites[kEffectPictureSprite];
    if (picture.width <= 0 || picture.height <= 0) return;
    // The scales make the picture k times the 640 × 480 screen about (320, 240): level 1 gives k
    // 1, scales 2.5 and 1.875 for a 256-square picture, and left and top 0; level 0.1 gives 1.9
    // times the screen. Alpha follows the level up to 160, reached near 0.63.
    const double k = 2.0 - g_zoom_level;
    const int32_t alpha = std::min(static_cast<int32_t>(g_zoom_level * 255), 160);
    const double w = picture.width, h = picture.height;
    DrawSpriteEx(kEffectPictureSprite, 320 - w / 2, 240 - h / 2, 640 * k / w, 480 * k / h, alpha);
}
