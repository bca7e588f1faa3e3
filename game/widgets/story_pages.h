#pragma once
// Pages read one after another. The story driver shows the opening's or an ending's pages, turning to the
// next one when the reader has finished a page; the round summary's comment is one page read the same
// way. A confirm (or a click, or the reading time running out) first shows the whole of a page still
// being typed; the next one turns the page.

#include <cstdint>

struct Task;

// Set when the reader has finished a page; the story modes' step then clears the page away.
extern int32_t g_page_advance;

inline constexpr int32_t kOpeningFirstPage = 1;

// A story driver (group 1) beginning at `first_page`. The opening ends with a fade to the title; an
// ending ends with `after_ending` (when given) and the staff roll's mode. Null when memory ran out.
Task* CreateStoryDriver(int32_t first_page, void (*after_ending)() = nullptr);

// The comment page with its speaker's face at the bottom of the screen, and the task (group 3) that
// waits for it to be read.
void ShowComment(int32_t page);
