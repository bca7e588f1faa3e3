// The built game folder: every picture the game loads is in grp.dat, and the pinky names of the game's
// catalogue draw from the name glyph sheet.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/data/archive.h"
#include "game/graphics/display.h"
#include "game/graphics/sprites.h"
#include "game/graphics/texture_slots.h"
#include "game/platform/compositor.h"
#include "game/platform/frame_png.h"
#include "game/rules/game_state.h"
#include "game/rules/pinky_catalogue.h"
#include "tests/game/support/game_test_support.h"

namespace {

// Each listed picture must come out of the archive non-empty and decode; the message-box recorder
// catches any box raised while reading, so the last check can require that none appeared.
TEST(GameData, ArchiveHoldsEveryPictureTheGameLoads) {
    test_support::RecordMessageBoxes record;
    const char* pictures[] = {
        "grp/base1.dds",      "grp/kana.dds",       "grp/sysmes1.dds",    "grp/bg_room.bmp",    "grp/op_pinkys.jpg",
        "grp/effect1.bmp",    "grp/effect2.bmp",    "grp/effect3.bmp",    "grp/title_left.bmp", "grp/title_right.bmp",
        "grp/face1.dds",      "grp/pinky1.dds",     "grp/title_logo1.dds", "grp/profile.dds",   "grp/ending1.dds",
        "grp/event1.dds",     "grp/ctrl.bmp",       "grp/room.bmp",       "grp/end_rumine.bmp", "grp/end_kopi.bmp",
        "grp/end_yuni.bmp",   "grp/end_sarasa.bmp", "grp/end_pia.bmp",    "grp/icon.dds",
    };
    for (const char* path : pictures) {
        std::unique_ptr<uint8_t[]> data;
        const size_t size = ReadArchiveMember(path, data);
        EXPECT_GT(size, 0u) << path;
        Picture picture;
        // The `data &&` keeps a null buffer away from DecodePicture, and a failure is reported
        // with its path.
        EXPECT_TRUE(data && DecodePicture(data.get(), size, picture)) << path;
    }
    // The message pages are checked only for being present and non-empty, not decoded; pages 1, 2
    // and 13 are not in this list.
    for (int page : {0, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 15}) {
        const std::string path = "grp/mes_" + std::to_string(page) + ".dds";
        std::unique_ptr<uint8_t[]> data;
        EXPECT_GT(ReadArchiveMember(path.c_str(), data), 0u) << path;
    }
    EXPECT_TRUE(test_support::RecordedMessages().empty());
}

TEST(GameData, PinkyNamesDrawFromTheNameSheet) {
    ASSERT_EQ(CreateDisplay(), 1);
    ASSERT_EQ(LoadTexture("grp/kana.dds", 8), 0);
    ResetPinkyCatalogue();
    ClearFrame(0x203040);
    BeginSprites();
    // The names are laid out in four columns 150 pixels apart and rows 40 apart, so id 5 is drawn
    // at (190, 80) and id 23 at (490, 240).
    for (int id = 0; id < 24; ++id) {
        DrawGlyphText(g_game.pinkies[id].name.data(), 40 + (id % 4) * 150, 40 + (id / 4) * 40);
    }
    EndSprites();
    EXPECT_TRUE(SaveFramePng(KORO_SCREENSHOTS "/pinky_names.png"));
    // Every name has ink in its first glyph cell.
    for (int id = 0; id < 24; ++id) {
        // This is the same position formula as the drawing loop, so the 16 × 16 window checked is
        // each name's first glyph cell.
        const int x0 = 40 + (id % 4) * 150, y0 = 40 + (id / 4) * 40;
        int ink = 0;
        for (int y = y0; y < y0 + 16; ++y) {
            // Ink is a pixel whose red channel is above 200, which the background's red of 0x20
            // never reaches.
            for (int x = x0; x < x0 + 16; ++x) ink += (test_support::FramePixel(x, y) >> 16 & 0xFF) > 200;
        }
        EXPECT_GT(ink, 10) << "pinky " << id;
    }
    ReleaseDisplay();
}

}  // namespace
