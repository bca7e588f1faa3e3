// Drawing the same sources twice gives the same bytes, and the same bytes as this build's files.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Reads the whole file; a missing file gives an empty vector, which then fails the comparison it
// takes part in.
std::vector<char> ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Returns std::system's status; 0 means the generator ran and exited with 0.
int RunGenerator(const fs::path& out_dir, const std::vector<fs::path>& sources) {
    // Paths come from this build's own configuration; quoting keeps blanks in them intact.
    std::string command = std::string("'") + KORO_TEST_ASSETGEN + "' --assets '" + KORO_TEST_ASSETS_DIR +
                          "' --out '" + out_dir.string() + "'";
    for (const fs::path& source : sources) command += " '" + source.string() + "'";
    return std::system(command.c_str());
}

TEST(AssetDeterminism, TwoRunsAndTheBuildAgreeByteForByte) {
    // The process id keeps parallel runs apart; removing first clears whatever an aborted run left
    // behind.
    fs::path scratch = fs::temp_directory_path() / ("assetgen_determinism_" + std::to_string(getpid()));
    fs::remove_all(scratch);
    std::vector<fs::path> sources;
    for (const auto& entry : fs::directory_iterator(fs::path(KORO_TEST_ASSETS_DIR) / "pictures")) {
        if (entry.path().extension() == ".art") sources.push_back(entry.path());
    }
    ASSERT_FALSE(sources.empty());
    // Two separate output folders from the same sources, so any run-to-run difference shows in the
    // bytes.
    ASSERT_EQ(RunGenerator(scratch / "a", sources), 0);
    ASSERT_EQ(RunGenerator(scratch / "b", sources), 0);
    int compared = 0;
    for (const auto& entry : fs::directory_iterator(scratch / "a")) {
        std::string name = entry.path().filename().string();
        std::vector<char> first = ReadBytes(entry.path());
        EXPECT_FALSE(first.empty()) << name;
        EXPECT_EQ(first, ReadBytes(scratch / "b" / name)) << name << " differs between two runs";
        fs::path built = fs::path(KORO_TEST_GRP_DIR) / name;
        // Game pictures sit in the grp folder and the installer's in its own; a name in neither is
        // read as empty and fails.
        if (!fs::exists(built)) built = fs::path(KORO_TEST_INSTALLER_DIR) / name;
        EXPECT_EQ(first, ReadBytes(built)) << name << " differs from the build's file";
        ++compared;
    }
    // Counts every output of the first run, so an added or dropped picture shows up here.
    EXPECT_EQ(compared, 34)
        << "24 game pictures (the window icon among them), 3 installer pictures and 7 launcher icons";
    fs::remove_all(scratch);
}

}  // namespace
