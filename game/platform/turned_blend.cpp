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

// The weights of the four texels around a point whose fractions within its texel are hx / 128 and
// hy / 128. The filter keeps 7 bits of each fraction, and so the weights are the whole 8-bit ones over 4:
// (256 - 2 hx)(256 - 2 hy) / 4 = (128 - hx)(128 - hy) <= 16384, 16 bits each, summing to 16384.
struct Weights {
    uint32_t top_left, top_right, bottom_left, bottom_right;
};
inline Weights WeightsAt(uint32_t hx, uint32_t hy) {
    return {(128 - hx) * (128 - hy), hx * (128 - hy), (128 - hx) * hy, hx * hy};
}

#if defined(__SSE2__)
// Each channel sum of one pixel's four weighed texels over 16384, in four 32-bit lanes: `top` holds the
// texel above left in its low 32 bits and the one above right beside it, `bottom` likewise.
inline __m128i WeighedSums(__m128i top, __m128i bottom, const Weights& w) {
    const __m128i zero = _mm_setzero_si128();
    // Each channel of the left texel beside the same channel of the right one, 16 bits each.
    const auto side_by_side = [zero](__m128i two) {
        const __m128i wide = _mm_unpacklo_epi8(two, zero);
        return _mm_unpacklo_epi16(wide, _mm_srli_si128(wide, 8));
    };
    return _mm_srli_epi32(
        _mm_add_epi32(_mm_madd_epi16(side_by_side(top),
                                     _mm_set1_epi32(static_cast<int>(w.top_left | w.top_right << 16))),
                      _mm_madd_epi16(side_by_side(bottom),
                                     _mm_set1_epi32(static_cast<int>(w.bottom_left | w.bottom_right << 16)))),
        14);
}
#endif

// The four texels (`top`: above left, then above right in the high half; `bottom` likewise) filtered, each
// channel's weighed sum cut down to 8 bits.
inline uint32_t Bilinear(uint64_t top, uint64_t bottom, const Weights& w) {
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i sums = WeighedSums(_mm_cvtsi64_si128(static_cast<long long>(top)),
                                     _mm_cvtsi64_si128(static_cast<long long>(bottom)), w);
    return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(_mm_packs_epi32(sums, zero), zero)));
#else
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const auto channel = [shift](uint64_t two, int half) {
            return static_cast<uint32_t>(two >> (32 * half + shift)) & 0xFF;
        };
        const uint32_t sum = channel(top, 0) * w.top_left + channel(top, 1) * w.top_right +
                             channel(bottom, 0) * w.bottom_left + channel(bottom, 1) * w.bottom_right;
        out |= (sum >> 14) << shift;
    }
    return out;
#endif
}

// The fractions of a texel position within its texel, in 7 bits, as the filter keeps them.
inline uint32_t Fraction(int64_t position) {
    return static_cast<uint32_t>((position >> 9) & 0x7F);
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

#if defined(__SSE2__)
// Each 16-bit channel × its factor / 255, rounded as MultiplyChannels rounds it.
inline __m128i MultiplyWide(__m128i channels, __m128i factors) {
    const __m128i t = _mm_add_epi16(_mm_mullo_epi16(channels, factors), _mm_set1_epi16(0x80));
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}

// Four pixels of a row at once, from the one at (u, v) on, all of whose texels lie inside the picture:
// the same filter, opacity and OVER as one pixel at a time, without a branch. A pixel whose filtered
// colour is transparent is written back as it was (OVER with nothing leaves it so, to the bit).
void BlendFour(const TexelView& picture, int64_t u, int64_t v, int64_t step_x, int64_t step_y,
               uint32_t opacity, uint32_t* out) {
    const __m128i zero = _mm_setzero_si128();
    __m128i sums[4];
    for (__m128i& sum : sums) {
        const uint32_t* row = picture.texels + (v >> 16) * picture.stride + (u >> 16);
        sum = WeighedSums(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(row)),
                          _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + picture.stride)),
                          WeightsAt(Fraction(u), Fraction(v)));
        u += step_x;
        v += step_y;
    }
    __m128i source = _mm_packus_epi16(_mm_packs_epi32(sums[0], sums[1]), _mm_packs_epi32(sums[2], sums[3]));
    if (opacity != 255) {
        const __m128i factor = _mm_set1_epi16(static_cast<short>(opacity));
        source = _mm_packus_epi16(MultiplyWide(_mm_unpacklo_epi8(source, zero), factor),
                                  MultiplyWide(_mm_unpackhi_epi8(source, zero), factor));
    }
    // 255 - alpha of each pixel in all four of its channels.
    const __m128i inverse = _mm_sub_epi32(_mm_set1_epi32(255), _mm_srli_epi32(source, 24));
    const __m128i inverse_twice = _mm_or_si128(inverse, _mm_slli_epi32(inverse, 16));
    const __m128i destination = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out));
    const __m128i kept = _mm_packus_epi16(
        MultiplyWide(_mm_unpacklo_epi8(destination, zero), _mm_unpacklo_epi32(inverse_twice, inverse_twice)),
        MultiplyWide(_mm_unpackhi_epi8(destination, zero), _mm_unpackhi_epi32(inverse_twice, inverse_twice)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_adds_epu8(source, kept));
}
#endif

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
#if defined(__SSE2__)
            const auto inside = [&picture](int64_t pu, int64_t pv) {
                return pu >= 0 && pv >= 0 && (pu >> 16) + 1 < picture.width &&
                       (pv >> 16) + 1 < picture.height;
            };
            // Four at a time where all their texels lie inside (they do when the first's and last's do).
            while (x + 4 <= span.left + last && inside(u, v) && inside(u + 3 * step_x, v + 3 * step_y)) {
                BlendFour(picture, u, v, step_x, step_y, opacity, out + x);
                x += 4;
                u += 4 * step_x;
                v += 4 * step_y;
            }
            if (x == span.left + last) break;
#endif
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
            uint32_t source = Bilinear(top, bottom, WeightsAt(Fraction(u), Fraction(v)));
            if (opacity != 255) source = MultiplyChannels(source, opacity);
            if (source != 0) out[x] = Over(source, out[x]);
        }
    }
}
