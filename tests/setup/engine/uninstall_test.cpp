/*
 * Installs a small tree into a temporary home, then uninstalls it and checks which files go, which
 * stay and what the user is told. SetUp makes a fresh install for each test. Uninstall and
 * RunUninstall work from the user store key and the install log it records. Tests that uninstall
 * more than once reinstall whenever the target folder is gone. The captions of the recorded
 * messages serve as each run's outcome.
 */
#include <functional>

#include "setup/platform/registry.h"
#include "tests/setup/engine/install_fixture.h"

namespace {

class UninstallTest : public InstallerFixture {
  protected:
    void SetUp() override {
        InstallerFixture::SetUp();
        MakeSmallTree();
        ScriptedUi ui;
        // The success caption is asserted so a failed install ends the test before any uninstall
        // runs.
        option_ = Install(ui);
        ASSERT_EQ(ui.Captions().back(), "成功");
        installed_ = option_.destination_files;  // the log's lines, the log last
    }

    void ExpectAllInstalledFilesGone() {
        // symlink_status checks the entry itself, so a link left behind still counts as existing
        // even when its target is gone.
        for (const std::string& file : installed_) EXPECT_FALSE(fs::exists(fs::symlink_status(file))) << file;
    }

    KInstallerOption option_;
    std::vector<std::string> installed_;
};

TEST_F(UninstallTest, NothingInstalledIsSaidAndNothingDone) {
    // The first uninstall removes everything. The second finds no key and warns before showing any
    // status.
    ScriptedUi first;
    Uninstall(first);
    ScriptedUi second;
    Uninstall(second);
    EXPECT_EQ(second.Captions(), (std::vector<std::string>{"警告"}));
    EXPECT_EQ(second.messages[0].text, "ソフトがインストールされていません.");
    EXPECT_TRUE(second.statuses.empty());
}

TEST_F(UninstallTest, WithTheLogOnlyLoggedFilesGoAndUserFilesStay) {
    // A file the install never wrote must survive, because the log limits deletion to the files it
    // names. Folders emptied on the way are removed too.
    WriteText(target_ + "/save/mine.sav", "user data");
    ScriptedUi ui;
    Uninstall(ui);
    EXPECT_EQ(ui.Captions(), (std::vector<std::string>{"成功"}));
    ExpectAllInstalledFilesGone();
    EXPECT_EQ(ReadText(target_ + "/save/mine.sav"), "user data");
    EXPECT_FALSE(fs::exists(target_ + "/data"));  // emptied folders go
    EXPECT_FALSE(fs::exists(home_ + "/Desktop/" + std::string(kSoftName) + ".desktop"));
}

TEST_F(UninstallTest, WithoutTheLogOnlyWhatTheInstallerBesideItHoldsGoes) {
    // With the log gone, only files that the installer's source tree also holds are deleted. The
    // store key is removed as well.
    fs::remove(target_ + "/_setup.log");
    WriteText(target_ + "/save/mine.sav", "made after the install");
    ScriptedUi ui;
    Uninstall(ui);
    EXPECT_EQ(ui.Captions(), (std::vector<std::string>{"成功"}));
    ExpectAllInstalledFilesGone();
    EXPECT_EQ(Snapshot(target_), (std::set<std::string>{"save", "save/mine.sav"}));
    EXPECT_EQ(ReadUserString(Key(), "Path", "none"), "none");
}

TEST_F(UninstallTest, WithoutTheLogAndTheInstallersFilesNothingIsDeletedAndTheUserIsTold) {
    fs::remove(target_ + "/_setup.log");
    // With both the log and the source gone, nothing shows what was installed. The uninstall
    // deletes nothing and its warning names the target folder.
    fs::rename(source_, root_ + "/moved");
    std::set<std::string> before = Snapshot(target_);
    ScriptedUi ui;
    Uninstall(ui);
    ASSERT_EQ(ui.Captions(), (std::vector<std::string>{"警告"}));
    EXPECT_NE(ui.messages[0].text.find(target_), std::string::npos) << ui.messages[0].text;
    EXPECT_EQ(Snapshot(target_), before);
}

TEST_F(UninstallTest, WhatCouldNotBeDeletedIsNamedInsteadOfSuccess) {
    // Something else now stands where an installed file was.
    fs::remove(target_ + "/empty.dat");
    WriteText(target_ + "/empty.dat/inside.txt", "not a file of ours");
    ScriptedUi ui;
    Uninstall(ui);
    ASSERT_EQ(ui.Captions(), (std::vector<std::string>{"警告"}));
    EXPECT_EQ(ui.messages[0].text, "アンインストールは終わりましたが、次のファイルを削除できませんでした.\n" +
                                       target_ + "/empty.dat");
    EXPECT_EQ(ReadText(target_ + "/empty.dat/inside.txt"), "not a file of ours");
}

TEST_F(UninstallTest, ALogNamingMissingFilesStillFinishes) {
    // Logged files that are already gone count as done, and the emptied target folder itself is
    // removed.
    fs::remove_all(target_ + "/data");
    fs::remove(target_ + "/empty.dat");
    ScriptedUi ui;
    Uninstall(ui);
    EXPECT_EQ(ui.Captions(), (std::vector<std::string>{"成功"}));
    EXPECT_FALSE(fs::exists(target_));
}

TEST_F(UninstallTest, ATamperedLogTouchesNothingOutside) {
    // Four bytes with a zero inside: code that treats the name as a C string sees only the two
    // dots.
    const std::string kUpCutShort("..\0x", 4);
    std::string outside = root_ + "/victim";
    WriteText(outside + "/keep.txt", "keep");
    WriteText(outside + "/keep2.txt", "keep too");
    WriteText(home_ + "/precious.txt", "precious");
    fs::create_directory_symlink(outside, target_ + "/linked-folder");
    fs::create_symlink(outside + "/keep2.txt", target_ + "/linked-file");
    // The lines try to reach outside target_ in several ways: dot segments, absolute paths
    // elsewhere, relative names, links and the target folder itself. None of these may lead to
    // anything outside being deleted.
    std::vector<std::string> lines = {
        target_ + "/../../../../victim/keep.txt",
        target_ + "/data/../../../../../victim/keep.txt",
        outside + "/keep.txt",
        target_ + "/linked-folder/keep.txt",
        target_ + "/linked-file",  // the link itself lies inside and may go; its target stays
        "victim/keep.txt",
        "../precious.txt",
        home_ + "/precious.txt",
        target_ + "/./empty.dat",
        // Names cut short at a zero byte by the system: three steps up to the home.
        target_ + "/" + kUpCutShort + "/" + kUpCutShort + "/" + kUpCutShort + "/precious.txt",
        target_,
        "",
    };
    // The genuine lines are appended, so the uninstall still has real files to remove and must end
    // in success.
    lines.insert(lines.end(), installed_.begin(), installed_.end());
    WriteText(target_ + "/_setup.log", InstallLogText(lines));

    ScriptedUi ui;
    Uninstall(ui);
    EXPECT_EQ(ui.Captions(), (std::vector<std::string>{"成功"}));
    EXPECT_EQ(ReadText(outside + "/keep.txt"), "keep");
    EXPECT_EQ(ReadText(outside + "/keep2.txt"), "keep too");
    EXPECT_EQ(ReadText(home_ + "/precious.txt"), "precious");
    // The file link is removed as an entry of its own, while the folder link stays, so nothing is
    // deleted through it.
    EXPECT_FALSE(fs::exists(fs::symlink_status(target_ + "/linked-file")));
    EXPECT_TRUE(fs::is_symlink(target_ + "/linked-folder"));
    ExpectAllInstalledFilesGone();
}

TEST_F(UninstallTest, AnExecFileOfAnotherLengthStillDeletesWhatTheLogNames) {
    // The exec file name is rewritten, first to a longer name and then to a one-letter name,
    // before each uninstall. The logged files must still go and the user's file must stay.
    for (const char* changed : {"bin\\korokoro-renamed", "k"}) {
        if (!fs::exists(target_)) {
            ScriptedUi again;
            Install(again);
        }
        WriteText(target_ + "/save/mine.sav", "user data");
        WriteConfiguration(changed);
        ScriptedUi ui;
        Uninstall(ui);
        EXPECT_EQ(ui.Captions(), (std::vector<std::string>{"成功"})) << changed;
        ExpectAllInstalledFilesGone();
        EXPECT_EQ(ReadText(target_ + "/save/mine.sav"), "user data") << changed;
        // Each round leaves no target and restores the original exec name, so the next round
        // reinstalls first.
        fs::remove_all(target_);
        WriteConfiguration("bin\\korokoro");
    }
}

TEST_F(UninstallTest, TheFallbackNeverEmptiesTheHomeFolder) {
    // A store that says the program was installed straight into the home folder, with its log there.
    WriteText(home_ + "/notes.txt", "mine");
    fs::create_directories(home_ + "/empty-folder");
    WriteText(home_ + "/_setup.log", home_ + "/notes.txt\r\n");
    WriteConfiguration("run");
    ASSERT_TRUE(WriteUserString(Key(), "Path", home_ + "/run"));
    // One run follows the log and one has LogFile empty to force the fallback. Neither may touch
    // the home's file, folder or Desktop.
    for (bool with_log : {true, false}) {
        ASSERT_TRUE(WriteUserString(Key(), "LogFile", with_log ? home_ + "/_setup.log" : ""));
        ScriptedUi ui;
        Uninstall(ui);
        EXPECT_EQ(ReadText(home_ + "/notes.txt"), "mine");
        EXPECT_TRUE(fs::is_directory(home_ + "/empty-folder"));
        EXPECT_TRUE(fs::is_directory(home_ + "/Desktop"));
        // Path is written again so the next run still finds the key.
        ASSERT_TRUE(WriteUserString(Key(), "Path", home_ + "/run"));
    }
}

// A cancel is noticed at the stage's next checkpoint and keeps the key; the store key that cannot be
// deleted is an error. Either way the page is reset.
TEST_F(UninstallTest, EachStageStopsOnItsOwnFailureOrACancel) {
    const std::string kInterrupted =
        "ユーザーの要求によりアンインストールが中断しました."
        "\nアンインストールを完了するには、最初からやり直してください.";
    struct Row {
        std::string stage;  // the status, and the bar position, at whose events the trouble comes
        int bar;
        bool store_in_the_way;  // else the user presses Cancel
        std::string caption, message;
        bool files_kept;
    };
    // The rows follow the stages in order. A bar of 0 or 50 catches a stage at its start or at its
    // midpoint.
    const std::vector<Row> rows = {
        {"アンインストールの準備をしています...", 0, false, "警告", kInterrupted, true},
        {"アンインストールの準備をしています...", 50, false, "警告", kInterrupted, true},
        {"フォルダを削除しています...", 0, false, "警告", kInterrupted, false},
        {"ショートカットを削除しています...", 50, false, "警告", kInterrupted, false},
        {"レジストリを削除しています...", 0, true, "エラー",
         "レジストリの削除に失敗しました.\n最初からやり直してください.", false},
        // Once the key is being deleted the uninstall no longer stops.
        {"レジストリを削除しています...", 0, false, "成功", "アンインストールが正常に終了しました.", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.stage + " at " + std::to_string(row.bar));
        if (!fs::exists(target_)) {
            ScriptedUi again;
            Install(again);
            ASSERT_EQ(again.Captions().back(), "成功");
        }
        ScriptedUi ui;
        KInstallerOption option = Load();
        bool cancel = false;
        bool came = false;
        // The hook acts only once, at the first event processing where the last status and the bar
        // position match the row. It either sets the cancel flag RunUninstall checks, or replaces
        // the store file with a folder so that deleting the key fails.
        ui.on_events = [&] {
            if (came || ui.statuses.back() != row.stage || ui.bar_position != row.bar) return;
            came = true;
            if (row.store_in_the_way) {
                fs::remove(UserStorePath());
                fs::create_directories(UserStorePath() + "/in-the-way");
            } else {
                cancel = true;
            }
        };
        RunUninstall(cancel, option, ui, ui);
        EXPECT_TRUE(came);
        ASSERT_EQ(ui.Captions(), (std::vector<std::string>{row.caption}));
        EXPECT_EQ(ui.messages[0].text, row.message);
        // Whatever the ending, the page is left with an empty status and the bar at 0 of 100.
        EXPECT_EQ(ui.statuses.back(), "");
        EXPECT_EQ(ui.bar_maximum, 100);
        EXPECT_EQ(ui.bar_position, 0);
        EXPECT_EQ(fs::exists(target_ + "/bin/korokoro"), row.files_kept);
        // Only a cancel, shown with the warning caption, keeps the key. A replaced store also
        // reads none, because its file is gone.
        bool key_kept = row.caption == "警告";
        EXPECT_EQ(ReadUserString(Key(), "Path", "none"), key_kept ? target_ + "/bin/korokoro" : "none");
        // What the cancel left is finished by an uninstall started again.
        if (row.store_in_the_way) fs::remove_all(UserStorePath());
        // Starting the uninstall again must finish what the cancel left and end in success.
        if (key_kept) {
            ScriptedUi again;
            Uninstall(again);
            EXPECT_EQ(again.Captions(), (std::vector<std::string>{"成功"}));
        }
        // Removing the target makes the next row reinstall first.
        fs::remove_all(target_);
    }
}

TEST_F(UninstallTest, CancelKeepsTheKey) {
    ScriptedUi ui;
    KInstallerOption option = Load();
    bool cancel = false;
    ui.on_events = [&] {
        // Cancel is requested while files are being deleted; the exec file and the key are
        // expected to remain afterwards.
        if (ui.statuses.back() == "ファイルを削除しています...") cancel = true;
    };
    RunUninstall(cancel, option, ui, ui);
    EXPECT_EQ(ui.Captions(), (std::vector<std::string>{"警告"}));
    EXPECT_EQ(ui.messages[0].text,
              "ユーザーの要求によりアンインストールが中断しました."
              "\nアンインストールを完了するには、最初からやり直してください.");
    EXPECT_FALSE(ReadUserString(Key(), "Path", "").empty());
    EXPECT_TRUE(fs::exists(target_ + "/bin/korokoro"));
}

}  // namespace
