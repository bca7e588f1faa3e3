#include "setup/engine/folder_walk.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "setup/engine/paths.h"
#include "setup/platform/split_text.h"

void KFd::Reset(int fd) {
    if (fd_ >= 0) close(fd_);
    fd_ = fd;
}

int KFd::Release() {
    int fd = fd_;
    fd_ = -1;
    return fd;
}

bool PartsBelow(const std::string& folder, const std::string& path, std::vector<std::string>& parts) {
    std::string base = AddTrailingSeparator(folder);
    if (folder.empty() || folder[0] != '/' || path.compare(0, base.size(), base) != 0) return false;
    // The system reads a name only up to a zero byte: "..\0x" would pass the check below as a name
    // and then be opened as "..".
    if (path.find('\0') != std::string::npos || folder.find('\0') != std::string::npos) return false;
    for (const std::string& part : SplitAtAny(std::string_view(path).substr(base.size()), "/")) {
        if (part == "." || part == "..") return false;
        if (!part.empty()) parts.push_back(part);
    }
    return !parts.empty();
}

int OpenFolderBelow(const std::string& folder, const std::vector<std::string>& parts, std::size_t count,
                    bool create) {
    constexpr int kFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
    KFd dir(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    for (std::size_t i = 0; dir.Get() >= 0 && i < count && i < parts.size(); ++i) {
        const char* name = parts[i].c_str();
        int next = openat(dir.Get(), name, kFlags);
        // Made meanwhile by someone else is as good as made here; a link in the way is never made over.
        if (next < 0 && errno == ENOENT && create &&
            (mkdirat(dir.Get(), name, 0755) == 0 || errno == EEXIST)) {
            next = openat(dir.Get(), name, kFlags);
        }
        dir.Reset(next);
    }
    return dir.Release();
}

bool MakeFolderBelow(const std::string& folder, const std::string& path) {
    std::vector<std::string> parts;
    if (!PartsBelow(folder, RemoveTrailingSeparator(path), parts)) return false;
    KFd made(OpenFolderBelow(folder, parts, parts.size(), true));
    return made.Get() >= 0;
}
