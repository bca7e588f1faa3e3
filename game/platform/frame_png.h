#pragma once
// Screenshots: the frame buffer written as an opaque PNG file. Kept apart from the compositor so that
// only the programs that take screenshots (the autoplay harness, tests) load the image library.

// False when the file cannot be written.
bool SaveFramePng(const char* path);
