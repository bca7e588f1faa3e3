// The wizard from the menu's Install through the information and folder pages to the progress page,
// the uninstall back to nothing, the page-to-page paths, and Cancel while the install runs.

#include "setup/engine/shell_ops.h"
#include "setup/wizard/fm_brouse.h"
#include "setup/wizard/fm_install_back.h"
#include "setup/wizard/fm_install_info.h"
#include "setup/wizard/fm_install_ready_msg.h"
#include "setup/wizard/fm_progress.h"
#include "tests/setup/wizard/wizard_fixture.h"

#include <QFocusEvent>

namespace {

using Wizard = WizardFixture;

// The success texts looked for among the host's shown messages, one after an install and one after
// an uninstall.
const char* const kInstalled = "インストールが正常に終了しました.";
const char* const kUninstalled = "アンインストールが正常に終了しました.";

TEST_F(Wizard, InstallsThroughEveryPageAndUninstallsBackToNothing) {
    // The information text is written with CRLF line ends before start-up; the page is expected to
    // show it with plain newlines and no trailing one.
    WriteText(root_ + "/inst/setup.MSG", "一行目\r\n二行目\r\n");
    StartProgram();

    // Button 1 is Install; because setup.MSG exists, the information page comes first instead of
    // the folder page.
    forms_->fmMenu->ChooseButton(1);
    EXPECT_FALSE(forms_->fmMenu->isVisible());
    EXPECT_FALSE(forms_->fmInstallReadyMsg->isVisible());
    ASSERT_TRUE(forms_->fmInstallInfo->isVisible());
    EXPECT_TRUE(forms_->fmInstallBack->isVisible());
    EXPECT_EQ(forms_->fmInstallBack->lbTitle->text().toStdString(), std::string(kWizardSoftName) + " ");
    EXPECT_EQ(forms_->fmInstallInfo->mmInfo->toPlainText(), "一行目\n二行目");
    // The 70000 bytes of grp/base.dat, read back at the end, plus 17 more make the total that the
    // folder page weighs against free space.
    EXPECT_EQ(context_.option.total_size, 70000u + 17u);

    forms_->fmInstallInfo->btNextClick();
    EXPECT_FALSE(forms_->fmInstallInfo->isVisible());
    ASSERT_TRUE(forms_->fmBrouse->isVisible());
    EXPECT_EQ(forms_->fmBrouse->edDstFolderName->text().toStdString(), target_);
    // 0 means the free space covers the need; the test that raises total_size gets 1 instead.
    EXPECT_EQ(forms_->fmBrouse->SpaceCode(), 0);
    // 70017 bytes / 1024 = 68.37, shown as 68 KB after the padded label.
    EXPECT_EQ(forms_->fmBrouse->lbNeedSize->text().toStdString(),
              "必要容量：  " + std::string(23, ' ') + "68 KB");

    forms_->fmBrouse->btNextClick();
    EXPECT_FALSE(forms_->fmBrouse->isVisible());
    ASSERT_TRUE(forms_->fmInstallProgress->isVisible());
    // The install goes on after btNextClick returns; the menu reappearing marks its end, so the
    // test waits on that rather than on a fixed delay.
    ASSERT_TRUE(RunUntil([this] { return forms_->fmMenu->isVisible(); }));
    EXPECT_TRUE(host_.Shown(kInstalled));
    // The install folder did not exist: the one question asked was whether to make it.
    EXPECT_EQ(host_.Captions(), (std::vector<std::string>{"確認", "成功"}));
    EXPECT_FALSE(forms_->fmInstallProgress->isVisible());
    EXPECT_FALSE(forms_->fmInstallBack->isVisible());
    EXPECT_TRUE(forms_->fmMenu->Installed());
    EXPECT_EQ(TempHome::ReadText(target_ + "/grp/base.dat"), std::string(70000, 'g'));
    EXPECT_TRUE(fs::exists(target_ + "/_setup.log"));
    // Kept so the same path can be checked gone after the uninstall.
    std::string launcher = ShortcutPath(0, "", kWizardSoftName);
    EXPECT_TRUE(fs::exists(launcher));
    // The installed program's path is the install folder joined with the program name korokoro.
    EXPECT_EQ(InstalledPath(context_.option), target_ + "/korokoro");

    // Cleared so the count below covers only the uninstall's question.
    host_.messages.clear();
    // Button 2 is Uninstall; the host's answer to the Yes/No question lets it go on, since the
    // uninstall page follows.
    forms_->fmMenu->ChooseButton(2);
    ASSERT_EQ(host_.messages.size(), 1u);
    EXPECT_EQ(host_.messages[0].text, "ソフトを削除してよろしいですか？");
    EXPECT_EQ(host_.messages[0].buttons, KButtons::YesNo);
    EXPECT_FALSE(forms_->fmMenu->isVisible());
    ASSERT_TRUE(forms_->fmUninstallProgress->isVisible());
    ASSERT_TRUE(RunUntil([this] { return forms_->fmMenu->isVisible(); }));
    EXPECT_TRUE(host_.Shown(kUninstalled));
    EXPECT_FALSE(forms_->fmMenu->Installed());
    // target_ itself is gone, not just emptied, and nothing is left on the desktop either.
    EXPECT_FALSE(fs::exists(target_));
    EXPECT_FALSE(fs::exists(launcher));
    EXPECT_TRUE(fs::is_empty(desktop_));
    // Getting the fallback back shows that no LogFile value is left under the software's key.
    EXPECT_EQ(ReadUserString(SoftRegistryKey(kWizardSoftName), "LogFile", "absent"), "absent");
}

TEST_F(Wizard, BackAndCancelLeadWhereTheyShould) {
    // No setup.MSG is written, so Install skips the information page and the folder page's Back
    // has only the menu to return to.
    StartProgram();
    // Without an information text "< 戻る" leads back to the menu.
    forms_->fmMenu->ChooseButton(1);
    ASSERT_TRUE(forms_->fmBrouse->isVisible());
    forms_->fmBrouse->btBeforeClick();
    EXPECT_TRUE(forms_->fmMenu->isVisible());
    EXPECT_FALSE(forms_->fmInstallBack->isVisible());

    // Written after start-up yet picked up by the next Install, so the text is read on each
    // Install and not once at start.
    WriteText(root_ + "/inst/setup.MSG", "説明\n");
    forms_->fmMenu->ChooseButton(1);
    ASSERT_TRUE(forms_->fmInstallInfo->isVisible());
    forms_->fmInstallInfo->btNextClick();
    ASSERT_TRUE(forms_->fmBrouse->isVisible());
    forms_->fmBrouse->btBeforeClick();
    ASSERT_TRUE(forms_->fmInstallInfo->isVisible());
    forms_->fmInstallInfo->btBeforeClick();
    EXPECT_TRUE(forms_->fmMenu->isVisible());
    // Leaving the wizard by Back hides the shared background page as well.
    EXPECT_FALSE(forms_->fmInstallBack->isVisible());

    forms_->fmMenu->ChooseButton(1);
    forms_->fmInstallInfo->btNextClick();
    // Cancel on the folder page, before anything runs, returns to the menu without asking, as the
    // empty message list shows.
    forms_->fmBrouse->btCancelClick();
    EXPECT_TRUE(forms_->fmMenu->isVisible());
    EXPECT_FALSE(forms_->fmInstallInfo->isVisible());
    EXPECT_TRUE(host_.messages.empty());
}

TEST_F(Wizard, FolderPageChecksTheFolderBeforeStarting) {
    StartProgram();
    forms_->fmMenu->ChooseButton(1);
    ASSERT_TRUE(forms_->fmBrouse->isVisible());

    // The picker's folder gets the software's own folder inside it; nothing chosen changes nothing.
    g_picked_folder = root_ + "/games";
    // g_picked_folder is the folder the picker hands to btBrouseClick; an empty one acts as no
    // choice.
    forms_->fmBrouse->btBrouseClick();
    EXPECT_EQ(context_.option.install_folder, root_ + "/games/" + kWizardSoftName);
    EXPECT_EQ(forms_->fmBrouse->edDstFolderName->text().toStdString(), context_.option.install_folder);
    g_picked_folder.clear();
    forms_->fmBrouse->btBrouseClick();
    EXPECT_EQ(context_.option.install_folder, root_ + "/games/" + kWizardSoftName);

    struct Case {
        std::string folder;
        const char* message;
    };
    // Each bad folder is refused at Next with one error box and the folder page stays up; the
    // relative path gets the drive message, the other two get the path message.
    const Case cases[] = {
        {"games/koro", "書込み不可能なドライブか有効なドライブではありません."},
        {root_ + "/games/Game.1", "有効なパスではありません.."},
        {home_, "有効なパスではありません.."},
    };
    for (const Case& c : cases) {
        host_.messages.clear();
        forms_->fmBrouse->edDstFolderName->setText(QString::fromStdString(c.folder));
        // Leaving the box copies its text into the option even when it is bad; the check happens
        // only at Next.
        forms_->fmBrouse->edDstFolderNameExit();
        EXPECT_EQ(context_.option.install_folder, c.folder);
        forms_->fmBrouse->btNextClick();
        ASSERT_EQ(host_.messages.size(), 1u) << c.folder;
        EXPECT_EQ(host_.messages[0].text, c.message);
        EXPECT_EQ(host_.messages[0].caption, "エラー");
        EXPECT_TRUE(forms_->fmBrouse->isVisible());
        EXPECT_FALSE(forms_->fmInstallProgress->isVisible());
    }
    // Text typed but not yet left still counts when the page goes on.
    forms_->fmBrouse->edDstFolderName->setText(QString::fromStdString(root_ + "/games/koro"));
    // btNextClick reads the box itself, so skipping edDstFolderNameExit loses nothing.
    forms_->fmBrouse->btNextClick();
    EXPECT_EQ(context_.option.install_folder, root_ + "/games/koro");
    EXPECT_TRUE(forms_->fmInstallProgress->isVisible());
    // Cancelled so that the started install does not run on past this test.
    forms_->fmInstallProgress->btCancelClick();
}

TEST_F(Wizard, NotEnoughSpaceTurnsTheSizesRed) {
    StartProgram();
    forms_->fmMenu->ChooseButton(1);
    // Set after the folder page is up and larger than any disk; hiding and showing the page makes
    // it measure again.
    context_.option.total_size = 0x7000000000000000ULL;
    forms_->fmBrouse->hide();
    forms_->fmBrouse->show();
    // 1 is the not-enough-space code, and it paints the need label red.
    EXPECT_EQ(forms_->fmBrouse->SpaceCode(), 1);
    EXPECT_EQ(forms_->fmBrouse->lbNeedSize->palette().color(QPalette::WindowText), QColor(Qt::red));
    forms_->fmBrouse->btNextClick();
    ASSERT_EQ(host_.messages.size(), 1u);
    EXPECT_EQ(host_.messages[0].text, "ディスクの空き容量が足りません.");
}

TEST_F(Wizard, EveryExitFromTheFolderBoxRefreshesTheSpaceEvenWithTheTextUnchanged) {
    StartProgram();
    forms_->fmMenu->ChooseButton(1);
    ASSERT_EQ(forms_->fmBrouse->SpaceCode(), 0);
    // The disk filled up meanwhile (here: the need grew); the box is entered and left unchanged.
    context_.option.total_size = 0x7000000000000000ULL;
    QLineEdit* box = forms_->fmBrouse->edDstFolderName;
    // Real focus events go through the box's own handling, so the exit handler is reached as a
    // user's Tab would reach it, with the text unchanged.
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(box, &in);
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(box, &out);
    EXPECT_EQ(forms_->fmBrouse->SpaceCode(), 1);
    EXPECT_EQ(forms_->fmBrouse->lbNeedSize->palette().color(QPalette::WindowText), QColor(Qt::red));
}

TEST_F(Wizard, CancelBringsTheMenuBackAtOnceAndTheInstallStopsAtItsNextCheckpoint) {
    StartProgram();
    forms_->fmMenu->ChooseButton(1);
    forms_->fmBrouse->btNextClick();
    ASSERT_TRUE(forms_->fmInstallProgress->isVisible());

    bool menu_back_before_interruption = false;
    // on_message runs while the install's question is on screen, so the Cancel inside it lands in
    // the middle of the install.
    host_.on_message = [&](const ShownMessage& m) {
        // Cancel while the install asks whether to make the folder.
        if (m.caption == "確認") {
            forms_->fmInstallProgress->btCancelClick();
            // Taken inside the hook, before the install's next step, to show that the menu returns
            // at the click and not when the install stops.
            menu_back_before_interruption =
                forms_->fmMenu->isVisible() && !forms_->fmInstallProgress->isVisible();
        }
    };
    // Two messages are expected: the folder question and the interruption notice.
    ASSERT_TRUE(RunUntil([&] { return host_.messages.size() >= 2; }));
    EXPECT_TRUE(menu_back_before_interruption);
    ASSERT_EQ(host_.messages.size(), 2u);
    EXPECT_EQ(host_.messages[1].text,
              "ユーザーの要求によりインストールが中断しました."
              "\n再びインストールを行う場合は、最初からやり直してください.");
    // Lets pending window updates settle before the final checks.
    QApplication::processEvents();
    EXPECT_TRUE(forms_->fmMenu->isVisible());
    EXPECT_FALSE(forms_->fmInstallBack->isVisible());
    EXPECT_FALSE(forms_->fmMenu->Installed());
    // The interrupted install left no program file in the folder.
    EXPECT_FALSE(fs::exists(target_ + "/korokoro"));
}

TEST_F(Wizard, OpensTheAfterOpenFileAfterASuccessfulInstall) {
    // An installer setting whose AfterOpen entry names after.sh beside it.
    WriteText(root_ + "/inst/Setup.INI",
              "[Identification]\nID=K-LNtw_Installer1\n[BasicOption]\nExecFile=korokoro\n"
              "SoftName=" +
                  std::string(kWizardSoftName) + "\n[AdvanceOption]\nAfterOpen=after.sh\n");
    // The after-open file leaves a mark where it was started.
    WriteText(root_ + "/inst/after.sh", "#!/bin/sh\ntouch opened\n");
    // Made executable so that it can be started directly.
    fs::permissions(root_ + "/inst/after.sh", fs::perms::owner_all);
    StartProgram();
    forms_->fmMenu->ChooseButton(1);
    forms_->fmBrouse->btNextClick();
    ASSERT_TRUE(RunUntil([this] { return forms_->fmMenu->isVisible(); }));
    EXPECT_TRUE(host_.Shown(kInstalled));
    // touch writes "opened" into the current folder, so finding it under inst shows the script ran
    // there; it appears only after the menu returns, so the wait has its own limit of 5000.
    EXPECT_TRUE(RunUntil([&] { return fs::exists(root_ + "/inst/opened"); }, 5000));
}

}  // namespace
