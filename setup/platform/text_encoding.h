#pragma once
// Text files from outside (configuration, information text, install log) may be UTF-8 or Shift-JIS.

#include <string>
#include <string_view>

// True when bytes are well-formed UTF-8 (no overlong forms, surrogates or values above U+10FFFF).
bool IsValidUtf8(std::string_view bytes);

// UTF-8 input comes back unchanged (less a byte-order mark); anything else is converted from CP932,
// with bytes that have no meaning there replaced by U+FFFD.
std::string ExternalTextToUtf8(std::string_view bytes);

// Compares names the way Windows does for ASCII letters; other bytes must match exactly.
bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b);
