/*
 * Tests Lockstep, which collects one input word per machine per frame and gives out a frame's
 * words only when every machine has given its word or been dropped before that frame. It is built
 * with a machine count and an input delay. The first delay frames play as all-zero words, and
 * inputs start at the delay's frame. AddInput takes each machine's words in frame order within
 * kMaxFramesAhead, Drop ends a machine's words at a frame, and Ready and Advance play the frames
 * in order.
 */
#include "game/net/lockstep.h"

#include <gtest/gtest.h>

TEST(Lockstep, TheFirstFramesAreEmptyAndAFrameWaitsForEveryMachine) {
    // With three machines and a delay of 2, frames 0 and 1 need no input and come out all zero,
    // while frame 2 waits for all three machines.
    Lockstep steps(3, 2);
    for (uint32_t frame = 0; frame < 2; ++frame) {
        ASSERT_TRUE(steps.Ready());
        EXPECT_EQ(steps.Advance(), (std::array<uint32_t, kMaxNetMachines>{}));
    }
    EXPECT_FALSE(steps.Ready());
    EXPECT_TRUE(steps.AddInput(0, 2, 0x11));
    EXPECT_TRUE(steps.AddInput(2, 2, 0x33));
    EXPECT_FALSE(steps.Ready()) << "machine 1's word is missing";
    EXPECT_TRUE(steps.AddInput(1, 2, 0x22));
    ASSERT_TRUE(steps.Ready());
    // Each word sits at its machine's index, and the unused fourth entry of the array stays 0.
    // Frame() is now 3, the next frame to play.
    EXPECT_EQ(steps.Advance(), (std::array<uint32_t, kMaxNetMachines>{0x11, 0x22, 0x33, 0}));
    EXPECT_EQ(steps.Frame(), 3u);
}

TEST(Lockstep, RefusesWordsOutOfOrderFromUnknownMachinesAndTooFarAhead) {
    Lockstep steps(2, 1);
    EXPECT_FALSE(steps.AddInput(0, 0, 1)) << "frame 0 is the delay's";
    EXPECT_FALSE(steps.AddInput(0, 2, 1)) << "frame 1 comes first";
    EXPECT_FALSE(steps.AddInput(2, 1, 1)) << "only two machines";
    EXPECT_FALSE(steps.AddInput(-1, 1, 1));
    // With nothing played yet, frames 1 to kMaxFramesAhead-1 are taken in order. Frame
    // kMaxFramesAhead is one frame too far, and NextFrameOf still names it as machine 0's next
    // frame.
    for (uint32_t frame = 1; frame < kMaxFramesAhead; ++frame) ASSERT_TRUE(steps.AddInput(0, frame, frame));
    EXPECT_FALSE(steps.AddInput(0, kMaxFramesAhead, 1)) << "a machine may run only so far ahead";
    EXPECT_EQ(steps.NextFrameOf(0), kMaxFramesAhead);
}

TEST(Lockstep, ADroppedMachineKeepsTheWordsBeforeItsDropAndReadsEmptyAfter) {
    Lockstep steps(2, 1);
    ASSERT_TRUE(steps.AddInput(0, 1, 5));
    ASSERT_TRUE(steps.AddInput(0, 2, 6));
    ASSERT_TRUE(steps.AddInput(0, 3, 7));
    ASSERT_TRUE(steps.AddInput(1, 1, 9));
    // A drop from a given frame needs every word before that frame to be given already. Machine 1
    // gave only frame 1, so a drop from 3 is refused and a drop from 2 is accepted.
    EXPECT_FALSE(steps.Drop(1, 3)) << "machine 1 gave no word for frame 2";
    ASSERT_TRUE(steps.Drop(1, 2));
    EXPECT_TRUE(steps.Dropped(1));
    EXPECT_EQ(steps.DroppedFrom(1), 2u);
    EXPECT_FALSE(steps.AddInput(1, 2, 1)) << "nothing is taken from a dropped machine";
    EXPECT_FALSE(steps.Drop(1, 2)) << "dropped once";
    // Frame 0 is the delay's empty frame and frame 1 has both words. In frames 2 and 3, the
    // dropped machine reads 0, and frame 4 waits for machine 0.
    const std::array<uint32_t, kMaxNetMachines> expected[] = {{0, 0}, {5, 9}, {6, 0}, {7, 0}};
    for (const auto& words : expected) {
        ASSERT_TRUE(steps.Ready());
        EXPECT_EQ(steps.Advance(), words);
    }
    EXPECT_FALSE(steps.Ready()) << "machine 0 still has to give its words";
}

TEST(Lockstep, ADropCannotReachBackBeforeTheFramePlayed) {
    Lockstep steps(2, 2);
    steps.Advance();
    steps.Advance();
    ASSERT_TRUE(steps.AddInput(0, 2, 1));
    // Frame 1 has already been played, so the drop cannot start there. A drop from frame 2, the
    // next frame to play, is accepted and makes that frame ready with machine 0's word alone.
    EXPECT_FALSE(steps.Drop(1, 1));
    EXPECT_TRUE(steps.Drop(1, 2));
    EXPECT_TRUE(steps.Ready());
}
