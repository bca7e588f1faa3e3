/*
 * Exercises DecodePicture, which takes BMP, JPEG or DDS bytes and gives premultiplied ARGB rows,
 * top row first, widened with zero texels to power-of-two sides. LoadPictureFile is checked to
 * yield the same pixels from a path. A hand-built BMP and a fixed JPEG pin the expected pixels and
 * padding. Copies with enlarged size fields or cut data, a PNG signature and empty input must all
 * fail and leave the picture empty.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "game/platform/picture.h"
#include "tools/common/dds_writer.h"

namespace {

// A 3 × 2 BMP, 24 bits a pixel, bottom-up rows padded to 4 bytes.
std::vector<uint8_t> SmallBmp() {
    // A 14-byte file header and the 40-byte info header whose size is written at 14: width at 18,
    // height at 22 (positive, so rows are stored bottom-up), one plane, 24 bits and a 24-byte
    // image size.
    std::vector<uint8_t> bmp(54, 0);
    bmp.reserve(54 + 24);
    auto put32 = [&bmp](size_t at, uint32_t v) {
        for (size_t i = 0; i < 4; ++i) bmp[at + i] = static_cast<uint8_t>(v >> (8 * i));
    };
    bmp[0] = 'B';
    bmp[1] = 'M';
    put32(2, 54 + 24);
    put32(10, 54);
    put32(14, 40);
    put32(18, 3);
    put32(22, 2);
    bmp[26] = 1;
    bmp[28] = 24;
    put32(34, 24);
    // Each row is 3 × 3 bytes in blue, green, red order plus 3 bytes of padding, making 12; the
    // first stored row is the bottom one.
    const uint8_t rows[24] = {
        0xFF, 0,    0,    0,    0xFF, 0,    0,    0,    0xFF, 0, 0, 0,  // bottom: blue, green, red
        0x10, 0x20, 0x30, 0x10, 0x20, 0x30, 0x10, 0x20, 0x30, 0, 0, 0,  // top: 0x302010 three times
    };
    for (uint8_t b : rows) bmp.push_back(b);
    return bmp;
}

// A 6 × 5 JPEG of one colour, 0x3366CC (made with ImageMagick, quality 95, no chroma subsampling).
const std::vector<uint8_t> kSmallJpeg = {
    0xff, 0xd8, 0xff, 0xe0, 0x00, 0x10, 0x4a, 0x46, 0x49, 0x46, 0x00, 0x01, 0x01, 0x00, 0x00, 0x01, 0x00,
    0x01, 0x00, 0x00, 0xff, 0xdb, 0x00, 0x43, 0x00, 0x02, 0x01, 0x01, 0x01, 0x01, 0x01, 0x02, 0x01, 0x01,
    0x01, 0x02, 0x02, 0x02, 0x02, 0x02, 0x04, 0x03, 0x02, 0x02, 0x02, 0x02, 0x05, 0x04, 0x04, 0x03, 0x04,
    0x06, 0x05, 0x06, 0x06, 0x06, 0x05, 0x06, 0x06, 0x06, 0x07, 0x09, 0x08, 0x06, 0x07, 0x09, 0x07, 0x06,
    0x06, 0x08, 0x0b, 0x08, 0x09, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x06, 0x08, 0x0b, 0x0c, 0x0b, 0x0a, 0x0c,
    0x09, 0x0a, 0x0a, 0x0a, 0xff, 0xdb, 0x00, 0x43, 0x01, 0x02, 0x02, 0x02, 0x02, 0x02, 0x02, 0x05, 0x03,
    0x03, 0x05, 0x0a, 0x07, 0x06, 0x07, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a,
    0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a,
    0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a,
    0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0xff, 0xc0, 0x00, 0x11, 0x08, 0x00, 0x05, 0x00, 0x06, 0x03, 0x01, 0x11,
    0x00, 0x02, 0x11, 0x01, 0x03, 0x11, 0x01, 0xff, 0xc4, 0x00, 0x14, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x07, 0xff, 0xc4, 0x00, 0x14, 0x10,
    0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0xff, 0xc4, 0x00, 0x14, 0x01, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x08, 0xff, 0xc4, 0x00, 0x14, 0x11, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xff, 0xda, 0x00, 0x0c, 0x03, 0x01, 0x00,
    0x02, 0x11, 0x03, 0x11, 0x00, 0x3f, 0x00, 0x07, 0x3c, 0x07, 0x77, 0xff, 0xd9};
constexpr size_t kJpegFrameHeader = 158;  // the FF C0 marker; height and width follow at +5 and +7

Picture DecodeAll(const std::vector<uint8_t>& file) {
    Picture p;
    EXPECT_TRUE(DecodePicture(file.data(), file.size(), p));
    return p;
}

// Width 3 rises to 4 and height 2 stays; the top row comes first in the result and the added
// column is zero. The stored bytes 0x10, 0x20, 0x30 are blue, green and red, hence 0xFF302010.
TEST(DecodePicture, BmpIsOpaqueAndPaddedToPowersOfTwo) {
    const Picture p = DecodeAll(SmallBmp());
    ASSERT_EQ(p.width, 4);
    ASSERT_EQ(p.height, 2);
    const std::vector<uint32_t> expected = {0xFF302010, 0xFF302010, 0xFF302010, 0,
                                            0xFF0000FF, 0xFF00FF00, 0xFFFF0000, 0};
    EXPECT_EQ(p.pixels, expected);
}

// 6 × 5 pads to 8 × 8. Inside, each channel may stray by 3 from the source colour since JPEG is
// lossy, while the padding texels must be exactly zero.
TEST(DecodePicture, JpegIsOpaqueAndPaddedToPowersOfTwo) {
    const Picture p = DecodeAll(kSmallJpeg);
    ASSERT_EQ(p.width, 8);
    ASSERT_EQ(p.height, 8);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const uint32_t texel = p.pixels[static_cast<size_t>(y * 8 + x)];
            if (x >= 6 || y >= 5) {
                EXPECT_EQ(texel, 0u) << x << "," << y;
                continue;
            }
            EXPECT_EQ(texel >> 24, 0xFFu);
            EXPECT_NEAR(static_cast<int>((texel >> 16) & 0xFF), 0x33, 3);
            EXPECT_NEAR(static_cast<int>((texel >> 8) & 0xFF), 0x66, 3);
            EXPECT_NEAR(static_cast<int>(texel & 0xFF), 0xCC, 3);
        }
    }
}

// 5 × 3 becomes 8 × 4. 0x80FFFFFF premultiplies to (255 × 128 + 127) / 255 = 128 per channel, so
// 0x80808080; index 2 × 8 + 4 is the last real texel of row 2, while the next texel and all of row
// 3 are padding.
TEST(DecodePicture, DdsKeepsAlphaAndIsPadded) {
    const std::vector<uint32_t> source(5 * 3, 0x80FFFFFF);
    const std::vector<uint8_t> file = EncodeDds(5, 3, source.data(), DdsFormat::A8R8G8B8);
    const Picture p = DecodeAll(file);
    ASSERT_EQ(p.width, 8);
    ASSERT_EQ(p.height, 4);
    EXPECT_EQ(p.pixels[0], 0x80808080u);
    EXPECT_EQ(p.pixels[2 * 8 + 4], 0x80808080u);
    EXPECT_EQ(p.pixels[2 * 8 + 5], 0u);
    EXPECT_EQ(p.pixels[3 * 8], 0u);

    // Already powers of two: taken as they are.
    const std::vector<uint32_t> square(4 * 4, 0xFF112233);
    EXPECT_EQ(DecodeAll(EncodeDds(4, 4, square.data(), DdsFormat::X8R8G8B8)).pixels, square);
}

TEST(DecodePicture, RefusesUnknownDamagedAndHugePictures) {
    std::vector<uint8_t> hugeBmp = SmallBmp();
    // Byte 19 is the second byte of the little-endian width.
    hugeBmp[19] = 0x30;  // width 0x3003
    std::vector<uint8_t> tallJpeg = kSmallJpeg;
    // The height is big-endian, so this sets its high byte.
    tallJpeg[kJpegFrameHeader + 5] = 0x30;  // height 0x3005
    // Stops after the high byte of the frame header's height, so the field is cut in half.
    std::vector<uint8_t> cutJpeg(kSmallJpeg.begin(), kSmallJpeg.begin() + kJpegFrameHeader + 6);
    std::vector<uint8_t> cutBmp = SmallBmp();
    // Keeps the 54-byte header and only 6 of the 24 pixel bytes.
    cutBmp.resize(60);
    const std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 0};
    std::vector<uint8_t> rowsMissing = SmallBmp();
    rowsMissing[23] = 0x0F;  // height 0x0F02: the file holds 2 of its rows
    // Found by fuzzing: a header cut off after 31 bytes that the image library read as 2049 × 4115.
    const std::vector<uint8_t> headerOnly = {0x42, 0x4d, 0x66, 0x00, 0x21, 0x00, 0x00, 0x01, 0x00, 0x00, 0x02,
                                             0x00, 0x00, 0x00, 0xd8, 0xff, 0xff, 0xfc, 0x01, 0x08, 0x00, 0x00,
                                             0x13, 0x10, 0x00, 0x00, 0x00, 0x4d, 0x02, 0x00, 0x01};
    // The last two are empty input and a lone 'B', too short for any header.
    const std::vector<uint8_t> cases[] = {hugeBmp, rowsMissing, headerOnly, tallJpeg, cutJpeg, cutBmp, png, {}, {'B'}};
    for (const std::vector<uint8_t>& file : cases) {
        Picture p;
        EXPECT_FALSE(DecodePicture(file.data(), file.size(), p)) << file.size();
        EXPECT_TRUE(p.pixels.empty());
        EXPECT_EQ(p.width, 0);
    }
}

TEST(LoadPictureFile, ReadsAFileOrFailsCleanly) {
    // The process id keeps concurrent runs from sharing one file.
    std::filesystem::path path = std::filesystem::temp_directory_path() / "koro_picture_test_";
    path += std::to_string(getpid());
    path += ".bmp";
    const std::vector<uint8_t> bmp = SmallBmp();
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is loaded.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bmp.data()), static_cast<long>(bmp.size()));
    Picture fromFile;
    EXPECT_TRUE(LoadPictureFile(path.c_str(), fromFile));
    EXPECT_EQ(fromFile.pixels, DecodeAll(bmp).pixels);
    std::filesystem::remove(path);

    Picture missing;
    EXPECT_FALSE(LoadPictureFile(path.c_str(), missing));
    // A directory exists at this path but is no picture file.
    EXPECT_FALSE(LoadPictureFile(std::filesystem::temp_directory_path().c_str(), missing));  // a folder
    // Neither failure left pixels in the picture.
    EXPECT_TRUE(missing.pixels.empty());
}

}  // namespace
