/*
 * Replaces a file whole: the bytes go to a sibling made by mkstemp (created 0600), which is
 * flushed, closed and renamed over the target, so readers see the old contents or the new, never a
 * mix. MakeFolders makes the parent chain first.
 */
#include "setup/platform/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

bool MakeFolders(const std::string& folder, unsigned mode) {
    if (folder.empty()) return false;
    struct stat st {};
    if (stat(folder.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
    std::string::size_type cut = folder.find_last_of('/');
    // Parents are made first, top down; cut > 0 keeps "/a" from recursing on an empty string.
    if (cut != std::string::npos && cut > 0 && !MakeFolders(folder.substr(0, cut), mode)) return false;
    // Another process may have made it meanwhile; that is as good as making it.
    if (mkdir(folder.c_str(), static_cast<mode_t>(mode)) != 0 && errno != EEXIST) return false;
    return stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool WriteFileAtomically(const std::string& path, std::string_view bytes) {
    std::string::size_type cut = path.find_last_of('/');
    // No slash means the current folder; a lone leading slash, as in "/x", means "/" rather than
    // an empty prefix.
    std::string folder = cut == std::string::npos ? std::string(".") : path.substr(0, cut == 0 ? 1 : cut);
    if (!MakeFolders(folder, 0700)) return false;

    std::vector<char> temp(path.begin(), path.end());
    for (char c : std::string_view(".tmpXXXXXX")) temp.push_back(c);
    temp.push_back('\0');
    int fd = mkstemp(temp.data());
    if (fd < 0) return false;

    bool ok = true;
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (ok && left > 0) {
        // write may take only part of the buffer, so the loop advances by what it took; EINTR
        // retries, while zero or any other error fails.
        ssize_t written = write(fd, data, left);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            ok = false;
            break;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    ok = ok && fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
    ok = ok && rename(temp.data(), path.c_str()) == 0;
    if (!ok) {
        unlink(temp.data());
        return false;
    }
    // Make the rename itself durable.
    int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        fsync(dir);
        close(dir);
    }
    return true;
}
