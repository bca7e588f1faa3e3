// The network notices drawn from the built game's picture in both editions, over the title picture: each in
// its place and nowhere else, its digit in its gap, the game's slots and sprites untouched, nothing at all
// without the picture, and gone cleanly from the next frame. Saved as screenshots for review.
#include "game/widgets/network_notice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "game/data/language.h"
#include "game/graphics/display.h"
#include "game/graphics/sprites.h"
#include "game/graphics/startup_sprites.h"
#include "game/graphics/texture_slots.h"
#include "game/platform/compositor.h"
#include "game/platform/frame_png.h"
#include "game/tasks/task_list.h"
#include "tests/game/support/game_test_support.h"

namespace {

using test_support::Box;
using Frame = std::vector<uint32_t>;

// Boxes are half-open, ending one past the last pixel, as Difference builds them.
struct Expected {
    NetworkNotice notice;
    const char* name;
    Box place;  // on the 640 × 480 screen
    Box digit;  // empty for a notice without a number
};

// The order matters: the overlay test reads HostLobby as kNotices[1] and Waiting as kNotices[3].
const Expected kNotices[] = {
    {NetworkNotice::Connecting, "connecting", {208, 220, 432, 260}, {}},
    {NetworkNotice::HostLobby, "host_lobby", {176, 196, 464, 284}, {324, 226, 338, 250}},
    {NetworkNotice::JoinLobby, "join_lobby", {160, 220, 480, 260}, {}},
    {NetworkNotice::Waiting, "waiting", {432, 446, 632, 472}, {}},
    {NetworkNotice::PeerDropped, "peer_dropped", {80, 8, 560, 40}, {204, 12, 218, 36}},
};

Frame CurrentFrame() {
    return {FramePixels(), FramePixels() + static_cast<size_t>(kFrameWidth) * kFrameHeight};
}

// The bounding box of the pixels where two frames differ; {640, 480, 0, 0} when they do not.
Box Difference(const Frame& a, const Frame& b) {
    // The box starts inverted (x0 640, x1 0), so the first differing pixel sets it; if nothing
    // differs it stays inverted, which Inside accepts for any outer box.
    Box box{kFrameWidth, kFrameHeight, 0, 0};
    for (int y = 0; y < kFrameHeight; ++y) {
        for (int x = 0; x < kFrameWidth; ++x) {
            const size_t i = static_cast<size_t>(y) * kFrameWidth + x;
            if (a[i] == b[i]) continue;
            // A single differing pixel at (5, 7) gives {5, 7, 6, 8}.
            box = {std::min(box.x0, x), std::min(box.y0, y), std::max(box.x1, x + 1),
                   std::max(box.y1, y + 1)};
        }
    }
    return box;
}

bool Inside(const Box& inner, const Box& outer) {
    return inner.x0 >= outer.x0 && inner.y0 >= outer.y0 && inner.x1 <= outer.x1 && inner.y1 <= outer.y1;
}

// Lettering: near-white pixels.
int WhitePixels(const Box& box) {
    int white = 0;
    for (int y = box.y0; y < box.y1; ++y) {
        for (int x = box.x0; x < box.x1; ++x) {
            const uint32_t p = test_support::FramePixel(x, y);
            // Each comparison yields 0 or 1, so white counts pixels with all three channels above
            // 200.
            white += (p >> 16 & 0xFF) > 200 && (p >> 8 & 0xFF) > 200 && (p & 0xFF) > 200;
        }
    }
    return white;
}

class NetworkNotices : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(CreateDisplay(), 1);
        // Drops any notice state left over before the test draws.
        ReleaseNetworkNotices();
    }
    void TearDown() override {
        ReleaseNetworkNotices();
        // Tests switch the edition, so the next test gets Japanese back.
        g_language = Language::Japanese;
        ReleaseDisplay();
    }

    ~NetworkNotices() override {
        DestroyTexture(title_left_);
        DestroyTexture(title_right_);
    }

    // The title picture as the title scene shows it, its two halves side by side, then (with `notice`) the
    // notice over it; the frame drawn.
    Frame Compose(const Expected* notice, int number) {
        // The left half is 512 wide at x 0 and the right half 128 wide at x 512, which fills the
        // 640-pixel width.
        ClearFrame(0);
        SpriteQuad quad;
        quad.src_width = 512;
        quad.src_height = kFrameHeight;
        DrawSpriteQuad(title_left_, quad);
        quad.src_width = 128;
        quad.x = 512;
        DrawSpriteQuad(title_right_, quad);
        // With nullptr the plain title frame comes back; the tests measure every change against
        // it.
        if (notice != nullptr) DrawNetworkNotice(notice->notice, number);
        return CurrentFrame();
    }

    static Texture* Load(const char* path) {
        Picture picture;
        EXPECT_TRUE(LoadPicture(path, picture)) << path;
        return CreateTexture(std::move(picture));
    }

    Texture* title_left_ = Load("grp/title_left.bmp");
    Texture* title_right_ = Load("grp/title_right.bmp");
};

// Both editions cut the same rectangles: each notice covers its place in either, and the editions' words
// differ.
TEST_F(NetworkNotices, EachDrawsInItsPlaceAndNowhereElseInBothEditions) {
    std::array<std::vector<Frame>, 2> drawn;
    for (const Language language : {Language::Japanese, Language::English}) {
        g_language = language;
        // Notices are released between editions, so this edition's frames do not reuse what the
        // other edition drew.
        ReleaseNetworkNotices();
        const std::string edition = LanguageCode(language);
        const Frame title = Compose(nullptr, 0);
        for (const Expected& e : kNotices) {
            // The number 3 is passed to every notice; where a notice has a digit, its gap lies
            // inside the place, so the place check still holds.
            const Frame frame = Compose(&e, 3);
            EXPECT_TRUE(SaveFramePng(
                (std::string(KORO_SCREENSHOTS) + "/notice_" + e.name + "_" + edition + ".png").c_str()));
            const Box changed = Difference(title, frame);
            EXPECT_TRUE(Inside(changed, e.place)) << e.name << " " << edition;
            // The panel reaches its place's edges, give or take its soft rim.
            EXPECT_LE(changed.x0 - e.place.x0 + changed.y0 - e.place.y0, 4) << e.name << " " << edition;
            EXPECT_LE(e.place.x1 - changed.x1 + e.place.y1 - changed.y1, 4) << e.name << " " << edition;
            EXPECT_GT(WhitePixels(e.place), 150) << e.name << " " << edition;
            // The language converted to an index selects one of the two frame lists.
            drawn[static_cast<size_t>(language)].push_back(frame);
        }
    }
    // Frame n of the Japanese edition and frame n of the English edition must differ for every
    // notice.
    for (size_t n = 0; n < std::size(kNotices); ++n)
        EXPECT_NE(drawn[0][n], drawn[1][n]) << kNotices[n].name << " has the same words in both editions";
}

TEST_F(NetworkNotices, TheNumberGoesIntoItsGapAndOnlyThere) {
    for (const Language language : {Language::Japanese, Language::English}) {
        g_language = language;
        ReleaseNetworkNotices();
        for (const Expected& e : kNotices) {
            // Both -1 and 10 are expected to draw no digit, so this frame is the notice without
            // its number.
            const Frame none = Compose(&e, -1);
            EXPECT_EQ(Compose(&e, 10), none) << e.name << ": no digit for a number past 9";
            const Frame one = Compose(&e, 1), four = Compose(&e, 4);
            // A notice with an empty digit box must ignore the number: 1 and 4 must each draw the
            // no-number frame.
            if (e.digit == Box{}) {
                EXPECT_EQ(one, none) << e.name;
                EXPECT_EQ(four, none) << e.name;
                continue;
            }
            const Box changed = Difference(one, four);
            // An inverted box (x1 not past x0) means Difference found no changed pixel.
            EXPECT_FALSE(changed.x1 <= changed.x0) << e.name << ": 1 and 4 look the same";
            EXPECT_TRUE(Inside(changed, e.digit)) << e.name;
            // Besides 1 against 4, the change from no number to 4 must also stay inside the gap.
            EXPECT_TRUE(Inside(Difference(none, four), e.digit)) << e.name;
            EXPECT_GT(WhitePixels(e.digit), 10) << e.name;
        }
    }
}

TEST_F(NetworkNotices, DrawingOneChangesNoSlotSpriteOrTask) {
    ASSERT_EQ(LoadTexture("grp/base1.dds", kSlotCommon), 0);
    ASSERT_EQ(LoadTexture("grp/sysmes1.dds", kSlotSystem), 0);
    DefineStartUpSprites();
    ResetTaskGroups();
    ASSERT_EQ(CreateSpriteTask(kGroupScene, 10000, 10000, 250, 0), 1);
    // The slots, the sprite table and the task count are captured before drawing, so anything the
    // notices touch shows up afterwards.
    std::array<const Texture*, kTextureSlotCount> slots{};
    for (int s = 0; s < kTextureSlotCount; ++s) slots[static_cast<size_t>(s)] = TextureInSlot(s);
    std::vector<SpriteDef> sprites(g_sprites, g_sprites + kSpriteCount);
    const int32_t tasks = g_task_count;

    BeginFrame();
    ClearFrame(0);
    for (const Expected& e : kNotices) DrawNetworkNotice(e.notice, 2);
    FinishFrame();

    for (int s = 0; s < kTextureSlotCount; ++s)
        EXPECT_EQ(TextureInSlot(s), slots[static_cast<size_t>(s)]) << s;
    EXPECT_TRUE(SlotHoldsPicture(kSlotCommon, "grp/base1.dds"));
    EXPECT_TRUE(SlotHoldsPicture(kSlotSystem, "grp/sysmes1.dds"));
    // The sprite table is compared byte for byte with its copy.
    EXPECT_EQ(std::memcmp(sprites.data(), g_sprites, sizeof g_sprites), 0);
    EXPECT_EQ(g_task_count, tasks);
    // Removes the sprite task made above.
    KillGroups();
    SweepTasks();
}

TEST_F(NetworkNotices, WithoutThePictureNothingIsDrawnOrSaid) {
    // The working folder holds no game files, so no notice picture can be found.
    test_support::TemporaryWorkingFolder empty("notices");
    test_support::RecordMessageBoxes record;
    for (const Language language : {Language::Japanese, Language::English}) {
        g_language = language;
        ReleaseNetworkNotices();
        ClearFrame(0x203040);
        for (const Expected& e : kNotices) DrawNetworkNotice(e.notice, 1);
        // The inverted box means no pixel differs from the clear colour.
        EXPECT_EQ(test_support::ChangedBox(0x203040), (Box{kFrameWidth, kFrameHeight, 0, 0}));
    }
    EXPECT_TRUE(test_support::RecordedMessages().empty());
}

// Through RenderFrame's overlay: the notice appears over the frame, its count changes in place, and the frame
// after it is taken away is the frame without it.
TEST_F(NetworkNotices, ComeAndGoCleanlyAsTheFrameOverlay) {
    ASSERT_EQ(LoadTexture("grp/bg_room.bmp", kSlotBackground), 0);
    SetCameraEye(0, 0, 90);
    g_shown_brightness = g_background_brightness = 1.0;
    RenderFrame();
    const Frame without = CurrentFrame();

    // It is static so the capture-less lambda handed to SetFrameOverlay can read it, and each
    // RenderFrame sees the current value.
    static int joined = 1;
    SetFrameOverlay([] { DrawNetworkNotice(NetworkNotice::HostLobby, joined); });
    RenderFrame();
    const Frame one = CurrentFrame();
    EXPECT_TRUE(Inside(Difference(without, one), kNotices[1].place));
    // Only the count changes between these two frames, so the difference must stay inside
    // HostLobby's digit gap.
    joined = 2;
    RenderFrame();
    const Frame two = CurrentFrame();
    EXPECT_TRUE(Inside(Difference(one, two), kNotices[1].digit));
    // After ForgetLastFrame the frame is drawn again in full, and it must match the frame drawn
    // right after the count change.
    ForgetLastFrame();
    RenderFrame();
    EXPECT_EQ(CurrentFrame(), two) << "the frame drawn whole is the same";

    // Setting a new overlay replaces HostLobby; the Waiting notice alone must account for every
    // change from the plain frame.
    SetFrameOverlay([] { DrawNetworkNotice(NetworkNotice::Waiting, 0); });
    RenderFrame();
    EXPECT_TRUE(Inside(Difference(without, CurrentFrame()), kNotices[3].place));

    // With the overlay cleared, the frame must match the one drawn before any notice, pixel for
    // pixel.
    SetFrameOverlay(nullptr);
    RenderFrame();
    EXPECT_EQ(CurrentFrame(), without);
}

}  // namespace
