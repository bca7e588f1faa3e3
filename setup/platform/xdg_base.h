#pragma once
// The user's home and the XDG base folders, from the environment as the desktop reads it.

#include <string>
#include <vector>

// $HOME, or the password database's home when it is unset; no trailing '/'.
std::string HomeFolder();

// $XDG_CONFIG_HOME, $XDG_DATA_HOME, $XDG_CACHE_HOME, $XDG_STATE_HOME when set to an absolute path,
// else their defaults under the home folder.
std::string XdgConfigHome();
std::string XdgDataHome();
std::string XdgCacheHome();
std::string XdgStateHome();

// The entries of $XDG_CONFIG_DIRS (default /etc/xdg) and $XDG_DATA_DIRS (default /usr/local/share,
// /usr/share), relative entries dropped.
std::vector<std::string> XdgConfigDirs();
std::vector<std::string> XdgDataDirs();
