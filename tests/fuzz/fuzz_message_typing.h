#pragma once
// What the message fuzzers do with a table once it is loaded: show messages in both window forms and
// type each to its end, or for a bounded number of frames.

#include <cstdint>

#include "game/graphics/messages.h"
#include "game/tasks/task_list.h"

namespace fuzz_support {

// Every 23rd message and the last: an input repeats across the table, so these cover every record offset
// of it without typing all 189 for each input. `max_frames` bounds a message that never ends.
inline void TypeSampledMessages(int max_frames) {
    for (int32_t message = 0; message < kMessageCount; message += message + 23 < kMessageCount ? 23 : 1) {
        if (message % 2 == 0) {
            ShowMessage(message, 360);
        } else {
            ShowMessageBoxed(message, 370);
        }
        HurryMessage();
        for (int frame = 0; frame < max_frames && g_message_window != nullptr; ++frame) RunTasks();
        KillGroup(7);
        SweepTasks();
    }
}

}  // namespace fuzz_support
