#pragma once
// Whole files read into a string, as the tools read their sources and tables.

#include <string>

// The file's bytes, unchanged. False when it cannot be opened or a read fails.
bool ReadWholeFile(const std::string& path, std::string& content);
