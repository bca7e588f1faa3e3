#pragma once
// Deleting what an install put down, and nothing else, whatever its log says.

#include <string>

enum class KDeleteResult {
    Gone,     // deleted, or not there any more
    Left,     // ours, but still there: it could not be deleted, or something else stands in its place
    NotOurs,  // not plainly below the folder, or reached through a link: left alone
};

// Deletes path when it is a regular file or a symbolic link lying under folder: path must be absolute,
// begin with folder, have no "." or ".." parts and reach the file through no symbolic link below
// folder. The caller makes sure folder is not a protected one (IsProtectedFolder): checked once, not
// for every file.
KDeleteResult DeleteInstalledFile(const std::string& folder, const std::string& path);
