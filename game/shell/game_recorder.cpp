/*
 * Records a game while it is played by hooking into the game at two points. StartRecording swaps
 * in a clock that notes every seed it hands out, and a listener that notes every polled input. The
 * main window's procedure passes Escape, timer and destroy messages to RecordWindowMessage. Every
 * note goes into one InputRecording, stamped with the frame driver's current step. On destruction
 * the hooks are removed and the script and final state are written to the paths that were checked
 * at the start.
 */
#include "game/shell/game_recorder.h"

#include <cstdio>
#include <span>

#include "game/input/input.h"
#include "game/modes/frame_driver.h"
#include "game/platform/clock.h"
#include "game/platform/replaced_file.h"
#include "game/shell/input_recording.h"
#include "game/shell/state_dump.h"

namespace {

// Stays false until StartRecording succeeds, so earlier messages are ignored. It is cleared at the
// finish, so later messages are ignored too and the files are written once.
bool g_recording = false;
RecordedFiles g_files;
InputRecording g_inputs;

// The system clock, noting down the seconds every restart seeds the random source with.
uint32_t SecondsNoted() {
    const uint32_t seconds = SystemClockSource().seconds();
    g_inputs.NoteSeed(CurrentFrameStep(), seconds);
    return seconds;
}

// Time and sleep pass straight to the system clock; only the seconds, which seed the random
// source, go through SecondsNoted.
const ClockSource kNotingClock{[] { return SystemClockSource().now(); },
                               [](uint32_t ms) { SystemClockSource().sleep(ms); }, SecondsNoted};

// Copies the latched buttons and the mouse at every poll; InputRecording turns them into lines
// only where they changed.
void NoteInputPolled() {
    PolledInput input;
    for (int player = 0; player < kPlayers; ++player) {
        for (int button = 0; button < kButtons; ++button) {
            input.buttons[player][button] = g_latched_input[player][button];
        }
    }
    input.mouse = MouseState{g_mouse.x, g_mouse.y, g_mouse.left_held != 0, g_mouse.right_held != 0};
    g_inputs.NotePolledInput(CurrentFrameStep(), input);
}

// A file that cannot be replaced is reported on the error stream, and the other file is still
// written.
void Write(const std::string& path, const std::string& text) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    if (!ReplaceFileDurably(path, std::span<const uint8_t>(bytes, text.size()))) {
        std::fprintf(stderr, "korokoro: cannot write %s\n", path.c_str());
    }
}

void FinishRecording() {
    g_recording = false;
    SetInputPolledListener(nullptr);
    SetClockSource(nullptr);
    // The last step run is the one under way when the game quits from inside it.
    const long last_frame = FrameStepUnderWay() ? CurrentFrameStep() : CurrentFrameStep() - 1;
    if (!g_files.script_path.empty()) Write(g_files.script_path, g_inputs.Script(last_frame + 1));
    if (!g_files.state_path.empty()) Write(g_files.state_path, GameStateJson(last_frame) + '\n');
}

}  // namespace

// Both paths are checked before any global changes, so a refused file leaves the game unhooked.
bool StartRecording(const RecordedFiles& files, std::string& problem) {
    for (const std::string* path : {&files.script_path, &files.state_path}) {
        if (!path->empty() && !CanReplaceFile(*path)) {
            problem = *path;
            return false;
        }
    }
    g_files = files;
    g_recording = true;
    SetClockSource(&kNotingClock);
    SetInputPolledListener(NoteInputPolled);
    return true;
}

void RecordWindowMessage(const WindowMessage& message) {
    if (!g_recording) return;
    switch (message.kind) {
        case WindowMessageKind::KeyDown:
            if (message.code == kWindowKeyEscape) g_inputs.NoteEscape(CurrentFrameStep());
            return;
        case WindowMessageKind::Timer:
            g_inputs.NoteTimerTick(CurrentFrameStep(), message.code);
            return;
        case WindowMessageKind::Destroy:
            FinishRecording();
            return;
        default:
            return;
    }
}
