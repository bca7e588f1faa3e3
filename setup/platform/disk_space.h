#pragma once
// Free space for the install folder's file system.

#include <cstdint>
#include <string>

// Bytes an unprivileged user may still write on the file system that holds path. A folder that does
// not exist yet is measured at its nearest existing parent. -1 when nothing can be measured.
std::int64_t FreeDiskBytes(const std::string& path);
