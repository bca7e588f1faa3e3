// Whether a file can be put in place is asked without touching what is there.
#include "game/platform/replaced_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Each test gets an empty folder named for the process, removed with all its contents afterwards.
class CanReplaceFileTest : public testing::Test {
  protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("replaced_file_test." + std::to_string(::getpid()));
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    // The names in the folder, sorted.
    std::string Listing() const {
        // Names are sorted and joined with ';', so the directory_iterator order does not matter;
        // an empty folder gives an empty string.
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder_)) names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        std::string listing;
        for (const std::string& name : names) listing += name + ";";
        return listing;
    }

    fs::path folder_;
};

// A path that does not exist yet is accepted and no file is left behind; an existing file is
// accepted and keeps its name and bytes.
TEST_F(CanReplaceFileTest, AWritableFolderTakesTheFileAndIsLeftAsItWas) {
    EXPECT_TRUE(CanReplaceFile((folder_ / "new.keys").string()));
    EXPECT_EQ(Listing(), "");

    std::ofstream(folder_ / "old.keys") << "kept";
    EXPECT_TRUE(CanReplaceFile((folder_ / "old.keys").string()));
    EXPECT_EQ(Listing(), "old.keys;");
    std::ostringstream kept;
    kept << std::ifstream(folder_ / "old.keys").rdbuf();
    EXPECT_EQ(kept.str(), "kept");
}

// A directory at the path or a missing parent folder is refused, and nothing is created beside the
// directory.
TEST_F(CanReplaceFileTest, AFolderInTheWayOrAMissingFolderIsRefused) {
    fs::create_directory(folder_ / "taken");
    EXPECT_FALSE(CanReplaceFile((folder_ / "taken").string()));
    EXPECT_FALSE(CanReplaceFile((folder_ / "missing" / "game.keys").string()));
    EXPECT_EQ(Listing(), "taken;");
}

}  // namespace
