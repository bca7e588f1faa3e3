#pragma once
// Shortcuts as freedesktop launchers (.desktop files).

#include <string>

// Quotes one Exec argument by the Desktop Entry rules, including the escaping of the string type.
std::string QuoteExecArgument(const std::string& argument);

// Writes a launcher at link_path that starts target in working_folder, shown with the picture file icon
// (an absolute path; none when empty), makes it executable (0755) and, where GNOME's gio is there,
// marks it trusted so the desktop starts it without asking. False when the file cannot be written.
bool WriteDesktopLauncher(const std::string& link_path, const std::string& name, const std::string& target,
                          const std::string& working_folder, const std::string& icon);
