#include "setup/engine/file_copy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "setup/engine/folder_walk.h"
#include "setup/engine/setup_language.h"

namespace {

CopyWriteFunction g_write = ::write;

bool WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        ssize_t written = g_write(fd, data, size);
        if (written < 0 && errno == EINTR) continue;
        // A full disk shows as a short write followed by an error, or as a write of nothing.
        if (written <= 0) return false;
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// Reads until the buffer is full or the file ends; -1 on a read error.
ssize_t ReadFull(int fd, char* data, std::size_t size) {
    std::size_t got = 0;
    while (got < size) {
        ssize_t n = read(fd, data + got, size - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return -1;
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    return static_cast<ssize_t>(got);
}

}  // namespace

void SetCopyWriteFunction(CopyWriteFunction function) {
    g_write = function != nullptr ? function : ::write;
}

KFileCtrlEx::KFileCtrlEx(KMessageHost& host, std::string destination_folder)
    : host_(host), destination_folder_(std::move(destination_folder)), buffer_(kBlockSize) {}

KFileCtrlEx::~KFileCtrlEx() {
    AbortCopy();
}

void KFileCtrlEx::CloseBoth() {
    if (source_ >= 0) close(source_);
    if (destination_ >= 0) close(destination_);
    source_ = -1;
    destination_ = -1;
}

int KFileCtrlEx::Ask(const std::string& text, int yes, int no) {
    return host_.ShowMessage(text, InSetupLanguage("エラー", "Error"), KButtons::YesNo, KIcon::Error) ==
                   KAnswer::Yes
               ? yes
               : no;
}

int KFileCtrlEx::AskRead(const std::string& source) {
    return Ask(
        InSetupLanguage("ファイル ", "The file ") + source +
            InSetupLanguage(" の読み込みに失敗しました.\n続行しますか？", " could not be read.\nGo on?"),
        1, -1);
}

int KFileCtrlEx::AskWrite() {
    return Ask(
        InSetupLanguage("ファイル ", "The file ") + destination_path_ +
            InSetupLanguage(" の書き込みに失敗しました.\n続行しますか？", " could not be written.\nGo on?"),
        2, -2);
}

int KFileCtrlEx::OpenPair(const std::string& source, const std::string& destination, std::uint64_t& size) {
    AbortCopy();
    failure_ = 0;
    destination_path_ = destination;
    source_path_ = source;
    // Non-blocking so that a named pipe in the tree cannot hang the install; only regular files copy.
    int in = open(source.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    struct stat st {};
    if (in >= 0 && (fstat(in, &st) != 0 || !S_ISREG(st.st_mode))) {
        close(in);
        in = -1;
    }
    if (in < 0) {
        size = 0;
        return AskRead(source);
    }
    size = static_cast<std::uint64_t>(st.st_size);
    int out = OpenDestination(st.st_mode & 0777);
    if (out < 0) {
        close(in);
        return AskWrite();
    }
    source_ = in;
    destination_ = out;
    // A substituted writer must see every byte, so it turns the in-kernel copy off.
    in_kernel_ = g_write == ::write;
    return 0;
}

int KFileCtrlEx::OpenDestination(mode_t mode) const {
    std::vector<std::string> parts;
    if (!PartsBelow(destination_folder_, destination_path_, parts)) return -1;
    KFd dir(OpenFolderBelow(destination_folder_, parts, parts.size() - 1, false));
    if (dir.Get() < 0) return -1;
    // Non-blocking so that a named pipe in the file's place cannot hang the install.
    KFd out(openat(dir.Get(), parts.back().c_str(),
                   O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, mode));
    struct stat st {};
    if (out.Get() < 0 || fstat(out.Get(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
    return out.Release();
}

bool KFileCtrlEx::CopyBlock(std::uint64_t& count) {
    count = 0;
    if (Idle()) return false;
    std::size_t moved = 0;
    while (moved < kBlockSize) {
        // The kernel copies without a trip through this process, as cp does.
        ssize_t n =
            in_kernel_ ? copy_file_range(source_, nullptr, destination_, nullptr, kBlockSize - moved, 0) : -1;
        if (n < 0) {
            // Not possible between these files, or something failed: reading and writing ourselves goes
            // on where it stopped and tells a failed read from a failed write.
            in_kernel_ = false;
            n = ReadFull(source_, buffer_.data(), kBlockSize - moved);
            if (n < 0 || !WriteAll(destination_, buffer_.data(), static_cast<std::size_t>(n))) {
                // A copy that failed half-way must not be left looking like the installed file.
                AbortCopy();
                failure_ = n < 0 ? AskRead(source_path_) : AskWrite();
                return false;
            }
        }
        if (n == 0) break;
        moved += static_cast<std::size_t>(n);
    }
    count = moved;
    if (moved == kBlockSize) return true;
    // Closing can report a delayed write error (for example on a network file system).
    bool closed = close(destination_) == 0;
    destination_ = -1;
    CloseBoth();
    if (!closed) {
        unlink(destination_path_.c_str());
        failure_ = AskWrite();
    }
    return false;
}

void KFileCtrlEx::AbortCopy() {
    bool copying = !Idle();
    CloseBoth();
    if (copying) unlink(destination_path_.c_str());
}
