// The presenter on SDL's dummy video driver: a real window, renderer and streaming texture, and the
// texture made again when the renderer reports lost targets or a lost device.
#include "game/platform/presenter.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "game/platform/compositor.h"
#include "game/platform/system.h"
#include "game/platform/window.h"

namespace {

TEST(Presenter, ShowsFramesAndSurvivesALostDevice) {
    ASSERT_TRUE(InitSystemServices(false));
    ASSERT_TRUE(CreateMainWindow("presenter", 0, 0, kFrameWidth, kFrameHeight, true, false, nullptr));
    ASSERT_TRUE(CreatePresenter());
    ClearFrame(0x336699);
    EXPECT_TRUE(PresentFrameBuffer());

    for (Uint32 reset :
         {static_cast<Uint32>(SDL_RENDER_TARGETS_RESET), static_cast<Uint32>(SDL_RENDER_DEVICE_RESET)}) {
        SDL_Event event{};
        event.type = reset;
        ASSERT_EQ(SDL_PushEvent(&event), 1);
        WindowMessage message{WindowMessageKind::Quit, 0};
        while (PeekWindowMessage(message)) {
        }
        EXPECT_TRUE(PresentFrameBuffer()) << "after event " << reset;
    }
    EXPECT_TRUE(RecoverPresenter());
    EXPECT_TRUE(PresentFrameBuffer());

    ReleasePresenter();
    DestroyMainWindow();
    QuitSystemServices();
}

TEST(Presenter, HeadlessHasNothingToShowAndSucceeds) {
    ASSERT_TRUE(InitSystemServices(true));
    ASSERT_TRUE(CreateMainWindow("headless", 0, 0, kFrameWidth, kFrameHeight, true, true, nullptr));
    EXPECT_TRUE(CreatePresenter());
    EXPECT_TRUE(PresentFrameBuffer());
    ReleasePresenter();
    DestroyMainWindow();
    QuitSystemServices();
}

}  // namespace
