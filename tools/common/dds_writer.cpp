/*
 * Encodes an array of straight-alpha ARGB pixels as the bytes of a single-mip DDS file, either as
 * packed uncompressed texels or as DXT1, DXT3 or DXT5 blocks. EncodeDds rejects empty or null
 * input and reserves the full size. It writes the 4-byte magic and header through WriteHeader,
 * then hands the pixels to WriteUncompressed or WriteCompressed. Both the header and the data take
 * their layout from MasksOf, IsCompressed and DataSize, so a format has to be handled the same way
 * in every helper. Compressed output walks 4 × 4 blocks row by row, writing the alpha half first
 * for DXT3 and DXT5 and then the colour half.
 */
#include "tools/common/dds_writer.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// Size of the header after the magic; it is written as the header's first field and is also used
// to reserve the output.
constexpr uint32_t kHeaderSize = 124;
constexpr uint32_t kPixelFormatSize = 32;

constexpr uint32_t kFlagCaps = 0x1;
constexpr uint32_t kFlagHeight = 0x2;
constexpr uint32_t kFlagWidth = 0x4;
constexpr uint32_t kFlagPitch = 0x8;
constexpr uint32_t kFlagPixelFormat = 0x1000;
constexpr uint32_t kFlagLinearSize = 0x80000;

constexpr uint32_t kPixelAlpha = 0x1;
constexpr uint32_t kPixelFourCc = 0x4;
constexpr uint32_t kPixelRgb = 0x40;

constexpr uint32_t kCapsTexture = 0x1000;

// Bits per texel and the channel masks of an uncompressed format; a zero mask means the channel is
// absent and is written as zero.
struct MaskFormat {
    uint32_t bits;
    uint32_t r, g, b, a;
};

// Compressed formats fall to the default of all zeros; WriteHeader reads the masks only on its
// uncompressed branch.
MaskFormat MasksOf(DdsFormat format) {
    switch (format) {
        case DdsFormat::A8R8G8B8:
            return {32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000};
        case DdsFormat::X8R8G8B8:
            return {32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0};
        case DdsFormat::R8G8B8:
            return {24, 0xFF0000, 0x00FF00, 0x0000FF, 0};
        case DdsFormat::A1R5G5B5:
            return {16, 0x7C00, 0x03E0, 0x001F, 0x8000};
        case DdsFormat::X1R5G5B5:
            return {16, 0x7C00, 0x03E0, 0x001F, 0};
        case DdsFormat::A4R4G4B4:
            return {16, 0x0F00, 0x00F0, 0x000F, 0xF000};
        case DdsFormat::R5G6B5:
            return {16, 0xF800, 0x07E0, 0x001F, 0};
        default:
            return {0, 0, 0, 0, 0};
    }
}

bool IsCompressed(DdsFormat format) {
    return format == DdsFormat::DXT1 || format == DdsFormat::DXT3 || format == DdsFormat::DXT5;
}

// Little-endian, lowest byte first, as DDS fields are stored.
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void Put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

// Scales an 8-bit channel into the field selected by `mask`, rounding to the nearest level.
uint32_t PackChannel(uint32_t value8, uint32_t mask) {
    if (mask == 0) return 0;
    int shift = 0;
    while (((mask >> shift) & 1) == 0) ++shift;
    const uint32_t max = mask >> shift;
    // E.g. value 200 into the mask 0x7C00: shift 10, max 31, (6200 + 127) / 255 = 24, giving 24 <<
    // 10.
    return ((value8 * max + 127) / 255) << shift;
}

// Bytes of pixel data: whole 4 × 4 blocks when compressed, unpadded rows otherwise.
size_t DataSize(int width, int height, DdsFormat format) {
    const auto w = static_cast<size_t>(width);
    const auto h = static_cast<size_t>(height);
    // A 5 × 3 DXT1 picture rounds up to 2 × 1 blocks of 8 bytes, 16 bytes in all; DXT3 and DXT5
    // blocks take 16 bytes each.
    if (IsCompressed(format)) return ((w + 3) / 4) * ((h + 3) / 4) * (format == DdsFormat::DXT1 ? 8 : 16);
    return w * h * (MasksOf(format).bits / 8);
}

void WriteHeader(std::vector<uint8_t>& out, int width, int height, DdsFormat format) {
    const auto w = static_cast<uint32_t>(width);
    const auto h = static_cast<uint32_t>(height);
    out.insert(out.end(), {'D', 'D', 'S', ' '});
    Put32(out, kHeaderSize);
    // Compressed headers record the total data size and uncompressed ones the row pitch, each
    // marked by its own flag.
    uint32_t flags = kFlagCaps | kFlagHeight | kFlagWidth | kFlagPixelFormat;
    uint32_t pitchOrSize = 0;
    const MaskFormat masks = MasksOf(format);
    if (IsCompressed(format)) {
        flags |= kFlagLinearSize;
        pitchOrSize = static_cast<uint32_t>(DataSize(width, height, format));
    } else {
        flags |= kFlagPitch;
        // Rows are unpadded, e.g. 10 pixels of R8G8B8 give a pitch of 30.
        pitchOrSize = w * (masks.bits / 8);
    }
    Put32(out, flags);
    Put32(out, h);
    Put32(out, w);
    Put32(out, pitchOrSize);
    Put32(out, 0);                               // depth
    Put32(out, 1);                               // mip levels
    for (int i = 0; i < 11; ++i) Put32(out, 0);  // reserved

    // The 32-byte pixel format block holds its size, flags, FourCC, bit count and four masks,
    // which are zero for compressed formats.
    Put32(out, kPixelFormatSize);
    if (IsCompressed(format)) {
        const char* fourCc = format == DdsFormat::DXT1 ? "DXT1" : format == DdsFormat::DXT3 ? "DXT3" : "DXT5";
        Put32(out, kPixelFourCc);
        out.insert(out.end(), fourCc, fourCc + 4);
        for (int i = 0; i < 5; ++i) Put32(out, 0);
    } else {
        // The alpha flag is set only when the format has an alpha mask, so X8R8G8B8 and X1R5G5B5
        // are marked as plain RGB.
        Put32(out, kPixelRgb | (masks.a != 0 ? kPixelAlpha : 0));
        Put32(out, 0);
        Put32(out, masks.bits);
        Put32(out, masks.r);
        Put32(out, masks.g);
        Put32(out, masks.b);
        Put32(out, masks.a);
    }
    // Caps and four zero words close the header at 124 bytes.
    Put32(out, kCapsTexture);
    for (int i = 0; i < 4; ++i) Put32(out, 0);  // caps2, caps3, caps4, reserved
}

// Packs each pixel into the format's masks and emits the low bits / 8 bytes of the result with no
// row padding; argb must hold width × height pixels.
void WriteUncompressed(std::vector<uint8_t>& out, int width, int height, const uint32_t* argb,
                       DdsFormat format) {
    const MaskFormat m = MasksOf(format);
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    for (size_t i = 0; i < count; ++i) {
        const uint32_t p = argb[i];
        const uint32_t v = PackChannel((p >> 16) & 0xFF, m.r) | PackChannel((p >> 8) & 0xFF, m.g) |
                           PackChannel(p & 0xFF, m.b) | PackChannel(p >> 24, m.a);
        // For R8G8B8 only the three low bytes of v are written, in blue, green, red order.
        for (uint32_t b = 0; b < m.bits / 8; ++b) out.push_back(static_cast<uint8_t>(v >> (8 * b)));
    }
}

// ---- block compression ----

using Block = std::array<uint32_t, 16>;

// The 4 × 4 block at (bx, by); texels past the picture's edge repeat the last row or column.
Block GatherBlock(int width, int height, const uint32_t* argb, int bx, int by) {
    Block block{};
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            // Clamping keeps partial edge blocks inside the picture; e.g. width 6, bx 1, x 3 reads
            // column 5 instead of 7.
            const int sx = std::min(bx * 4 + x, width - 1);
            const int sy = std::min(by * 4 + y, height - 1);
            block[static_cast<size_t>(y * 4 + x)] =
                argb[static_cast<size_t>(sy) * static_cast<size_t>(width) + static_cast<size_t>(sx)];
        }
    }
    return block;
}

struct Rgb {
    int r, g, b;
};

// Rounds each channel to 5, 6 and 5 bits; e.g. red 200 gives (6200 + 127) / 255 = 24.
uint16_t To565(const Rgb& c) {
    return static_cast<uint16_t>(((c.r * 31 + 127) / 255) << 11 | ((c.g * 63 + 127) / 255) << 5 |
                                 ((c.b * 31 + 127) / 255));
}

Rgb From565(uint16_t c) {
    const int r = (c >> 11) & 31;
    const int g = (c >> 5) & 63;
    const int b = c & 31;
    // Expands to 8 bits by copying the top bits into the low ones, so 31 maps to 255 and 0 to 0.
    return {(r << 3) | (r >> 2), (g << 2) | (g >> 4), (b << 3) | (b >> 2)};
}

// Squared RGB distance; alpha is ignored.
int Distance(const Rgb& a, uint32_t p) {
    const int dr = a.r - static_cast<int>((p >> 16) & 0xFF);
    const int dg = a.g - static_cast<int>((p >> 8) & 0xFF);
    const int db = a.b - static_cast<int>(p & 0xFF);
    return dr * dr + dg * dg + db * db;
}

Rgb ColourOf(uint32_t p) {
    return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
            static_cast<int>(p & 0xFF)};
}

// One candidate encoding: the endpoints, sixteen 2-bit indices packed from texel 0 upward, and the
// summed squared error used to compare candidates.
struct ColourFit {
    uint16_t c0 = 0;
    uint16_t c1 = 0;
    uint32_t indices = 0;
    long error = 0;
};

using TexelFlags = std::array<bool, 16>;

// Orders the endpoints for the mode (c0 > c1 four colours, c0 <= c1 three and transparent), then gives
// every texel its nearest colour; the error sums over the texels whose colour is seen.
ColourFit FitEndpoints(const Block& block, uint16_t c0, uint16_t c1, bool threeColour,
                       const TexelFlags& transparent, const TexelFlags& seen) {
    // The decoder picks the mode from the endpoint order, so the pair is swapped to match the
    // palette built below.
    if (threeColour ? c0 > c1 : c0 < c1) std::swap(c0, c1);
    const Rgb e0 = From565(c0);
    const Rgb e1 = From565(c1);
    std::array<Rgb, 4> palette{};
    size_t paletteSize = 0;
    if (c0 == c1) {
        palette[0] = e0;  // one colour: index 0 means the same in either mode
        paletteSize = 1;
    } else if (threeColour) {
        // The midpoint is the third colour; the fourth slot stays unused because index 3 marks
        // transparent texels.
        palette = {e0, e1, Rgb{(e0.r + e1.r) / 2, (e0.g + e1.g) / 2, (e0.b + e1.b) / 2}, Rgb{}};
        paletteSize = 3;
    } else {
        // Thirds between the endpoints; e.g. red endpoints 255 and 0 give 170 and 85.
        palette = {e0, e1, Rgb{(2 * e0.r + e1.r) / 3, (2 * e0.g + e1.g) / 3, (2 * e0.b + e1.b) / 3},
                   Rgb{(e0.r + 2 * e1.r) / 3, (e0.g + 2 * e1.g) / 3, (e0.b + 2 * e1.b) / 3}};
        paletteSize = 4;
    }

    ColourFit fit{c0, c1, 0, 0};
    for (size_t i = 0; i < 16; ++i) {
        // Transparent texels keep index 3 and add no error.
        uint32_t index = 3;
        if (!transparent[i]) {
            index = 0;
            int best = Distance(palette[0], block[i]);
            for (size_t k = 1; k < paletteSize; ++k) {
                const int d = Distance(palette[k], block[i]);
                if (d < best) {
                    best = d;
                    index = static_cast<uint32_t>(k);
                }
            }
            // Unseen opaque texels still get their nearest index but add no error, so invisible
            // colour cannot favour one diagonal.
            if (seen[i]) fit.error += best;
        }
        // Texel i takes bits 2i and 2i + 1, row-major within the block.
        fit.indices |= index << (2 * i);
    }
    return fit;
}

// Colour half of a block. With `allowTransparent` (DXT1) a block holding texels of alpha under 128
// uses the three-colour mode, index 3 being transparent; otherwise the four-colour mode.
void EncodeColourBlock(std::vector<uint8_t>& out, const Block& block, bool allowTransparent) {
    TexelFlags transparent{};
    TexelFlags seen{};
    bool anyTransparent = false;
    bool anySeen = false;
    for (size_t i = 0; i < 16; ++i) {
        const uint32_t alpha = block[i] >> 24;
        // Only DXT1 cuts alpha under 128 to transparent; DXT3 and DXT5 store alpha in their own
        // half.
        transparent[i] = allowTransparent && alpha < 128;
        // Colour under zero alpha is invisible, so it does not steer the endpoints.
        seen[i] = !transparent[i] && alpha > 0;
        anyTransparent = anyTransparent || transparent[i];
        anySeen = anySeen || seen[i];
    }
    // With no visible texel in DXT3 or DXT5, every colour counts, so the endpoints still follow
    // the stored colours; DXT1 keeps seen empty and falls to black below.
    if (!anySeen && !allowTransparent) seen.fill(true);

    Rgb lo{255, 255, 255};
    Rgb hi{0, 0, 0};
    for (size_t i = 0; i < 16; ++i) {
        if (!seen[i]) continue;
        const Rgb c = ColourOf(block[i]);
        lo = {std::min(lo.r, c.r), std::min(lo.g, c.g), std::min(lo.b, c.b)};
        hi = {std::max(hi.r, c.r), std::max(hi.g, c.g), std::max(hi.b, c.b)};
    }
    // lo starts above hi and stays so only when no texel was counted.
    if (lo.r > hi.r) lo = hi = {0, 0, 0};  // nothing seen

    // The colours of a block mostly lie along one of the four diagonals of their bounding box.
    ColourFit best;
    // Each flip picks which channels swap ends: flip 0 pairs all-high with all-low, and flip 3
    // pairs (hi.r, lo.g, lo.b) with (lo.r, hi.g, hi.b). Red always runs high to low, since
    // reversing both ends gives the same line.
    for (int flip = 0; flip < 4; ++flip) {
        const Rgb a{hi.r, (flip & 1) ? lo.g : hi.g, (flip & 2) ? lo.b : hi.b};
        const Rgb b{lo.r, (flip & 1) ? hi.g : lo.g, (flip & 2) ? hi.b : lo.b};
        const ColourFit fit = FitEndpoints(block, To565(a), To565(b), anyTransparent, transparent, seen);
        // The first candidate is always taken, so best holds real endpoints; a later one replaces
        // it only on strictly lower error, so ties keep the earlier diagonal.
        if (flip == 0 || fit.error < best.error) best = fit;
    }
    // Two endpoints and then 32 bits of indices make the 8-byte colour half.
    Put16(out, best.c0);
    Put16(out, best.c1);
    Put32(out, best.indices);
}

// DXT3 alpha as sixteen 4-bit values with texel 0 in the low nibble, rounded; e.g. alpha 128 gives
// (1920 + 127) / 255 = 8.
void EncodeExplicitAlpha(std::vector<uint8_t>& out, const Block& block) {
    uint64_t bits = 0;
    for (size_t i = 0; i < 16; ++i) {
        const uint64_t a4 = ((block[i] >> 24) * 15 + 127) / 255;
        bits |= a4 << (4 * i);
    }
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<uint8_t>(bits >> (8 * i)));
}

// Eight-level alpha: endpoints are the block's extremes (a0 > a1 selects the six-step ramp).
void EncodeInterpolatedAlpha(std::vector<uint8_t>& out, const Block& block) {
    // Starting at the opposite extremes lets the loop find the block's maximum in a0 and minimum
    // in a1, so a0 >= a1.
    int a0 = 0;
    int a1 = 255;
    for (uint32_t p : block) {
        a0 = std::max(a0, static_cast<int>(p >> 24));
        a1 = std::min(a1, static_cast<int>(p >> 24));
    }
    std::array<int, 8> levels{a0, a1, 0, 0, 0, 0, 0, 0};
    // levels[2..7] step from a0 toward a1 in sevenths; e.g. a0 255 and a1 0 give 218, 182, 145,
    // 109, 72, 36.
    for (int k = 1; k <= 6; ++k) levels[static_cast<size_t>(k + 1)] = ((7 - k) * a0 + k * a1) / 7;

    uint64_t bits = 0;
    for (size_t i = 0; i < 16; ++i) {
        const int a = static_cast<int>(block[i] >> 24);
        uint64_t index = 0;
        int best = 256;
        // With a single alpha value in the block, a0 equals a1 and every texel takes index 0,
        // which is a0 in either ramp.
        for (size_t k = 0; k < (a0 == a1 ? 1u : 8u); ++k) {
            const int d = std::abs(levels[k] - a);
            if (d < best) {
                best = d;
                index = k;
            }
        }
        // Texel i's 3-bit index sits at bit 3i; the 48 bits fill six bytes after the two
        // endpoints.
        bits |= index << (3 * i);
    }
    out.push_back(static_cast<uint8_t>(a0));
    out.push_back(static_cast<uint8_t>(a1));
    for (int i = 0; i < 6; ++i) out.push_back(static_cast<uint8_t>(bits >> (8 * i)));
}

void WriteCompressed(std::vector<uint8_t>& out, int width, int height, const uint32_t* argb,
                     DdsFormat format) {
    // Block counts round up as in DataSize, so the partial blocks at the right and bottom edges
    // are encoded from clamped texels.
    const int blocksX = (width + 3) / 4;
    const int blocksY = (height + 3) / 4;
    for (int by = 0; by < blocksY; ++by) {
        for (int bx = 0; bx < blocksX; ++bx) {
            const Block block = GatherBlock(width, height, argb, bx, by);
            // DXT3 and DXT5 put their 8-byte alpha half before the colour half of each block.
            if (format == DdsFormat::DXT3) EncodeExplicitAlpha(out, block);
            if (format == DdsFormat::DXT5) EncodeInterpolatedAlpha(out, block);
            EncodeColourBlock(out, block, format == DdsFormat::DXT1);
        }
    }
}

}  // namespace

std::vector<uint8_t> EncodeDds(int width, int height, const uint32_t* argb, DdsFormat format) {
    std::vector<uint8_t> out;
    // Empty output is the failure signal that WriteDdsFile checks.
    if (width <= 0 || height <= 0 || argb == nullptr) return out;
    // The magic, the header and the pixel bytes: the exact final size.
    out.reserve(4 + kHeaderSize + DataSize(width, height, format));
    WriteHeader(out, width, height, format);
    if (IsCompressed(format)) {
        WriteCompressed(out, width, height, argb, format);
    } else {
        WriteUncompressed(out, width, height, argb, format);
    }
    return out;
}

bool WriteDdsFile(const std::string& path, int width, int height, const uint32_t* argb, DdsFormat format) {
    const std::vector<uint8_t> bytes = EncodeDds(width, height, argb, format);
    if (bytes.empty()) return false;
    // fclose runs by itself on every early return.
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
    if (!file) return false;
    if (std::fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) return false;
    // The handle is released before fclose so it is not closed twice, and a failing close is
    // reported as failure.
    return std::fclose(file.release()) == 0;
}
