// The packer writes archives that the game's reader reads back byte for byte, and refuses folders
// the game could not use.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/data/archive.h"
#include "game/platform/message_box.h"

namespace {

namespace fs = std::filesystem;

// Messages the game's code would show in a box are gathered here so the tests can require that
// there are none.
std::vector<std::string> g_messages;

void RecordMessage(const char* text, const char*) {
    g_messages.emplace_back(text);
}

std::vector<uint8_t> ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& path, const std::vector<uint8_t>& bytes) {
    // The temporary stream is written and closed within this one statement.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

uint32_t Le32(const std::vector<uint8_t>& bytes, size_t at) {
    // Little-endian, with the high byte cast so the shift cannot overflow an int.
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
}

// File f<number> in grp/ (built by appending: "f" + std::to_string trips a false GCC 12 warning).
fs::path NumberedFile(int number) {
    std::string name = "f";
    name += std::to_string(number);
    return fs::path("grp") / name;
}

// Wraps a path in single quotes for the shell command that RunPack builds.
std::string Quoted(const fs::path& path) {
    std::string quoted = "'";
    quoted += path.string();
    quoted += '\'';
    return quoted;
}

class Pack : public testing::Test {
  protected:
    void SetUp() override {
        // The working directory belongs to the whole process; it is saved here and restored in
        // TearDown.
        previous_ = fs::current_path();
        folder_ = fs::temp_directory_path() / "koro_pack_";
        folder_ += std::to_string(getpid());
        folder_ += '_';
        // The process id and the test name keep each test's folder apart, and leftovers from an
        // earlier run are removed first.
        folder_ += testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(folder_);
        fs::create_directories(folder_ / "grp");
        // Working inside the folder lets the packer, pack.out and ReadArchiveMember all use
        // relative names such as grp/...
        fs::current_path(folder_);
        g_messages.clear();
        // Complaints from the reader that would open a message box are recorded instead.
        SetMessageBoxHandler(RecordMessage);
    }
    void TearDown() override {
        SetMessageBoxHandler(nullptr);
        // The directory is left before it is removed.
        fs::current_path(previous_);
        fs::remove_all(folder_);
    }

    // Runs the packer on `from`, writing `to`; returns its exit status and keeps what it printed.
    int RunPack(const fs::path& from, const fs::path& to) {
        std::string command = Quoted(KORO_PACK_PROGRAM);
        command += ' ';
        command += Quoted(from);
        command += ' ';
        command += Quoted(to);
        // Both output streams go to pack.out so failure reasons can be searched; std::system
        // returns a non-zero status when the packer fails.
        command += " >pack.out 2>&1";
        const int status = std::system(command.c_str());
        const std::vector<uint8_t> out = ReadAll("pack.out");
        output_.assign(out.begin(), out.end());
        return status;
    }

    fs::path previous_;
    fs::path folder_;
    std::string output_;
};

TEST_F(Pack, ArchiveReadsBackByteForByte) {
    std::vector<std::pair<std::string, std::vector<uint8_t>>> files = {
        {"bg_room.bmp", {}},
        {"mes_3.dds", {}},
        {"Kana.DDS", {}},
        {"empty.bin", {}},
        {"a_name_of_31_characters_123.dds", {}},
    };
    // Member f gets 1000 × (f + 1) bytes of a pattern, except empty.bin, which stays zero-length.
    for (size_t f = 0; f < files.size(); ++f) {
        if (files[f].first == "empty.bin") continue;
        for (size_t i = 0; i < 1000 * (f + 1); ++i)
            files[f].second.push_back(static_cast<uint8_t>(i * 31 + f));
    }
    for (const auto& [name, bytes] : files) WriteFile(fs::path("grp") / name, bytes);

    ASSERT_EQ(RunPack("grp", "grp.dat"), 0) << output_;
    const std::vector<uint8_t> archive = ReadAll("grp.dat");
    ASSERT_GT(archive.size(), 16u + 1024 + 8192);
    EXPECT_EQ(Le32(archive, 0), 4u);
    EXPECT_EQ(Le32(archive, 4), 32u);
    // One offset entry more than members: the last ends the last member's data, the next is unused.
    EXPECT_EQ(Le32(archive, 16 + 4 * files.size()), archive.size());
    EXPECT_EQ(Le32(archive, 16 + 4 * (files.size() + 1)), 0u);

    fs::rename("grp", "grp_moved");  // so nothing can come from a loose file
    for (const auto& [name, bytes] : files) {
        // Names are looked up as written, mixed case included, and the 31-character name must come
        // back whole.
        std::string path = "grp/" + name;
        std::unique_ptr<uint8_t[]> data;
        const size_t size = ReadArchiveMember(path.c_str(), data);
        ASSERT_NE(data, nullptr) << name;
        EXPECT_EQ(std::vector<uint8_t>(data.get(), data.get() + size), bytes) << name;
    }
    // None of the reads raised a message box.
    EXPECT_TRUE(g_messages.empty());

    // The same folder always gives the same bytes.
    ASSERT_EQ(RunPack("grp_moved", "again.dat"), 0) << output_;
    // The source folder has another name this time, yet the bytes match, so that name is not
    // stored in the archive.
    EXPECT_EQ(ReadAll("again.dat"), archive);
}

TEST_F(Pack, HoldsUpTo255Members) {
    // Files f1000 to f1254, each one byte long and holding its index.
    for (int i = 0; i < 255; ++i) WriteFile(NumberedFile(1000 + i), {static_cast<uint8_t>(i)});
    ASSERT_EQ(RunPack("grp", "grp.dat"), 0) << output_;
    std::unique_ptr<uint8_t[]> data;
    // Asked for as F1254, the last member is still found, so lookup ignores case; its byte is 254.
    ASSERT_EQ(ReadArchiveMember("grp/F1254", data), 1u);
    EXPECT_EQ(data[0], 254);
}

TEST_F(Pack, RefusesWhatTheGameCannotRead) {
    struct Case {
        const char* name;
        void (*prepare)();
        const char* message;
    } const cases[] = {
        {"256 files",
         [] {
             for (int i = 0; i < 256; ++i) WriteFile(NumberedFile(1000 + i), {1});
         },
         "too many files"},
        {"a 32-character name", [] { WriteFile("grp/a_name_of_32_characters_1234.dds", {1}); },
         "longer than 31"},
        {"a name that is not ASCII", [] { WriteFile("grp/\xE7\x94\xBB.bmp", {1}); }, "not ASCII"},
        {"names that differ only in case",
         [] {
             WriteFile("grp/a.bmp", {1});
             WriteFile("grp/A.BMP", {2});
         },
         "only in case"},
        {"a subfolder", [] { fs::create_directory("grp/sub"); }, "not a regular file"},
        {"no such folder", [] { fs::remove_all("grp"); }, "does not exist"},
    };
    // Each case starts from a folder holding only ok.bmp, so the 256-file case actually offers 257
    // members.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all("grp");
        fs::remove("grp.dat");
        fs::create_directory("grp");
        WriteFile("grp/ok.bmp", {1, 2, 3});
        c.prepare();
        // A refusal means a non-zero exit, the reason in the output, and neither the archive nor
        // its .partial file left behind.
        EXPECT_NE(RunPack("grp", "grp.dat"), 0);
        EXPECT_NE(output_.find(c.message), std::string::npos) << output_;
        EXPECT_FALSE(fs::exists("grp.dat"));
        EXPECT_FALSE(fs::exists("grp.dat.partial"));
    }
}

}  // namespace
