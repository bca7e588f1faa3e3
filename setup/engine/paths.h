#pragma once
// Path text. Both '\' and '/' separate folders, so paths written for either system work; a separator
// this program adds is '/'. Paths are UTF-8, where no byte of a multi-byte character can be taken
// for a separator.

#include <string>

bool IsSeparator(char c);

// The path up to and including its last separator; empty when it has none.
std::string DirectoryPart(const std::string& path);

// The path after its last separator.
std::string FileNamePart(const std::string& path);

// Appends '/' unless the path already ends in a separator; an empty path becomes "/".
std::string AddTrailingSeparator(const std::string& path);

// Removes one trailing separator, except from a path shorter than two characters, a drive root
// ("C:\") and a network path ("\\server").
std::string RemoveTrailingSeparator(const std::string& path);

// The path with the extension of its last name replaced by extension (which starts with '.').
std::string ChangeExtension(const std::string& path, const std::string& extension);

// Whether path names an existing regular file (following links) / an existing folder.
bool IsFile(const std::string& path);
bool IsFolder(const std::string& path);

// Whether path names a folder with nothing in it.
bool IsEmptyFolder(const std::string& path);

// The path of the file named name in folder, matched without regard to ASCII case when there is no
// exact match (configuration files are named as on a case-blind file system). Empty when none.
std::string FindFileIgnoringCase(const std::string& folder, const std::string& name);
