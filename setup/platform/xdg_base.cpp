/*
 * Reads the home and XDG base folders from the environment, falling back to the password database
 * and the XDG defaults. An environment value is used only when it is absolute. Trailing '/' is
 * stripped so that joins such as HomeFolder() + "/.config" get a single separator.
 */
#include "setup/platform/xdg_base.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "setup/platform/split_text.h"

namespace {

std::string WithoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

std::string AbsoluteEnv(const char* name) {
    const char* value = std::getenv(name);
    // An unset, empty or relative value counts as unset.
    if (value == nullptr || value[0] != '/') return {};
    return WithoutTrailingSlash(value);
}

std::string BaseFolder(const char* name, const char* below_home) {
    std::string value = AbsoluteEnv(name);
    // For example, an unset XDG_DATA_HOME with home /home/u gives "/home/u/.local/share".
    return value.empty() ? HomeFolder() + below_home : value;
}

std::vector<std::string> FolderList(const char* name, const char* fallback) {
    const char* value = std::getenv(name);
    // An empty variable takes the fallback, but one holding only relative entries gives an empty
    // list.
    std::string text = value != nullptr && value[0] != '\0' ? value : fallback;
    std::vector<std::string> folders;
    for (const std::string& entry : SplitAtAny(text, ":")) {
        if (!entry.empty() && entry[0] == '/') folders.push_back(WithoutTrailingSlash(entry));
    }
    return folders;
}

}  // namespace

std::string HomeFolder() {
    std::string home = AbsoluteEnv("HOME");
    if (!home.empty()) return home;
    const passwd* entry = getpwuid(getuid());
    // Without a password entry, home is the root.
    return entry != nullptr && entry->pw_dir != nullptr ? WithoutTrailingSlash(entry->pw_dir)
                                                        : std::string("/");
}

std::string XdgConfigHome() {
    return BaseFolder("XDG_CONFIG_HOME", "/.config");
}
std::string XdgDataHome() {
    return BaseFolder("XDG_DATA_HOME", "/.local/share");
}
std::string XdgCacheHome() {
    return BaseFolder("XDG_CACHE_HOME", "/.cache");
}
std::string XdgStateHome() {
    return BaseFolder("XDG_STATE_HOME", "/.local/state");
}

std::vector<std::string> XdgConfigDirs() {
    return FolderList("XDG_CONFIG_DIRS", "/etc/xdg");
}
std::vector<std::string> XdgDataDirs() {
    return FolderList("XDG_DATA_DIRS", "/usr/local/share:/usr/share");
}
