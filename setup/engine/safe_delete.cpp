#include "setup/engine/safe_delete.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "setup/engine/paths.h"

namespace {

class Fd {
  public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    void reset(int fd) {
        if (fd_ >= 0) close(fd_);
        fd_ = fd;
    }

  private:
    int fd_;
};

// The parts of path below folder, or nothing when path is not plainly below it.
bool PartsBelow(const std::string& folder, const std::string& path, std::vector<std::string>& parts) {
    std::string base = AddTrailingSeparator(folder);
    if (folder.empty() || folder[0] != '/' || path.compare(0, base.size(), base) != 0) return false;
    std::string rest = path.substr(base.size());
    std::string::size_type start = 0;
    while (start <= rest.size()) {
        std::string::size_type end = rest.find('/', start);
        if (end == std::string::npos) end = rest.size();
        std::string part = rest.substr(start, end - start);
        if (part == "." || part == "..") return false;
        if (!part.empty()) parts.push_back(part);
        start = end + 1;
    }
    return !parts.empty();
}

}  // namespace

bool DeleteInstalledFile(const std::string& folder, const std::string& path) {
    std::vector<std::string> parts;
    if (!PartsBelow(folder, path, parts)) return false;
    Fd dir(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // Walking down by descriptors with O_NOFOLLOW: a folder swapped for a link cannot redirect us.
    for (std::size_t i = 0; dir.get() >= 0 && i + 1 < parts.size(); ++i) {
        dir.reset(openat(dir.get(), parts[i].c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    }
    if (dir.get() < 0) return false;
    struct stat st {};
    if (fstatat(dir.get(), parts.back().c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return false;
    if (!S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)) return false;
    return unlinkat(dir.get(), parts.back().c_str(), 0) == 0;
}
