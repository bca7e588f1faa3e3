#pragma once
// A picture with its callouts: a screenshot and an overlay of the same size, the overlay painted over it.

#include <string>

// Reads the PNG files `screenshot` and `overlay`, paints the overlay over the screenshot (its transparent
// parts show the screenshot) and writes the result to `out` as a PNG. The same inputs give the same bytes.
// False, with a message in `error`, when a file cannot be read or written or the two sizes differ.
bool LayCallouts(const std::string& screenshot, const std::string& overlay, const std::string& out,
                 std::string& error);
