/*
 * Checks the path helpers that split, end, re-extend and look up installer paths written with
 * Windows backslashes, POSIX slashes or both. The file lookup runs against real files in a
 * temporary home.
 */
#include "setup/engine/paths.h"

#include <filesystem>

#include "tests/setup/platform/temp_home.h"

namespace {

TEST(SetupPaths, SplitAtEitherSeparator) {
    struct Case {
        std::string path, directory, name;
    };
    // The split comes after the last separator of either kind, so the directory keeps its trailing
    // separator. A path with no separator is all name, and one ending in a separator has an empty
    // name.
    const Case cases[] = {
        {"C:\\Games\\run.exe", "C:\\Games\\", "run.exe"},
        {"/opt/games/run", "/opt/games/", "run"},
        {"mixed\\a/b", "mixed\\a/", "b"},
        {"plain", "", "plain"},
        {"folder/", "folder/", ""},
        {"/home/ソフト/ゲーム.exe", "/home/ソフト/", "ゲーム.exe"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DirectoryPart(c.path), c.directory) << c.path;
        EXPECT_EQ(FileNamePart(c.path), c.name) << c.path;
    }
}

TEST(SetupPaths, TrailingSeparators) {
    EXPECT_EQ(AddTrailingSeparator(""), "/");
    EXPECT_EQ(AddTrailingSeparator("/opt"), "/opt/");
    EXPECT_EQ(AddTrailingSeparator("/opt/"), "/opt/");
    EXPECT_EQ(AddTrailingSeparator("C:\\Games\\"), "C:\\Games\\");
    struct Case {
        std::string path, without;
    };
    // A root such as C:\, a UNC prefix or a lone slash keeps its separator so it stays a root.
    // Only one trailing separator is removed, so a// becomes a/.
    const Case cases[] = {
        {"C:\\Games\\", "C:\\Games"},
        {"C:\\", "C:\\"},
        {"\\\\server\\", "\\\\server\\"},
        {"/", "/"},
        {"/opt/games/", "/opt/games"},
        {"/opt", "/opt"},
        {"a//", "a/"},
    };
    for (const Case& c : cases) EXPECT_EQ(RemoveTrailingSeparator(c.path), c.without) << c.path;
}

TEST(SetupPaths, ExtensionsChangeOnTheLastNameOnly) {
    EXPECT_EQ(ChangeExtension("/inst/setup.exe", ".INI"), "/inst/setup.INI");
    EXPECT_EQ(ChangeExtension("/inst/setup", ".INI"), "/inst/setup.INI");
    // The dot in in.st belongs to a folder, so the extension is appended to the last name instead
    // of replacing .st/setup.
    EXPECT_EQ(ChangeExtension("/in.st/setup", ".MSG"), "/in.st/setup.MSG");
}

class FindFileTest : public TempHome {};

TEST_F(FindFileTest, AnExactNameWinsElseCaseIsIgnored) {
    WriteText(root_ + "/inst/Setup.INI", "x");
    // With only Setup.INI present the case-insensitive match is returned. Once setup.INI also
    // exists, the exact name wins, and a trailing separator on the folder makes no difference.
    EXPECT_EQ(FindFileIgnoringCase(root_ + "/inst", "setup.INI"), root_ + "/inst/Setup.INI");
    WriteText(root_ + "/inst/setup.INI", "y");
    EXPECT_EQ(FindFileIgnoringCase(root_ + "/inst/", "setup.INI"), root_ + "/inst/setup.INI");
    // A directory whose name matches is never returned; the lookup gives an empty string.
    std::filesystem::create_directories(root_ + "/inst/SETUP.MSG");
    EXPECT_EQ(FindFileIgnoringCase(root_ + "/inst", "setup.msg"), "");
}

}  // namespace
