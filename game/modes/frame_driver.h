#pragma once
// The frame driver: runs a logic frame when more than 16.6 ms have passed since the last one started:
// input, tasks, the quit and reset requests, the current mode's step (from the mode table), drawing.

#include <cstdint>

extern uint32_t g_frame_clock;       // when the last logic frame started
extern uint32_t g_frame_start_time;  // when the current call started
extern int32_t g_last_frame_time;    // ms from the start of the previous frame to the end of its drawing

// Called by the message loop whenever no window message waits.
void RunFrame();

// The frame driver's steps, numbered as a script numbers its frames (autoplay runs one step a turn): a
// logic frame, or the restart Escape asked for. The step under way while RunFrame runs one, else the next.
long CurrentFrameStep();
bool FrameStepUnderWay();

// Told in every logic frame once the input is polled, before anything reads it (nullptr: nobody).
void SetInputPolledListener(void (*listener)());

// A network game's hold on the frames: a logic frame runs only when `frame_may_run` says so (it is asked
// whenever one is due), and `exchange_input` replaces this machine's polled input with every machine's
// input for the frame, before anything reads it. nullptr: every frame runs on the input polled here.
struct FrameLockstep {
    bool (*frame_may_run)();
    void (*exchange_input)();
};
void SetFrameLockstep(const FrameLockstep* lockstep);

// Starts the game over at once, as Escape does outside the title: a network game begins this way once every
// machine takes the host's seed.
void RestartGameNow();

// Whether a logic frame is due at `now` for a frame clock; moves the clock when the millisecond
// counter has wrapped below it.
bool FrameDue(uint32_t now, uint32_t& frame_clock);
