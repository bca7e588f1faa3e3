#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "game/graphics/sprites.h"
#include "game/graphics/texture_slots.h"
#include "game/platform/compositor.h"
#include "tests/game/support/game_test_support.h"
#include "tools/common/dds_writer.h"

namespace {

namespace fs = std::filesystem;
using test_support::FramePixel;
using test_support::Rgb;

std::vector<uint8_t> SolidDds(int w, int h, uint32_t argb) {
    const std::vector<uint32_t> pixels(static_cast<size_t>(w) * h, argb);
    return EncodeDds(w, h, pixels.data(), DdsFormat::A8R8G8B8);
}

void WriteFile(const fs::path& path, const std::vector<uint8_t>& bytes) {
    if (path.has_parent_path()) fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

// An archive as the game reads it: offset width 4, name width 32, one more offset than members.
void WriteArchive(const fs::path& path, const std::vector<std::pair<std::string, std::vector<uint8_t>>>& members) {
    std::vector<uint8_t> bytes(16 + 256 * 4 + 256 * 32, 0);
    const auto put32 = [&bytes](size_t at, uint32_t value) {
        for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
    };
    put32(0, 4);
    put32(4, 32);
    size_t i = 0;
    for (const auto& [name, data] : members) {
        put32(16 + i * 4, static_cast<uint32_t>(bytes.size()));
        std::memcpy(&bytes[16 + 256 * 4 + i * 32], name.c_str(), name.size());
        bytes.insert(bytes.end(), data.begin(), data.end());
        ++i;
    }
    put32(16 + i * 4, static_cast<uint32_t>(bytes.size()));
    WriteFile(path, bytes);
}

class TextureLoadingTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = fs::current_path();
        folder_ = fs::temp_directory_path() / ("korokoro-textures-" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        fs::current_path(folder_);
        EmptyTextureSlots();
        ClearFrame(0);
    }
    void TearDown() override {
        EmptyTextureSlots();
        fs::current_path(previous_);
        fs::remove_all(folder_);
    }
    fs::path previous_, folder_;
};

TEST_F(TextureLoadingTest, ArchiveSheetIsDrawnWhereTheSpriteTableSaysAndALooseFileWins) {
    // A 64 × 64 sheet: blue, with a 16 × 8 red block at (32, 16).
    std::vector<uint32_t> sheet(64 * 64, 0xFF0000FF);
    for (int y = 16; y < 24; ++y) {
        for (int x = 32; x < 48; ++x) sheet[static_cast<size_t>(y) * 64 + x] = 0xFFFF0000;
    }
    WriteArchive("grp.dat", {{"other.dds", SolidDds(4, 4, 0xFF00FF00)},
                             {"sheet.dds", EncodeDds(64, 64, sheet.data(), DdsFormat::A8R8G8B8)}});
    ASSERT_EQ(LoadTexture("grp/SHEET.DDS", 1), 0);
    DefineSprite(60, 1, 32, 16, 16, 8);
    BeginSprites();
    DrawSprite(60, 200, 100);
    EndSprites();
    EXPECT_EQ(test_support::ChangedBox(0), (test_support::Box{200, 100, 216, 108}));
    EXPECT_EQ(Rgb(FramePixel(200, 100)), 0xFF0000u);
    EXPECT_EQ(Rgb(FramePixel(215, 107)), 0xFF0000u);

    WriteFile("grp/sheet.dds", SolidDds(64, 64, 0xFF00FF00));
    ASSERT_EQ(LoadTexture("grp/sheet.dds", 1), 0);
    ClearFrame(0);
    BeginSprites();
    DrawSprite(60, 200, 100);
    EndSprites();
    EXPECT_EQ(Rgb(FramePixel(200, 100)), 0x00FF00u);
}

TEST_F(TextureLoadingTest, AFailedLoadLeavesTheSlotEmpty) {
    WriteFile("grp/a.dds", SolidDds(8, 8, 0xFFFFFFFF));
    ASSERT_EQ(LoadTexture("grp/a.dds", 2), 0);
    ASSERT_NE(TextureInSlot(2), nullptr);
    test_support::RecordMessageBoxes record;
    EXPECT_LT(LoadTexture("grp/missing.dds", 2), 0);
    EXPECT_EQ(TextureInSlot(2), nullptr);
    WriteFile("grp/broken.dds", {'D', 'D', 'S', ' ', 1, 2, 3});
    EXPECT_LT(LoadTexture("grp/broken.dds", 2), 0);
    EXPECT_EQ(TextureInSlot(2), nullptr);
}

TEST_F(TextureLoadingTest, EffectPictureLoadsOnlyWhenTheNumberChanges) {
    test_support::RecordMessageBoxes record;
    const auto effect_colour = [] {
        DefineSprite(61, 3, 0, 0, 1, 1);
        ClearFrame(0);
        BeginSprites();
        DrawSprite(61, 0, 0);
        EndSprites();
        return Rgb(FramePixel(0, 0));
    };
    WriteFile("grp/effect2.bmp", SolidDds(4, 4, 0xFFFF0000));
    WriteFile("grp/effect3.bmp", SolidDds(4, 4, 0xFF00FF00));
    LoadEffectPicture(2);
    EXPECT_EQ(effect_colour(), 0xFF0000u);
    WriteFile("grp/effect2.bmp", SolidDds(4, 4, 0xFF0000FF));
    LoadEffectPicture(2);  // the same effect: not loaded again
    EXPECT_EQ(effect_colour(), 0xFF0000u);
    LoadEffectPicture(3);
    EXPECT_EQ(effect_colour(), 0x00FF00u);
    LoadEffectPicture(2);
    EXPECT_EQ(effect_colour(), 0x0000FFu);

    LoadEffectPicture(9);
    ASSERT_FALSE(test_support::RecordedMessages().empty());
    EXPECT_EQ(test_support::RecordedMessages().back().first, "リード失敗  ID=9");
    EXPECT_EQ(test_support::RecordedMessages().back().second, "TITLE");
    const size_t shown = test_support::RecordedMessages().size();
    LoadEffectPicture(9);  // the number was taken: no second try
    EXPECT_EQ(test_support::RecordedMessages().size(), shown);
}

}  // namespace
