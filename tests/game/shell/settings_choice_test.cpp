// The settings program tells its choice by its exit status: every choice comes back as it was made, and a
// status that tells nothing (the program missing, broken off, or some other program's error) starts the
// game in a window instead of leaving it stuck.
#include "game/shell/settings_choice.h"

#include <gtest/gtest.h>

#include "game/shell/shell.h"

namespace {

TEST(SettingsChoice, EveryChoiceComesBackThroughTheExitStatus) {
    struct Case {
        int choice;
        int32_t windowed, bgm_in_memory;
    };
    for (const Case c : {Case{1, 1, 0}, Case{1, 0, 0}, Case{1, 1, 1}, Case{1, 0, 1}}) {
        g_windowed = 1 - c.windowed;
        g_bgm_in_memory = 1 - c.bgm_in_memory;
        const int status = SettingsExitStatus(c.choice, c.windowed, c.bgm_in_memory);
        EXPECT_GT(status, 0);
        EXPECT_LT(status, 126) << "shells keep 126 and above for programs that could not run";
        EXPECT_EQ(TakeSettingsExitStatus(status), 1);
        EXPECT_EQ(g_windowed, c.windowed);
        EXPECT_EQ(g_bgm_in_memory, c.bgm_in_memory);
    }
    g_windowed = 0;
    EXPECT_EQ(SettingsExitStatus(2, 0, 1), 0);
    EXPECT_EQ(TakeSettingsExitStatus(0), 2) << "終了 or the dialog closed";
    EXPECT_EQ(g_windowed, 0) << "quitting changes nothing";
}

TEST(SettingsChoice, TheWindowsScaleComesBackWithTheOtherChoices) {
    for (int scale = 1; scale <= kLargestChosenScale; ++scale) {
        for (const int32_t windowed : {0, 1}) {
            const int status = SettingsExitStatus(1, windowed, 1, scale);
            EXPECT_LT(status, 126) << scale;
            g_window_scale = 0;
            g_windowed = 1 - windowed;
            EXPECT_EQ(TakeSettingsExitStatus(status), 1);
            EXPECT_EQ(g_window_scale, scale);
            EXPECT_EQ(g_windowed, windowed);
            EXPECT_EQ(g_bgm_in_memory, 1);
        }
    }
    EXPECT_EQ(SettingsExitStatus(1, 1, 0, 1), SettingsExitStatus(1, 1, 0)) << "×1 tells what it always did";
    EXPECT_EQ(SettingsExitStatus(2, 1, 0, 4), 0);
}

TEST(SettingsChoice, AStatusThatTellsNothingStartsTheGameInAWindow) {
    for (int status : {-1, 1, 2, 0x3F, 0x44, 0x80, 127, 255}) {
        g_windowed = 0;
        testing::internal::CaptureStderr();
        EXPECT_EQ(TakeSettingsExitStatus(status), 1) << status;
        EXPECT_NE(testing::internal::GetCapturedStderr().find("could not be shown"), std::string::npos)
            << status;
        EXPECT_EQ(g_windowed, 1) << status;
    }
}

// The network game saved by the dialog is played only in a run the dialog started; the command line's is
// played as it is.
TEST(SettingsChoice, TheSavedNetworkGameIsPlayedOnlyWhenTheDialogStartedTheGame) {
    const NetworkChoice none;
    const NetworkChoice saved_join{NetworkRole::Join, "192.168.0.2", 5000};
    const NetworkChoice command_host{NetworkRole::Host, "", 6000};
    struct Case {
        NetworkChoice command_line;
        bool started_from_dialog;
        NetworkChoice saved;
        NetworkChoice played;
    };
    const Case cases[] = {
        {none, false, saved_join, none},  // --window or --fullscreen: no surprise game
        {none, true, saved_join, saved_join},
        {none, true, none, none},
        {command_host, false, saved_join, command_host},
        {command_host, true, saved_join, command_host},
    };
    for (const Case& c : cases) {
        const NetworkChoice played = NetworkToPlay(c.command_line, c.started_from_dialog, c.saved);
        EXPECT_EQ(played.role, c.played.role);
        EXPECT_EQ(played.address, c.played.address);
        EXPECT_EQ(played.port, c.played.port);
    }
}

}  // namespace
