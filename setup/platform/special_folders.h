#pragma once
// The folders the installer puts things in, and the folders it must never treat as its own.

#include <string>

// The desktop's folder numbers: 0 desktop, 1 programs menu, 2 start-up, 3 start menu, 4 documents,
// 5 send-to, 6 favourites, 7 and above the folder programs are installed under.
// Returns the folder without a trailing '/', or empty when the desktop has no such folder.
std::string SpecialFolderPath(int number);

// Where programs are installed: the machine store's ProgramFilesDir, else $XDG_DATA_HOME.
std::string ProgramFilesFolder();

// An xdg-user-dirs folder ("DESKTOP", "DOCUMENTS", ...) from $XDG_CONFIG_HOME/user-dirs.dirs, with the
// defaults of xdg-user-dir when it is not configured.
std::string UserDirectory(const std::string& name);

// True for the root, the home folder and every folder above it, and every folder that is or holds an
// XDG base or user folder: no install may claim one of these as its own folder.
bool IsProtectedFolder(const std::string& path);
