/*
 * Splits and rebuilds path text, treating '\' and '/' alike, and asks the file system about paths
 * through stat and directory reads. FindFileIgnoringCase combines both to find a file whose name
 * differs only in ASCII case.
 */
#include "setup/engine/paths.h"

#include <dirent.h>
#include <sys/stat.h>

#include <memory>
#include <string_view>

#include "setup/platform/text_encoding.h"

namespace {

std::string::size_type LastSeparator(const std::string& path) {
    return path.find_last_of("\\/");
}

}  // namespace

bool IsFile(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool IsFolder(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsEmptyFolder(const std::string& path) {
    // A folder that cannot be opened (missing, not a folder or unreadable) counts as not empty.
    std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(path.c_str()), closedir);
    if (!dir) return false;
    while (const dirent* entry = readdir(dir.get())) {
        std::string_view name = entry->d_name;
        if (name != "." && name != "..") return false;
    }
    return true;
}

bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

std::string DirectoryPart(const std::string& path) {
    std::string::size_type cut = LastSeparator(path);
    // The separator is kept: "a/b/c.txt" gives "a/b/", and "c.txt" gives an empty string.
    return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

std::string FileNamePart(const std::string& path) {
    std::string::size_type cut = LastSeparator(path);
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

std::string AddTrailingSeparator(const std::string& path) {
    if (!path.empty() && IsSeparator(path.back())) return path;
    return path + "/";
}

std::string RemoveTrailingSeparator(const std::string& path) {
    if (path.size() < 2 || !IsSeparator(path.back())) return path;
    // A trailing separator after ':' is kept, so "C:\" stays a drive root; any path that begins
    // with two backslashes keeps its trailing separator as well.
    if (path[path.size() - 2] == ':') return path;
    if (path.compare(0, 2, "\\\\") == 0) return path;
    return path.substr(0, path.size() - 1);
}

std::string ChangeExtension(const std::string& path, const std::string& extension) {
    std::string::size_type name_start = LastSeparator(path);
    name_start = name_start == std::string::npos ? 0 : name_start + 1;
    std::string::size_type dot = path.find_last_of('.');
    // Only a dot inside the last name counts: "dir.d/file" gives "dir.d/file.INI", and "x.tar.gz"
    // gives "x.tar.INI".
    if (dot == std::string::npos || dot < name_start) return path + extension;
    return path.substr(0, dot) + extension;
}

std::string FindFileIgnoringCase(const std::string& folder, const std::string& name) {
    // With no folder, the search runs in the current folder and the result starts with "./".
    std::string base = AddTrailingSeparator(folder.empty() ? std::string(".") : folder);
    // An exact match is taken first and spares the folder scan; otherwise the first case-blind
    // match that readdir yields wins, and folders with that name are skipped.
    if (IsFile(base + name)) return base + name;
    std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(base.c_str()), closedir);
    if (!dir) return {};
    while (const dirent* entry = readdir(dir.get())) {
        if (EqualIgnoringAsciiCase(entry->d_name, name) && IsFile(base + entry->d_name))
            return base + entry->d_name;
    }
    return {};
}
