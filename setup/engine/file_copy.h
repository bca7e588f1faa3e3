#pragma once
// KFileCtrlEx: copies one file in blocks so the caller can show progress and cancel between blocks,
// and asks the user what to do when a file cannot be read or written.

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "setup/engine/reporting.h"

// How the copy writes to the destination when it reads and writes itself; tests put a short-writing one
// in to act out a full disk. Copies go through the kernel's copy_file_range while the real write(2) is
// in place, and fall back to reading and writing where that is not possible or fails.
using CopyWriteFunction = ssize_t (*)(int fd, const void* data, std::size_t size);

// nullptr restores the real write(2).
void SetCopyWriteFunction(CopyWriteFunction function);

class KFileCtrlEx {
  public:
    static constexpr std::size_t kBlockSize = 524288;

    // Destinations must lie below destination_folder; they are reached without following any link
    // below it, and a link where a destination file must go is a destination that cannot be written.
    KFileCtrlEx(KMessageHost& host, std::string destination_folder);
    ~KFileCtrlEx();
    KFileCtrlEx(const KFileCtrlEx&) = delete;
    KFileCtrlEx& operator=(const KFileCtrlEx&) = delete;

    // Opens source and destination. 0: ready to copy. When the source cannot be read the user is asked
    // whether to go on: 1 (yes) or -1 (no), size 0. When the destination cannot be written likewise:
    // 2 or -2, size = the source's size. On success size is the source's size too.
    int OpenPair(const std::string& source, const std::string& destination, std::uint64_t& size);

    // Copies the next block; count = the bytes it read. True while more may follow. After the last block
    // or a failure both files are closed. A failed read or write removes the partial destination and
    // asks as OpenPair does; Failure() then tells the answer.
    bool CopyBlock(std::uint64_t& count);

    // Stops a copy under way and removes the partial destination.
    void AbortCopy();

    // After CopyBlock returned false: 0 when the file was copied whole, else 1, -1, 2 or -2 as above.
    int Failure() const { return failure_; }

  private:
    bool Idle() const { return source_ < 0 || destination_ < 0; }
    void CloseBoth();
    int Ask(const std::string& text, int yes, int no);
    int AskRead(const std::string& source);
    int AskWrite();
    // The destination opened for writing through no link, emptied; -1 when that is not possible.
    int OpenDestination(mode_t mode) const;

    KMessageHost& host_;
    int source_ = -1;
    int destination_ = -1;
    std::string destination_folder_;
    std::string source_path_;
    std::string destination_path_;
    int failure_ = 0;
    bool in_kernel_ = false;
    std::vector<char> buffer_;
};
