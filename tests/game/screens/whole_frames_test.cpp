// The game draws only what changed from one frame to the next. Through the start of a real game with the
// built pictures (title, menus, character selection, the opening announcements, the round summary, claiming,
// the computer players' turns), every frame it shows is the same, pixel for pixel, as its drawing calls
// drawn whole.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <set>
#include <utility>
#include <vector>

#include "game/graphics/display.h"
#include "game/modes/game_modes.h"
#include "game/platform/compositor.h"
#include "tests/game/support/headless_game.h"

namespace {

std::vector<uint32_t> CurrentFrame() {
    return {FramePixels(), FramePixels() + static_cast<size_t>(kFrameWidth) * kFrameHeight};
}

// The calls of the frame being drawn, kept to be drawn again. The game draws a frame in one go, so the
// textures they name still exist right after it.
std::vector<std::function<void()>> g_calls;

const DrawingRecorder kKeeper{
    [](uint32_t rgb) { g_calls.push_back([=] { ClearFrame(rgb); }); },
    [](double x, double y, double w, double h, uint32_t argb) {
        g_calls.push_back([=] { BlendFrameRect(x, y, w, h, argb); });
    },
    [](const Texture* texture, double left, double top, double right, double bottom, double brightness) {
        g_calls.push_back([=] { DrawTextureStretched(texture, left, top, right, bottom, brightness); });
    },
    [](const Texture* texture, const SpriteQuad& quad) {
        g_calls.push_back([=] { DrawSpriteQuad(texture, quad); });
    },
};

void DrawKeptCalls() {
    for (const auto& call : g_calls) call();
}

class WholeFrames : public test_support::HeadlessGame {
  protected:
    void TearDown() override {
        SetDrawingRecorder(nullptr);
        HeadlessGame::TearDown();
    }
};

TEST_F(WholeFrames, EveryFrameShownIsItsCallsDrawnWhole) {
    // From the start: the title, はじめから, the longest game, nobody at the keyboard (the computer plays
    // every seat). Each key is held for one frame.
    const std::pair<int, Key> presses[] = {{200, Key::Space}, {260, Key::Down},  {280, Key::Down},
                                           {300, Key::Down},  {320, Key::Space}, {420, Key::Up},
                                           {440, Key::Space}};
    UseScriptedInput(true);
    std::set<int32_t> modes;
    int compared = 0, differing = 0, changed = 0, turn_frames = 0;
    std::vector<uint32_t> previous = CurrentFrame();
    SetDrawingRecorder(&kKeeper);
    for (int frame = 0; frame < 6000 && turn_frames < 900; ++frame) {
        const unsigned presented = PresentedFrames();
        for (const auto& [at, key] : presses) {
            if (frame == at || frame == at + 1) SetScriptedKey(key, frame == at);
        }
        g_calls.clear();
        Step();
        modes.insert(g_current_mode);
        turn_frames += g_current_mode == kModeComputerTurn ? 1 : 0;
        if (PresentedFrames() == presented) continue;
        const std::vector<uint32_t> shown = CurrentFrame();
        changed += shown != previous ? 1 : 0;
        previous = shown;
        // Drawn whole, call by call; then drawn whole as a frame again, so that the game's next frame is
        // compared with what it showed.
        SetDrawingRecorder(nullptr);
        DrawKeptCalls();
        const bool same = CurrentFrame() == shown;
        ForgetLastFrame();
        BeginFrame();
        DrawKeptCalls();
        FinishFrame();
        SetDrawingRecorder(&kKeeper);
        ++compared;
        if (!same) {
            ADD_FAILURE() << "frame " << frame << " in mode " << g_current_mode
                          << " differs from its calls drawn whole";
            if (++differing == 5) break;
        }
    }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(compared, 1000);
    EXPECT_GT(changed, 500) << "the picture hardly moved: the comparison proves little";
    for (int32_t mode : {kModeTitle, kModeTitleMenu, kModeCharacterSelection, kModeNewGame,
                         kModeAnnounceStart, kModeRoundSummary, kModeLotClaiming, kModeComputerTurn}) {
        EXPECT_EQ(modes.count(mode), 1u) << "mode " << mode << " was not reached";
    }
}

}  // namespace
