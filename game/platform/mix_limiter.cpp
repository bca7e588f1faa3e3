#include "game/platform/mix_limiter.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "game/platform/audio.h"

namespace {

// A frame turned down reaches this at most: a little below full scale, so that no limited peak sits where
// a clipped one would.
constexpr int64_t kLimitedPeak = 32000;
// The gain reaches a loud frame's ceiling this many frames before it and stays there as long after it
// (2 ms), so that the peak itself keeps its round top instead of being traced flat by the gain.
constexpr int kHoldFrames = kAudioRate / 500;
// How fast the gain may fall ahead of the hold (from unity to silence in 5 ms) and rise after it (from
// silence to unity in 100 ms).
constexpr int32_t kFallPerFrame = MixLimiter::kUnity / (kAudioRate / 200);
constexpr int32_t kRisePerFrame = MixLimiter::kUnity / (kAudioRate / 10);

bool Fits(int32_t sample) {
    return sample >= std::numeric_limits<int16_t>::min() && sample <= std::numeric_limits<int16_t>::max();
}

}  // namespace

void MixLimiter::Write(const int32_t* mix, int16_t* out, int frames) {
    const auto count = static_cast<size_t>(std::max(frames, 0));
    ceiling_.resize(count);
    // Each frame's own ceiling: unity when both sides fit, else the gain that brings the louder side down to
    // the limited peak. Meanwhile the steepest fall from the gain the last call ended at that still reaches
    // every ceiling in time, spread from this call's start; usually kFallPerFrame, steeper only for a loud
    // frame that comes too soon after the start to be seen earlier.
    int64_t start_fall = kFallPerFrame;
    for (size_t i = 0; i < count; ++i) {
        const int32_t left = mix[2 * i];
        const int32_t right = mix[2 * i + 1];
        if (Fits(left) && Fits(right)) {
            ceiling_[i] = kUnity;
            continue;
        }
        const int64_t peak =
            std::max(std::abs(static_cast<int64_t>(left)), std::abs(static_cast<int64_t>(right)));
        ceiling_[i] = static_cast<int32_t>(kLimitedPeak * kUnity / peak);
        const auto span = static_cast<int64_t>(i) + 1;
        start_fall = std::max(start_fall, (gain_ - ceiling_[i] + span - 1) / span);
    }
    // Looking ahead: before each ceiling the gain holds it, and before that falls towards it at
    // kFallPerFrame.
    int32_t ahead = kUnity;
    int ahead_hold = 0;
    for (size_t i = count; i-- > 0;) {
        const int32_t reach = ahead_hold > 0 ? ahead : std::min(ahead + kFallPerFrame, kUnity);
        ahead_hold = ceiling_[i] <= reach ? kHoldFrames : std::max(ahead_hold - 1, 0);
        ahead = std::min(ceiling_[i], reach);
        ceiling_[i] = ahead;
    }
    // The gain follows the ceiling down from where it stood (along the start's fall line while that lies
    // above it), holds where it was pulled down to, and then climbs back at kRisePerFrame.
    int64_t gain = gain_;
    for (size_t i = 0; i < count; ++i) {
        const int64_t start_line = gain_ - start_fall * (static_cast<int64_t>(i) + 1);
        const int64_t allowed = std::max<int64_t>(ceiling_[i], start_line);
        if (allowed <= gain) {
            gain = allowed;
            hold_ = kHoldFrames;
        } else if (hold_ > 0) {
            --hold_;
        } else {
            gain = std::min(allowed, gain + kRisePerFrame);
        }
        out[2 * i] = static_cast<int16_t>(mix[2 * i] * gain >> 16);
        out[2 * i + 1] = static_cast<int16_t>(mix[2 * i + 1] * gain >> 16);
    }
    gain_ = static_cast<int32_t>(gain);
}
