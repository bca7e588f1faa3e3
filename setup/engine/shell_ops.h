#pragma once
// Shortcuts and opening files, with the messages the user sees when they fail.

#include <string>

#include "setup/engine/reporting.h"

// Where CreateShortcut puts the launcher of name: the special folder (see SpecialFolderPath), then
// subfolder, then the name with ".desktop". Empty when the desktop has no such folder.
std::string ShortcutPath(int folder_number, const std::string& subfolder, const std::string& name);

// The picture a launcher of target shows: the program's icon installed beside it, as a desktop icon
// theme lays it out (icons/hicolor/256x256/apps/NAME.png); empty when there is none.
std::string LauncherIcon(const std::string& target);

// Writes a launcher for target that starts in target's folder, with its icon, creating the folders it
// needs. On failure tells the user and returns false.
bool CreateShortcut(KMessageHost& host, int folder_number, const std::string& subfolder,
                    const std::string& name, const std::string& target);

// Opens file as the desktop would. wait_mode 0 returns at once, 1 minimises the installer until the
// started program ends, 2 waits without minimising. hidden has no meaning for desktop programs.
// On failure tells the user (with a warning icon).
void OpenWithShell(KMessageHost& host, const std::string& file, const std::string& parameters, int wait_mode,
                   bool hidden);
