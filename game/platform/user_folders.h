#pragma once
// The folders of the user's own that the game may keep files in, and whether it may write a folder.

#include <filesystem>

// The user's data folder: $XDG_DATA_HOME, else ~/.local/share. Only an absolute path counts (a relative
// one would be taken from whatever the current folder is); empty when neither gives one.
std::filesystem::path UserDataFolder();

// The user's settings folder: $XDG_CONFIG_HOME, else ~/.config, by the same rule.
std::filesystem::path UserConfigFolder();

// Whether this process may make and replace files in `folder`.
bool FolderWritable(const std::filesystem::path& folder);
