#pragma once
// The sprite table (numbered rectangles of the texture slots) and everything drawn from it: sprites,
// scaled, turned, tinted and faded; numbers from the digit sprites; rows of name glyphs; the zoom picture.

#include <cstdint>

struct Task;

inline constexpr int kSpriteCount = 512;

struct SpriteDef {
    int32_t left, top, width, height;  // source rectangle, texels
    int32_t slot;                      // texture slot 0..8
    int32_t offset_x, offset_y;        // hot-spot offset, pixels, scaled with the sprite
    double tint_red, tint_green, tint_blue;  // 0..255, multiplies the texels
};

extern SpriteDef g_sprites[kSpriteCount];
extern int32_t g_sprite_batch_open;
extern int32_t g_draw_offset_x;
extern int32_t g_draw_offset_y;
extern double g_zoom_level;
extern double g_zoom_target;

void DefineSprite(int32_t sprite, int32_t slot, int32_t left, int32_t top, int32_t width, int32_t height);
void DefineSpriteEx(int32_t sprite, int32_t slot, int32_t left, int32_t top, int32_t width, int32_t height,
                    int32_t offset_x, int32_t offset_y);
// Colour types: 0 blue, 1 red, 2 magenta, 3 green, 4 black.
void SetSpriteTint(int32_t sprite, int32_t color_type);

int CreateSpriteBatch();
void ReleaseSpriteBatch();
void BeginSprites();
void EndSprites();
void SetDrawOffset(int32_t dx, int32_t dy);

// Each returns 1 when it drew, 0 when the batch was closed or the number outside 0..511.
int DrawSpriteEx(int32_t sprite, double x, double y, double scale_x, double scale_y, int32_t alpha);
int DrawSprite(int32_t sprite, double x, double y);
int DrawSpriteAlpha(int32_t sprite, double x, double y, int32_t alpha);
int DrawSpriteScaled(int32_t sprite, double x, double y, double scale_x, double scale_y);
int DrawSpriteRotated(int32_t sprite, double x, double y, double scale_x, double scale_y, int32_t alpha,
                      double angle_degrees, int32_t centre_dx, int32_t centre_dy);

struct DrawnRect {
    int32_t left, top, right, bottom;
};
// Alignment 0 centred, 1 right, anything else left. A negative value is drawn as 0.
DrawnRect DrawNumber(int32_t x, int32_t y, int32_t value, int32_t alignment);

// Glyphs of the name sheet (slot 8) in a row, 16 px apart; the list ends at -1 or after 16 glyphs.
void DrawGlyphText(const int32_t* glyphs, double x, double y);

// The draw of a task without a draw of its own: its sprite at its position, scale and alpha.
void DrawTaskSprite(Task* task);

// Task draw callback: sprite 8 zooming from 1.9 times the screen down to the screen as the zoom level rises.
void DrawZoomPicture(Task* task);
