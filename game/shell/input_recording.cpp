/*
 * Builds an autoplay script as text, one line per change: the frame, a space, then the event.
 * Button and mouse states are compared with the previous poll, and a repeated seed is dropped.
 * Script puts a heading with the frame count and the replay command in front of the events
 * gathered so far.
 */
#include "game/shell/input_recording.h"

#include "game/input/scripted_buttons.h"
#include "game/modes/timer_ticks.h"
#include "game/shell/shell.h"

namespace {

const char* UpOrDown(bool down) {
    return down ? "down" : "up";
}

}  // namespace

void InputRecording::Line(long frame, const std::string& event) {
    events_ += std::to_string(frame) + ' ' + event + '\n';
}

// The first seed is always written. After that a seed is written only when it differs from the
// last one, so two restarts that read 1000 seconds give one line.
void InputRecording::NoteSeed(long frame, uint32_t seconds) {
    if (seeded_ && seconds == last_seed_) return;
    seeded_ = true;
    last_seed_ = seconds;
    Line(frame, "seed " + std::to_string(seconds));
}

// last_ starts with every button up, so the first poll writes a line only for the buttons already
// held.
void InputRecording::NotePolledInput(long frame, const PolledInput& input) {
    for (int player = 0; player < kPlayers; ++player) {
        for (int button = 0; button < kButtons; ++button) {
            const bool held = input.buttons[player][button] != 0;
            if (held == (last_.buttons[player][button] != 0)) continue;
            Line(frame,
                 "player " + std::to_string(player) + ' ' + kButtonNames[button] + ' ' + UpOrDown(held));
        }
    }
    const MouseState& mouse = input.mouse;
    if (mouse.x != last_.mouse.x || mouse.y != last_.mouse.y) {
        Line(frame, "mouse " + std::to_string(mouse.x) + ' ' + std::to_string(mouse.y));
    }
    // Each mouse button gets its own line when it goes down or up, apart from the position line.
    if (mouse.left != last_.mouse.left) Line(frame, std::string("mouse left ") + UpOrDown(mouse.left));
    if (mouse.right != last_.mouse.right) Line(frame, std::string("mouse right ") + UpOrDown(mouse.right));
    last_ = input;
}

void InputRecording::NoteEscape(long frame) {
    Line(frame, "press ESCAPE");
}

// A timer id that matches no entry of kNamedTimers writes nothing.
void InputRecording::NoteTimerTick(long frame, int timer_id) {
    for (const NamedTimer& timer : kNamedTimers) {
        if (timer.id == timer_id) Line(frame, std::string("timer ") + timer.name);
    }
}

std::string InputRecording::Script(long frames) const {
    return std::string("# A game recorded by korokoro ") + kGameVersion + ", " + std::to_string(frames) +
           " frames; it plays again with\n#   autoplay --frames " + std::to_string(frames) +
           " --keys THIS_FILE\n" + events_;
}
