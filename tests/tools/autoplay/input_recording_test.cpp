// A recorded game's inputs: a few steps of them become the exact script text, and autoplay's script reader
// takes that text back to the same events.
#include "game/shell/input_recording.h"

#include <gtest/gtest.h>

#include "game/modes/timer_ticks.h"
#include "game/shell/shell.h"
#include "tools/autoplay/input_script.h"

namespace {

// Seeded at frame 0, the mouse moves in and clicks, player 0 confirms and player 2 holds left and up,
// the tenth-second timer ticks, Escape restarts and the restart seeds again (with the same seconds: no
// line; with new ones: a line).
InputRecording SomeSteps() {
    InputRecording recording;
    recording.NoteSeed(0, 1700000000);
    PolledInput input;
    input.mouse = MouseState{320, 240, false, false};
    recording.NotePolledInput(0, input);
    recording.NotePolledInput(1, input);  // nothing changed: no line
    input.buttons[0][kConfirm] = 1;
    input.buttons[2][kLeft] = input.buttons[2][kUp] = 1;
    input.mouse.left = true;
    recording.NoteTimerTick(2, kTenthTimerId);
    recording.NoteTimerTick(2, 99);  // not a timer of the game's
    recording.NotePolledInput(2, input);
    input.buttons[0][kConfirm] = 0;
    input.mouse = MouseState{-5, 480, false, true};
    recording.NotePolledInput(3, input);
    recording.NoteEscape(4);
    recording.NoteSeed(4, 1700000000);
    recording.NoteTimerTick(5, kSecondTimerId);
    recording.NoteSeed(5, 1700000003);
    return recording;
}

TEST(InputRecording, StepsBecomeTheScriptsLinesOfWhatChanged) {
    EXPECT_EQ(SomeSteps().Script(6), std::string("# A game recorded by korokoro ") + kGameVersion +
                                         ", 6 frames; it plays again with\n"
                                         "#   autoplay --frames 6 --keys THIS_FILE\n"
                                         "0 seed 1700000000\n"
                                         "0 mouse 320 240\n"
                                         "2 timer tenth\n"
                                         "2 player 0 confirm down\n"
                                         "2 player 2 left down\n"
                                         "2 player 2 up down\n"
                                         "2 mouse left down\n"
                                         "3 player 0 confirm up\n"
                                         "3 mouse -5 480\n"
                                         "3 mouse left up\n"
                                         "3 mouse right down\n"
                                         "4 press ESCAPE\n"
                                         "5 timer second\n"
                                         "5 seed 1700000003\n");
}

TEST(InputRecording, TheScriptReaderTakesBackTheSameEvents) {
    InputScript script;
    std::string error;
    ASSERT_TRUE(ParseInputScript(SomeSteps().Script(6), script, error)) << error;
    EXPECT_EQ(script.seeds, (std::map<int, uint32_t>{{0, 1700000000}, {5, 1700000003}}));
    EXPECT_TRUE(script.timer_ticks);
    EXPECT_EQ(script.pads_used, 0);

    using Kind = ScriptEvent::Kind;
    // kind, player or pad, index, value, value2: in frame order, as the lines came.
    struct Expected {
        int frame;
        Kind kind;
        int pad, index, value, value2;
    };
    const Expected expected[] = {
        {0, Kind::MouseMove, 0, 0, 320, 240},
        {2, Kind::TimerTick, 0, kTenthTimerId, 0, 0},
        {2, Kind::PlayerButton, 0, kConfirm, 1, 0},
        {2, Kind::PlayerButton, 2, kLeft, 1, 0},
        {2, Kind::PlayerButton, 2, kUp, 1, 0},
        {2, Kind::MouseButton, 0, 0, 1, 0},
        {3, Kind::PlayerButton, 0, kConfirm, 0, 0},
        {3, Kind::MouseMove, 0, 0, -5, 480},
        {3, Kind::MouseButton, 0, 0, 0, 0},
        {3, Kind::MouseButton, 0, 1, 1, 0},
        {4, Kind::Escape, 0, 0, 0, 0},
        {5, Kind::TimerTick, 0, kSecondTimerId, 0, 0},
    };
    std::vector<Expected> read;
    for (const auto& [frame, events] : script.by_frame) {
        for (const ScriptEvent& event : events) {
            read.push_back({frame, event.kind, event.pad, event.index, event.value, event.value2});
        }
    }
    ASSERT_EQ(read.size(), std::size(expected));
    for (size_t i = 0; i < read.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(read[i].frame, expected[i].frame);
        EXPECT_EQ(read[i].kind, expected[i].kind);
        EXPECT_EQ(read[i].pad, expected[i].pad);
        EXPECT_EQ(read[i].index, expected[i].index);
        EXPECT_EQ(read[i].value, expected[i].value);
        EXPECT_EQ(read[i].value2, expected[i].value2);
    }
}

TEST(InputRecording, TheReaderRefusesBadRecordedLines) {
    for (const char* line : {"1 player 4 confirm down", "1 player 0 jump down", "1 player 0 confirm",
                             "1 timer minute", "1 seed -1", "1 seed 4294967296", "1 seed 12 34"}) {
        InputScript script;
        std::string error;
        EXPECT_FALSE(ParseInputScript(line, script, error)) << line;
    }
}

}  // namespace
