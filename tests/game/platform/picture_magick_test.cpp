// DDS, JPEG and BMP files written by another encoder decode to the pixels that encoder itself reads back
// from them, and DDS files from our writer read the same in both. Skipped where ImageMagick is not
// installed.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "game/platform/picture.h"
#include "tools/common/dds_writer.h"

namespace {

constexpr int kWidth = 30;  // not a multiple of the 4 × 4 block
// 22 rows is also not a multiple of 4, so the last row of blocks is partial.
constexpr int kHeight = 22;

// The whole file as bytes; a file that cannot be opened gives an empty vector.
std::vector<uint8_t> ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class MagickPictures : public testing::Test {
  protected:
    // Skipping here skips the test body as well; dir_ then stays empty, which TearDown checks
    // before removing anything.
    void SetUp() override {
        if (std::system("command -v convert >/dev/null 2>&1") != 0)
            GTEST_SKIP() << "ImageMagick is not installed";
        // One folder per process and test, so no two tests share files.
        dir_ = std::filesystem::temp_directory_path() / "koro_magick_";
        dir_ += std::to_string(getpid());
        dir_ += '_';
        dir_ += testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::create_directories(dir_);
        // Colour noise with alpha running from opaque at the top to clear at the bottom.
        ASSERT_TRUE(Run("convert -size " + Size() + " -seed 7 plasma:fractal \\( -size " + Size() +
                        " gradient:white-black \\) -alpha off -compose CopyOpacity -composite " +
                        Path("source.png")));
    }
    void TearDown() override {
        if (!dir_.empty()) std::filesystem::remove_all(dir_);
    }

    static std::string Size() { return std::to_string(kWidth) + "x" + std::to_string(kHeight); }
    // Single-quoted so the shell takes the path as one word, since every command runs through
    // std::system.
    std::string Path(const std::string& name) const {
        std::string quoted = "'";
        quoted += (dir_ / name).string();
        quoted += '\'';
        return quoted;
    }
    // True only when the shell reports exit status 0; the command's error output is thrown away.
    static bool Run(const std::string& command) {
        return std::system((command + " 2>/dev/null").c_str()) == 0;
    }

    // The picture as ImageMagick reads it, premultiplied like ours.
    std::vector<uint32_t> MagickPixels(const std::string& file) const {
        // Raw 8-bit RGBA, four bytes a pixel in row order, written beside the file and read back.
        EXPECT_TRUE(Run("convert " + Path(file) + " -depth 8 rgba:" + Path(file + ".rgba")));
        const std::vector<uint8_t> rgba = ReadAll(dir_ / (file + ".rgba"));
        std::vector<uint32_t> pixels;
        // A trailing partial pixel is ignored; each channel is premultiplied with the same nearest
        // rounding, (c × a + 127) / 255, that the DDS tests expect.
        for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
            const uint32_t a = rgba[i + 3];
            auto channel = [a](uint32_t c) { return (c * a + 127) / 255; };
            pixels.push_back(a << 24 | channel(rgba[i]) << 16 | channel(rgba[i + 1]) << 8 |
                             channel(rgba[i + 2]));
        }
        return pixels;
    }

    // The largest absolute difference in any byte of matching pixels; a size mismatch is reported
    // as a failure and only the common prefix is compared.
    static int WorstDifference(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
        EXPECT_EQ(a.size(), b.size());
        int worst = 0;
        for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
            for (int shift = 0; shift < 32; shift += 8) {
                const int d =
                    static_cast<int>((a[i] >> shift) & 0xFF) - static_cast<int>((b[i] >> shift) & 0xFF);
                worst = std::max(worst, std::abs(d));
            }
        }
        return worst;
    }

    // DecodeDds keeps the stored size, unlike DecodePicture, which pads to powers of two; hence
    // the check against kWidth and kHeight.
    Picture Ours(const std::string& file) const {
        const std::vector<uint8_t> bytes = ReadAll(dir_ / file);
        Picture p;
        EXPECT_TRUE(DecodeDds(bytes.data(), bytes.size(), p)) << file;
        EXPECT_EQ(p.width, kWidth);
        EXPECT_EQ(p.height, kHeight);
        return p;
    }

    std::filesystem::path dir_;
};

// DXT decoders may round interpolated colours differently by a step.
constexpr int kDxtTolerance = 2;

// Uncompressed files must match exactly, and DXT ones within a rounding step. Mipmaps are turned
// off so the file holds only the base level.
TEST_F(MagickPictures, TheirFilesDecodeAsTheyReadThem) {
    const struct {
        const char* compression;
        int tolerance;
    } cases[] = {{"none", 0}, {"dxt1", kDxtTolerance}, {"dxt5", kDxtTolerance}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.compression);
        const std::string file = std::string(c.compression) + ".dds";
        ASSERT_TRUE(Run("convert " + Path("source.png") + " -define dds:compression=" + c.compression +
                        " -define dds:mipmaps=0 " + Path(file)));
        EXPECT_LE(WorstDifference(Ours(file).pixels, MagickPixels(file)), c.tolerance);
    }
}

TEST_F(MagickPictures, TheirJpegsAndBmpsDecodeAsTheyReadThem) {
    const struct {
        const char* options;
        std::string file;
        const char* writer;  // ImageMagick's coder, when not the one the name suggests
    } cases[] = {{"-quality 90 -sampling-factor 1x1", "colour.jpg", ""},
                 {"-colorspace Gray", "grey.jpg", ""},
                 {"-interlace Plane -sampling-factor 2x2", "progressive.jpg", ""},
                 {"-alpha off", "colour.bmp", ""},
                 {"-alpha off -type Palette -colors 16", "palette.bmp", "BMP3:"}};
    // An empty writer leaves the coder to the file name's extension; "BMP3:" forces that coder for
    // the palette file.
    for (const auto& [options, file, writer] : cases) {
        SCOPED_TRACE(file);
        ASSERT_TRUE(Run("convert " + Path("source.png") + " " + options + " " + writer + Path(file)));
        const std::vector<uint8_t> bytes = ReadAll(dir_ / file);
        Picture p;
        ASSERT_TRUE(DecodePicture(bytes.data(), bytes.size(), p));
        // 30 pads to 32; only the first kWidth texels of the first kHeight rows are compared, so
        // the padding is dropped.
        ASSERT_EQ(p.width, 32);  // padded to powers of two
        std::vector<uint32_t> own;
        for (int y = 0; y < kHeight; ++y) {
            own.insert(own.end(), p.pixels.begin() + y * p.width, p.pixels.begin() + y * p.width + kWidth);
        }
        // JPEG and BMP must decode to exactly the pixels ImageMagick reads, with no tolerance.
        EXPECT_EQ(WorstDifference(own, MagickPixels(file)), 0);
    }
    // A four-channel (CMYK) JPEG is no picture the game can show.
    ASSERT_TRUE(Run("convert " + Path("source.png") + " -alpha off -colorspace CMYK " + Path("cmyk.jpg")));
    const std::vector<uint8_t> cmyk = ReadAll(dir_ / "cmyk.jpg");
    Picture p;
    EXPECT_FALSE(DecodePicture(cmyk.data(), cmyk.size(), p));
}

// The source pixels come from ImageMagick's reading of the PNG and go to our writer as straight
// ARGB; both decoders then read the file it wrote.
TEST_F(MagickPictures, OurFilesReadTheSameInBoth) {
    ASSERT_TRUE(Run("convert " + Path("source.png") + " -depth 8 rgba:" + Path("source.rgba")));
    const std::vector<uint8_t> rgba = ReadAll(dir_ / "source.rgba");
    // Guards the indexing below: exactly four bytes per pixel.
    ASSERT_EQ(rgba.size(), static_cast<size_t>(kWidth * kHeight * 4));
    std::vector<uint32_t> argb;
    for (size_t i = 0; i < rgba.size(); i += 4) {
        // Reorders the R, G, B, A bytes into one 32-bit ARGB word.
        argb.push_back(static_cast<uint32_t>(rgba[i + 3]) << 24 | rgba[i] << 16 | rgba[i + 1] << 8 |
                       rgba[i + 2]);
    }
    const struct {
        DdsFormat format;
        const char* name;
        int tolerance;
    } cases[] = {{DdsFormat::A8R8G8B8, "a8r8g8b8.dds", 0},
                 {DdsFormat::R5G6B5, "r5g6b5.dds", 1},
                 {DdsFormat::DXT1, "dxt1.dds", kDxtTolerance},
                 {DdsFormat::DXT3, "dxt3.dds", kDxtTolerance},
                 {DdsFormat::DXT5, "dxt5.dds", kDxtTolerance}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(WriteDdsFile((dir_ / c.name).string(), kWidth, kHeight, argb.data(), c.format));
        EXPECT_LE(WorstDifference(Ours(c.name).pixels, MagickPixels(c.name)), c.tolerance);
    }
}

}  // namespace
