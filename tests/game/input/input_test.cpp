/*
 * Checks how keyboard, pad and mouse state becomes each player's held and pressed buttons. Each
 * test scripts keys and the mouse or sets a virtual pad, runs one RunInputFrame per step, and
 * reads g_held, g_pressed and g_mouse. The window, pad and input devices are created once for the
 * whole suite. SetUp restores the default bindings, clears the players' input, releases the pad
 * and runs a settling frame, so no test inherits a held button or a pending press edge.
 */
#include "game/input/input.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "game/platform/input_devices.h"
#include "game/platform/window.h"
#include "game/tasks/task_list.h"
#include "tests/game/input/input_frame.h"

namespace {

class InputTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // One virtual pad stands in for a real one; a headless window is the active one, so input is read.
        ASSERT_TRUE(AttachVirtualPads(1));
        ASSERT_TRUE(CreateMainWindow("input", 0, 0, 640, 480, true, true, nullptr));
        ASSERT_EQ(CreateInput(), 1);
    }
    static void TearDownTestSuite() {
        ReleaseInput();
        DestroyMainWindow();
    }
    void SetUp() override {
        UseScriptedInput(true);
        SetDefaultKeyBindings();
        ClearPlayerInput();
        SetVirtualPadAxis(0, 0, 0);
        SetVirtualPadAxis(0, 1, 0);
        for (int b = 0; b < kPadButtons; ++b) SetVirtualPadButton(0, b, false);
        // One frame with everything released, so the first press a test makes produces a fresh
        // pressed edge.
        Frame();
    }

    static void Frame() { RunInputFrame(); }
};

TEST_F(InputTest, HeldArrowIsPressedOnceAndHeldForEveryPlayer) {
    SetScriptedKey(Key::Right, true);
    Frame();
    EXPECT_EQ(g_pressed[0][kRight], 1);
    // The arrows are bound to every player by default, so one key holds right for all of them.
    for (int p = 0; p < kPlayers; ++p) EXPECT_EQ(g_held[p][kRight], 1) << p;
    Frame();
    EXPECT_EQ(g_pressed[0][kRight], 0);
    EXPECT_EQ(g_held[0][kRight], 1);
    SetScriptedKey(Key::Right, false);
    Frame();
    EXPECT_EQ(g_held[0][kRight], 0);
}

TEST_F(InputTest, UpArrowIsUpAndRaiseForPlayerZero) {
    SetScriptedKey(Key::Keypad8, true);  // the keypad's 8 fills the same slot as the up arrow
    Frame();
    EXPECT_EQ(g_held[0][kUp], 1);
    EXPECT_EQ(g_held[0][kRaise], 1);
    EXPECT_EQ(g_held[1][kUp], 1);
    EXPECT_EQ(g_held[1][kRaise], 0);  // player 1 raises with Q
    SetScriptedKey(Key::Keypad8, false);
    SetScriptedKey(Key::Q, true);
    Frame();
    EXPECT_EQ(g_held[1][kRaise], 1);
}

TEST_F(InputTest, ReturnAndTheKeypadsEnterAlsoConfirmForPlayerZeroOnly) {
    // Each key is released and a frame is run before the next key, so every key starts a new
    // press.
    for (const Key key : {Key::Space, Key::Return, Key::KeypadEnter}) {
        SetScriptedKey(key, true);
        Frame();
        EXPECT_EQ(g_pressed[0][kConfirm], 1) << static_cast<int>(key);
        for (int p = 1; p < kPlayers; ++p) EXPECT_EQ(g_held[p][kConfirm], 0) << p;
        SetScriptedKey(key, false);
        Frame();
    }
}

TEST_F(InputTest, ChosenBindingsTakeEffectAtTheNextRestart) {
    KeyBindings bindings = DefaultKeyBindings();
    PlayerButtonRef clash;
    ASSERT_TRUE(BindKey(bindings, {2, kConfirm}, 0, 26, clash));  // G
    // Clears player 0's second confirm key, which is Return in the defaults.
    ASSERT_TRUE(BindKey(bindings, {0, kConfirm}, 1, kNoKey, clash));
    ChooseKeyBindings(bindings);
    SetScriptedKey(Key::G, true);
    Frame();
    EXPECT_EQ(g_held[2][kConfirm], 0) << "not before the restart";
    // Chosen bindings take effect only when SetDefaultKeyBindings runs, as SetUp does at the start
    // of each test.
    SetDefaultKeyBindings();
    Frame();
    EXPECT_EQ(g_held[2][kConfirm], 1);
    SetScriptedKey(Key::G, false);
    SetScriptedKey(Key::V, true);
    SetScriptedKey(Key::Return, true);
    Frame();
    EXPECT_EQ(g_held[2][kConfirm], 0) << "V no longer confirms";
    EXPECT_EQ(g_held[0][kConfirm], 0) << "nor Return";
    // Puts the defaults back as the chosen set, because every later SetUp applies whichever set
    // was chosen.
    ChooseKeyBindings(DefaultKeyBindings());
}

TEST_F(InputTest, OppositeDirectionsCancelInHeldButNotInPressed) {
    SetScriptedKey(Key::Left, true);
    SetScriptedKey(Key::Right, true);
    Frame();
    // When both directions are down, held cancels both, while pressed still reports each key's
    // edge.
    EXPECT_EQ(g_held[0][kLeft], 0);
    EXPECT_EQ(g_held[0][kRight], 0);
    EXPECT_EQ(g_pressed[0][kLeft], 1);
    EXPECT_EQ(g_pressed[0][kRight], 1);
}

TEST_F(InputTest, PadDeadZoneAndConfirmButtons) {
    struct AxisCase {
        int x;
        int left, right;
    };
    // Axis values are on the -100 to 100 scale: magnitudes up to 10 are ignored, and 11 counts.
    for (const AxisCase c : {AxisCase{-10, 0, 0}, AxisCase{-11, 1, 0}, AxisCase{10, 0, 0}, AxisCase{11, 0, 1},
                             AxisCase{-100, 1, 0}}) {
        SetVirtualPadAxis(0, 0, c.x);
        Frame();
        EXPECT_EQ(g_held[0][kLeft], c.left) << c.x;
        EXPECT_EQ(g_held[0][kRight], c.right) << c.x;
        EXPECT_EQ(g_held[1][kLeft], 0) << "pad 0 belongs to player 0 only";
    }
    SetVirtualPadAxis(0, 0, 0);
    for (int button = 0; button < kPadButtons; ++button) {
        SetVirtualPadButton(0, button, true);
        Frame();
        // Only pad buttons 0, 1 and 2 confirm.
        EXPECT_EQ(g_held[0][kConfirm], button <= 2 ? 1 : 0) << button;
        SetVirtualPadButton(0, button, false);
        Frame();
    }
    SetVirtualPadAxis(0, 1, -50);  // pad up is also raise
    Frame();
    EXPECT_EQ(g_held[0][kUp], 1);
    EXPECT_EQ(g_held[0][kRaise], 1);
}

TEST_F(InputTest, MouseEdgesAreComputedOncePerFrame) {
    MouseState mouse;
    mouse.x = 100;
    mouse.y = 50;
    SetScriptedMouse(mouse);
    Frame();
    // A button that goes down after the frame's first poll makes no edge until the next frame.
    g_mouse_edge_flag = 1;
    // This poll uses up the edge flag set just above, so the next poll, which sees the button
    // down, makes no click.
    PollInput();
    mouse.left = true;
    SetScriptedMouse(mouse);
    PollInput();
    EXPECT_EQ(g_mouse.left_clicked, 0);
    ClearLatchedInput();
    g_mouse_edge_flag = 1;
    // With the flag set again, this frame reports the click; the next frame reports none while the
    // button stays down.
    Frame();
    EXPECT_EQ(g_mouse.left_clicked, 1);
    Frame();
    EXPECT_EQ(g_mouse.left_clicked, 0);
    mouse.left = false;
    SetScriptedMouse(mouse);
    Frame();
    // Letting go gives a released edge, and the position set at the start is kept.
    EXPECT_EQ(g_mouse.left_released, 1);
    EXPECT_EQ(g_mouse.x, 100);
    EXPECT_EQ(g_mouse.y, 50);
}

TEST_F(InputTest, PointerShowsWhenMovedAndFadesAfterAbout96Frames) {
    Task pointer{};
    MouseState mouse;
    mouse.x = 300;
    mouse.y = 200;
    SetScriptedMouse(mouse);
    Frame();
    UpdatePointer(&pointer);
    EXPECT_EQ(pointer.alpha, 255);
    EXPECT_EQ(pointer.visible, 1);
    int opaque_frames = 0;  // after the one that saw it move
    for (;;) {
        Frame();
        UpdatePointer(&pointer);
        if (pointer.alpha != 255) break;
        ++opaque_frames;
    }
    // The pointer stays fully opaque for 96 frames after the move, then reaches alpha 0 in 32 more
    // frames.
    EXPECT_EQ(opaque_frames, 96);
    int fading_frames = 1;  // the frame that dropped below 255
    // The 500-frame cap ends the loop if alpha never reaches 0.
    while (pointer.alpha > 0 && fading_frames < 500) {
        Frame();
        UpdatePointer(&pointer);
        ++fading_frames;
    }
    EXPECT_EQ(fading_frames, 32);
    mouse.y = -3;  // over the caption: the system cursor instead
    SetScriptedMouse(mouse);
    Frame();
    UpdatePointer(&pointer);
    EXPECT_EQ(pointer.visible, 0);
    EXPECT_EQ(pointer.alpha, 255);  // it moved
}

// A device or a script may put the pointer anywhere in the number range: from one end to the other is a
// move like any other.
TEST_F(InputTest, PointerThrownAcrossTheWholeNumberRangeShowsAsMoved) {
    Task pointer{};
    MouseState mouse;
    // The distance from INT32_MAX to INT32_MIN does not fit in int32_t, yet each jump must still
    // count as a move and bring alpha back to 255.
    for (const int32_t x : {std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min()}) {
        mouse.x = mouse.y = x;
        SetScriptedMouse(mouse);
        Frame();
        pointer.w4 = 0;
        UpdatePointer(&pointer);
        EXPECT_EQ(pointer.alpha, 255) << x;
    }
}

TEST(PadAxisScale, RawRangeMapsOntoMinusHundredToHundred) {
    EXPECT_EQ(ScalePadAxis(0), 0);
    EXPECT_EQ(ScalePadAxis(32767), 100);
    EXPECT_EQ(ScalePadAxis(-32768), -100);
    // -3277 lands on -10, inside the dead zone checked in PadDeadZoneAndConfirmButtons, and -3604
    // lands on -11, just outside it.
    EXPECT_EQ(ScalePadAxis(-3277), -10);
    EXPECT_EQ(ScalePadAxis(-3604), -11);
}

}  // namespace
