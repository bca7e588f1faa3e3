#pragma once
// Listing a folder tree and mapping it onto another root.

#include <cstdint>
#include <string>
#include <vector>

// Appends the folders under root (each with a trailing '/', deepest first: a folder comes after every
// folder below it) and the files (without one) in the order the file system gives them, hidden ones
// too. Symbolic links are listed as files and never followed. When total is given, adds each file's
// size to it. An empty root lists nothing.
void ListTree(const std::string& root, std::vector<std::string>& folders, std::vector<std::string>& files,
              std::uint64_t* total);

// Replaces destination_folders and destination_files by the source entries moved from source_root to
// destination_root, entry i for entry i.
void MapTree(const std::string& source_root, const std::string& destination_root,
             const std::vector<std::string>& source_folders, const std::vector<std::string>& source_files,
             std::vector<std::string>& destination_folders, std::vector<std::string>& destination_files);
