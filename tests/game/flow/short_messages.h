#pragma once
// Message texts short enough to type out in a few frames, put into every record of the message table so
// that scenes showing pages can be stepped through quickly. Each has a face unless told otherwise.

#include <algorithm>
#include <cstring>

#include "game/graphics/messages.h"

namespace flow_test {

// Every message: `glyphs` glyphs, then the end code.
inline void UseShortMessages(int glyphs = 3) {
    std::memset(g_message_table, 0, sizeof g_message_table);
    const int length = std::min(glyphs, kMessageTextCodes - 1);
    for (MessageRecord& record : g_message_table) {
        for (int i = 0; i < length; ++i) record.text[i] = i % (kLastGlyphCode + 1);
        record.text[length] = kEndCode;
    }
}

}  // namespace flow_test
