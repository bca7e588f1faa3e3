#pragma once
// Small files read and replaced whole: a reader that never blocks on something that is not a file, and a
// writer that never leaves a half-written file in place of the old one, even after a power cut.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

enum class RegularFileRead {
    kRead,
    kMissing,
    kNotAFile,  // a FIFO, a device, a folder: never opened
    kFailed,
};

// Reads up to `limit` bytes of the regular file at `path` into `bytes`.
RegularFileRead ReadRegularFile(const std::string& path, size_t limit, std::vector<uint8_t>& bytes);

// Puts `bytes` in place of the file at `path`: written to a new file beside it, flushed to the disk, then
// renamed over it, and the folder flushed. A link at `path` stays a link: the file it leads to is replaced,
// beside that file. False when any step fails; the old file is then as it was.
bool ReplaceFileDurably(const std::string& path, std::span<const uint8_t> bytes);

// Whether ReplaceFileDurably could put a file at `path` now: the new file beside it can be made (it is
// removed again at once) and nothing but a file is in the way. The file at `path` is not touched.
bool CanReplaceFile(const std::string& path);
