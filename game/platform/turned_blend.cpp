#include "game/platform/turned_blend.h"

#include <algorithm>
#include <utility>

namespace {

// Two channels of a pixel in the two 32-bit halves of a number: bits 0–7 and 16–23 of `pixel`.
inline uint64_t Spread(uint32_t pixel) {
    return static_cast<uint64_t>(pixel & 0x00FF0000u) << 16 | (pixel & 0xFFu);
}

// Each channel × factor / 255, rounded as pixman rounds it: t = c × f + 128, (t + t / 256) / 256. Two
// channels at a time, each in 16 bits, where t stays below 65536.
inline uint32_t MultiplyChannels(uint32_t pixel, uint32_t factor) {
    uint32_t rb = (pixel & 0x00FF00FFu) * factor + 0x00800080u;
    rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    uint32_t ag = ((pixel >> 8) & 0x00FF00FFu) * factor + 0x00800080u;
    ag = (ag + ((ag >> 8) & 0x00FF00FFu)) & 0xFF00FF00u;
    return ag | rb;
}

// Two channels per 16 bits added, each held at 255.
inline uint32_t AddSaturated(uint32_t a, uint32_t b) {
    uint32_t rb = (a & 0x00FF00FFu) + (b & 0x00FF00FFu);
    rb |= ((rb >> 8) & 0x00010001u) * 0xFFu;
    uint32_t ag = ((a >> 8) & 0x00FF00FFu) + ((b >> 8) & 0x00FF00FFu);
    ag |= ((ag >> 8) & 0x00010001u) * 0xFFu;
    return (ag & 0x00FF00FFu) << 8 | (rb & 0x00FF00FFu);
}

// Source over destination, premultiplied.
inline uint32_t Over(uint32_t source, uint32_t destination) {
    const uint32_t alpha = source >> 24;
    if (alpha == 255) return source;
    return AddSaturated(source, MultiplyChannels(destination, 255 - alpha));
}

// The four texels weighed by 8-bit fractions (even: the filter keeps 7 bits), each channel's sum cut down
// to 8 bits. The weights add up to 65536, so each channel's sum fits its 32-bit half.
inline uint32_t Bilinear(uint32_t tl, uint32_t tr, uint32_t bl, uint32_t br, uint32_t fx, uint32_t fy) {
    const uint64_t w_tl = (256 - fx) * (256 - fy), w_tr = fx * (256 - fy), w_bl = (256 - fx) * fy, w_br = fx * fy;
    const uint64_t rb = Spread(tl) * w_tl + Spread(tr) * w_tr + Spread(bl) * w_bl + Spread(br) * w_br;
    const uint64_t ag = Spread(tl >> 8) * w_tl + Spread(tr >> 8) * w_tr + Spread(bl >> 8) * w_bl + Spread(br >> 8) * w_br;
    return static_cast<uint32_t>((ag >> 48 & 0xFF) << 24 | (rb >> 48 & 0xFF) << 16 | (ag >> 16 & 0xFF) << 8 |
                                 (rb >> 16 & 0xFF));
}

// a / b rounded down, b > 0.
inline int64_t FloorDivide(int64_t a, int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// The steps k in [0, count) with low <= start + k × step < high, as [first, last).
std::pair<int64_t, int64_t> StepsWithin(int64_t start, int64_t step, int64_t low, int64_t high, int64_t count) {
    int64_t first = 0, last = count;
    if (step == 0) {
        if (start < low || start >= high) last = 0;
    } else if (step > 0) {
        first = -FloorDivide(start - low, step);        // ceil((low - start) / step)
        last = -FloorDivide(start - high, step);        // ceil((high - start) / step)
    } else {
        first = FloorDivide(start - high, -step) + 1;  // the first k with start + k × step < high
        last = FloorDivide(start - low, -step) + 1;    // past the last k with start + k × step >= low
    }
    return {std::max<int64_t>(first, 0), std::min(last, count)};
}

}  // namespace

void BlendTurnedTexels(const TexelView& picture, const pixman_transform& to_texels, uint32_t opacity,
                       const PixelSpan& span) {
    const pixman_fixed_t step_x = to_texels.matrix[0][0], step_y = to_texels.matrix[1][0];
    const auto texel = [&](int64_t u, int64_t v) -> uint32_t {
        if (u < 0 || v < 0 || u >= picture.width || v >= picture.height) return 0;
        return picture.texels[v * picture.stride + u];
    };
    for (int y = span.top; y < span.bottom; ++y) {
        // The row's first pixel centre, mapped as pixman maps it; the next ones follow by adding a column.
        pixman_vector start{{pixman_int_to_fixed(span.left) + pixman_fixed_1 / 2,
                             pixman_int_to_fixed(y) + pixman_fixed_1 / 2, pixman_fixed_1}};
        if (!pixman_transform_point_3d(&to_texels, &start)) continue;
        // Texel centres lie at half positions: the filter works from the texel above left of the point.
        int64_t u = static_cast<int64_t>(start.vector[0]) - pixman_fixed_1 / 2;
        int64_t v = static_cast<int64_t>(start.vector[1]) - pixman_fixed_1 / 2;
        // Only the pixels whose four texels can touch the picture: the texel above left of the point lies
        // within one texel of it. The others would blend nothing.
        const int64_t count = span.right - span.left;
        const auto [u_first, u_last] = StepsWithin(u, step_x, -pixman_fixed_1, int64_t{picture.width} << 16, count);
        const auto [v_first, v_last] = StepsWithin(v, step_y, -pixman_fixed_1, int64_t{picture.height} << 16, count);
        const int64_t first = std::max(u_first, v_first), last = std::min(u_last, v_last);
        if (first >= last) continue;
        u += first * step_x;
        v += first * step_y;
        uint32_t* out = span.frame + static_cast<int64_t>(y) * span.frame_stride;
        for (int64_t x = span.left + first; x < span.left + last; ++x, u += step_x, v += step_y) {
            const int64_t u0 = u >> 16, v0 = v >> 16;
            uint32_t tl, tr, bl, br;
            if (u0 >= 0 && v0 >= 0 && u0 + 1 < picture.width && v0 + 1 < picture.height) {
                const uint32_t* row = picture.texels + v0 * picture.stride + u0;
                tl = row[0], tr = row[1], bl = row[picture.stride], br = row[picture.stride + 1];
            } else {
                tl = texel(u0, v0), tr = texel(u0 + 1, v0), bl = texel(u0, v0 + 1), br = texel(u0 + 1, v0 + 1);
            }
            if ((tl | tr | bl | br) == 0) continue;
            const auto fx = static_cast<uint32_t>((u >> 9) & 0x7F) << 1, fy = static_cast<uint32_t>((v >> 9) & 0x7F) << 1;
            uint32_t source = Bilinear(tl, tr, bl, br, fx, fy);
            if (opacity != 255) source = MultiplyChannels(source, opacity);
            if (source != 0) out[x] = Over(source, out[x]);
        }
    }
}
