/*
 * Maps the desktop's folder numbers onto freedesktop folders, and decides which folders an install
 * must never claim. UserDirectory reads xdg-user-dirs entries from the XDG config folder, with the
 * base folders coming from xdg_base. SpecialFolderPath and ProgramFilesFolder build on it and on
 * the machine store. IsProtectedFolder gathers the home, base, system and user folders. It then
 * compares each spelling of the candidate, lexical and symlink-resolved, against each spelling of
 * every guarded folder. A path is refused when it is one of them or lies above one.
 */
#include "setup/platform/special_folders.h"

#include <climits>
#include <cstdlib>
#include <fstream>
#include <vector>

#include <unistd.h>

#include "setup/platform/registry.h"
#include "setup/platform/split_text.h"
#include "setup/platform/xdg_base.h"

namespace {

// Makes an absolute path canonical without touching the disk: no ".", "..", repeated or trailing '/'.
std::string LexicalNormal(const std::string& path) {
    std::vector<std::string> parts;
    // Each ".." drops the last kept name, and at the root it is simply dropped. For example
    // "/a/./b//../c/" keeps a and c and gives "/a/c".
    for (const std::string& part : SplitAtAny(path, "/")) {
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
    }
    std::string out;
    for (const std::string& part : parts) out += "/" + part;
    // When no names are left the result is the root, so "/" and "/.." both give "/".
    return out.empty() ? std::string("/") : out;
}

// The same folder reached through symbolic links or from the current folder is still the same folder.
std::vector<std::string> Spellings(const std::string& path) {
    std::string absolute = path;
    // A relative path is taken against the current folder. If getcwd fails, it is taken against
    // the root instead.
    if (path[0] != '/') {
        char cwd[PATH_MAX];
        absolute = std::string(getcwd(cwd, sizeof cwd) != nullptr ? cwd : "/") + "/" + path;
    }
    std::vector<std::string> forms{LexicalNormal(absolute)};
    char resolved[PATH_MAX];
    // realpath follows symbolic links but succeeds only for an existing path. A folder not yet
    // made therefore has only its lexical spelling.
    if (realpath(path.c_str(), resolved) != nullptr) forms.push_back(LexicalNormal(resolved));
    return forms;
}

bool IsSameOrAbove(const std::string& folder, const std::string& inner) {
    // The root holds everything, so it counts as above any inner folder.
    if (folder == "/" || folder == inner) return true;
    // The '/' check keeps "/home/al" from counting as above "/home/alice".
    return inner.size() > folder.size() && inner.compare(0, folder.size(), folder) == 0 &&
           inner[folder.size()] == '/';
}

}  // namespace

// The first line with key XDG_<name>_DIR= whose value is quoted and either starts with $HOME or is
// absolute wins, and other lines are skipped. For example XDG_DOCUMENTS_DIR="$HOME/Docs/" with
// home /home/u gives "/home/u/Docs".
std::string UserDirectory(const std::string& name) {
    std::string home = HomeFolder();
    std::string key = "XDG_" + name + "_DIR=";
    // A missing file leaves the stream failed, so the loop never runs and the defaults below
    // apply.
    std::ifstream in(XdgConfigHome() + "/user-dirs.dirs");
    std::string line;
    while (std::getline(in, line)) {
        // Only lines that start exactly with the key count, so an indented or commented line is
        // skipped.
        if (line.compare(0, key.size(), key) != 0) continue;
        std::string value = line.substr(key.size());
        if (value.size() < 2 || value.front() != '"' || value.back() != '"') continue;
        value = value.substr(1, value.size() - 2);
        if (value.compare(0, 5, "$HOME") == 0) return LexicalNormal(home + value.substr(5));
        if (!value.empty() && value[0] == '/') return LexicalNormal(value);
    }
    // When nothing usable is configured, the desktop defaults to Desktop under home and every
    // other name to home itself.
    return name == "DESKTOP" ? home + "/Desktop" : home;
}

std::string ProgramFilesFolder() {
    std::string configured =
        ReadMachineString("SOFTWARE\\Microsoft\\Windows\\CurrentVersion", "ProgramFilesDir", "");
    // An empty store value, whether unset or set empty, falls back to the user's data folder.
    return configured.empty() ? XdgDataHome() : configured;
}

std::string SpecialFolderPath(int number) {
    switch (number) {
        case 0: {
            // xdg-user-dirs sets the desktop to the home folder when the user has none.
            std::string desktop = UserDirectory("DESKTOP");
            // The normalised home matches the normalised form UserDirectory returns, so a
            // configured "$HOME/" is seen as no desktop.
            return desktop == LexicalNormal(HomeFolder()) ? std::string() : desktop;
        }
        case 1:
            return XdgDataHome() + "/applications";
        case 2:
            return XdgConfigHome() + "/autostart";
        // The menus are built from the launchers in the applications folder: the nearest thing to a
        // start menu folder.
        case 3:
            return XdgDataHome() + "/applications";
        case 4:
            return UserDirectory("DOCUMENTS");
        // Send-to and favourites have no folder on a freedesktop desktop.
        case 5:
        case 6:
            return {};
        default:
            // Negative numbers have no folder. Every number from 7 up gives the install parent.
            return number < 0 ? std::string() : ProgramFilesFolder();
    }
}

bool IsProtectedFolder(const std::string& path) {
    // An empty path is refused outright rather than being taken against the current folder.
    if (path.empty()) return true;
    std::vector<std::string> guarded{HomeFolder(), XdgConfigHome(), XdgDataHome(), XdgCacheHome(),
                                     XdgStateHome()};
    for (const std::string& dir : XdgConfigDirs()) guarded.push_back(dir);
    for (const std::string& dir : XdgDataDirs()) guarded.push_back(dir);
    // The runtime folder has no default, so it is guarded only when set to an absolute path.
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime != nullptr && runtime[0] == '/') {
        guarded.push_back(runtime);
    }
    for (const char* name :
         {"DESKTOP", "DOCUMENTS", "DOWNLOAD", "MUSIC", "PICTURES", "PUBLICSHARE", "TEMPLATES", "VIDEOS"}) {
        guarded.push_back(UserDirectory(name));
    }
    // A match between any spelling of the candidate and any spelling of a guarded folder refuses
    // the path. This catches a symlink to home, or an ancestor of a resolved data folder.
    for (const std::string& candidate : Spellings(path)) {
        for (const std::string& inner : guarded) {
            for (const std::string& inner_form : Spellings(inner)) {
                if (IsSameOrAbove(candidate, inner_form)) return true;
            }
        }
    }
    return false;
}
