#include "game/platform/user_folders.h"

#include <unistd.h>

#include <cstdlib>

namespace {

namespace fs = std::filesystem;

fs::path AbsoluteFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr) return {};
    fs::path path(value);
    return path.is_absolute() ? path : fs::path();
}

}  // namespace

fs::path UserDataFolder() {
    if (fs::path data = AbsoluteFromEnvironment("XDG_DATA_HOME"); !data.empty()) return data;
    if (fs::path home = AbsoluteFromEnvironment("HOME"); !home.empty()) return home / ".local" / "share";
    return {};
}

bool FolderWritable(const fs::path& folder) {
    return access(folder.c_str(), W_OK | X_OK) == 0;
}
