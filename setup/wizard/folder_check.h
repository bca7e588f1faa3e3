#pragma once
// The folder page's checks on the install folder: free space against the needed size, and whether the
// path may be installed into.

#include <cstdint>
#include <string>

// 0: enough space; 1: not enough; 2: nothing can be written there (no free byte at all).
int SpaceCode(std::int64_t free_bytes, std::uint64_t needed_bytes);

// Free bytes for the install folder. A path that is not absolute has no file system to measure: 0.
// -1 when the file system cannot be read.
std::int64_t FreeBytesFor(const std::string& path);

// The number right-aligned in 25 characters with thousands commas; a negative one gets a leading '-'.
std::string GroupedNumber(std::int64_t value);

// False for paths with repeated separators, a stray ':' or a character that names cannot hold, a "." or
// ".." part, a dot in the folder's own name, or a folder that must not be installed into.
bool PassesPathCheck(const std::string& path);
