#pragma once
// Whole-file replacement that a crash cannot leave half-written.

#include <string>
#include <string_view>

// Writes bytes to a temporary file beside path, flushes it to disk and renames it over path.
// The file is private to the user (0600). Creates missing parent folders (0700). Returns false and leaves
// path untouched on failure.
bool WriteFileAtomically(const std::string& path, std::string_view bytes);

// Creates folder and its missing parents with the given mode; true when it exists as a folder afterwards.
bool MakeFolders(const std::string& folder, unsigned mode);
