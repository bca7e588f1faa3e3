/*
 * Opens files and programs through the shell helpers and writes desktop shortcuts inside a
 * temporary home. A ScriptedUi records every message and minimise call, so each test can check
 * what the user was shown.
 */
#include "setup/engine/shell_ops.h"

#include <sys/stat.h>

#include "tests/setup/engine/scripted_ui.h"
#include "tests/setup/platform/temp_home.h"

namespace {

class SetupShellTest : public TempHome {};

TEST_F(SetupShellTest, AFileThatIsNotThereCannotBeOpened) {
    ScriptedUi ui;
    // Opening a missing path shows one warning naming the path, and the window is never minimised
    // because nothing started.
    OpenWithShell(ui, root_ + "/missing.txt", "", 0, false);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, root_ + "/missing.txtを開くのに失敗しました.");
    EXPECT_EQ(ui.messages[0].caption, "エラー");
    EXPECT_EQ(ui.messages[0].icon, KIcon::Warning);
    EXPECT_TRUE(ui.minimize_calls.empty());
}

TEST_F(SetupShellTest, WaitModeOneMinimisesUntilTheProgramEnds) {
    std::string program = root_ + "/app/run";
    WriteText(program, "#!/bin/sh\nsleep 0.2\ntouch \"$HOME/ended\"\n");
    chmod(program.c_str(), 0755);
    ScriptedUi ui;
    // Wait mode 1 minimises the window, waits for the program and restores the window, giving the
    // calls true then false. The script sleeps before touching its marker, so returning without
    // waiting would find no file.
    OpenWithShell(ui, program, "", 1, false);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(ui.minimize_calls, (std::vector<bool>{true, false}));
    // Returned only once the program had ended.
    EXPECT_TRUE(std::ifstream(home_ + "/ended").good());
}

TEST_F(SetupShellTest, ShortcutsGoWhereTheDesktopKeepsThem) {
    ScriptedUi ui;
    // Kind 0 is the desktop and kind 1 the applications menu, with the group as a subfolder. The
    // slash in a/b becomes an underscore, so a name cannot reach into a subfolder.
    EXPECT_EQ(ShortcutPath(0, "", "a/b"), home_ + "/Desktop/a_b.desktop");
    EXPECT_EQ(ShortcutPath(1, "Games", "ゲーム"), home_ + "/.local/share/applications/Games/ゲーム.desktop");
    EXPECT_TRUE(CreateShortcut(ui, 1, "Games", "ゲーム", root_ + "/app/run"));
    // The launcher's working folder is the program's own folder.
    EXPECT_NE(ReadText(ShortcutPath(1, "Games", "ゲーム")).find("Path=" + root_ + "/app\n"),
              std::string::npos);
    EXPECT_TRUE(ui.messages.empty());
    // The launcher shows the program's icon when one was installed beside it.
    EXPECT_EQ(ReadText(ShortcutPath(1, "Games", "ゲーム")).find("Icon="), std::string::npos);
    // The icon is looked for at icons/hicolor/256x256/apps/<program name>.png beside the program;
    // without that file the entry has no Icon line.
    std::string icon = root_ + "/app/icons/hicolor/256x256/apps/run.png";
    WriteText(icon, "png");
    EXPECT_TRUE(CreateShortcut(ui, 1, "Games", "ゲーム", root_ + "/app/run"));
    EXPECT_NE(ReadText(ShortcutPath(1, "Games", "ゲーム")).find("\nIcon=" + icon + "\n"), std::string::npos);
    EXPECT_TRUE(ui.messages.empty());

    // A desktop under a plain file cannot be made.
    WriteText(root_ + "/plain", "x");
    // Pointing the desktop under a plain file, and then at the home itself, makes both shortcut
    // attempts fail.
    WriteText(home_ + "/.config/user-dirs.dirs", "XDG_DESKTOP_DIR=\"" + root_ + "/plain/Desktop\"\n");
    EXPECT_FALSE(CreateShortcut(ui, 0, "", "ゲーム", root_ + "/app/run"));
    WriteText(home_ + "/.config/user-dirs.dirs", "XDG_DESKTOP_DIR=\"$HOME\"\n");
    EXPECT_FALSE(CreateShortcut(ui, 0, "", "ゲーム", root_ + "/app/run"));
    // Each failure shows one error, so the two failures leave exactly two messages.
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[1].text, "ショートカットの作成に失敗しました.");
    EXPECT_EQ(ui.messages[1].caption, "エラー");
    EXPECT_EQ(ui.messages[1].buttons, KButtons::Ok);
}

}  // namespace
