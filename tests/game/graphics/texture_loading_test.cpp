/*
 * Loads textures through LoadTexture and LoadEffectPicture from files written into a temporary
 * working folder, either loose or packed into an archive. Each result is checked by drawing from
 * the slot it filled. TopLeftColour reads a slot back by drawing its top-left texel as a 1 × 1
 * sprite into a cleared frame, so the tests compare drawn colours rather than texture contents.
 * The tests cover which source wins, what a failure leaves in a slot, and when a load is skipped
 * because the same picture is already loaded.
 */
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
#include "tests/game/data/archive_builder.h"
#include "tests/game/support/game_test_support.h"
#include "tools/common/dds_writer.h"

namespace {

namespace fs = std::filesystem;
using test_support::FramePixel;
using test_support::Rgb;
using test_support::WriteFile;

// Encodes a w × h A8R8G8B8 DDS in which every pixel is argb.
std::vector<uint8_t> SolidDds(int w, int h, uint32_t argb) {
    const std::vector<uint32_t> pixels(static_cast<size_t>(w) * h, argb);
    return EncodeDds(w, h, pixels.data(), DdsFormat::A8R8G8B8);
}

class TextureLoadingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        EmptyTextureSlots();
        ClearFrame(0);
    }
    void TearDown() override { EmptyTextureSlots(); }

    // The colour the top-left texel of the texture in `slot` is drawn in, through a 1 × 1 sprite.
    static uint32_t TopLeftColour(int32_t slot) {
        // Sprite 62 is redefined on every call, so the slot asked for is the one drawn.
        DefineSprite(62, slot, 0, 0, 1, 1);
        ClearFrame(0);
        BeginSprites();
        DrawSprite(62, 0, 0);
        EndSprites();
        return Rgb(FramePixel(0, 0));
    }

    test_support::TemporaryWorkingFolder folder_{"textures"};
};

TEST_F(TextureLoadingTest, ArchiveSheetIsDrawnWhereTheSpriteTableSaysAndALooseFileWins) {
    // A 64 × 64 sheet: blue, with a 16 × 8 red block at (32, 16).
    std::vector<uint32_t> sheet(64 * 64, 0xFF0000FF);
    for (int y = 16; y < 24; ++y) {
        for (int x = 32; x < 48; ++x) sheet[static_cast<size_t>(y) * 64 + x] = 0xFFFF0000;
    }
    WriteFile("grp.dat", BuildArchive({{"other.dds", SolidDds(4, 4, 0xFF00FF00)},
                                       {"sheet.dds", EncodeDds(64, 64, sheet.data(), DdsFormat::A8R8G8B8)}}));
    // The capitalised path still finds the archive entry sheet.dds, and 0 means success.
    ASSERT_EQ(LoadTexture("grp/SHEET.DDS", 1), 0);
    DefineSprite(60, 1, 32, 16, 16, 8);
    BeginSprites();
    DrawSprite(60, 200, 100);
    EndSprites();
    // The sprite's 16 × 8 source rectangle at (32, 16) is exactly the red block, so the drawn box
    // is 16 × 8 and both corners are red.
    EXPECT_EQ(test_support::ChangedBox(0), (test_support::Box{200, 100, 216, 108}));
    EXPECT_EQ(Rgb(FramePixel(200, 100)), 0xFF0000u);
    EXPECT_EQ(Rgb(FramePixel(215, 107)), 0xFF0000u);

    WriteFile("grp/sheet.dds", SolidDds(64, 64, 0xFF00FF00));
    // A loose grp/sheet.dds now exists beside the archive and is read in its place, so the same
    // sprite draws green.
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
    // A failed load returns a negative value and also removes the texture that was already in the
    // slot.
    EXPECT_LT(LoadTexture("grp/missing.dds", 2), 0);
    EXPECT_EQ(TextureInSlot(2), nullptr);
    // A DDS signature followed by three bytes is too short to decode.
    WriteFile("grp/broken.dds", {'D', 'D', 'S', ' ', 1, 2, 3});
    EXPECT_LT(LoadTexture("grp/broken.dds", 2), 0);
    EXPECT_EQ(TextureInSlot(2), nullptr);
}

TEST_F(TextureLoadingTest, APictureAlreadyInItsSlotIsNotReadAgain) {
    WriteFile("grp/a.dds", SolidDds(8, 8, 0xFFFF0000));
    WriteFile("grp/b.dds", SolidDds(8, 8, 0xFF00FF00));
    ASSERT_EQ(LoadTexture("grp/a.dds", 2), 0);
    const Texture* first = TextureInSlot(2);
    WriteFile("grp/a.dds", SolidDds(8, 8, 0xFF0000FF));  // only a new read would see this
    ASSERT_EQ(LoadTexture("grp/a.dds", 2), 0);
    // Loading the same path into the same slot keeps the same texture object and ignores the
    // changed file.
    EXPECT_EQ(TextureInSlot(2), first);
    EXPECT_EQ(TopLeftColour(2), 0xFF0000u);
    // Another picture in between, or a texture put in by hand: read anew.
    ASSERT_EQ(LoadTexture("grp/b.dds", 2), 0);
    EXPECT_EQ(TopLeftColour(2), 0x00FF00u);
    ASSERT_EQ(LoadTexture("grp/a.dds", 2), 0);
    EXPECT_EQ(TopLeftColour(2), 0x0000FFu);
    WriteFile("grp/a.dds", SolidDds(8, 8, 0xFFFFFFFF));
    PutTextureInSlot(2, CreateTexture(test_support::SolidPicture(8, 8, 0xFF000000)));
    ASSERT_EQ(LoadTexture("grp/a.dds", 2), 0);
    EXPECT_EQ(TopLeftColour(2), 0xFFFFFFu);
    EmptyTextureSlots();
    ASSERT_EQ(LoadTexture("grp/b.dds", 2), 0);
    EXPECT_EQ(TopLeftColour(2), 0x00FF00u);
}

TEST_F(TextureLoadingTest, EffectPictureLoadsOnlyWhenTheNumberChanges) {
    test_support::RecordMessageBoxes record;
    // These files hold DDS data under .bmp names; LoadEffectPicture(n) fills slot 3 from
    // grp/effect{n}.bmp.
    WriteFile("grp/effect2.bmp", SolidDds(4, 4, 0xFFFF0000));
    WriteFile("grp/effect3.bmp", SolidDds(4, 4, 0xFF00FF00));
    LoadEffectPicture(2);
    EXPECT_EQ(TopLeftColour(3), 0xFF0000u);
    WriteFile("grp/effect2.bmp", SolidDds(4, 4, 0xFF0000FF));
    LoadEffectPicture(2);  // the same effect: not loaded again
    EXPECT_EQ(TopLeftColour(3), 0xFF0000u);
    LoadEffectPicture(3);
    EXPECT_EQ(TopLeftColour(3), 0x00FF00u);
    LoadEffectPicture(2);
    EXPECT_EQ(TopLeftColour(3), 0x0000FFu);

    // grp/effect9.bmp does not exist, so the load fails and shows a message box with the ID in its
    // text and TITLE as its caption.
    LoadEffectPicture(9);
    ASSERT_FALSE(test_support::RecordedMessages().empty());
    EXPECT_EQ(test_support::RecordedMessages().back().first, "リード失敗  ID=9");
    EXPECT_EQ(test_support::RecordedMessages().back().second, "TITLE");
    const size_t shown = test_support::RecordedMessages().size();
    LoadEffectPicture(9);  // the number was taken: no second try
    EXPECT_EQ(test_support::RecordedMessages().size(), shown);
}

}  // namespace
