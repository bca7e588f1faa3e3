#pragma once
// Notices a game that stands still: no mode entered for a long stretch of frames. The modes that wait
// for a person by design (the title, its menu, the character selection and the closing picture) may
// wait as long as they like.

#include <cstdint>

class HangWatch {
  public:
    static constexpr long kFramesWithoutChange = 20000;

    // After every frame: the mode now current and whether one was entered during the frame (a mode may
    // be entered again, or changed without an entry). True when the mode changed.
    bool Observe(long frame, int32_t mode, bool entered);

    // True once kFramesWithoutChange frames have passed since the last change, in a mode that does not
    // wait for a person.
    bool Hung(long frame) const;

    long LastChange() const { return last_change_; }

  private:
    long last_change_ = 0;
    int32_t last_mode_ = -1;
};
