/*
 * Holds each machine's input words in a deque whose front is the word for frame_. AddInput appends
 * strictly in frame order, and Drop cuts the queue back and marks the machine. Ready asks for a
 * front word or a drop at or before frame_, and Advance pops every front word and moves frame_ on.
 */
#include "game/net/lockstep.h"

#include <algorithm>

Lockstep::Lockstep(int machines, uint32_t input_delay)
    : machines_(std::clamp(machines, 1, kMaxNetMachines)), input_delay_(input_delay) {
    // Every slot, used or not, starts with input_delay zero words: with a delay of 3, frames 0 to
    // 2 are ready at once and NextFrameOf is 3.
    for (MachineWords& machine : machines_words_) machine.words.assign(input_delay_, 0);
}

uint32_t Lockstep::NextFrameOf(int machine) const {
    if (!Valid(machine)) return 0;
    const MachineWords& words = machines_words_[static_cast<size_t>(machine)];
    if (words.dropped) return words.dropped_from;
    return frame_ + static_cast<uint32_t>(words.words.size());
}

bool Lockstep::AddInput(int machine, uint32_t frame, uint32_t word) {
    if (!Valid(machine) || Dropped(machine) || frame != NextFrameOf(machine)) return false;
    // The frame equals the queue's end here, so this caps the queue's length: at frame_ 10 with
    // 600 words queued, frame 610 is refused.
    if (frame - frame_ >= kMaxFramesAhead) return false;
    machines_words_[static_cast<size_t>(machine)].words.push_back(word);
    return true;
}

bool Lockstep::Drop(int machine, uint32_t from_frame) {
    if (!Valid(machine) || Dropped(machine) || from_frame < frame_ || from_frame > NextFrameOf(machine)) {
        return false;
    }
    MachineWords& words = machines_words_[static_cast<size_t>(machine)];
    // Keeps only the words of frames before from_frame; the range check above keeps this from
    // growing the queue.
    words.words.resize(from_frame - frame_);
    words.dropped = true;
    words.dropped_from = from_frame;
    return true;
}

bool Lockstep::Dropped(int machine) const {
    return Valid(machine) && machines_words_[static_cast<size_t>(machine)].dropped;
}

uint32_t Lockstep::DroppedFrom(int machine) const {
    return Dropped(machine) ? machines_words_[static_cast<size_t>(machine)].dropped_from : 0;
}

bool Lockstep::Ready() const {
    for (int m = 0; m < machines_; ++m) {
        const MachineWords& words = machines_words_[static_cast<size_t>(m)];
        if (words.words.empty() && !(words.dropped && words.dropped_from <= frame_)) return false;
    }
    return true;
}

std::array<uint32_t, kMaxNetMachines> Lockstep::Advance() {
    std::array<uint32_t, kMaxNetMachines> frame_words{};
    for (int m = 0; m < machines_; ++m) {
        MachineWords& words = machines_words_[static_cast<size_t>(m)];
        if (words.words.empty()) continue;  // dropped before this frame
        frame_words[static_cast<size_t>(m)] = words.words.front();
        words.words.pop_front();
    }
    ++frame_;
    return frame_words;
}
