/*
 * Checks the DDS encoder byte by byte: the 128-byte header for each pixel format, how 8-bit
 * channels are rounded into narrower packed formats, and which modes and endpoints the DXT1 and
 * DXT5 block encoders choose. EncodeDds returns the whole file as bytes, and WriteDdsFile is
 * checked to store exactly those bytes and to fail when the folder is absent. Multi-byte fields
 * are read little-endian with At32 and At16.
 */
#include "tools/common/dds_writer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

uint32_t At32(const std::vector<uint8_t>& b, size_t i) {
    // The top byte is cast to uint32_t before shifting, because a byte promoted to int and shifted
    // by 24 can overflow into the sign bit.
    return b[i] | b[i + 1] << 8 | b[i + 2] << 16 | static_cast<uint32_t>(b[i + 3]) << 24;
}
uint16_t At16(const std::vector<uint8_t>& b, size_t i) {
    return static_cast<uint16_t>(b[i] | b[i + 1] << 8);
}

// One format's expected header fields, checked on a 5 × 3 picture.
struct HeaderCase {
    DdsFormat format;
    uint32_t pixelFlags;
    const char* fourCc;  // null for uncompressed
    uint32_t bits, r, g, b, a;
    size_t dataSize;  // for a 5 × 3 picture
};

TEST(DdsWriter, HeaderDescribesEachFormat) {
    // Pixel flag 0x40 marks RGB data, 0x1 an alpha mask and 0x4 a fourCC. Uncompressed sizes are
    // 15 pixels × bytes per pixel (60, 45, 30); a 5 × 3 picture spans 2 × 1 blocks of 4 × 4, at 8
    // bytes each for DXT1 and 16 for DXT3 and DXT5.
    const HeaderCase cases[] = {
        {DdsFormat::A8R8G8B8, 0x41, nullptr, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000, 60},
        {DdsFormat::X8R8G8B8, 0x40, nullptr, 32, 0xFF0000, 0xFF00, 0xFF, 0, 60},
        {DdsFormat::R8G8B8, 0x40, nullptr, 24, 0xFF0000, 0xFF00, 0xFF, 0, 45},
        {DdsFormat::A1R5G5B5, 0x41, nullptr, 16, 0x7C00, 0x3E0, 0x1F, 0x8000, 30},
        {DdsFormat::X1R5G5B5, 0x40, nullptr, 16, 0x7C00, 0x3E0, 0x1F, 0, 30},
        {DdsFormat::A4R4G4B4, 0x41, nullptr, 16, 0xF00, 0xF0, 0xF, 0xF000, 30},
        {DdsFormat::R5G6B5, 0x40, nullptr, 16, 0xF800, 0x7E0, 0x1F, 0, 30},
        {DdsFormat::DXT1, 0x4, "DXT1", 0, 0, 0, 0, 0, 2 * 8},
        {DdsFormat::DXT3, 0x4, "DXT3", 0, 0, 0, 0, 0, 2 * 16},
        {DdsFormat::DXT5, 0x4, "DXT5", 0, 0, 0, 0, 0, 2 * 16},
    };
    const std::vector<uint32_t> pixels(15, 0xFF336699);
    for (const HeaderCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.format));
        const std::vector<uint8_t> dds = EncodeDds(5, 3, pixels.data(), c.format);
        // The header is 128 bytes, the "DDS " magic included, and the pixel data follows it with
        // nothing in between.
        ASSERT_EQ(dds.size(), 128 + c.dataSize);
        EXPECT_EQ(std::string(dds.begin(), dds.begin() + 4), "DDS ");
        EXPECT_EQ(At32(dds, 4), 124u);
        EXPECT_EQ(At32(dds, 12), 3u);                                      // height
        EXPECT_EQ(At32(dds, 16), 5u);                                      // width
        // Uncompressed formats give the row pitch, 5 × bits / 8 with no row padding; compressed
        // ones give the total data size.
        EXPECT_EQ(At32(dds, 20), c.fourCc ? c.dataSize : 5 * c.bits / 8);  // linear size or pitch
        EXPECT_EQ(At32(dds, 28), 1u);                                      // one mip level
        EXPECT_EQ(At32(dds, 76), 32u);
        EXPECT_EQ(At32(dds, 80), c.pixelFlags);
        if (c.fourCc) {
            EXPECT_EQ(std::string(dds.begin() + 84, dds.begin() + 88), c.fourCc);
        }
        EXPECT_EQ(At32(dds, 88), c.bits);
        EXPECT_EQ(At32(dds, 92), c.r);
        EXPECT_EQ(At32(dds, 96), c.g);
        EXPECT_EQ(At32(dds, 100), c.b);
        EXPECT_EQ(At32(dds, 104), c.a);
    }
}

TEST(DdsWriter, PacksUncompressedPixelsWithRounding) {
    // 0x80 rounds to 16 of 31, to 32 of 63 and to 8 of 15.
    const uint32_t pixel = 0x80FF8000;
    struct Case {
        DdsFormat format;
        uint32_t expected;
    } const cases[] = {
        {DdsFormat::A8R8G8B8, 0x80FF8000}, {DdsFormat::X8R8G8B8, 0x00FF8000}, {DdsFormat::R8G8B8, 0xFF8000},
        {DdsFormat::A1R5G5B5, 0xFE00},     {DdsFormat::X1R5G5B5, 0x7E00},     {DdsFormat::A4R4G4B4, 0x8F80},
        {DdsFormat::R5G6B5, 0xFC00},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.format));
        const std::vector<uint8_t> dds = EncodeDds(1, 1, &pixel, c.format);
        uint32_t value = 0;
        // The packed pixel follows the header; its 2, 3 or 4 bytes are assembled little-endian
        // into one value.
        for (size_t i = 128; i < dds.size(); ++i) value |= static_cast<uint32_t>(dds[i]) << (8 * (i - 128));
        EXPECT_EQ(value, c.expected);
    }
}

// A 4 × 4 block: row 0 transparent, the rest half red and half blue.
std::vector<uint32_t> TwoColourBlock(uint32_t firstRowAlpha) {
    std::vector<uint32_t> block(16);
    // Columns 0 and 1 are red and columns 2 and 3 blue; the first row's alpha is then replaced.
    for (size_t i = 0; i < 16; ++i) block[i] = (i % 4 < 2) ? 0xFFFF0000 : 0xFF0000FF;
    for (size_t i = 0; i < 4; ++i) block[i] = firstRowAlpha << 24 | (block[i] & 0xFFFFFF);
    return block;
}

TEST(Dxt1Writer, TransparentTexelsSelectThreeColourMode) {
    const std::vector<uint8_t> withAlpha = EncodeDds(4, 4, TwoColourBlock(0).data(), DdsFormat::DXT1);
    // With transparent texels DXT1 must store colour0 <= colour1, the three-colour mode where
    // index 3 means transparent; exactly the first row's four texels get that index.
    EXPECT_LE(At16(withAlpha, 128), At16(withAlpha, 130));
    const uint32_t indices = At32(withAlpha, 132);
    for (int i = 0; i < 4; ++i) EXPECT_EQ((indices >> (2 * i)) & 3, 3u) << i;
    for (int i = 4; i < 16; ++i) EXPECT_NE((indices >> (2 * i)) & 3, 3u) << i;

    const std::vector<uint8_t> opaque = EncodeDds(4, 4, TwoColourBlock(0xFF).data(), DdsFormat::DXT1);
    // A fully opaque block uses colour0 > colour1, the four-colour mode; in R5G6B5 red is 0xF800
    // and blue 0x001F, so their OR is 0xF81F.
    EXPECT_GT(At16(opaque, 128), At16(opaque, 130));
    EXPECT_EQ(At16(opaque, 128) | At16(opaque, 130), 0xF81F);  // exactly red and blue as endpoints
}

TEST(Dxt5Writer, AlphaEndpointsAreTheBlockExtremes) {
    const std::vector<uint8_t> dds = EncodeDds(4, 4, TwoColourBlock(0x40).data(), DdsFormat::DXT5);
    // The block's largest alpha, 0xFF, is stored first and its smallest, 0x40, second, so index 0
    // picks 0xFF for the opaque rows and index 1 picks 0x40 for the first row.
    EXPECT_EQ(dds[128], 0xFF);
    EXPECT_EQ(dds[129], 0x40);
    uint64_t bits = 0;
    // The sixteen 3-bit indices fill 48 bits over six bytes, least significant first.
    for (int i = 0; i < 6; ++i) bits |= static_cast<uint64_t>(dds[130 + i]) << (8 * i);
    for (int i = 0; i < 16; ++i) EXPECT_EQ((bits >> (3 * i)) & 7, i < 4 ? 1u : 0u) << i;
}

TEST(DdsWriter, WritesTheEncodedBytesToAFile) {
    std::filesystem::path path = std::filesystem::temp_directory_path() / "koro_dds_writer_test_";
    path += std::to_string(getpid());
    path += ".dds";
    const std::vector<uint32_t> pixels(6, 0xFF102030);
    ASSERT_TRUE(WriteDdsFile(path.string(), 3, 2, pixels.data(), DdsFormat::R8G8B8));
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> written((std::istreambuf_iterator<char>(in)),
                                       std::istreambuf_iterator<char>());
    EXPECT_EQ(written, EncodeDds(3, 2, pixels.data(), DdsFormat::R8G8B8));
    std::filesystem::remove(path);

    // A folder that does not exist makes writing fail, and a zero width gives no bytes at all.
    EXPECT_FALSE(WriteDdsFile("/nonexistent-folder/x.dds", 3, 2, pixels.data(), DdsFormat::R8G8B8));
    EXPECT_TRUE(EncodeDds(0, 2, pixels.data(), DdsFormat::R8G8B8).empty());
}

}  // namespace
