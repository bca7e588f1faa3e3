/*
 * Tests the tree listing and the block-by-block file copy. ListTree gathers the folders and files
 * under a source and adds their sizes to a running total. MapTree rebases both lists onto a
 * destination. KFileCtrlEx opens a source and destination pair, copies it one block per CopyBlock
 * call, and reports failures through a scripted UI. A global write hook set by
 * SetCopyWriteFunction lets a test simulate a full disk, and the copy fixture clears it in
 * TearDown. The result codes seen here are 1 for a read failure and 2 for a write failure, negated
 * when the user answers No.
 */
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "setup/engine/file_copy.h"
#include "setup/engine/tree.h"
#include "tests/setup/engine/scripted_ui.h"
#include "tests/setup/platform/temp_home.h"

namespace {

class SetupTreeTest : public TempHome {};

TEST_F(SetupTreeTest, FoldersComeDeepestFirstAndLinksAreNotFollowed) {
    std::string src = root_ + "/src";
    WriteText(src + "/a/b/deep.txt", "12345");
    WriteText(src + "/top.txt", "123");
    WriteText(root_ + "/outside/big.txt", std::string(1000, 'x'));
    // The link points at a folder holding 1000 bytes. If it were followed, the total would grow by
    // 1000 and big.txt would be listed.
    std::filesystem::create_directory_symlink(root_ + "/outside", src + "/a/linked");

    std::vector<std::string> folders, files;
    // ListTree adds to the total rather than resetting it. Starting at 7 shows this: 7 + 5 for
    // deep.txt + 3 for top.txt gives 15.
    std::uint64_t total = 7;
    ListTree(src, folders, files, &total);
    // Folders carry a trailing slash and come deepest first, so a/b/ precedes a/. The source
    // itself is not listed, and the link to a folder is listed among the files.
    EXPECT_EQ(folders, (std::vector<std::string>{src + "/a/b/", src + "/a/"}));
    // File order from the listing is not relied on, so the files are sorted before comparing.
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{src + "/a/b/deep.txt", src + "/a/linked", src + "/top.txt"}));
    EXPECT_EQ(total, 7u + 5u + 3u);

    // The outputs start non-empty to show that MapTree replaces their contents rather than
    // appending.
    std::vector<std::string> destination_folders{"stale"}, destination_files{"stale"};
    // What follows the source prefix is joined to /dst, so src/a/b/ maps to /dst/a/b/ and
    // src/a/b/deep.txt maps to /dst/a/b/deep.txt.
    MapTree(src + "/", "/dst", folders, files, destination_folders, destination_files);
    EXPECT_EQ(destination_folders, (std::vector<std::string>{"/dst/a/b/", "/dst/a/"}));
    // Destination order follows the sorted source files, so deep.txt comes first.
    EXPECT_EQ(destination_files[0], "/dst/a/b/deep.txt");
    EXPECT_EQ(destination_files.size(), 3u);

    std::vector<std::string> none_folders, none_files;
    std::uint64_t unchanged = 9;
    // An empty source path and an empty folder both list nothing and leave the total at its
    // starting 9.
    ListTree("", none_folders, none_files, &unchanged);
    std::filesystem::create_directories(root_ + "/empty");
    ListTree(root_ + "/empty", none_folders, none_files, &unchanged);
    EXPECT_TRUE(none_folders.empty());
    EXPECT_TRUE(none_files.empty());
    EXPECT_EQ(unchanged, 9u);
}

class SetupCopyTest : public TempHome {
  protected:
    // The write hook is global, so it is cleared before the home is removed. This keeps a
    // full-disk hook from reaching the next test.
    void TearDown() override {
        SetCopyWriteFunction(nullptr);
        TempHome::TearDown();
    }
    ScriptedUi ui_;
};

TEST_F(SetupCopyTest, OneMebibyteTakesThreeBlocks) {
    std::string data(1048576, '\0');
    // A position-dependent pattern, so a block written twice or out of place would show up in the
    // byte comparison.
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>(i * 7 + i / 4096);
    WriteText(root_ + "/in.bin", data);
    KFileCtrlEx pair(ui_, root_);
    std::uint64_t size = 0;
    // 0 means both files opened, and size reports the source length.
    ASSERT_EQ(pair.OpenPair(root_ + "/in.bin", root_ + "/out.bin", size), 0);
    EXPECT_EQ(size, 1048576u);
    std::vector<std::uint64_t> counts;
    std::uint64_t count = 0;
    bool more = true;
    // CopyBlock returns true while data remains. For 1048576 bytes in 524288-byte blocks it
    // reports 524288, 524288 and then a final 0 with false.
    while (more) {
        more = pair.CopyBlock(count);
        counts.push_back(count);
    }
    EXPECT_EQ(counts, (std::vector<std::uint64_t>{524288, 524288, 0}));
    EXPECT_EQ(pair.Failure(), 0);
    EXPECT_EQ(ReadText(root_ + "/out.bin"), data);
    // Once the copy has finished, further calls keep returning false.
    EXPECT_FALSE(pair.CopyBlock(count));
    // A copy that succeeds asks the user nothing.
    EXPECT_TRUE(ui_.messages.empty());
}

TEST_F(SetupCopyTest, UnreadableAndUnwritableFilesAskTheUser) {
    WriteText(root_ + "/in.txt", "abcdef");
    std::filesystem::create_directories(root_ + "/taken.txt");  // a folder where the file should go
    struct Case {
        std::string source, destination;
        KAnswer answer;
        int result;
        std::uint64_t size;
        std::string text;
    };
    // A missing source and a folder given as the source both fail on reading: 1 on Yes, -1 on No.
    // A folder at the destination fails on writing after the source has opened: 2 or -2, with size
    // already 6.
    const Case cases[] = {
        {root_ + "/missing", root_ + "/out", KAnswer::Yes, 1, 0,
         "ファイル " + root_ + "/missing の読み込みに失敗しました.\n続行しますか？"},
        {root_ + "/missing", root_ + "/out", KAnswer::No, -1, 0, ""},
        {root_, root_ + "/out", KAnswer::Yes, 1, 0, ""},  // a folder is not a file to copy
        {root_ + "/in.txt", root_ + "/taken.txt", KAnswer::Yes, 2, 6,
         "ファイル " + root_ + "/taken.txt の書き込みに失敗しました.\n続行しますか？"},
        {root_ + "/in.txt", root_ + "/taken.txt", KAnswer::No, -2, 6, ""},
    };
    for (const Case& c : cases) {
        ScriptedUi ui;
        ui.answers.push_back(c.answer);
        KFileCtrlEx pair(ui, root_);
        // Starts at 99 to show that OpenPair always sets the size: 0 when the source cannot be
        // read, 6 once the source opens even if the destination does not.
        std::uint64_t size = 99;
        EXPECT_EQ(pair.OpenPair(c.source, c.destination, size), c.result) << c.source;
        EXPECT_EQ(size, c.size) << c.source;
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].caption, "エラー");
        EXPECT_EQ(ui.messages[0].buttons, KButtons::YesNo);
        // A row with empty text checks only the caption and buttons.
        if (!c.text.empty()) {
            EXPECT_EQ(ui.messages[0].text, c.text);
        }
        // After a failed open, CopyBlock returns false and zeroes the count, although it started
        // at 5.
        std::uint64_t count = 5;
        EXPECT_FALSE(pair.CopyBlock(count));
        EXPECT_EQ(count, 0u);
    }
    // None of the rows left a file named out behind.
    EXPECT_FALSE(std::filesystem::exists(root_ + "/out"));
}

TEST_F(SetupCopyTest, AbortRemovesThePartialCopy) {
    WriteText(root_ + "/in.bin", std::string(600000, 'z'));
    KFileCtrlEx pair(ui_, root_);
    std::uint64_t size = 0;
    ASSERT_EQ(pair.OpenPair(root_ + "/in.bin", root_ + "/out.bin", size), 0);
    std::uint64_t count = 0;
    // 600000 bytes leaves 75712 after the first 524288-byte block, so CopyBlock reports that more
    // remains.
    ASSERT_TRUE(pair.CopyBlock(count));
    EXPECT_EQ(std::filesystem::file_size(root_ + "/out.bin"), 524288u);
    // AbortCopy deletes the partly written destination, and later CopyBlock calls return false.
    pair.AbortCopy();
    EXPECT_FALSE(std::filesystem::exists(root_ + "/out.bin"));
    EXPECT_FALSE(pair.CopyBlock(count));
}

// A disk with room for 100000 more bytes.
std::size_t g_room = 0;
// Passes at most g_room bytes on to write, then fails with ENOSPC. A 300000-byte source therefore
// sees a short write of 100000 bytes and then a failure.
ssize_t FullDiskWrite(int fd, const void* data, std::size_t size) {
    if (g_room == 0) {
        errno = ENOSPC;
        return -1;
    }
    // Capping at g_room produces a short write, which the copy has to count as a failure.
    std::size_t part = std::min(size, g_room);
    ssize_t written = ::write(fd, data, part);
    if (written > 0) g_room -= static_cast<std::size_t>(written);
    return written;
}

TEST_F(SetupCopyTest, AShortWriteIsAFailureNotASuccess) {
    WriteText(root_ + "/in.bin", std::string(300000, 'q'));
    for (KAnswer answer : {KAnswer::Yes, KAnswer::No}) {
        // Room and hook are set again on each pass, because the previous pass used up the room.
        g_room = 100000;
        SetCopyWriteFunction(FullDiskWrite);
        ScriptedUi ui;
        ui.answers.push_back(answer);
        KFileCtrlEx pair(ui, root_);
        std::uint64_t size = 0;
        ASSERT_EQ(pair.OpenPair(root_ + "/in.bin", root_ + "/out.bin", size), 0);
        std::uint64_t count = 0;
        // All 300000 bytes fit in one block, and the hook accepts only 100000 of them, so this
        // single call fails.
        EXPECT_FALSE(pair.CopyBlock(count));
        // Failure() keeps the write-failure code: 2 after Yes, -2 after No.
        EXPECT_EQ(pair.Failure(), answer == KAnswer::Yes ? 2 : -2);
        // Either answer removes the partly written destination.
        EXPECT_FALSE(std::filesystem::exists(root_ + "/out.bin"));
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text,
                  "ファイル " + root_ + "/out.bin の書き込みに失敗しました.\n続行しますか？");
    }
}

}  // namespace
