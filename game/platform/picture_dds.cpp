// DDS pictures: DXT1 (with its one-bit alpha), DXT3, DXT5 and uncompressed pixels described by bit masks.
// Every field of the header is checked before it decides a size, an offset or an allocation.

#include <array>
#include <cstring>

#include "game/platform/little_endian.h"
#include "game/platform/picture.h"

namespace {

// The pixels start right after the magic and the 124-byte header.
constexpr size_t kMagicSize = 4;
constexpr size_t kHeaderSize = 124;
constexpr size_t kDataOffset = kMagicSize + kHeaderSize;

// Bits of the pixel-format flags word (header offset 76): an alpha mask is present, the fourCC
// names a compressed format, the colour masks are present.
constexpr uint32_t kPixelAlpha = 0x1;
constexpr uint32_t kPixelFourCc = 0x4;
constexpr uint32_t kPixelRgb = 0x40;

// Takes straight-alpha channels in 0..255 and keeps alpha in the top byte.
uint32_t Premultiply(uint32_t a, uint32_t r, uint32_t g, uint32_t b) {
    // Exact rounding of c × a / 255.
    auto scale = [a](uint32_t c) {
        // For example c = 200, a = 100: t = 20128, and (20128 + 78) >> 8 = 78, the rounded value
        // of 78.43.
        const uint32_t t = c * a + 128;
        return (t + (t >> 8)) >> 8;
    };
    return a << 24 | scale(r) << 16 | scale(g) << 8 | scale(b);
}

// ---- uncompressed ----

struct Channel {
    uint32_t mask = 0;
    int shift = 0;
    uint64_t max = 0;  // mask >> shift

    // shift counts the mask's trailing zero bits. With a zero mask, max stays 0, but Expand
    // returns `absent` before it would divide by it.
    explicit Channel(uint32_t m) : mask(m) {
        if (mask == 0) return;
        while (((mask >> shift) & 1) == 0) ++shift;
        max = mask >> shift;
    }

    // The field scaled to 0..255; `absent` when the format has no such field.
    uint32_t Expand(uint32_t value, uint32_t absent) const {
        if (mask == 0) return absent;
        // For example the mask 0xF800 gives shift 11 and max 31: field 31 gives (7905 + 15) / 31 =
        // 255, and field 16 gives (4080 + 15) / 31 = 132.
        return static_cast<uint32_t>((((value & mask) >> shift) * 255 + max / 2) / max);
    }
};

bool DecodeMasked(const uint8_t* header, const uint8_t* pixels, size_t available, int width, int height,
                  Picture& out) {
    // Offsets here count from the start of the header, after the magic: 76 flags, 84 bits per
    // pixel, 88 to 100 the red, green, blue and alpha masks.
    const uint32_t flags = ReadLe32(header + 76);
    const uint32_t bits = ReadLe32(header + 84);
    if (bits != 16 && bits != 24 && bits != 32) return false;
    const uint64_t fieldMask = bits == 32 ? 0xFFFFFFFFull : (1ull << bits) - 1;
    std::array<uint32_t, 4> masks{ReadLe32(header + 88), ReadLe32(header + 92), ReadLe32(header + 96),
                                  (flags & kPixelAlpha) ? ReadLe32(header + 100) : 0};
    for (uint32_t m : masks) {
        // A mask with bits outside the pixel is refused, so every field lies in the bytes read for
        // each pixel.
        if ((m & ~fieldMask) != 0) return false;
    }
    // At least one colour mask must be present.
    if (masks[0] == 0 && masks[1] == 0 && masks[2] == 0) return false;

    const size_t bytesPerPixel = bits / 8;
    const size_t pitch = static_cast<size_t>(width) * bytesPerPixel;
    // Dividing instead of multiplying cannot overflow. pitch is never zero, since width is at
    // least 1 and a pixel at least 2 bytes. Rows are taken as tightly packed.
    if (available / pitch < static_cast<size_t>(height)) return false;

    const Channel r(masks[0]), g(masks[1]), b(masks[2]), a(masks[3]);
    out.width = width;
    out.height = height;
    out.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (size_t i = 0; i < out.pixels.size(); ++i) {
        const uint8_t* p = pixels + i * bytesPerPixel;
        uint32_t v = 0;
        // The pixel's bytes are assembled little-endian.
        for (size_t k = 0; k < bytesPerPixel; ++k) v |= static_cast<uint32_t>(p[k]) << (8 * k);
        out.pixels[i] = Premultiply(a.Expand(v, 255), r.Expand(v, 0), g.Expand(v, 0), b.Expand(v, 0));
    }
    return true;
}

// ---- block compressed ----

enum class Dxt { k1, k3, k5 };

struct Rgb {
    uint32_t r, g, b;
};

// Repeating the top bits in the low ones maps 0 to 0 and the largest field (31, or 63 for green)
// to 255.
Rgb Expand565(uint16_t c) {
    const uint32_t r = (c >> 11) & 31;
    const uint32_t g = (c >> 5) & 63;
    const uint32_t b = c & 31;
    return {(r << 3) | (r >> 2), (g << 2) | (g >> 4), (b << 3) | (b >> 2)};
}

// Straight-alpha colours of a colour block; in DXT1's three-colour mode entry 3 is transparent black.
std::array<uint32_t, 4> ColourPalette(const uint8_t* block, bool allowThreeColour) {
    const uint16_t c0 = ReadLe16(block);
    const uint16_t c1 = ReadLe16(block + 2);
    const Rgb e0 = Expand565(c0);
    const Rgb e1 = Expand565(c1);
    auto argb = [](uint32_t a, const Rgb& c) { return a << 24 | c.r << 16 | c.g << 8 | c.b; };
    // Only DXT1 has the three-colour mode, chosen by c0 <= c1. Entry 3 is 0, alpha 0 included, so
    // Premultiply turns it into fully transparent black.
    if (allowThreeColour && c0 <= c1) {
        return {argb(255, e0), argb(255, e1),
                argb(255, Rgb{(e0.r + e1.r) / 2, (e0.g + e1.g) / 2, (e0.b + e1.b) / 2}), 0};
    }
    return {argb(255, e0), argb(255, e1),
            argb(255, Rgb{(2 * e0.r + e1.r) / 3, (2 * e0.g + e1.g) / 3, (2 * e0.b + e1.b) / 3}),
            argb(255, Rgb{(e0.r + 2 * e1.r) / 3, (e0.g + 2 * e1.g) / 3, (e0.b + 2 * e1.b) / 3})};
}

// Alpha of the 16 texels of a DXT3 or DXT5 alpha block.
std::array<uint32_t, 16> BlockAlpha(const uint8_t* block, Dxt kind) {
    std::array<uint32_t, 16> alpha{};
    uint64_t bits = 0;
    if (kind == Dxt::k3) {
        for (int i = 0; i < 8; ++i) bits |= static_cast<uint64_t>(block[i]) << (8 * i);
        // DXT3 stores sixteen 4-bit alphas in 64 bits; times 17 maps 15 to 255.
        for (size_t i = 0; i < 16; ++i) alpha[i] = static_cast<uint32_t>((bits >> (4 * i)) & 0xF) * 17;
        return alpha;
    }
    const uint32_t a0 = block[0];
    const uint32_t a1 = block[1];
    // Levels 6 and 7 start as 0 and 255 for the mode with five levels. When a0 > a1, the loop
    // writes entries 2 to 7 and replaces both.
    std::array<uint32_t, 8> levels{a0, a1, 0, 0, 0, 0, 0, 255};
    if (a0 > a1) {
        // For example a0 = 255 and a1 = 0: k = 1 gives 6 × 255 / 7 = 218.
        for (uint32_t k = 1; k <= 6; ++k) levels[k + 1] = ((7 - k) * a0 + k * a1) / 7;
    } else {
        for (uint32_t k = 1; k <= 4; ++k) levels[k + 1] = ((5 - k) * a0 + k * a1) / 5;
    }
    // Sixteen 3-bit indices fill the 6 bytes after the two endpoints.
    for (int i = 0; i < 6; ++i) bits |= static_cast<uint64_t>(block[2 + i]) << (8 * i);
    for (size_t i = 0; i < 16; ++i) alpha[i] = levels[(bits >> (3 * i)) & 7];
    return alpha;
}

bool DecodeBlocks(Dxt kind, const uint8_t* data, size_t available, int width, int height, Picture& out) {
    const size_t blockBytes = kind == Dxt::k1 ? 8 : 16;
    const size_t blocksX = (static_cast<size_t>(width) + 3) / 4;
    const size_t blocksY = (static_cast<size_t>(height) + 3) / 4;
    // Chained division avoids overflow. For example a 4096 × 4096 DXT1 picture needs 1024 × 1024
    // blocks of 8 bytes, 8 MiB.
    if (available / blockBytes / blocksX < blocksY) return false;

    out.width = width;
    out.height = height;
    out.pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    for (size_t by = 0; by < blocksY; ++by) {
        for (size_t bx = 0; bx < blocksX; ++bx) {
            const uint8_t* block = data + (by * blocksX + bx) * blockBytes;
            // In DXT3 and DXT5 the alpha block comes first and the colour block is the second 8
            // bytes.
            const uint8_t* colour = kind == Dxt::k1 ? block : block + 8;
            const std::array<uint32_t, 4> palette = ColourPalette(colour, kind == Dxt::k1);
            std::array<uint32_t, 16> alpha{};
            if (kind != Dxt::k1) alpha = BlockAlpha(block, kind);
            const uint32_t indices = ReadLe32(colour + 4);
            for (size_t i = 0; i < 16; ++i) {
                const size_t x = bx * 4 + i % 4;
                const size_t y = by * 4 + i / 4;
                // A side that is not a multiple of 4 leaves edge blocks covering texels outside
                // the picture; those are skipped.
                if (x >= static_cast<size_t>(width) || y >= static_cast<size_t>(height)) continue;
                const uint32_t c = palette[(indices >> (2 * i)) & 3];
                // In DXT1 the alpha comes from the palette entry: 255, or 0 for entry 3 in
                // three-colour mode.
                const uint32_t a = kind == Dxt::k1 ? c >> 24 : alpha[i];
                out.pixels[y * static_cast<size_t>(width) + x] =
                    Premultiply(a, (c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF);
            }
        }
    }
    return true;
}

}  // namespace

bool DecodeDds(const uint8_t* data, size_t size, Picture& out) {
    out = Picture{};
    if (data == nullptr || size < kDataOffset || std::memcmp(data, "DDS ", kMagicSize) != 0) return false;
    const uint8_t* header = data + kMagicSize;
    // The header's first field is its own size and must be 124.
    if (ReadLe32(header) != kHeaderSize) return false;
    const uint32_t height = ReadLe32(header + 8);
    const uint32_t width = ReadLe32(header + 12);
    constexpr auto kMaxSide = static_cast<uint32_t>(kMaxPictureSide);
    // A zero side, or one over the limit, is refused before anything is allocated; this also keeps
    // the casts to int below in range.
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) return false;

    const uint8_t* pixels = data + kDataOffset;
    const size_t available = size - kDataOffset;
    const uint32_t flags = ReadLe32(header + 76);
    bool ok = false;
    // The fourCC flag is tested before the RGB flag. An unknown fourCC leaves ok false.
    if (flags & kPixelFourCc) {
        const uint8_t* fourCc = header + 80;
        if (std::memcmp(fourCc, "DXT1", 4) == 0) {
            ok = DecodeBlocks(Dxt::k1, pixels, available, static_cast<int>(width), static_cast<int>(height),
                              out);
        } else if (std::memcmp(fourCc, "DXT3", 4) == 0) {
            ok = DecodeBlocks(Dxt::k3, pixels, available, static_cast<int>(width), static_cast<int>(height),
                              out);
        } else if (std::memcmp(fourCc, "DXT5", 4) == 0) {
            ok = DecodeBlocks(Dxt::k5, pixels, available, static_cast<int>(width), static_cast<int>(height),
                              out);
        }
    } else if (flags & kPixelRgb) {
        ok = DecodeMasked(header, pixels, available, static_cast<int>(width), static_cast<int>(height), out);
    }
    // Any failure leaves `out` empty, even after a decoder has filled part of it.
    if (!ok) out = Picture{};
    return ok;
}
