#pragma once
// Resource archives: one file "<folder>.dat" per picture folder, holding up to 255 members by name.

#include <cstddef>
#include <cstdint>
#include <memory>

// Reads member "name" of the archive "folder.dat" in the current directory, for a path "folder/name".
// Names are compared without regard to case over at most 32 characters. Returns the number of bytes
// read; `data` receives the member's bytes (an empty buffer, not null, for a member of length 0), or
// null when nothing was read. An archive that cannot be opened or lacks the member is reported by
// message box.
size_t ReadArchiveMember(const char* path, std::unique_ptr<uint8_t[]>& data);

// The same without a word when the archive or the member is not there: for the English edition's archive,
// which holds only the pictures that differ.
size_t ReadArchiveMemberIfPresent(const char* path, std::unique_ptr<uint8_t[]>& data);
