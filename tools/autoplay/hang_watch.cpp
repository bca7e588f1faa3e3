/*
 * Remembers the frame of the last mode change and reports a stall once too many frames pass
 * without one, unless the mode waits for a person.
 */
#include "tools/autoplay/hang_watch.h"

#include "game/modes/game_modes.h"

namespace {

bool WaitsForAPerson(int32_t mode) {
    switch (mode) {
        case kModeTitle:
        case kModeTitleMenu:
        case kModeCharacterSelection:
        case kModeClosingPicture:
            return true;
        default:
            return false;
    }
}

}  // namespace

bool HangWatch::Observe(long frame, int32_t mode, bool entered) {
    // A frame with no entry and an unchanged mode leaves the last change's frame where it was.
    if (!entered && mode == last_mode_) return false;
    last_mode_ = mode;
    last_change_ = frame;
    return true;
}

bool HangWatch::Hung(long frame) const {
    return !WaitsForAPerson(last_mode_) && frame - last_change_ >= kFramesWithoutChange;
}
