#pragma once
// The mixer's last stage: the 32-bit sum of everything that sounds, put out as the device's 16-bit samples.
// A sum that fits passes unchanged, sample for sample. One that would not fit is turned down just far
// enough: the gain glides down ahead of the loud part (as far ahead as the same call reaches), holds over
// its peaks and glides back up over some tens of milliseconds after it, so that nothing is cut off at full
// scale and nothing clicks. All in integers: the same sum always gives the same samples.

#include <cstdint>
#include <vector>

class MixLimiter {
  public:
    static constexpr int32_t kUnity = 1 << 16;  // gains are fixed-point, this many to one

    // `mix` and `out` hold `frames` interleaved stereo frames. Both sides share one gain, which carries
    // on from the previous call.
    void Write(const int32_t* mix, int16_t* out, int frames);

  private:
    int32_t gain_ = kUnity;         // at the last frame written
    int hold_ = 0;                  // frames the gain still stays down before it climbs back
    std::vector<int32_t> ceiling_;  // per frame of the call: the highest gain allowed there
};
