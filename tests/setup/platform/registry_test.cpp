/*
 * Checks the per-user store of string values kept in a text file under the config folder. It
 * covers case-insensitive key and value names, deleting a key together with everything below it,
 * the one-holder store lock, and failed writes leaving earlier values readable. The machine side
 * is read from files under the config dirs.
 */
#include "setup/platform/registry.h"

#include <filesystem>

#include "tests/setup/platform/temp_home.h"

namespace {

class RegistryTest : public TempHome {};

TEST_F(RegistryTest, ValuesRoundTripWhateverTheyHoldAndNamesIgnoreCase) {
    // The value holds a tab, a newline and a trailing backslash, the same characters the store
    // file uses as separators.
    const std::string awkward = "C:\\パス\\with\ttab\nand newline\\";
    ASSERT_TRUE(WriteUserString("Software\\Maker\\Tool", "Path", awkward));
    ASSERT_TRUE(WriteUserString("Software\\Maker\\Tool", "LogFile", "log"));
    // A trailing backslash on the key and a different case in the key and value names still find
    // the same entry.
    EXPECT_EQ(ReadUserString("software\\MAKER\\tool\\", "path", "-"), awkward);
    EXPECT_EQ(ReadUserString("Software\\Maker\\Tool", "LogFile", "-"), "log");
    EXPECT_EQ(ReadUserString("Software\\Maker\\Tool", "Missing", "-"), "-");
    EXPECT_EQ(ReadUserString("Software\\Other", "Path", "-"), "-");

    // Writing PATH replaces Path instead of adding a second entry.
    ASSERT_TRUE(WriteUserString("Software\\Maker\\Tool", "PATH", "replaced"));
    EXPECT_EQ(ReadUserString("Software\\Maker\\Tool", "Path", "-"), "replaced");
    // The store lives under the test's config folder, with no temporary file left beside it.
    EXPECT_EQ(UserStorePath(), home_ + "/.config/setup-registry/user.reg");
    int entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(home_ + "/.config/setup-registry")) {
        (void)entry;
        ++entries;
    }
    EXPECT_EQ(entries, 1);
}

TEST_F(RegistryTest, DeletingAKeyTakesEverythingBelowItAndNothingBeside) {
    // AB and ABC share a prefix. Deleting AB must match whole key segments, taking AB\Sub but
    // leaving ABC. Deleting the key again returns false because it is gone.
    ASSERT_TRUE(WriteUserString("Soft\\AB", "Path", "1"));
    ASSERT_TRUE(WriteUserString("Soft\\AB\\Sub", "Value", "2"));
    ASSERT_TRUE(WriteUserString("Soft\\ABC", "Path", "3"));
    EXPECT_TRUE(DeleteUserKey("soft\\ab"));
    EXPECT_EQ(ReadUserString("Soft\\AB", "Path", "-"), "-");
    EXPECT_EQ(ReadUserString("Soft\\AB\\Sub", "Value", "-"), "-");
    EXPECT_EQ(ReadUserString("Soft\\ABC", "Path", "-"), "3");
    EXPECT_FALSE(DeleteUserKey("Soft\\AB"));

    // The last key takes the store and its folder with it: nothing is left in the home.
    EXPECT_TRUE(DeleteUserKey("Soft"));
    EXPECT_FALSE(std::filesystem::exists(home_ + "/.config/setup-registry"));
    EXPECT_TRUE(std::filesystem::exists(home_ + "/.config"));
}

TEST_F(RegistryTest, OneInstallerAtATimeHoldsTheStoreLock) {
    {
        // A second lock taken while the first is alive is refused. Once the scope ends the lock
        // can be taken again, and writes still succeed while it is held.
        KStoreLock first;
        ASSERT_TRUE(first.Held());
        KStoreLock second;
        EXPECT_FALSE(second.Held());
    }
    KStoreLock again;
    EXPECT_TRUE(again.Held());
    ASSERT_TRUE(WriteUserString("Soft\\A", "Path", "p"));
}

TEST_F(RegistryTest, AReleasedLockLeavesNoEmptyFolderBehind) {
    { KStoreLock lock; }
    EXPECT_FALSE(std::filesystem::exists(home_ + "/.config/setup-registry"));
    ASSERT_TRUE(WriteUserString("Soft\\A", "Path", "p"));
    { KStoreLock lock; }
    EXPECT_EQ(ReadUserString("Soft\\A", "Path", "-"), "p");
}

TEST_F(RegistryTest, AnUnwritableStoreFailsAndKeepsWhatItHad) {
    ASSERT_TRUE(WriteUserString("Soft\\A", "Path", "kept"));
    std::string store = UserStorePath();
    // A config folder under a plain file cannot be written, even by root.
    WriteText(root_ + "/blocker", "x");
    // With the config folder under a plain file, both the write and the delete return false.
    // Restoring the variable shows the old value unchanged.
    SetEnv("XDG_CONFIG_HOME", root_ + "/blocker/config");
    EXPECT_FALSE(WriteUserString("Soft\\A", "Path", "new"));
    EXPECT_FALSE(DeleteUserKey("Soft\\A"));
    SetEnv("XDG_CONFIG_HOME", home_ + "/.config");
    EXPECT_EQ(ReadUserString("Soft\\A", "Path", "-"), "kept");
}

TEST_F(RegistryTest, AZeroByteIsNeitherReadFromTheStoreNorWrittenToIt) {
    ASSERT_TRUE(WriteUserString("Soft\\A", "Kept", "yes"));
    // The InstallDir value carries a zero byte followed by more path, so that entry is not read
    // and the default comes back. The next line is still read normally.
    std::string text = "setup-registry 1\nSoft\\\\A\tInstallDir\t/home/u/games/x";
    text += std::string(1, '\0') + "/../..\nSoft\\\\A\tKept\tyes\n";
    WriteText(UserStorePath(), text);
    EXPECT_EQ(ReadUserString("Soft\\A", "InstallDir", "none"), "none");
    EXPECT_EQ(ReadUserString("Soft\\A", "Kept", "-"), "yes");
    // Nor can one be written.
    EXPECT_FALSE(WriteUserString("Soft\\A", "Kept", std::string("no\0", 3)));
    EXPECT_EQ(ReadUserString("Soft\\A", "Kept", "-"), "yes");
}

TEST_F(RegistryTest, TheMachineSideIsReadFromTheConfigDirs) {
    // Without a machine store the default is returned.
    EXPECT_EQ(ReadMachineString("SOFTWARE\\Microsoft\\Windows\\CurrentVersion", "ProgramFilesDir", "none"),
              "none");
    // The line without tabs is skipped rather than failing the read, and key and value names match
    // ignoring case.
    WriteText(
        root_ + "/etc/xdg/setup-registry/machine.reg",
        "setup-registry 1\nSOFTWARE\\\\Microsoft\\\\Windows\\\\CurrentVersion\tProgramFilesDir\t/opt/apps\n"
        "broken line without tabs\n");
    EXPECT_EQ(ReadMachineString("software\\microsoft\\windows\\currentversion", "programfilesdir", ""),
              "/opt/apps");
}

}  // namespace
