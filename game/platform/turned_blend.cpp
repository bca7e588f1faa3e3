#include "game/platform/turned_blend.h"

#include <algorithm>
#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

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

// The four texels (`top`: above left, then above right in the high half; `bottom` likewise) weighed by
// 8-bit fractions, each channel's sum cut down to 8 bits. The fractions are even (the filter keeps 7 bits),
// so each weight over 4 fits 16 bits: (256 - fx)(256 - fy) / 4 = (128 - fx/2)(128 - fy/2) <= 16384, and the
// sum over 16384 is the sum of the whole weights over 65536.
inline uint32_t Bilinear(uint64_t top, uint64_t bottom, uint32_t fx, uint32_t fy) {
    const uint32_t hx = fx >> 1, hy = fy >> 1;
    const uint32_t w_tl = (128 - hx) * (128 - hy), w_tr = hx * (128 - hy), w_bl = (128 - hx) * hy,
                   w_br = hx * hy;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    // Each channel of the left texel beside the same channel of the right one, 16 bits each.
    const auto side_by_side = [zero](uint64_t two) {
        const __m128i wide = _mm_unpacklo_epi8(_mm_cvtsi64_si128(static_cast<long long>(two)), zero);
        return _mm_unpacklo_epi16(wide, _mm_srli_si128(wide, 8));
    };
    const __m128i sums = _mm_add_epi32(
        _mm_madd_epi16(side_by_side(top), _mm_set1_epi32(static_cast<int>(w_tl | w_tr << 16))),
        _mm_madd_epi16(side_by_side(bottom), _mm_set1_epi32(static_cast<int>(w_bl | w_br << 16))));
    const __m128i channels = _mm_packs_epi32(_mm_srli_epi32(sums, 14), zero);
    return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(channels, zero)));
#else
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const auto channel = [shift](uint64_t two, int half) {
            return static_cast<uint32_t>(two >> (32 * half + shift)) & 0xFF;
        };
        const uint32_t sum = channel(top, 0) * w_tl + channel(top, 1) * w_tr + channel(bottom, 0) * w_bl +
                             channel(bottom, 1) * w_br;
        out |= (sum >> 14) << shift;
    }
    return out;
#endif
}

// a / b rounded down, b > 0.
inline int64_t FloorDivide(int64_t a, int64_t b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// The steps k in [0, count) with low <= start + k × step < high, as [first, last).
std::pair<int64_t, int64_t> StepsWithin(int64_t start, int64_t step, int64_t low, int64_t high,
                                        int64_t count) {
    int64_t first = 0, last = count;
    if (step == 0) {
        if (start < low || start >= high) last = 0;
    } else if (step > 0) {
        first = -FloorDivide(start - low, step);  // ceil((low - start) / step)
        last = -FloorDivide(start - high, step);  // ceil((high - start) / step)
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
        const auto [u_first, u_last] =
            StepsWithin(u, step_x, -pixman_fixed_1, int64_t{picture.width} << 16, count);
        const auto [v_first, v_last] =
            StepsWithin(v, step_y, -pixman_fixed_1, int64_t{picture.height} << 16, count);
        const int64_t first = std::max(u_first, v_first), last = std::min(u_last, v_last);
        if (first >= last) continue;
        u += first * step_x;
        v += first * step_y;
        uint32_t* out = span.frame + static_cast<int64_t>(y) * span.frame_stride;
        for (int64_t x = span.left + first; x < span.left + last; ++x, u += step_x, v += step_y) {
            const int64_t u0 = u >> 16, v0 = v >> 16;
            uint64_t top, bottom;  // two texels side by side, the left one in the low half
            if (u0 >= 0 && v0 >= 0 && u0 + 1 < picture.width && v0 + 1 < picture.height) {
                const uint32_t* row = picture.texels + v0 * picture.stride + u0;
                std::memcpy(&top, row, sizeof top);
                std::memcpy(&bottom, row + picture.stride, sizeof bottom);
            } else {
                top = texel(u0, v0) | uint64_t{texel(u0 + 1, v0)} << 32;
                bottom = texel(u0, v0 + 1) | uint64_t{texel(u0 + 1, v0 + 1)} << 32;
            }
            if ((top | bottom) == 0) continue;
            const auto fx = static_cast<uint32_t>((u >> 9) & 0x7F) << 1,
                       fy = static_cast<uint32_t>((v >> 9) & 0x7F) << 1;
            uint32_t source = Bilinear(top, bottom, fx, fy);
            if (opacity != 255) source = MultiplyChannels(source, opacity);
            if (source != 0) out[x] = Over(source, out[x]);
        }
    }
}
