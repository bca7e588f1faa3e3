#pragma once
// A game's inputs as an autoplay script: what the game saw, step by step (the players' buttons after the
// keyboard and pads are read, the mouse, Escape, the window timers and the seconds each restart seeds the
// random source with), written as a line for every change. Frames are the frame driver's steps.

#include <cstdint>
#include <string>

#include "game/input/input.h"
#include "game/platform/input_devices.h"

// What a logic frame's poll left for the game to read.
struct PolledInput {
    int32_t buttons[kPlayers][kButtons] = {};
    MouseState mouse;
};

class InputRecording {
  public:
    void NoteSeed(long frame, uint32_t seconds);
    void NotePolledInput(long frame, const PolledInput& input);
    void NoteEscape(long frame);
    void NoteTimerTick(long frame, int timer_id);

    // The script of a game that ran `frames` steps: a heading that says how to replay it, then the events
    // in the order they came.
    std::string Script(long frames) const;

  private:
    void Line(long frame, const std::string& event);

    PolledInput last_;
    bool seeded_ = false;
    uint32_t last_seed_ = 0;
    std::string events_;
};
