// Pads by their layout, raw pads, and pads that come and go while the game runs, through SDL's virtual
// joysticks: the players' buttons as the game reads them.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "game/input/input.h"
#include "game/platform/input_devices.h"
#include "game/platform/window.h"
#include "tests/game/input/input_frame.h"

namespace {

// SDL gives a virtual joystick of the game-controller type a layout of its own: buttons a, b, x, y, back,
// guide, start, the stick clicks, the shoulders and the d-pad up, down, left, right in this order; the
// axes left x and y, right x and y, and the triggers.
// clang-format off
enum VirtualControllerButton {
    kA = 0, kB = 1, kX = 2, kY = 3, kBack = 4, kGuide = 5, kStart = 6, kLeftStick = 7, kRightStick = 8,
    kLeftShoulder = 9, kRightShoulder = 10, kDpadUp = 11, kDpadDown = 12, kDpadLeft = 13, kDpadRight = 14,
};
// clang-format on

int AttachPad(SDL_JoystickType type, int axes, int buttons, const char* name, Uint16 vendor, Uint16 product) {
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = static_cast<Uint16>(type);
    desc.naxes = static_cast<Uint16>(axes);
    desc.nbuttons = static_cast<Uint16>(buttons);
    desc.name = name;
    desc.vendor_id = vendor;
    desc.product_id = product;
    return SDL_JoystickAttachVirtualEx(&desc);
}

int AttachController() {
    return AttachPad(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15, "Test Controller", 0, 0);
}

// A pad of no known type: SDL knows no layout for it unless a mapping names it (by the pad's GUID, which is
// made of the maker's and the product's numbers).
int AttachRawPad(const char* name, Uint16 vendor = 0, Uint16 product = 0) {
    return AttachPad(SDL_JOYSTICK_TYPE_UNKNOWN, 2, kPadButtons, name, vendor, product);
}

// The device index of the virtual joystick with this instance.
int IndexOf(SDL_JoystickID id) {
    for (int index = 0; index < SDL_NumJoysticks(); ++index) {
        if (SDL_JoystickGetDeviceInstanceID(index) == id) return index;
    }
    return -1;
}

class PadsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0);
        ASSERT_TRUE(CreateMainWindow("pads", 0, 0, 640, 480, true, true, nullptr));
        UseScriptedInput(true);  // the keyboard stays out of it
        ClearPlayerInput();
    }
    void TearDown() override {
        ReleaseInput();
        for (SDL_Joystick* pad : handles_) SDL_JoystickClose(pad);
        while (SDL_NumJoysticks() > 0) SDL_JoystickDetachVirtual(0);
        DestroyMainWindow();
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    }

    // A handle to set the virtual pad's buttons and axes with; its instance id names it later.
    SDL_Joystick* Handle(int index) {
        SDL_Joystick* pad = SDL_JoystickOpen(index);
        handles_.push_back(pad);
        return pad;
    }

    static void Frame() { RunInputFrame(); }

    std::vector<SDL_Joystick*> handles_;
};

TEST_F(PadsTest, AKnownPadIsReadByItsLayout) {
    SDL_Joystick* pad = Handle(AttachController());
    ASSERT_EQ(CreateInput(), 1);
    ASSERT_TRUE(PadByLayout(0));
    struct Case {
        int button;
        int confirm, left, right, up, down;
    };
    // clang-format off
    const Case cases[] = {
        {kA, 1, 0, 0, 0, 0},            {kB, 1, 0, 0, 0, 0},          {kX, 1, 0, 0, 0, 0},
        {kY, 1, 0, 0, 0, 0},            {kStart, 0, 0, 0, 0, 0},      {kBack, 0, 0, 0, 0, 0},
        {kLeftShoulder, 0, 0, 0, 0, 0}, {kRightStick, 0, 0, 0, 0, 0}, {kGuide, 0, 0, 0, 0, 0},
        {kDpadLeft, 0, 1, 0, 0, 0},     {kDpadRight, 0, 0, 1, 0, 0},  {kDpadUp, 0, 0, 0, 1, 0},
        {kDpadDown, 0, 0, 0, 0, 1},
    };
    // clang-format on
    for (const Case& c : cases) {
        SDL_JoystickSetVirtualButton(pad, c.button, 1);
        Frame();
        EXPECT_EQ(g_held[0][kConfirm], c.confirm) << c.button;
        EXPECT_EQ(g_held[0][kLeft], c.left) << c.button;
        EXPECT_EQ(g_held[0][kRight], c.right) << c.button;
        EXPECT_EQ(g_held[0][kUp], c.up) << c.button;
        EXPECT_EQ(g_held[0][kRaise], c.up) << c.button << ": up also raises";
        EXPECT_EQ(g_held[0][kDown], c.down) << c.button;
        SDL_JoystickSetVirtualButton(pad, c.button, 0);
        Frame();
    }
    // The left stick with the raw pads' dead zone; the right stick moves nothing.
    SDL_JoystickSetVirtualAxis(pad, 0, -3604);  // -11 of the game's -100 … 100
    Frame();
    EXPECT_EQ(g_held[0][kLeft], 1);
    SDL_JoystickSetVirtualAxis(pad, 0, -3277);  // -10
    Frame();
    EXPECT_EQ(g_held[0][kLeft], 0);
    SDL_JoystickSetVirtualAxis(pad, 0, 0);
    SDL_JoystickSetVirtualAxis(pad, 3, 32767);  // right stick down
    Frame();
    EXPECT_EQ(g_held[0][kDown], 0);
}

TEST_F(PadsTest, APadSDLDoesNotKnowKeepsItsRawButtons) {
    SDL_Joystick* pad = Handle(AttachRawPad("Unknown Pad"));
    ASSERT_EQ(CreateInput(), 1);
    ASSERT_TRUE(PadInSlot(0));
    EXPECT_FALSE(PadByLayout(0));
    for (int button = 0; button < kPadButtons; ++button) {
        SDL_JoystickSetVirtualButton(pad, button, 1);
        Frame();
        EXPECT_EQ(g_held[0][kConfirm], button <= 2 ? 1 : 0) << button;
        SDL_JoystickSetVirtualButton(pad, button, 0);
    }
    SDL_JoystickSetVirtualAxis(pad, 1, 32767);
    Frame();
    EXPECT_EQ(g_held[0][kDown], 1);
    EXPECT_EQ(g_held[0][kLower], 1);
}

// A player's own mapping names a pad SDL did not know, in the game's settings folder: from then on the pad
// is read by the layout it gives (here the face buttons on raw buttons 6 to 9, the d-pad on 0 to 3).
TEST_F(PadsTest, APlayersOwnMappingFileMakesAPadKnown) {
    const std::filesystem::path config =
        std::filesystem::temp_directory_path() / ("pads_test_" + std::to_string(getpid()));
    std::filesystem::create_directories(config / "korokoro");
    const int index = AttachRawPad("Odd Pad", 0x1234, 0x5678);
    char guid[64];
    SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(index), guid, sizeof guid);
    std::ofstream(config / "korokoro" / "gamecontrollerdb.txt")
        << "# a player's own pad\n"
        << guid << ",Odd Pad,a:b6,b:b7,x:b8,y:b9,dpup:b0,dpdown:b1,dpleft:b2,dpright:b3,leftx:a0,lefty:a1,"
        << "platform:Linux,\n";
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    SDL_Joystick* pad = Handle(index);
    ASSERT_EQ(CreateInput(), 1);
    unsetenv("XDG_CONFIG_HOME");
    std::filesystem::remove_all(config);
    ASSERT_TRUE(PadByLayout(0));
    SDL_JoystickSetVirtualButton(pad, 0, 1);  // raw 0 confirmed; here it is the d-pad's up
    Frame();
    EXPECT_EQ(g_held[0][kConfirm], 0);
    EXPECT_EQ(g_held[0][kUp], 1);
    SDL_JoystickSetVirtualButton(pad, 0, 0);
    SDL_JoystickSetVirtualButton(pad, 9, 1);  // y
    Frame();
    EXPECT_EQ(g_held[0][kConfirm], 1);
}

TEST_F(PadsTest, PadsTakeAndLeaveTheirSlotsWhileTheGameRuns) {
    ASSERT_EQ(CreateInput(), 1);
    Frame();
    EXPECT_EQ(PadCount(), 0);
    EXPECT_EQ(g_pads_present, 0);

    SDL_Joystick* first = Handle(AttachController());
    SDL_Joystick* second = Handle(AttachRawPad("Second Pad"));
    Frame();
    ASSERT_EQ(PadCount(), 2);
    EXPECT_EQ(g_pads_present, 1);
    EXPECT_TRUE(PadByLayout(0));
    EXPECT_FALSE(PadByLayout(1));
    SDL_JoystickSetVirtualButton(first, kA, 1);
    SDL_JoystickSetVirtualButton(second, 0, 1);
    Frame();
    EXPECT_EQ(g_held[0][kConfirm], 1);
    EXPECT_EQ(g_held[1][kConfirm], 1);

    // The first pad is pulled out with its button down: player 0's confirm lets go, player 1 keeps pad 1.
    ASSERT_EQ(SDL_JoystickDetachVirtual(IndexOf(SDL_JoystickInstanceID(first))), 0);
    Frame();
    EXPECT_EQ(PadCount(), 1);
    EXPECT_FALSE(PadInSlot(0));
    EXPECT_TRUE(PadInSlot(1));
    EXPECT_EQ(g_held[0][kConfirm], 0);
    EXPECT_EQ(g_held[1][kConfirm], 1);

    // A pad plugged in now takes the free slot 0; pads beyond four wait.
    SDL_Joystick* third = Handle(AttachController());
    for (int extra = 0; extra < 3; ++extra) AttachRawPad("More Pad");
    Frame();
    EXPECT_EQ(PadCount(), kMaxPads);
    EXPECT_TRUE(PadByLayout(0));
    SDL_JoystickSetVirtualButton(third, kDpadRight, 1);
    Frame();
    EXPECT_EQ(g_held[0][kRight], 1);
    EXPECT_EQ(g_held[1][kConfirm], 1);

    // With every pad gone, nothing stays held.
    while (SDL_NumJoysticks() > 0) SDL_JoystickDetachVirtual(0);
    Frame();
    EXPECT_EQ(PadCount(), 0);
    EXPECT_EQ(g_pads_present, 0);
    EXPECT_EQ(g_held[0][kRight], 0);
    EXPECT_EQ(g_held[1][kConfirm], 0);
}

}  // namespace
