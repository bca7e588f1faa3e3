/*
 * Checks how special folder numbers map onto XDG locations and which folders count as protected.
 * It also checks that free space is measured for paths that do not exist yet. Every test runs in a
 * temporary home placed under root_.
 */
#include <filesystem>

#include "setup/platform/disk_space.h"
#include "setup/platform/special_folders.h"
#include "tests/setup/platform/temp_home.h"

namespace {

class SetupFoldersTest : public TempHome {};

TEST_F(SetupFoldersTest, SpecialFoldersFollowXdg) {
    // Numbers 1 and 3 share the applications folder, and 5, 6 and -1 give an empty string. Both 7
    // and the unknown 42 give the data folder.
    EXPECT_EQ(SpecialFolderPath(0), home_ + "/Desktop");
    EXPECT_EQ(SpecialFolderPath(1), home_ + "/.local/share/applications");
    EXPECT_EQ(SpecialFolderPath(2), home_ + "/.config/autostart");
    EXPECT_EQ(SpecialFolderPath(3), home_ + "/.local/share/applications");
    EXPECT_EQ(SpecialFolderPath(4), home_ + "/Documents");
    EXPECT_EQ(SpecialFolderPath(5), "");
    EXPECT_EQ(SpecialFolderPath(6), "");
    EXPECT_EQ(SpecialFolderPath(7), home_ + "/.local/share");
    EXPECT_EQ(SpecialFolderPath(42), home_ + "/.local/share");
    EXPECT_EQ(SpecialFolderPath(-1), "");
}

TEST_F(SetupFoldersTest, ADesktopSetToHomeMeansNoDesktop) {
    // A desktop set to $HOME/ resolves to the home itself and is reported as no desktop. An
    // absolute setting is used as written, and removing the file brings back the default Desktop.
    WriteText(home_ + "/.config/user-dirs.dirs", "XDG_DESKTOP_DIR=\"$HOME/\"\n");
    EXPECT_EQ(SpecialFolderPath(0), "");
    WriteText(home_ + "/.config/user-dirs.dirs", "XDG_DESKTOP_DIR=\"/srv/デスクトップ\"\n");
    EXPECT_EQ(SpecialFolderPath(0), "/srv/デスクトップ");
    std::filesystem::remove(home_ + "/.config/user-dirs.dirs");
    EXPECT_EQ(SpecialFolderPath(0), home_ + "/Desktop");
}

TEST_F(SetupFoldersTest, ProgramFilesComesFromTheMachineStoreWhenItSaysSo) {
    // With no machine store the user's data folder is used. A machine store entry for
    // ProgramFilesDir overrides it. In the store, key, name and value are separated by tabs, and
    // each backslash of the key is doubled.
    EXPECT_EQ(ProgramFilesFolder(), home_ + "/.local/share");
    WriteText(
        root_ + "/etc/xdg/setup-registry/machine.reg",
        "setup-registry 1\nSOFTWARE\\\\Microsoft\\\\Windows\\\\CurrentVersion\tProgramFilesDir\t/opt/apps\n");
    EXPECT_EQ(ProgramFilesFolder(), "/opt/apps");
}

TEST_F(SetupFoldersTest, HomeRootAndDesktopFoldersAreProtected) {
    std::filesystem::create_directories(home_ + "/games");
    // The link to the home must count as the home, so links and .. segments are resolved before
    // comparing. A folder below the link, such as home-link/games, is not protected.
    std::filesystem::create_directory_symlink(home_, root_ + "/home-link");
    struct Case {
        std::string path;
        bool protected_folder;
    };
    const Case cases[] = {
        {"/", true},
        {"", true},
        {root_, true},  // above the home folder
        {home_, true},
        {home_ + "/", true},
        {home_ + "/games/..", true},
        {root_ + "/home-link", true},
        {home_ + "/.local", true},  // holds the data folder
        {home_ + "/.local/share", true},
        {home_ + "/.config", true},
        {home_ + "/Desktop", true},
        {home_ + "/Documents", true},
        {root_ + "/etc/xdg", true},
        {root_ + "/run", true},
        {home_ + "/.local/share/ソフト", false},
        {home_ + "/games", false},
        {home_ + "/Desktop/game", false},
        {root_ + "/home-link/games", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsProtectedFolder(c.path), c.protected_folder) << c.path;
}

TEST_F(SetupFoldersTest, FreeSpaceIsMeasuredAtTheNearestExistingFolder) {
    // A path not yet made is measured at its nearest existing ancestor, so its figure matches
    // root_ within 1 GiB. An empty path gives -1.
    std::int64_t here = FreeDiskBytes(root_);
    EXPECT_GT(here, 0);
    std::int64_t below = FreeDiskBytes(root_ + "/not/made/yet/");
    // Both measure the same file system; other writers may change it a little in between.
    EXPECT_GT(below, 0);
    EXPECT_LT(std::llabs(below - here), std::int64_t{1} << 30);
    EXPECT_EQ(FreeDiskBytes(""), -1);
}

}  // namespace
