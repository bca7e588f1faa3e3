#pragma once
// The lockstep of a network game: every machine gives one input word for every frame, and a frame runs
// only once the words of every machine still playing are in. A machine's words arrive in frame order; the
// first `input_delay` frames have none (their words are empty), because what a machine reads at frame f is
// played at frame f + input_delay, giving its word that long to travel.

#include <array>
#include <cstdint>
#include <deque>

#include "game/net/net_messages.h"  // kMaxNetMachines

// How far ahead of the frame being played a machine's words may run; more is a misbehaving peer.
inline constexpr uint32_t kMaxFramesAhead = 600;

// What a frame's input words look like: seven buttons for each of up to four people at one machine, and
// the mouse's left click.
inline constexpr int kWordButtons = 7;
inline constexpr uint32_t kWordMouseClick = 1u << 28;

class Lockstep {
  public:
    Lockstep(int machines, uint32_t input_delay);

    int Machines() const { return machines_; }
    uint32_t InputDelay() const { return input_delay_; }

    // The next frame whose word `machine` has not given yet.
    uint32_t NextFrameOf(int machine) const;

    // Takes `machine`'s word for `frame`. False, and nothing taken, for a machine out of range or dropped,
    // a frame that is not the machine's next one, or one too far ahead of the frame being played.
    bool AddInput(int machine, uint32_t frame, uint32_t word);

    // From `from_frame` on `machine` gives nothing: its words read as empty. Words it gave for later frames
    // are forgotten. `from_frame` may not lie before the frame being played.
    bool Drop(int machine, uint32_t from_frame);
    bool Dropped(int machine) const;
    // The frame from which a dropped machine gives nothing.
    uint32_t DroppedFrom(int machine) const;

    // The frame to be played next.
    uint32_t Frame() const { return frame_; }

    // Whether every machine's word for the next frame is in.
    bool Ready() const;

    // The words of the next frame, one per machine (empty for a dropped one), and moves on to the frame
    // after. Only when Ready().
    std::array<uint32_t, kMaxNetMachines> Advance();

  private:
    struct MachineWords {
        std::deque<uint32_t> words;  // from frame_ on
        bool dropped = false;
        uint32_t dropped_from = 0;
    };

    bool Valid(int machine) const { return machine >= 0 && machine < machines_; }

    int machines_;
    uint32_t input_delay_;
    uint32_t frame_ = 0;
    std::array<MachineWords, kMaxNetMachines> machines_words_{};
};
