#pragma once
// Deleting what an install put down, and nothing else, whatever its log says.

#include <string>

// Deletes path when it is a regular file or a symbolic link lying under folder: path must be absolute,
// begin with folder, have no "." or ".." parts and reach the file through no symbolic link below
// folder. True when it was deleted. The caller makes sure folder is not a protected one
// (IsProtectedFolder): checked once, not for every file.
bool DeleteInstalledFile(const std::string& folder, const std::string& path);
