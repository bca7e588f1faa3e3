// The real message box where nobody could see one: the test programs run with the dummy video driver, as
// the headless game does.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "game/platform/message_box.h"

TEST(MessageBox, WithNobodyToSeeItTheTitleAndTextGoToTheErrorStreamAndItReturns) {
    ASSERT_STREQ(std::getenv("SDL_VIDEODRIVER"), "dummy");
    SetMessageBoxHandler(nullptr);
    testing::internal::CaptureStderr();
    ShowMessageBox("リード失敗  messages.tbl", "TITLE");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "TITLE: リード失敗  messages.tbl\n");
}
