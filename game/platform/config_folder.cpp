/*
 * Builds the settings folder from XDG_CONFIG_HOME or HOME, using each only when it starts with
 * '/', else returns empty.
 */
#include "game/platform/config_folder.h"

#include <cstdlib>

std::string ConfigFolder() {
    const char* config_home = std::getenv("XDG_CONFIG_HOME");
    if (config_home != nullptr && config_home[0] == '/') return std::string(config_home) + "/korokoro";
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') return std::string(home) + "/.config/korokoro";
    return {};
}
