#include "tools/autoplay/hang_watch.h"

#include "game/modes/game_modes.h"

bool HangWatch::Observe(long frame, int32_t mode, bool entered) {
    if (!entered && mode == last_mode_) return false;
    last_mode_ = mode;
    last_change_ = frame;
    return true;
}

bool HangWatch::Hung(long frame) const {
    return last_mode_ != kModeTitle && frame - last_change_ >= kFramesWithoutChange;
}
