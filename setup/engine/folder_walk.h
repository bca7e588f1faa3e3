#pragma once
// Reaching the files below an install folder by descriptors, one name at a time and never through a
// symbolic link: a link planted in the folder cannot send a write or a delete anywhere else.

#include <cstddef>
#include <string>
#include <vector>

// An open descriptor, closed when it goes.
class KFd {
  public:
    explicit KFd(int fd = -1) : fd_(fd) {}
    ~KFd() { Reset(-1); }
    KFd(const KFd&) = delete;
    KFd& operator=(const KFd&) = delete;
    int Get() const { return fd_; }
    void Reset(int fd);
    // Hands the descriptor over to the caller.
    int Release();

  private:
    int fd_;
};

// The names that lead from folder to path. False when folder is not absolute, path does not begin
// with it, a name is "." or "..", or path is folder itself.
bool PartsBelow(const std::string& folder, const std::string& path, std::vector<std::string>& parts);

// Opens the folder reached from folder through the first count of parts, none of them a link. With
// create, missing folders are made (0755) on the way. -1 when a name is missing (without create), is
// a link or is no folder.
int OpenFolderBelow(const std::string& folder, const std::vector<std::string>& parts, std::size_t count,
                    bool create);

// Makes the folder path below folder and every missing folder on the way, following no link.
bool MakeFolderBelow(const std::string& folder, const std::string& path);
