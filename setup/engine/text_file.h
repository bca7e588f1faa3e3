#pragma once
// Reading the text files that come with an install (configuration, information text, install log).

#include <string>
#include <vector>

// The file's text as UTF-8 (converted from Shift-JIS when it is not UTF-8); false when unreadable.
bool ReadTextFile(const std::string& path, std::string& text);

// The file's lines without their CR LF or LF endings; false when unreadable.
bool ReadTextLines(const std::string& path, std::vector<std::string>& lines);

// Splits text into lines as ReadTextLines does.
std::vector<std::string> SplitLines(const std::string& text);
