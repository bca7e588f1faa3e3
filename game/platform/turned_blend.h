#pragma once
// Blending a turned (or scaled) picture over the frame in one pass: every frame pixel of a box takes the
// texel position its centre maps back to, filters the four texels around it bilinearly (texels outside the
// picture count as transparent), scales the result by an opacity and lays it over the pixel. The arithmetic
// is pixman's, to the bit: the picture looks the same as through pixman's bilinear filter and OVER, only
// without the scanline buffers of its general path.

#include <pixman.h>

#include <cstdint>

struct TexelView {
    const uint32_t* texels;  // premultiplied 0xAARRGGBB
    int width;
    int height;
    int stride;  // texels from one row to the next
};

struct PixelSpan {
    uint32_t* frame;  // premultiplied 0xAARRGGBB, row-major
    int frame_stride;
    int left, top, right, bottom;  // the pixels blended, right and bottom exclusive
};

// `to_texels` maps frame coordinates to texel coordinates (affine). `opacity` is 0..255.
void BlendTurnedTexels(const TexelView& picture, const pixman_transform& to_texels, uint32_t opacity,
                       const PixelSpan& span);
