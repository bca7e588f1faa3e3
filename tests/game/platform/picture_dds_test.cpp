/*
 * Checks the DDS decoder against files assembled byte by byte and against files from the DDS
 * writer. The uncompressed cases pin how each bit mask maps to a channel and that rows follow one
 * another with no padding. The DXT cases fix the colour and alpha each index decodes to, including
 * the three-colour mode and partial edge blocks. A round trip through the writer bounds the loss
 * per format, and malformed headers or short data must fail and leave the picture empty. Every
 * expected pixel is ARGB with its colour premultiplied by alpha.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "game/platform/picture.h"
#include "tools/common/dds_writer.h"

namespace {

// Writes v little-endian into four bytes that already exist at `at`; the vector is never grown, so
// at + 4 must not pass its size.
void Put32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
    for (size_t i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// A DDS file built field by field, independently of the writer.
std::vector<uint8_t> MakeDds(int width, int height, uint32_t pixelFlags, const char* fourCc, uint32_t bits,
                             std::array<uint32_t, 4> rgbaMasks, const std::vector<uint8_t>& payload) {
    // 128 bytes hold the four-byte magic and a 124-byte header, zeroed so every field not written
    // below reads as 0; the pixel or block data starts right after, at offset 128.
    std::vector<uint8_t> dds(128 + payload.size(), 0);
    std::memcpy(dds.data(), "DDS ", 4);
    Put32(dds, 4, 124);
    // The header flags at 8 and the caps at 108 take the same fixed values in every case; only the
    // size and pixel-format fields vary.
    Put32(dds, 8, 0x1007);
    Put32(dds, 12, static_cast<uint32_t>(height));
    Put32(dds, 16, static_cast<uint32_t>(width));
    // The pixel-format part starts at 76 with its size, then flags at 80, fourCC at 84, bit count
    // at 88 and the red, green, blue and alpha masks at 92, 96, 100 and 104.
    Put32(dds, 76, 32);
    Put32(dds, 80, pixelFlags);
    // A null fourCC leaves those four bytes zero, which is how every uncompressed case is built.
    if (fourCc) std::memcpy(dds.data() + 84, fourCc, 4);
    Put32(dds, 88, bits);
    for (size_t i = 0; i < 4; ++i) Put32(dds, 92 + 4 * i, rgbaMasks[i]);
    Put32(dds, 108, 0x1000);
    std::copy(payload.begin(), payload.end(), dds.begin() + 128);
    return dds;
}

// Flag 0x4 is the one used for every fourCC file here; bit count and masks stay zero, as the
// blocks set their own layout.
std::vector<uint8_t> MakeDxt(int width, int height, const char* fourCc, const std::vector<uint8_t>& blocks) {
    return MakeDds(width, height, 0x4, fourCc, 0, {}, blocks);
}

// A refusal is recorded as a test failure, yet the picture is still returned so the caller's own
// checks report what came back.
Picture Decode(const std::vector<uint8_t>& file) {
    Picture picture;
    EXPECT_TRUE(DecodeDds(file.data(), file.size(), picture));
    return picture;
}

// Flags 0x40 give RGB masks and 0x41 add the alpha mask, as the case without its flag shows: there
// the 0xFF000000 mask is ignored and alpha reads 255. Pixel bytes are little-endian, so {0x30,
// 0x20, 0x10, 0x80} is 0x80102030: red 0x10, green 0x20, blue 0x30, alpha 0x80, and scaling by
// 128/255 gives 0x08, 0x10 and 0x18.
TEST(DdsDecoder, UncompressedPixelsFollowTheirBitMasks) {
    struct Case {
        const char* name;
        uint32_t flags, bits;
        std::array<uint32_t, 4> masks;
        std::vector<uint8_t> pixel;
        // Short channels widen by bit replication: the R5G6B5 grey 0x8410 has red 16, giving 16 <<
        // 3 | 16 >> 2 = 0x84, and green 32, giving 32 << 2 | 32 >> 4 = 0x82; A4R4G4B4 alpha 8
        // becomes 0x88.
        uint32_t expected;  // premultiplied
    } const cases[] = {
        {"A8R8G8B8", 0x41, 32, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}, {0x30, 0x20, 0x10, 0x80}, 0x80081018},
        {"A8B8G8R8", 0x41, 32, {0xFF, 0xFF00, 0xFF0000, 0xFF000000}, {0x30, 0x20, 0x10, 0xFF}, 0xFF302010},
        {"X8R8G8B8", 0x40, 32, {0xFF0000, 0xFF00, 0xFF, 0}, {0x30, 0x20, 0x10, 0x00}, 0xFF102030},
        {"alpha mask without its flag",
         0x40,
         32,
         {0xFF0000, 0xFF00, 0xFF, 0xFF000000},
         {1, 2, 3, 0},
         0xFF030201},
        {"R8G8B8", 0x40, 24, {0xFF0000, 0xFF00, 0xFF, 0}, {0x30, 0x20, 0x10}, 0xFF102030},
        {"A1R5G5B5 opaque red", 0x41, 16, {0x7C00, 0x3E0, 0x1F, 0x8000}, {0x00, 0xFC}, 0xFFFF0000},
        {"A1R5G5B5 clear white", 0x41, 16, {0x7C00, 0x3E0, 0x1F, 0x8000}, {0xFF, 0x7F}, 0x00000000},
        {"X1R5G5B5", 0x40, 16, {0x7C00, 0x3E0, 0x1F, 0}, {0x1F, 0x80}, 0xFF0000FF},
        {"A4R4G4B4", 0x41, 16, {0xF00, 0xF0, 0xF, 0xF000}, {0x00, 0x8F}, 0x88880000},
        {"R5G6B5 green", 0x40, 16, {0xF800, 0x7E0, 0x1F, 0}, {0xE0, 0x07}, 0xFF00FF00},
        {"R5G6B5 grey", 0x40, 16, {0xF800, 0x7E0, 0x1F, 0}, {0x10, 0x84}, 0xFF848284},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Two pixels on two rows: the second row must start right after the first, unpadded.
        std::vector<uint8_t> payload(2 * c.pixel.size());
        std::copy(c.pixel.begin(), c.pixel.end(), payload.begin());
        std::copy(c.pixel.begin(), c.pixel.end(), payload.begin() + static_cast<ptrdiff_t>(c.pixel.size()));
        const Picture picture = Decode(MakeDds(1, 2, c.flags, nullptr, c.bits, c.masks, payload));
        ASSERT_EQ(picture.width, 1);
        ASSERT_EQ(picture.height, 2);
        // Both rows hold the same bytes, so one expected value serves each.
        EXPECT_EQ(picture.pixels[0], c.expected);
        EXPECT_EQ(picture.pixels[1], c.expected);
    }
}

// Colour endpoints red (0xF800) and blue (0x001F) and the index word of row 0: 0, 1, 2, 3.
const std::vector<uint8_t> kRedBlue = {0x00, 0xF8, 0x1F, 0x00, 0xE4, 0x00, 0x00, 0x00};

// Index 2 is (2·c0 + c1)/3 and index 3 is (c0 + 2·c1)/3 per channel, so index 2 has red 2 × 255 /
// 3 = 170 (0xAA) and blue 85 (0x55). Pixel 15 lies in row 3, whose index byte is zero, so it takes
// c0.
TEST(DdsDecoder, Dxt1FourColourBlock) {
    const Picture p = Decode(MakeDxt(4, 4, "DXT1", kRedBlue));
    EXPECT_EQ(p.pixels[0], 0xFFFF0000u);
    EXPECT_EQ(p.pixels[1], 0xFF0000FFu);
    EXPECT_EQ(p.pixels[2], 0xFFAA0055u);  // two thirds red
    EXPECT_EQ(p.pixels[3], 0xFF5500AAu);
    EXPECT_EQ(p.pixels[15], 0xFFFF0000u);
}

// With c0 blue (0x001F) not above c1 red (0xF800), the block has three colours: index 2 is the
// halfway point, 255 / 2 taken down to 0x7F, and index 3 is transparent black.
TEST(DdsDecoder, Dxt1ThreeColourBlockHasTransparentTexels) {
    const std::vector<uint8_t> block = {0x1F, 0x00, 0x00, 0xF8, 0xE4, 0x00, 0x00, 0x00};  // c0 <= c1
    const Picture p = Decode(MakeDxt(4, 4, "DXT1", block));
    EXPECT_EQ(p.pixels[0], 0xFF0000FFu);
    EXPECT_EQ(p.pixels[1], 0xFFFF0000u);
    EXPECT_EQ(p.pixels[2], 0xFF7F007Fu);  // the midpoint
    EXPECT_EQ(p.pixels[3], 0x00000000u);
}

// A DXT3 block is 8 bytes of 4-bit alpha, low nibble first, then a DXT1-style colour block. Nibble
// 8 widens to 0x88, so texel 1, which is blue, premultiplies to 0x88000088.
TEST(DdsDecoder, Dxt3ExplicitAlphaAndAlwaysFourColours) {
    // Alpha nibbles of row 0: 0, 8, F, F; colours as the DXT1 case, even though c0 > c1 is not needed.
    const std::vector<uint8_t> block = {0x80, 0xFF, 0, 0, 0, 0, 0, 0, 0x00, 0xF8, 0x1F, 0x00, 0xE4, 0, 0, 0};
    const Picture p = Decode(MakeDxt(4, 4, "DXT3", block));
    EXPECT_EQ(p.pixels[0], 0x00000000u);
    EXPECT_EQ(p.pixels[1], 0x88000088u);
    EXPECT_EQ(p.pixels[2], 0xFFAA0055u);
    EXPECT_EQ(p.pixels[3], 0xFF5500AAu);

    // Here c0 (blue) is below c1 (red) and every index is 3; DXT3 still interpolates, giving (c0 +
    // 2·c1)/3 = red 0xAA and blue 0x55, not transparency.
    std::vector<uint8_t> swapped = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                    0x1F, 0x00, 0x00, 0xF8, 0xFF, 0,    0,    0};  // c0 < c1, index 3
    EXPECT_EQ(Decode(MakeDxt(4, 4, "DXT3", swapped)).pixels[0], 0xFFAA0055u);
}

// DXT5 alpha is a0, a1 and then 48 bits of 3-bit indices. When a0 > a1, indices 2 to 7 blend in
// sevenths: index 2 is 6 × 255 / 7 = 218.6, taken down to 0xDA, and index 7 is 255 / 7 = 36
// (0x24). When a0 <= a1, indices 2 to 5 blend in fifths and 6 and 7 are 0 and 255. White
// premultiplied equals its alpha in every channel.
TEST(DdsDecoder, Dxt5InterpolatedAlphaInBothModes) {
    // Alpha indices of row 0: 0, 1, 2, 7 (bits 000 001 010 111); the colour is white throughout.
    auto block = [](uint8_t a0, uint8_t a1) {
        return std::vector<uint8_t>{a0, a1, 0x88, 0x0E, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0};
    };
    const Picture eight = Decode(MakeDxt(4, 4, "DXT5", block(255, 0)));
    EXPECT_EQ(eight.pixels[0], 0xFFFFFFFFu);
    EXPECT_EQ(eight.pixels[1], 0x00000000u);
    EXPECT_EQ(eight.pixels[2], 0xDADADADAu);  // 6/7 of 255
    EXPECT_EQ(eight.pixels[3], 0x24242424u);  // 1/7

    const Picture six = Decode(MakeDxt(4, 4, "DXT5", block(0, 255)));
    EXPECT_EQ(six.pixels[2], 0x33333333u);  // 1/5
    EXPECT_EQ(six.pixels[3], 0xFFFFFFFFu);  // index 7 is opaque in this mode
}

// Blocks run left to right and the picture keeps its 5 × 3 size, so block texels past column 4 and
// row 2 are dropped. Pixel 3 is index 3 of the first block, pixel 4 is the first texel of the
// second, and pixel 14 (row 2, column 4) still lies in the second block, whose equal endpoints and
// zero indices make it all blue.
TEST(DdsDecoder, PartialBlocksAtTheEdges) {
    // 5 × 3: two blocks across, one down; the second block is solid blue.
    const std::vector<uint8_t> blocks = {0x00, 0xF8, 0x1F, 0x00, 0xE4, 0, 0, 0,
                                         0x1F, 0x00, 0x1F, 0x00, 0,    0, 0, 0};
    const Picture p = Decode(MakeDxt(5, 3, "DXT1", blocks));
    ASSERT_EQ(p.pixels.size(), 15u);
    EXPECT_EQ(p.pixels[3], 0xFF5500AAu);
    EXPECT_EQ(p.pixels[4], 0xFF0000FFu);
    EXPECT_EQ(p.pixels[14], 0xFF0000FFu);
}

// A picture whose 4 × 4 blocks each hold two colours exact in 5:6:5 and two alpha levels, so that every
// format can carry it with no more loss than its bit depth.
std::vector<uint32_t> TestPicture(int width, int height, bool binaryAlpha) {
    // A fixed-seed linear congruential generator, so every run builds the same picture; the low 8
    // bits of the state are shifted out of each draw.
    uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1103515245 + 12345;
        return seed >> 8;
    };
    auto colour565 = [&next] {
        const uint32_t v = next();
        // Draws a 5:6:5 colour and widens it by bit replication, the same widening the
        // uncompressed R5G6B5 cases expect, so the colour passes a 5:6:5 format unchanged.
        const uint32_t r = (v >> 11) & 31, g = (v >> 5) & 63, b = v & 31;
        return (r << 3 | r >> 2) << 16 | (g << 2 | g >> 4) << 8 | (b << 3 | b >> 2);
    };
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int by = 0; by < height; by += 4) {
        for (int bx = 0; bx < width; bx += 4) {
            const uint32_t colours[2] = {colour565(), colour565()};
            uint32_t alphas[2] = {next() & 0xFF, next() & 0xFF};
            // Binary alpha makes one pair opaque and the other either opaque or clear, so a single
            // alpha bit can hold it.
            if (binaryAlpha) alphas[0] = 255, alphas[1] = (alphas[1] & 1) ? 255 : 0;
            // Blocks on the right and bottom edges are cut short by the picture's size.
            for (int y = by; y < std::min(by + 4, height); ++y) {
                for (int x = bx; x < std::min(bx + 4, width); ++x) {
                    // Each texel picks one of the block's two colour and alpha pairs at random.
                    const uint32_t pick = next() & 1;
                    pixels[static_cast<size_t>(y * width + x)] = alphas[pick] << 24 | colours[pick];
                }
            }
        }
    }
    return pixels;
}

// Formats without alpha decode as opaque, so the expectation uses 255 and leaves the channels as
// they are: (c × 255 + 127) / 255 is c.
uint32_t PremultipliedExpectation(uint32_t straight, bool keepsAlpha) {
    const uint32_t a = keepsAlpha ? straight >> 24 : 255;
    auto channel = [a](uint32_t c) { return (c * a + 127) / 255; };  // nearest; c × a / 255 never ends in .5
    return a << 24 | channel((straight >> 16) & 0xFF) << 16 | channel((straight >> 8) & 0xFF) << 8 |
           channel(straight & 0xFF);
}

TEST(DdsDecoder, ReadsWhatTheWriterWrites) {
    struct Case {
        DdsFormat format;
        bool keepsAlpha, binaryAlpha;
        int tolerance;  // per premultiplied channel, from the format's bit depths
    } const cases[] = {
        {DdsFormat::A8R8G8B8, true, false, 0},  {DdsFormat::X8R8G8B8, false, false, 0},
        {DdsFormat::R8G8B8, false, false, 0},   {DdsFormat::A1R5G5B5, true, true, 4},
        {DdsFormat::X1R5G5B5, false, false, 4}, {DdsFormat::A4R4G4B4, true, false, 17},
        {DdsFormat::R5G6B5, false, false, 1},  // widened by rounding here, by bit replication in the source
        {DdsFormat::DXT1, true, true, 0},       {DdsFormat::DXT3, true, false, 9},
        {DdsFormat::DXT5, true, false, 0},
    };
    // 10 × 7 leaves partial blocks on the right and bottom for the compressed formats.
    constexpr int kWidth = 10, kHeight = 7;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.format));
        const std::vector<uint32_t> source = TestPicture(kWidth, kHeight, c.binaryAlpha);
        const std::vector<uint8_t> file = EncodeDds(kWidth, kHeight, source.data(), c.format);
        const Picture p = Decode(file);
        ASSERT_EQ(p.width, kWidth);
        ASSERT_EQ(p.height, kHeight);
        // The largest difference over all pixels and all four bytes of each, alpha included.
        int worst = 0;
        for (size_t i = 0; i < source.size(); ++i) {
            const uint32_t want = PremultipliedExpectation(source[i], c.keepsAlpha);
            for (int shift = 0; shift < 32; shift += 8) {
                const int d = static_cast<int>((p.pixels[i] >> shift) & 0xFF) -
                              static_cast<int>((want >> shift) & 0xFF);
                worst = std::max(worst, std::abs(d));
            }
        }
        EXPECT_LE(worst, c.tolerance);
    }
}

// Both base files are 8 × 8: 128 header bytes, then 256 bytes of A8R8G8B8 pixels or four 16-byte
// DXT5 blocks. Each case overwrites 32-bit header fields at their offsets or cuts the tail, so
// cutting 256 leaves only the header and cutting 16 removes one block.
TEST(DdsDecoder, RefusesMalformedFiles) {
    const std::vector<uint32_t> pixels(64, 0xFF808080);
    const std::vector<uint8_t> good = EncodeDds(8, 8, pixels.data(), DdsFormat::A8R8G8B8);
    const std::vector<uint8_t> goodDxt = EncodeDds(8, 8, pixels.data(), DdsFormat::DXT5);
    struct Case {
        const char* name;
        const std::vector<uint8_t>* base;
        std::vector<std::pair<size_t, uint32_t>> edits;  // 32-bit fields to overwrite
        size_t cutBy = 0;                                // bytes to remove from the end
    } const cases[] = {
        {"bad magic", &good, {{0, 0x20534445}}},
        {"header size", &good, {{4, 100}}},
        {"zero width", &good, {{16, 0}}},
        {"zero height", &good, {{12, 0}}},
        {"width over the limit", &good, {{16, kMaxPictureSide + 1}}},
        {"huge height, little data", &good, {{12, 0x7FFFFFFF}}},
        {"one byte short", &good, {}, 1},
        {"header only", &good, {}, 256},
        {"8-bit pixels", &good, {{88, 8}}},
        {"mask outside the pixel", &good, {{88, 16}}},
        {"no colour masks", &good, {{92, 0}, {96, 0}, {100, 0}}},
        {"neither fourCC nor RGB", &good, {{80, 0x2}}},
        {"unknown fourCC", &goodDxt, {{84, 0x32545844}}},  // DXT2
        {"compressed, one block short", &goodDxt, {}, 16},
        {"compressed, wider than its data", &goodDxt, {{16, kMaxPictureSide}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> file = *c.base;
        for (const auto& [at, value] : c.edits) Put32(file, at, value);
        file.resize(file.size() - c.cutBy);
        Picture p;
        // A width set beforehand shows that a failed decode resets the picture instead of leaving
        // what was there.
        p.width = 3;
        EXPECT_FALSE(DecodeDds(file.data(), file.size(), p));
        EXPECT_EQ(p.width, 0);
        EXPECT_TRUE(p.pixels.empty());
    }
    Picture p;
    // Every prefix of a valid file, from empty to one byte short, must be refused; p is reused
    // across the calls.
    for (size_t size = 0; size < good.size(); ++size) EXPECT_FALSE(DecodeDds(good.data(), size, p)) << size;
    // A null pointer with zero size is refused as well.
    EXPECT_FALSE(DecodeDds(nullptr, 0, p));
}

}  // namespace
