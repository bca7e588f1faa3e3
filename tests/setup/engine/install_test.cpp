/*
 * Runs the installer end to end on top of InstallerFixture. PrepareInstall lists the SETUP tree
 * and checks whether the software is installed. RunInstall creates folders, copies files, writes
 * the log, the per-user store values and the desktop launcher, and RunUninstall removes them.
 * ScriptedUi acts both as the message box, replying from a queue of answers, and as the progress
 * page, recording statuses and the bar. Its on_events callback runs while an install is under way,
 * so a test can press Cancel or break something in the middle of a stage. Captions meaning
 * confirm, success, warning and error, and message texts, are compared exactly.
 */
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <functional>

#include "setup/engine/progress_run.h"
#include "setup/platform/registry.h"
#include "tests/setup/engine/install_fixture.h"

namespace {

// The warning shown when the user stops the install, by Cancel or by a No answer.
const char* const kInstallInterrupted =
    "ユーザーの要求によりインストールが中断しました."
    "\n再びインストールを行う場合は、最初からやり直してください.";
// The warning RunInstall shows when the store already records the software.
const char* const kAlreadyInstalled =
    "ソフトは既にインストールされています.\n再インストールはアンインストールしてから行ってください.";

using InstallTest = InstallerFixture;

TEST_F(InstallTest, InstallsASmallTreeAndUninstallsBackToNothing) {
    MakeSmallTree();
    // Taken before anything runs and compared after the uninstall, to show that nothing is left in
    // the home.
    std::set<std::string> before = Snapshot(home_);

    ScriptedUi ui;
    KInstallerOption option = Install(ui);
    // The first message asks whether to create the missing install folder, with OK and Cancel
    // buttons. The second reports success.
    ASSERT_EQ(ui.Captions(), (std::vector<std::string>{"確認", "成功"}));
    EXPECT_EQ(ui.messages[0].text,
              "フォルダ " + target_ + " がありません.\nこのフォルダを新規に作成しますか？");
    EXPECT_EQ(ui.messages[0].buttons, KButtons::OkCancel);
    EXPECT_EQ(ui.messages[1].text, "インストールが正常に終了しました.");

    for (const char* name : {"/bin/korokoro", "/data/grp/deep/map.dat", "/empty.dat", "/データ/説明書.txt",
                             "/with space $HOME \"quoted\".txt"}) {
        EXPECT_EQ(ReadText(target_ + name), ReadText(source_ + name)) << name;
    }
    EXPECT_TRUE(fs::is_directory(target_ + "/save"));
    // The executable bit carries over from the source file.
    EXPECT_EQ(access((target_ + "/bin/korokoro").c_str(), X_OK), 0);

    std::string program = target_ + "/bin/korokoro";
    std::string log = target_ + "/_setup.log";
    // Under the software's key, the store keeps the program's full path and the path of the log.
    EXPECT_EQ(ReadUserString(Key(), "Path", ""), program);
    EXPECT_EQ(ReadUserString(Key(), "LogFile", ""), log);
    std::string log_text = ReadText(log);
    EXPECT_EQ(log_text, InstallLogText(option.destination_files));
    // Six entries: the five source files plus the log itself, listed last. The empty save folder
    // is not an entry.
    EXPECT_EQ(option.destination_files.size(), 6u);
    EXPECT_EQ(option.destination_files.back(), log);
    // Log lines end in CR LF.
    EXPECT_NE(log_text.find(target_ + "/データ/説明書.txt\r\n"), std::string::npos);
    std::string launcher = ReadText(home_ + "/Desktop/" + kSoftName + ".desktop");
    // The launcher runs the program and starts it in the program's own folder.
    EXPECT_NE(launcher.find("Exec=" + program + "\n"), std::string::npos) << launcher;
    EXPECT_NE(launcher.find("Path=" + target_ + "/bin\n"), std::string::npos) << launcher;
    // The status text is cleared once the install ends.
    EXPECT_EQ(ui.statuses.back(), "");

    ScriptedUi removal;
    Uninstall(removal);
    ASSERT_EQ(removal.Captions(), (std::vector<std::string>{"成功"}));
    EXPECT_EQ(removal.messages[0].text, "アンインストールが正常に終了しました.");
    EXPECT_FALSE(fs::exists(target_));
    // The uninstall deletes both store values.
    EXPECT_EQ(ReadUserString(Key(), "Path", "none"), "none");
    EXPECT_EQ(ReadUserString(Key(), "LogFile", "none"), "none");
    // Nothing of ours stays behind, not even the emptied store.
    EXPECT_EQ(Snapshot(home_), before);
    // The removal progress reaches 100 percent.
    EXPECT_NE(
        std::find(removal.statuses.begin(), removal.statuses.end(), "ファイルを削除しています... (100％)"),
        removal.statuses.end());
}

// Percent is the bytes copied out of the file's 1048576. After one 524288-byte block it reads 50%,
// and 100% appears twice.
TEST_F(InstallTest, OneMebibyteShowsZeroFiftyHundredHundred) {
    WriteText(source_ + "/one.bin", std::string(1048576, 'a'));
    ScriptedUi ui;
    Install(ui);
    std::vector<std::string> copying;
    for (const std::string& status : ui.statuses) {
        if (status.find("をコピー中") != std::string::npos) copying.push_back(status);
    }
    EXPECT_EQ(copying,
              (std::vector<std::string>{"one.bin をコピー中\n(0％)", "one.bin をコピー中\n(50％)",
                                        "one.bin をコピー中\n(100％)", "one.bin をコピー中\n(100％)"}));
    EXPECT_EQ(ui.Captions().back(), "成功");
}

// A missing SETUP folder (first pass) and an empty one (second pass) both install with a total
// size of 0. Each still writes the log, the Path value and the launcher.
TEST_F(InstallTest, AnEmptyOrMissingSourceStillInstallsTheLogShortcutAndValues) {
    for (bool make_empty_folder : {false, true}) {
        if (make_empty_folder) fs::create_directories(source_);
        ScriptedUi ui;
        KInstallerOption option = Install(ui);
        EXPECT_EQ(option.total_size, 0u);
        EXPECT_EQ(ui.Captions().back(), "成功");
        // With no files to copy, the log lists only itself.
        EXPECT_EQ(ReadText(target_ + "/_setup.log"), target_ + "/_setup.log\r\n");
        EXPECT_EQ(ReadUserString(Key(), "Path", ""), target_ + "/bin/korokoro");
        EXPECT_TRUE(fs::exists(home_ + "/Desktop/" + std::string(kSoftName) + ".desktop"));

        // Asked again once installed, the install refuses.
        ScriptedUi again;
        // Once Path is stored, PrepareInstall refuses and shows a warning.
        EXPECT_FALSE(PrepareInstall(option, again));
        ASSERT_EQ(again.Captions(), (std::vector<std::string>{"警告"}));

        ScriptedUi removal;
        // Each pass uninstalls, so the next pass starts from nothing.
        Uninstall(removal);
        EXPECT_EQ(removal.Captions(), (std::vector<std::string>{"成功"}));
        EXPECT_FALSE(fs::exists(target_));
    }
}

// Preparing twice recomputes total_size and the file list instead of adding to them. The small
// tree has five files, and the empty save folder is not counted.
TEST_F(InstallTest, PreparingTwiceDoesNotGrowTheNeededSize) {
    MakeSmallTree();
    ScriptedUi ui;
    KInstallerOption option = Load();
    ASSERT_TRUE(PrepareInstall(option, ui));
    std::uint64_t first = option.total_size;
    ASSERT_TRUE(PrepareInstall(option, ui));
    EXPECT_EQ(option.total_size, first);
    EXPECT_EQ(option.source_files.size(), 5u);
}

TEST_F(InstallTest, AnUnwritableDestinationIsSkippedOnYesAndStopsOnNo) {
    WriteText(source_ + "/notes.txt", std::string(100, 'n'));
    // Root can write anywhere; a folder in the file's place cannot be opened for writing by anyone.
    fs::create_directories(target_ + "/notes.txt");
    for (KAnswer answer : {KAnswer::No, KAnswer::Yes}) {
        ScriptedUi ui;
        // The first Yes accepts installing into the target that already exists, because notes.txt
        // is there as a folder. The second answer replies to the write failure.
        ui.answers = {KAnswer::Yes, answer};  // install into the folder that is already there, then answer
        Install(ui);
        ASSERT_GE(ui.messages.size(), 3u);
        EXPECT_EQ(ui.messages[1].text,
                  "ファイル " + target_ + "/notes.txt の書き込みに失敗しました.\n続行しますか？");
        // No stops the install before the store values are written.
        if (answer == KAnswer::No) {
            EXPECT_EQ(ui.messages[2].text, kInstallInterrupted);
            EXPECT_EQ(ui.messages[2].caption, "警告");
            EXPECT_EQ(ReadUserString(Key(), "Path", "none"), "none");
        } else {
            // Yes skips the file. The install succeeds, the file is still logged, and its progress
            // reaches 100%.
            EXPECT_EQ(ui.Captions().back(), "成功");
            // Still listed in the log, and the bar moved on by its size.
            EXPECT_NE(ReadText(target_ + "/_setup.log").find(target_ + "/notes.txt\r\n"), std::string::npos);
            EXPECT_NE(std::find(ui.statuses.begin(), ui.statuses.end(), "notes.txt をコピー中\n(100％)"),
                      ui.statuses.end());
        }
    }
}

// 1572864 bytes is three 524288-byte blocks, so the status reads 33% after the first one.
// Cancelling there stops the copy in the middle of the file.
TEST_F(InstallTest, CancelDuringABlockLeavesNoPartialFile) {
    WriteText(source_ + "/big.bin", std::string(1572864, 'b'));
    ScriptedUi ui;
    KInstallerOption option = Load();
    ASSERT_TRUE(PrepareInstall(option, ui));
    bool cancel = false;
    ui.on_events = [&] {
        if (ui.statuses.back() == "big.bin をコピー中\n(33％)") {
            // At that point part of the file is already on disk.
            EXPECT_TRUE(fs::exists(target_ + "/big.bin"));
            cancel = true;
        }
    };
    RunInstall(cancel, option, ui, ui);
    ASSERT_EQ(ui.Captions(), (std::vector<std::string>{"確認", "警告"}));
    EXPECT_EQ(ui.messages[1].text, kInstallInterrupted);
    // The cancel removes the partial file. The created folder stays, and the bar is reset to 0 of
    // 100.
    EXPECT_FALSE(fs::exists(target_ + "/big.bin"));
    EXPECT_TRUE(fs::is_directory(target_));  // what was done so far stays
    EXPECT_EQ(ReadUserString(Key(), "Path", "none"), "none");
    EXPECT_EQ(ui.statuses.back(), "");
    EXPECT_EQ(ui.bar_maximum, 100);
    EXPECT_EQ(ui.bar_position, 0);
}

// Cancel at the create-folder question ends with the interrupted warning, and nothing is created.
TEST_F(InstallTest, AMissingFolderAnsweredCancelIsNotCreated) {
    MakeSmallTree();
    ScriptedUi ui;
    ui.answers.push_back(KAnswer::Cancel);
    Install(ui);
    EXPECT_EQ(ui.Captions(), (std::vector<std::string>{"確認", "警告"}));
    EXPECT_FALSE(fs::exists(target_));
}

std::size_t g_room = 0;
// The same capped write as in the copy tests: at most g_room bytes, then ENOSPC.
ssize_t FullDiskWrite(int fd, const void* data, std::size_t size) {
    if (g_room == 0) {
        errno = ENOSPC;
        return -1;
    }
    ssize_t written = ::write(fd, data, std::min(size, g_room));
    if (written > 0) g_room -= static_cast<std::size_t>(written);
    return written;
}

TEST_F(InstallTest, AFullDiskIsAWriteFailureAndLeavesNoPartialFile) {
    WriteText(source_ + "/large.bin", std::string(300000, 'l'));
    // The target exists but is empty, so no folder question is asked and the single answer goes to
    // the write failure.
    fs::create_directories(target_);
    for (KAnswer answer : {KAnswer::No, KAnswer::Yes}) {
        g_room = 100000;
        SetCopyWriteFunction(FullDiskWrite);
        ScriptedUi ui;
        ui.answers = {answer};
        Install(ui);
        // Cleared after each install; the next pass sets it again with fresh room.
        SetCopyWriteFunction(nullptr);
        ASSERT_EQ(ui.messages.size(), 2u);
        EXPECT_EQ(ui.messages[0].text,
                  "ファイル " + target_ + "/large.bin の書き込みに失敗しました.\n続行しますか？");
        // With either answer, the 100000 bytes already written are removed.
        EXPECT_FALSE(fs::exists(target_ + "/large.bin"));
        EXPECT_EQ(ui.Captions().back(), answer == KAnswer::No ? "警告" : "成功");
    }
}

// RunInstall rejects home, home with a slash, /, the temp root, the desktop and an empty path with
// an invalid-path error. It does so before making any folder or store file.
TEST_F(InstallTest, HomeRootAndDesktopAreRefusedAsTheInstallFolder) {
    MakeSmallTree();
    for (const std::string& folder :
         {home_, home_ + "/", std::string("/"), root_, home_ + "/Desktop", std::string()}) {
        ScriptedUi ui;
        KInstallerOption option = Load();
        ASSERT_TRUE(PrepareInstall(option, ui));
        option.install_folder = folder;
        bool cancel = false;
        RunInstall(cancel, option, ui, ui);
        ASSERT_EQ(ui.messages.size(), 1u) << folder;
        EXPECT_EQ(ui.messages[0].text, "有効なパスではありません..");
        EXPECT_EQ(ui.messages[0].caption, "エラー");
    }
    EXPECT_FALSE(fs::exists(home_ + "/bin"));
    EXPECT_FALSE(fs::exists(UserStorePath()));
}

// A regular file in the path makes folder creation fail after the folder confirmation.
TEST_F(InstallTest, AFolderThatCannotBeCreatedEndsTheInstall) {
    MakeSmallTree();
    WriteText(home_ + "/blocker", "file");
    ScriptedUi ui;
    KInstallerOption option = Load();
    ASSERT_TRUE(PrepareInstall(option, ui));
    option.install_folder = home_ + "/blocker/game";
    bool cancel = false;
    RunInstall(cancel, option, ui, ui);
    EXPECT_EQ(ui.Captions(), (std::vector<std::string>{"確認", "エラー"}));
    EXPECT_EQ(ui.messages[1].text,
              "フォルダの作成に失敗しました."
              "\nディスクやファイルが書込み可能かどうか確認した上で最初からやり直してください.");
}

TEST_F(InstallTest, LinksStandingInTheInstallFolderAreNeverWrittenThrough) {
    MakeSmallTree();
    std::string outside = root_ + "/outside";
    WriteText(outside + "/program.txt", "the user's file");
    fs::create_directories(target_ + "/bin");
    // A link stands where the program file is to be copied.
    fs::create_symlink(outside + "/program.txt", target_ + "/bin/korokoro");
    // A link where a file must go is a destination that cannot be written: skip it or stop.
    for (KAnswer answer : {KAnswer::No, KAnswer::Yes}) {
        ScriptedUi ui;
        ui.answers = {KAnswer::Yes, answer};  // install into the folder that is there, then the link
        Install(ui);
        ASSERT_GE(ui.messages.size(), 3u);
        EXPECT_EQ(ui.messages[1].text,
                  "ファイル " + target_ + "/bin/korokoro の書き込みに失敗しました.\n続行しますか？");
        EXPECT_EQ(ui.Captions().back(), answer == KAnswer::No ? "警告" : "成功");
        // With either answer, the link's target keeps its contents and the link itself remains.
        EXPECT_EQ(ReadText(outside + "/program.txt"), "the user's file");
        EXPECT_TRUE(fs::is_symlink(target_ + "/bin/korokoro"));
    }

    // A link where a folder must go is a folder that cannot be made: nothing goes into its target.
    ASSERT_TRUE(DeleteUserKey(Key()));
    fs::remove_all(target_);
    fs::create_directories(target_);
    // A link to the outside folder takes the place of the data folder.
    fs::create_directory_symlink(outside, target_ + "/data");
    ScriptedUi ui;
    ui.answers = {KAnswer::Yes};
    Install(ui);
    EXPECT_EQ(ui.Captions(), (std::vector<std::string>{"確認", "エラー"}));
    // Nothing was written into the folder the link points to.
    EXPECT_EQ(Snapshot(outside), (std::set<std::string>{"program.txt"}));
    EXPECT_EQ(ReadUserString(Key(), "Path", "none"), "none");
}

TEST_F(InstallTest, AFolderHoldingFilesIsAskedAboutAndALostLogSparesTheFilesInIt) {
    MakeSmallTree();
    // User files already in the target make the folder question default to No.
    WriteText(target_ + "/notes.txt", "mine");
    WriteText(target_ + "/sub/photo.jpg", "photo");
    ScriptedUi refused;
    refused.answers = {KAnswer::No};
    Install(refused);
    ASSERT_EQ(refused.messages.size(), 2u);
    EXPECT_EQ(
        refused.messages[0].text,
        "フォルダ " + target_ + " は既にあり、ファイルが入っています.\nこのフォルダにインストールしますか？");
    EXPECT_EQ(refused.messages[0].buttons, KButtons::YesNoDefaultNo);
    EXPECT_EQ(refused.messages[1].text, kInstallInterrupted);
    // Answering No at that question installs nothing.
    EXPECT_FALSE(fs::exists(target_ + "/bin"));

    ScriptedUi accepted;
    accepted.answers = {KAnswer::Yes};
    Install(accepted);
    ASSERT_EQ(accepted.Captions(), (std::vector<std::string>{"確認", "成功"}));
    // The log is lost: the uninstall goes by the files of the installer beside it.
    fs::remove(target_ + "/_setup.log");
    ScriptedUi removal;
    Uninstall(removal);
    EXPECT_EQ(removal.Captions(), (std::vector<std::string>{"成功"}));
    // Without the log, the uninstall removes only the paths the installer's own tree names, so the
    // user's files and folder survive.
    EXPECT_EQ(Snapshot(target_), (std::set<std::string>{"notes.txt", "sub", "sub/photo.jpg"}));
    EXPECT_EQ(ReadText(target_ + "/notes.txt"), "mine");
    EXPECT_EQ(ReadText(target_ + "/sub/photo.jpg"), "photo");
}

// Each stage that can fail stops the install with its own error, and a cancel is noticed at the
// stage's next checkpoint; either way the page is reset and what was done so far stays.
TEST_F(InstallTest, EachStageStopsOnItsOwnFailureOrACancel) {
    const std::string kRegistryFailed = "レジストリの書込みに失敗しました.\n最初からやり直してください.";
    // A folder standing where a file must be written makes that write fail.
    auto block = [](const std::string& path) { fs::create_directories(path + "/in-the-way"); };
    // Replaces the per-user store file with a folder, so writing the values fails.
    auto block_store = [] {
        fs::remove(UserStorePath());
        fs::create_directories(UserStorePath() + "/in-the-way");
    };
    struct Row {
        std::string stage;  // the status, and the bar position, at whose events the trouble comes
        int bar;
        std::function<void()> trouble;  // none: the user presses Cancel
        std::string message;
        bool program_stored;
    };
    // Each row acts once, at the first event whose status and bar match. Rows at bar 50 act midway
    // through the store stage.
    const std::vector<Row> rows = {
        {"フォルダを作成しています...", 0, [&] { WriteText(target_ + "/data", "in the way"); },
         "フォルダの作成に失敗しました."
         "\nディスクやファイルが書込み可能かどうか確認した上で最初からやり直してください.",
         false},
        {"フォルダを作成しています...", 0, nullptr, kInstallInterrupted, false},
        {"ログファイルに書込みをしています...", 0, [&] { block(target_ + "/_setup.log"); },
         "ログファイルの書込みに失敗しました.\n最初からやり直してください.", false},
        {"ログファイルに書込みをしています...", 0, nullptr, kInstallInterrupted, false},
        {"レジストリに書込みをしています...", 0, block_store, kRegistryFailed, false},
        {"レジストリに書込みをしています...", 50, block_store, kRegistryFailed, false},
        // The launchers and the store values have no checkpoint of their own: a cancel there is
        // noticed only once the values are written.
        {"ショートカットの作成しています...", 0, nullptr, kInstallInterrupted, true},
        {"レジストリに書込みをしています...", 50, nullptr, kInstallInterrupted, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.stage + " at " + std::to_string(row.bar) + (row.trouble ? "" : ", cancelled"));
        // Each row starts with no install folder and no store, so earlier rows leave nothing
        // behind.
        fs::remove_all(target_);
        fs::remove_all(fs::path(UserStorePath()).parent_path());
        MakeSmallTree();
        ScriptedUi ui;
        KInstallerOption option = Load();
        ASSERT_TRUE(PrepareInstall(option, ui));
        bool cancel = false;
        bool came = false;
        ui.on_events = [&] {
            // came keeps each row's trouble to a single firing.
            if (came || ui.statuses.back() != row.stage || ui.bar_position != row.bar) return;
            came = true;
            if (row.trouble) {
                row.trouble();
            } else {
                cancel = true;
            }
        };
        RunInstall(cancel, option, ui, ui);
        EXPECT_TRUE(came);
        // A fault ends in an error, and a cancel ends in the interrupted warning.
        ASSERT_EQ(ui.Captions(), (std::vector<std::string>{"確認", row.trouble ? "エラー" : "警告"}));
        EXPECT_EQ(ui.messages[1].text, row.message);
        EXPECT_EQ(ui.statuses.back(), "");
        EXPECT_EQ(ui.bar_maximum, 100);
        EXPECT_EQ(ui.bar_position, 0);
        // The install folder is kept in every row.
        EXPECT_TRUE(fs::is_directory(target_));
        // Only the cancels that come after the values are written leave Path stored.
        EXPECT_EQ(ReadUserString(Key(), "Path", "none"),
                  row.program_stored ? target_ + "/bin/korokoro" : "none");
    }
}

TEST_F(InstallTest, ASecondInstallerNeitherRunsAlongsideNorInstallsOverTheFirst) {
    MakeSmallTree();
    // Both menus were opened while nothing was installed.
    ScriptedUi first, second;
    // Both options are prepared while nothing is installed, so neither option sees the other's
    // install.
    KInstallerOption first_option = Load();
    KInstallerOption second_option = Load();
    ASSERT_TRUE(PrepareInstall(first_option, first));
    ASSERT_TRUE(PrepareInstall(second_option, second));
    bool first_cancel = false;
    bool second_cancel = false;
    bool started = false;
    // At the first installer's first event, the second tries to install and then uninstall. Both
    // attempts are turned away with the another-setup-running message.
    first.on_events = [&] {
        if (started) return;
        started = true;
        RunInstall(second_cancel, second_option, second, second);
        RunUninstall(second_cancel, second_option, second, second);
    };
    RunInstall(first_cancel, first_option, first, first);
    EXPECT_EQ(first.Captions(), (std::vector<std::string>{"確認", "成功"}));
    ASSERT_EQ(second.messages.size(), 2u);
    EXPECT_EQ(second.messages[0].text, AnotherSetupRunning());
    EXPECT_EQ(second.messages[1].text, AnotherSetupRunning());

    // Started once the first has finished, the second finds the software installed and leaves it.
    std::string program_before = ReadText(target_ + "/bin/korokoro");
    ScriptedUi late;
    // Using its option prepared before the install, RunInstall still checks the store itself. It
    // refuses and leaves the installed program untouched.
    RunInstall(second_cancel, second_option, late, late);
    ASSERT_EQ(late.messages.size(), 1u);
    EXPECT_EQ(late.messages[0].text, kAlreadyInstalled);
    EXPECT_EQ(late.messages[0].caption, "警告");
    EXPECT_EQ(ReadText(target_ + "/bin/korokoro"), program_before);
}

}  // namespace
