#pragma once
// The compositor: every frame is drawn into one 640 × 480 ARGB frame buffer in memory, whether or not a
// window shows it. Pictures become textures; textures are drawn stretched (the background), as sprite
// quads (scaled, turned, tinted, faded) and plain rectangles are blended over the frame.

#include <cstdint>

#include "game/platform/picture.h"

inline constexpr int kFrameWidth = 640;
inline constexpr int kFrameHeight = 480;

struct Texture;

// A rectangle of frame pixels, right and bottom exclusive.
struct FrameRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool Empty() const { return right <= left || bottom <= top; }
    bool operator==(const FrameRect&) const = default;
};
inline constexpr FrameRect kWholeFrame{0, 0, kFrameWidth, kFrameHeight};

// A texture holding the picture (moved in when the caller no longer needs it). Null when it is empty.
Texture* CreateTexture(Picture picture);
void DestroyTexture(Texture* texture);

// The frame buffer: kFrameWidth × kFrameHeight pixels, 0xAARRGGBB premultiplied, row-major.
const uint32_t* FramePixels();

// A frame drawn whole, from a ClearFrame on: the drawing calls between the two are noted, and FinishFrame
// draws only the pixels that can differ from the frame drawn before (the calls that differ from that
// frame's, where they draw), giving back the bounds of what changed (empty when nothing did). The pixels are
// the same as drawing every call at once. Until FinishFrame the buffer still holds the frame before, and a
// texture destroyed meanwhile lives on until the frame is drawn. Calls outside a frame draw at once.
void BeginFrame();
FrameRect FinishFrame();

// The next frame is drawn whole, whatever the frame before was.
void ForgetLastFrame();

// Fills the whole frame with one opaque colour.
void ClearFrame(uint32_t rgb);

// Blends a rectangle of straight-alpha colour 0xAARRGGBB over the frame (source alpha, inverse source
// alpha). Covers the pixels whose centres lie inside the rectangle.
void BlendFrameRect(double x, double y, double width, double height, uint32_t argb);

// Draws the whole texture stretched onto the screen rectangle (left, top)–(right, bottom), repeated beyond its
// edges, filtered bilinearly, its colour multiplied by `brightness` (0 black … 1 as stored). Replaces what was
// under it.
void DrawTextureStretched(const Texture* texture, double left, double top, double right, double bottom,
                          double brightness);

// One sprite quad: the source rectangle of the texture is scaled, then turned by `angle_radians`
// (clockwise on screen) about (`centre_x`, `centre_y`) measured from the scaled rectangle's top-left, then
// moved so that corner is at (`x`, `y`). Texels are multiplied by `color` (0xAARRGGBB: tint and alpha) and
// blended over the frame. Unscaled, unturned quads copy texels exactly; others filter bilinearly. Texels
// outside the source rectangle never show.
struct SpriteQuad {
    int src_left = 0;
    int src_top = 0;
    int src_width = 0;
    int src_height = 0;
    double scale_x = 1.0;
    double scale_y = 1.0;
    double angle_radians = 0.0;
    double centre_x = 0.0;
    double centre_y = 0.0;
    double x = 0.0;
    double y = 0.0;
    uint32_t color = 0xFFFFFFFF;
    bool operator==(const SpriteQuad&) const = default;
};
void DrawSpriteQuad(const Texture* texture, const SpriteQuad& quad);

// What a frame is drawn from, told as it is drawn: the busiest-frame benchmark records a real frame's
// drawing this way and replays it elsewhere. Every member is called.
struct DrawingRecorder {
    void (*clear)(uint32_t rgb);
    void (*blend_rect)(double x, double y, double width, double height, uint32_t argb);
    void (*stretched)(const Texture* texture, double left, double top, double right, double bottom,
                      double brightness);
    void (*quad)(const Texture* texture, const SpriteQuad& quad);
};
// Null: nobody listens (the game's own runs).
void SetDrawingRecorder(const DrawingRecorder* recorder);

// The picture a texture holds (for replaying a recorded drawing elsewhere).
Picture TexturePicture(const Texture* texture);
