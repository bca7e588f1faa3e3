#pragma once
// Cutting paths into their names and path lists into their entries.

#include <string>
#include <string_view>
#include <vector>

// The pieces of text between the characters of separators, empty ones included: "/a//b/" gives
// "", "a", "", "b", "". An empty text gives one empty piece.
std::vector<std::string> SplitAtAny(std::string_view text, std::string_view separators);
