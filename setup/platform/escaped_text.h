#pragma once
// Backslash escapes for text kept on one line of a text file: \\ \n \t \r. Both the desktop launchers
// and the store file write their strings so.

#include <optional>
#include <string>

std::string EscapeBackslashed(const std::string& text);

// Nothing for a lone trailing backslash or an escape that is not one of the four.
std::optional<std::string> UnescapeBackslashed(const std::string& text);
