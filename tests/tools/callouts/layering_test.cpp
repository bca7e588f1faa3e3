// A picture of the manual: the overlay's transparent pixels show the screenshot, its opaque ones cover it,
// the half-transparent ones blend; the same inputs give the same bytes; mismatched or missing inputs fail.

#include "tools/callouts/layering.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {

class Layering : public ::testing::Test {
  protected:
    // The folder name carries the process id, so separate test runs do not share files.
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("callouts_test_" + std::to_string(getpid()));
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::string Path(const char* name) const { return (folder_ / name).string(); }

    // Writes a PNG of `width` × `height` filled with `argb` (premultiplied), with the overlay's pixel at
    // (x, y) set to `spot`.
    void WritePng(const char* name, int width, int height, uint32_t argb, int x = -1, int y = -1,
                  uint32_t spot = 0) const {
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
        auto* pixels = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface));
        // The stride may be more than 4 × width, so rows are indexed by stride / 4 words rather
        // than by the width.
        const int stride = cairo_image_surface_get_stride(surface) / 4;
        for (int row = 0; row < height; ++row) {
            for (int column = 0; column < width; ++column) pixels[row * stride + column] = argb;
        }
        // With the default x of -1 no spot pixel is set.
        if (x >= 0) pixels[y * stride + x] = spot;
        // mark_dirty tells cairo that the buffer was changed directly, before the surface is
        // written out.
        cairo_surface_mark_dirty(surface);
        ASSERT_EQ(cairo_surface_write_to_png(surface, Path(name).c_str()), CAIRO_STATUS_SUCCESS);
        cairo_surface_destroy(surface);
    }

    // Reads one pixel back as cairo's premultiplied 32-bit word, found by the same stride
    // arithmetic as WritePng.
    static uint32_t PixelAt(const std::string& path, int x, int y) {
        cairo_surface_t* surface = cairo_image_surface_create_from_png(path.c_str());
        EXPECT_EQ(cairo_surface_status(surface), CAIRO_STATUS_SUCCESS);
        const auto* pixels = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(surface));
        const uint32_t pixel = pixels[y * cairo_image_surface_get_stride(surface) / 4 + x];
        cairo_surface_destroy(surface);
        return pixel | 0xFF000000u;  // an opaque screenshot may come back without its alpha byte
    }

    static std::string Bytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path folder_;
};

TEST_F(Layering, TheOverlayCoversBlendsOrLetsTheScreenshotShowThrough) {
    // 0xFF2040C0 is an opaque screenshot colour with red 0x20 and blue 0xC0.
    WritePng("shot.png", 8, 6, 0xFF2040C0);
    // Transparent everywhere but two pixels: opaque white at (2, 1), half-transparent black at (5, 4).
    WritePng("overlay.png", 8, 6, 0x00000000, 2, 1, 0xFFFFFFFF);
    std::string error;
    ASSERT_TRUE(LayCallouts(Path("shot.png"), Path("overlay.png"), Path("out.png"), error)) << error;
    // Where the overlay is transparent the screenshot's colour stays; the opaque white pixel
    // replaces it.
    EXPECT_EQ(PixelAt(Path("out.png"), 0, 0), 0xFF2040C0u);
    EXPECT_EQ(PixelAt(Path("out.png"), 2, 1), 0xFFFFFFFFu);

    // Premultiplied 0x80000000 is black at alpha 128, so each screenshot channel is scaled by
    // about 127/255: red 0x20 becomes about 0x10 and blue 0xC0 about 0x60, within one for
    // rounding.
    WritePng("half.png", 8, 6, 0x00000000, 5, 4, 0x80000000);
    ASSERT_TRUE(LayCallouts(Path("shot.png"), Path("half.png"), Path("blend.png"), error)) << error;
    const uint32_t blended = PixelAt(Path("blend.png"), 5, 4);
    EXPECT_NEAR(static_cast<int>((blended >> 16) & 0xFF), 0x20 / 2, 1);
    EXPECT_NEAR(static_cast<int>(blended & 0xFF), 0xC0 / 2, 1);

    // Laying the same two files again must give identical bytes, so nothing in the output varies
    // between runs.
    ASSERT_TRUE(LayCallouts(Path("shot.png"), Path("overlay.png"), Path("again.png"), error)) << error;
    EXPECT_EQ(Bytes(Path("again.png")), Bytes(Path("out.png")));
}

TEST_F(Layering, MismatchedOrMissingInputsAreRefusedWithTheirNames) {
    WritePng("shot.png", 8, 6, 0xFF2040C0);
    WritePng("small.png", 4, 6, 0x00000000);
    std::string error;
    // The overlay is 4 pixels wide against the screenshot's 8; the refusal leaves no output file
    // behind.
    EXPECT_FALSE(LayCallouts(Path("shot.png"), Path("small.png"), Path("out.png"), error));
    EXPECT_NE(error.find("small.png is not the size of"), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(Path("out.png")));

    EXPECT_FALSE(LayCallouts(Path("shot.png"), Path("absent.png"), Path("out.png"), error));
    // A missing input is named by its full path.
    EXPECT_NE(error.find("cannot read " + Path("absent.png")), std::string::npos) << error;

    // The screenshot doubles as an overlay of matching size, so only the output path can fail
    // here.
    EXPECT_FALSE(LayCallouts(Path("shot.png"), Path("shot.png"), Path("no/such/folder/out.png"), error));
    EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
}

}  // namespace
