/*
 * Tests ReadArchiveMember against archives built byte by byte with BuildArchive, each written as
 * grp.dat in a fresh working folder. A path's first component picks the archive and its second the
 * member. Message boxes go to RecordMessage, so each test can check which messages a failed read
 * shows and in what order. ExpectNothingRead and ExpectNotFoundMessages hold the checks that the
 * failure tests share.
 */
#include "game/data/archive.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "game/platform/message_box.h"
#include "tests/game/data/archive_builder.h"

namespace {

namespace fs = std::filesystem;

// Every message box a test raises, in order; cleared in SetUp and before each case that checks it.
std::vector<std::pair<std::string, std::string>> g_shown;  // (text, title)

void RecordMessage(const char* text, const char* title) {
    g_shown.emplace_back(text, title);
}

// The temporary stream is flushed and closed at the end of the statement, so the file is complete
// before the archive is opened.
void WriteFile(const fs::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// "m" + std::to_string(i) trips a false warning of GCC 12 (-Wrestrict), so names are built by appending.
std::string Numbered(const char* prefix, long number, const char* suffix = "") {
    std::string name = prefix;
    name += std::to_string(number);
    name += suffix;
    return name;
}

// Neighbouring bytes differ, so a read from the wrong offset fails the comparison; Bytes(3, 250)
// gives 250, 1, 8 as the sum wraps.
std::vector<uint8_t> Bytes(size_t count, uint8_t first) {
    std::vector<uint8_t> bytes(count);
    for (size_t i = 0; i < count; ++i) bytes[i] = static_cast<uint8_t>(first + i * 7);
    return bytes;
}

// Each test runs in a fresh current directory, as the game reads archives from there.
class Archive : public testing::Test {
  protected:
    // The process id and the test's name keep runs and tests apart; remove_all first clears
    // anything left by an earlier aborted run.
    void SetUp() override {
        previous_ = fs::current_path();
        folder_ = fs::temp_directory_path() / Numbered("koro_archive_", getpid(), "_");
        folder_ += testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        fs::current_path(folder_);
        g_shown.clear();
        SetMessageBoxHandler(RecordMessage);
    }
    // The old directory is entered again before the folder is removed, so the folder is not
    // removed while it is still the current directory.
    void TearDown() override {
        SetMessageBoxHandler(nullptr);
        fs::current_path(previous_);
        fs::remove_all(folder_);
    }

    // Reads `path`, expecting nothing: a null buffer and a result of 0.
    static void ExpectNothingRead(const char* path) {
        // The buffer starts non-null, so the check below proves the read resets it rather than
        // leaving it alone.
        std::unique_ptr<uint8_t[]> data(new uint8_t[1]);
        EXPECT_EQ(ReadArchiveMember(path, data), 0u) << path;
        EXPECT_EQ(data, nullptr) << path;
    }

    static void ExpectNotFoundMessages(const std::string& member, const std::string& path) {
        // A missing member shows two messages: the member's name first, then the whole path titled
        // with the archive's name.
        const decltype(g_shown) expected = {{member, "ファイルが見つかりません"}, {path, "grp.dat"}};
        EXPECT_EQ(g_shown, expected);
    }

    fs::path previous_;
    fs::path folder_;
};

// Names in mixed case, plus a zero-length member in the middle, whose end offset equals the next
// member's start.
const std::vector<ArchiveMember> kMembers = {
    {"bg_room.bmp", Bytes(300, 1)},
    {"mes_3.dds", Bytes(77, 50)},
    {"Empty.bin", {}},
    {"Kana.DDS", Bytes(5, 200)},
};

TEST_F(Archive, ReadsMembersByNameWithoutRegardToCase) {
    WriteFile("grp.dat", BuildArchive(kMembers));
    const std::pair<const char*, const std::vector<uint8_t>*> cases[] = {
        {"grp/bg_room.bmp", &kMembers[0].data},
        {"grp/MES_3.DDS", &kMembers[1].data},
        {"grp/kana.dds", &kMembers[3].data},
        {"/grp//mes_3.dds", &kMembers[1].data},    // empty components are skipped
        {"grp/kana.dds/more", &kMembers[3].data},  // only two components count
    };
    for (const auto& [path, expected] : cases) {
        std::unique_ptr<uint8_t[]> data;
        const size_t size = ReadArchiveMember(path, data);
        ASSERT_EQ(size, expected->size()) << path;
        ASSERT_NE(data, nullptr) << path;
        EXPECT_EQ(std::vector<uint8_t>(data.get(), data.get() + size), *expected) << path;
    }
    EXPECT_TRUE(g_shown.empty());
}

// Size 0 with a non-null buffer is how an empty member differs from a failed read, which leaves
// the buffer null.
TEST_F(Archive, ZeroLengthMemberGivesAnEmptyBuffer) {
    WriteFile("grp.dat", BuildArchive(kMembers));
    std::unique_ptr<uint8_t[]> data;
    EXPECT_EQ(ReadArchiveMember("grp/empty.bin", data), 0u);
    EXPECT_NE(data, nullptr);
    EXPECT_TRUE(g_shown.empty());
}

// With entry 5's name cleared, m6 and m7 still hold data but can no longer be found, while m4
// before the gap still is.
TEST_F(Archive, EmptyNameEntryEndsTheSearch) {
    std::vector<ArchiveMember> members;
    for (int i = 0; i < 8; ++i) members.push_back({Numbered("m", i, ".dds"), Bytes(3, 0)});
    members[5].name.clear();
    WriteFile("grp.dat", BuildArchive(members));

    std::unique_ptr<uint8_t[]> data;
    EXPECT_EQ(ReadArchiveMember("grp/m4.dds", data), 3u);
    EXPECT_TRUE(g_shown.empty());

    ExpectNothingRead("grp/m6.dds");
    ExpectNotFoundMessages("m6.dds", "grp/m6.dds");
}

TEST_F(Archive, MissingArchive) {
    ExpectNothingRead("grp/mes_3.dds");
    EXPECT_TRUE(g_shown.empty());

    // A file of the member's name beside the program is pointed out.
    WriteFile("mes_3.dds", {1});
    ExpectNothingRead("grp/mes_3.dds");
    const decltype(g_shown) expected = {{"mes_3.dds", "発見2"}};
    EXPECT_EQ(g_shown, expected);

    g_shown.clear();
    // Neither path names a member, and no message is shown for them.
    ExpectNothingRead("grp");  // no member named at all
    ExpectNothingRead("");
    EXPECT_TRUE(g_shown.empty());
}

// A folder named grp.dat exists but cannot be opened as a file, which gives only the open-failure
// message.
TEST_F(Archive, ArchiveThatCannotBeOpened) {
    fs::create_directory("grp.dat");
    ExpectNothingRead("grp/mes_3.dds");
    const decltype(g_shown) expected = {{"grp.dat", "ファイルオープンに失敗"}};
    EXPECT_EQ(g_shown, expected);
}

TEST_F(Archive, NarrowTableWidthsAreRead) {
    // Names start at 16 + 256 * 2 = 528 and data at 528 + 256 * 12 = 3600, which fits in 2-byte
    // offsets; "bg_room.bmp" is 11 bytes and fits a 12-byte name.
    WriteFile("grp.dat", BuildArchive(kMembers, 2, 12));
    std::unique_ptr<uint8_t[]> data;
    ASSERT_EQ(ReadArchiveMember("grp/bg_room.bmp", data), 300u);
    EXPECT_EQ(std::vector<uint8_t>(data.get(), data.get() + 300), kMembers[0].data);
}

// Damaged tables never lead outside the file or to a huge allocation: the member counts as missing.
TEST_F(Archive, DamagedTablesCountAsMemberNotFound) {
    // Each case changes a fresh copy of a good archive. Member 1 (mes_3.dds) runs from offset
    // entry 1 to entry 2. Keeping 16 + 1024 + 40 bytes cuts its name entry (name bytes 32 to 63)
    // after "mes_3.dd".
    const std::vector<uint8_t> good = BuildArchive(kMembers);
    const uint32_t end = static_cast<uint32_t>(good.size());
    struct Case {
        const char* name;
        std::vector<std::pair<size_t, uint32_t>> offsets;  // offset-table entries to overwrite
        std::vector<std::pair<size_t, uint32_t>> header;   // header words to overwrite
        size_t keep = 0;                                   // bytes of the file kept; 0 for all
    } const cases[] = {
        {"offsets running backwards", {{1, end - 10}, {2, end - 20}}, {}},
        {"end past the end of the file", {{2, end + 1}}, {}},
        {"start and end past the end of the file", {{1, 0xFFFFFFF0}, {2, 0xFFFFFFFF}}, {}},
        {"offset width 0", {}, {{0, 0}}},
        {"offset width 5", {}, {{0, 5}}},
        {"name width 0", {}, {{4, 0}}},
        {"name width 33", {}, {{4, 33}}},
        {"name table cut short", {}, {}, 16 + 1024 + 40},
        {"header cut short", {}, {}, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> archive = good;
        for (const auto& [index, value] : c.offsets) SetArchiveOffset(archive, index, value);
        for (const auto& [at, value] : c.header) {
            for (size_t i = 0; i < 4; ++i) archive[at + i] = static_cast<uint8_t>(value >> (8 * i));
        }
        if (c.keep != 0) archive.resize(c.keep);
        WriteFile("grp.dat", archive);
        g_shown.clear();
        ExpectNothingRead("grp/mes_3.dds");
        ExpectNotFoundMessages("mes_3.dds", "grp/mes_3.dds");
    }
}

TEST_F(Archive, MemberBeyondASaneSizeIsNotAllocated) {
    std::vector<uint8_t> archive = BuildArchive({{"big.bmp", {}}});
    const uint32_t start = static_cast<uint32_t>(archive.size());
    // 300 << 20 is 314572800 bytes, all within the file, so the member is refused for its size and
    // not for leaving the file.
    const uint32_t end = start + (uint32_t{300} << 20);  // a 300 MiB member
    SetArchiveOffset(archive, 1, end);
    WriteFile("grp.dat", archive);
    fs::resize_file("grp.dat", end);  // sparse: the file really is that long
    ExpectNothingRead("grp/big.bmp");
    ExpectNotFoundMessages("big.bmp", "grp/big.bmp");
}

TEST_F(Archive, LastNameEntryHasNoEndAndIsNeverAMember) {
    std::vector<ArchiveMember> members;
    for (int i = 0; i < 255; ++i) members.push_back({Numbered("m", i), Bytes(1, static_cast<uint8_t>(i))});
    std::vector<uint8_t> archive = BuildArchive(members);
    // 16 + 1024 + 255 * 32 = 9200, name entry 255. BuildArchive filled offset entries 0 to 255,
    // and entry 255 ends member 254, so no entry is left to end a member 255.
    const size_t lastName = 16 + 1024 + 255 * 32;
    archive[lastName] = 'z';  // a 256th name, whose end would be read from the name table
    WriteFile("grp.dat", archive);

    std::unique_ptr<uint8_t[]> data;
    ASSERT_EQ(ReadArchiveMember("grp/m254", data), 1u);
    EXPECT_EQ(data[0], 254);
    ExpectNothingRead("grp/z");
    ExpectNotFoundMessages("z", "grp/z");
}

}  // namespace
