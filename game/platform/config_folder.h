#pragma once
// The folder of the game's own settings: $XDG_CONFIG_HOME/korokoro, or ~/.config/korokoro where
// XDG_CONFIG_HOME is not set (or not an absolute path, which the XDG rules say to pass over).

#include <string>

// Empty when neither XDG_CONFIG_HOME nor HOME tells where it is.
std::string ConfigFolder();
