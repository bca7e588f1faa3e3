/*
 * Checks how a program path is quoted for the Exec line of a desktop entry and what the written
 * launcher file holds. It also checks that programs start directly, without a shell, in their own
 * folder. The launcher test runs desktop-file-validate when it is installed and skips that step
 * otherwise.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "setup/platform/desktop_launcher.h"
#include "setup/platform/process_launch.h"
#include "tests/setup/platform/temp_home.h"

namespace {

class SetupLaunchTest : public TempHome {};

TEST(ExecQuoting, FollowsTheDesktopEntryRules) {
    struct Case {
        std::string argument;
        std::string written;
    };
    // A space, dollar, quote or backslash puts the argument in double quotes. Each dollar, quote
    // or backslash inside is escaped twice, once for the quoting rule and once for the file's
    // string escaping, so one backslash becomes four. A percent is doubled without quoting, and an
    // empty argument becomes a pair of quotes.
    const Case cases[] = {
        {"/opt/game/run", "/opt/game/run"},
        {"/opt/my game/run", "\"/opt/my game/run\""},
        {"/opt/$HOME/run", "\"/opt/\\\\$HOME/run\""},
        {"/opt/say \"hi\"/run", "\"/opt/say \\\\\"hi\\\\\"/run\""},
        {"/opt/back\\slash", "\"/opt/back\\\\\\\\slash\""},
        {"/opt/100%/run", "/opt/100%%/run"},
        {"/opt/ゲーム/run", "/opt/ゲーム/run"},
        {"", "\"\""},
    };
    for (const Case& c : cases) EXPECT_EQ(QuoteExecArgument(c.argument), c.written) << c.argument;
}

TEST_F(SetupLaunchTest, LauncherIsExecutableAndValid) {
    std::string folder = home_ + "/Desktop/my $game \"one\" ゲーム";
    std::filesystem::create_directories(folder);
    std::string link = home_ + "/Desktop/ころころ.desktop";
    std::string icon = folder + "/icons/hicolor/256x256/apps/run game.png";
    // The folder name holds a dollar, quotes and Japanese text, and the program name holds a
    // space. The Exec line therefore needs the full quoting, while Path and Icon are written raw.
    ASSERT_TRUE(WriteDesktopLauncher(link, "ころころ", folder + "/run game", folder, icon));

    struct stat st {};
    ASSERT_EQ(stat(link.c_str(), &st), 0);
    // Only the permission bits are compared, and they must be 0755.
    EXPECT_EQ(st.st_mode & 0777, 0755u);
    std::string text = ReadText(link);
    EXPECT_NE(text.find("[Desktop Entry]\nType=Application\nName=ころころ\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Exec=\"" + home_ + "/Desktop/my \\\\$game \\\\\"one\\\\\" ゲーム/run game\"\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("Path=" + folder + "\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Terminal=false\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Icon=" + icon + "\n"), std::string::npos) << text;

    if (access("/usr/bin/desktop-file-validate", X_OK) != 0)
        GTEST_SKIP() << "desktop-file-validate is not installed";
    std::string report = root_ + "/validate.txt";
    // An exit status of zero means the validator accepted the file; its report is printed when it
    // did not.
    int rc = system(("desktop-file-validate '" + link + "' > '" + report + "' 2>&1").c_str());
    EXPECT_EQ(rc, 0) << ReadText(report);
}

TEST_F(SetupLaunchTest, ExecutablesStartDirectlyInTheirFolderWithoutAShell) {
    // A folder name that a shell would run as a second command.
    std::string folder = root_ + "/bin; touch pwned";
    std::filesystem::create_directories(folder);
    std::string script = folder + "/tool";
    WriteText(
        script,
        "#!/bin/sh\npwd > \"$HOME/out.txt\"\nfor a in \"$@\"; do echo \"[$a]\" >> \"$HOME/out.txt\"; done\n");
    chmod(script.c_str(), 0755);

    // The script prints its working folder, which must be the script's own folder. The arguments
    // are split by their quotes, but $HOME stays literal because no shell expands it.
    int process = ShellOpen(script, "one \"two three\" $HOME");
    ASSERT_GT(process, 0);
    WaitForProgram(process);
    EXPECT_EQ(ReadText(home_ + "/out.txt"), folder + "\n[one]\n[two three]\n[$HOME]\n");
    // No file named pwned may appear in the current folder or the script's folder.
    EXPECT_FALSE(std::filesystem::exists("pwned"));
    EXPECT_FALSE(std::filesystem::exists(folder + "/pwned"));
}

TEST_F(SetupLaunchTest, AProgramThatIsNotThereDoesNotStart) {
    // StartProgram returns -1 for a missing executable and for a missing working folder. Otherwise
    // it returns a positive process id, which WaitForProgram then waits on.
    EXPECT_EQ(StartProgram({root_ + "/missing"}, "", true), -1);
    EXPECT_EQ(StartProgram({"/bin/true"}, root_ + "/no such folder", true), -1);
    int process = StartProgram({"/bin/true"}, root_, true);
    ASSERT_GT(process, 0);
    WaitForProgram(process);
}

}  // namespace
