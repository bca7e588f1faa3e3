#include "game/platform/replaced_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace {

namespace fs = std::filesystem;

// Closes the descriptor when it goes out of scope.
class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    // Closes now, for the error a close can report.
    bool Close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

  private:
    int fd_;
};

bool WriteAll(int fd, std::span<const uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes = bytes.subspan(static_cast<size_t>(written));
    }
    return true;
}

// Writes a file that did not exist before (a leftover name is removed first, never followed or opened)
// and flushes it to the disk.
bool WriteNewFile(const std::string& path, std::span<const uint8_t> bytes) {
    ::unlink(path.c_str());  // removes a file or link left there; a folder stays and fails the open below
    Descriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (file.get() < 0) return false;
    const bool written = WriteAll(file.get(), bytes) && ::fsync(file.get()) == 0;
    if (file.Close() && written) return true;
    ::unlink(path.c_str());
    return false;
}

// The file a link leads to (following every link on the way), or the path itself when it is no link.
bool FileBehind(const std::string& path, fs::path& file) {
    std::error_code error;
    file = path;
    if (!fs::is_symlink(fs::symlink_status(file, error)))
        return !error || error == std::errc::no_such_file_or_directory;
    file = fs::weakly_canonical(file, error);
    return !error;
}

void FlushFolder(const fs::path& folder) {
    Descriptor directory(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory.get() >= 0) ::fsync(directory.get());
}

// The new file written beside the target before it is renamed over it.
std::string PartialName(const fs::path& target) {
    return target.string() + ".partial";
}

}  // namespace

RegularFileRead ReadRegularFile(const std::string& path, size_t limit, std::vector<uint8_t>& bytes) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return errno == ENOENT ? RegularFileRead::kMissing : RegularFileRead::kFailed;
    if (!S_ISREG(info.st_mode)) return RegularFileRead::kNotAFile;
    // Not blocking, in case something else took the name between the look and the open.
    Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.get() < 0) return RegularFileRead::kFailed;
    if (::fstat(file.get(), &info) != 0) return RegularFileRead::kFailed;
    if (!S_ISREG(info.st_mode)) return RegularFileRead::kNotAFile;
    bytes.resize(limit);
    size_t filled = 0;
    while (filled < limit) {
        const ssize_t got = ::read(file.get(), bytes.data() + filled, limit - filled);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return RegularFileRead::kFailed;
        if (got == 0) break;
        filled += static_cast<size_t>(got);
    }
    bytes.resize(filled);
    return RegularFileRead::kRead;
}

bool ReplaceFileDurably(const std::string& path, std::span<const uint8_t> bytes) {
    fs::path target;
    if (!FileBehind(path, target)) return false;
    const std::string partial = PartialName(target);
    if (!WriteNewFile(partial, bytes)) return false;
    if (::rename(partial.c_str(), target.c_str()) != 0) {
        ::unlink(partial.c_str());
        return false;
    }
    FlushFolder(target.parent_path());
    return true;
}

bool CanReplaceFile(const std::string& path) {
    fs::path target;
    if (!FileBehind(path, target)) return false;
    std::error_code error;
    const fs::file_status status = fs::status(target, error);
    if (fs::exists(status) && !fs::is_regular_file(status)) return false;
    const std::string partial = PartialName(target);
    if (!WriteNewFile(partial, {})) return false;
    ::unlink(partial.c_str());
    return true;
}
