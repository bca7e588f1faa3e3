// Message windows drawn with the game's real data (the message table, glyph pages and faces of the built
// game folder), saved as screenshots for review.
#include <gtest/gtest.h>

#include <string>

#include "game/graphics/display.h"
#include "game/graphics/messages.h"
#include "game/graphics/texture_slots.h"
#include "game/platform/compositor.h"
#include "game/platform/frame_png.h"
#include "game/tasks/task_list.h"
#include "tests/game/support/game_test_support.h"

namespace {

class MessageScreens : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(CreateDisplay(), 1);
        ASSERT_TRUE(LoadMessageTable("messages.tbl"));
        ASSERT_EQ(LoadTexture("grp/bg_room.bmp", 0), 0);
        ASSERT_EQ(LoadTexture("grp/face1.dds", 4), 0);
        SetCameraEye(0, 0, 75);
        g_shown_brightness = g_background_brightness = 0.5;
        for (int group = 0; group < kTaskGroupCount; ++group) {
            SetGroupRun(group, 1);
            SetGroupDraw(group, 1);
        }
    }
    void TearDown() override {
        KillGroups();
        ReleaseDisplay();
    }

    // Types the window out and draws it; returns how many pixels of the text area have ink.
    static int TypeAndShoot(const std::string& png, int left, int top, int right, int bottom) {
        for (int frame = 0; frame < 400; ++frame) {
            RunTasks();
            RenderFrame();
        }
        EXPECT_TRUE(SaveFramePng(png.c_str()));
        int white = 0;
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                const uint32_t p = test_support::FramePixel(x, y);
                if ((p >> 16 & 0xFF) > 200 && (p >> 8 & 0xFF) > 200 && (p & 0xFF) > 200) ++white;
            }
        }
        return white;
    }
};

TEST_F(MessageScreens, StoryPageCommentWithAFaceAndABoxedNotice) {
    ShowMessage(1, 120);
    EXPECT_GT(TypeAndShoot(KORO_SCREENSHOTS "/message_1.png", 92, 132, 632, 252), 500);
    EXPECT_EQ(g_message_window, nullptr) << "message 1 was typed to its end";

    KillGroup(7);
    ShowMessage(28, 330);  // a character's comment: the face at (44, 342), the text from x 152
    EXPECT_GT(TypeAndShoot(KORO_SCREENSHOTS "/message_28_face.png", 152, 342, 632, 438), 300);

    KillGroup(7);
    ShowMessageBoxed(83, 360);
    EXPECT_GT(TypeAndShoot(KORO_SCREENSHOTS "/message_83_boxed.png", 32, 372, 608, 468), 500);
}

}  // namespace
