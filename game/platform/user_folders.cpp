/*
 * Resolves the user's data and settings folders from the XDG base-directory variables, falling
 * back to a folder under $HOME, and checks write access with access(2); a lookup that finds no
 * absolute path yields an empty path.
 */
#include "game/platform/user_folders.h"

#include <unistd.h>

#include <cstdlib>

namespace {

namespace fs = std::filesystem;

// Empty when the variable is unset or holds a relative path, so a caller only has to test empty().
fs::path AbsoluteFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr) return {};
    fs::path path(value);
    return path.is_absolute() ? path : fs::path();
}

// The folder a base-directory variable names, else `under_home` in the home folder.
fs::path BaseFolder(const char* variable, const fs::path& under_home) {
    if (fs::path folder = AbsoluteFromEnvironment(variable); !folder.empty()) return folder;
    if (fs::path home = AbsoluteFromEnvironment("HOME"); !home.empty()) return home / under_home;
    return {};
}

}  // namespace

fs::path UserDataFolder() {
    return BaseFolder("XDG_DATA_HOME", fs::path(".local") / "share");
}

fs::path UserConfigFolder() {
    return BaseFolder("XDG_CONFIG_HOME", ".config");
}

bool FolderWritable(const fs::path& folder) {
    return access(folder.c_str(), W_OK | X_OK) == 0;
}
