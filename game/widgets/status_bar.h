#pragma once
// The status bar, over everything for the whole program run: the caption of the current scene, a hint
// for what the player is doing, and the round number in the corner.

#include <cstdint>
#include <optional>

// What the bar shows: caption, hint and second hint line (-1: none), and the hints' vertical offset.
struct StatusBarLines {
    int32_t caption;
    int32_t hint;
    int32_t second_hint;
    int32_t hint_offset;
};

// The lines for a mode and the pending action; nothing in the modes where the bar shows nothing.
std::optional<StatusBarLines> StatusBarLinesFor(int32_t mode, int32_t pending_action);

// The bar (system group). 1 when made, 0 when memory ran out.
int CreateStatusBar();
