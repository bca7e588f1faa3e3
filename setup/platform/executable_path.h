#pragma once
// The installer finds its configuration and its source folder beside its own program file.

#include <string>

// The running program's absolute path, or empty when it cannot be found.
std::string ExecutablePath();
