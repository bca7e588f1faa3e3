#pragma once
// Starting other programs. Always with an argument vector: no text ever reaches a shell.

#include <string>
#include <vector>

// Starts argv[0] (looked up in PATH when it has no '/') in working_folder (empty: the current one).
// quiet sends its output to /dev/null. Returns the process id, or -1 when it could not be started.
int StartProgram(const std::vector<std::string>& argv, const std::string& working_folder, bool quiet);

// Waits until the process started by StartProgram or ShellOpen has ended.
void WaitForProgram(int process);

// Opens a file as the desktop would: an executable file is started directly with the given parameters
// (split at blanks, double quotes grouping) in its own folder; anything else, URLs included, is handed
// to xdg-open. Returns the process id, or -1 when nothing could be started or the file is neither on
// disk nor a URL ("scheme:...", at least two letters so that "C:" is not one).
int ShellOpen(const std::string& file, const std::string& parameters);
