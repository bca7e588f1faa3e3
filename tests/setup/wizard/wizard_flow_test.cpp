// The wizard from the menu's Install through the information and folder pages to the progress page,
// the uninstall back to nothing, the page-to-page paths, and Cancel while the install runs.

#include "setup/engine/shell_ops.h"
#include "setup/wizard/fm_brouse.h"
#include "setup/wizard/fm_install_back.h"
#include "setup/wizard/fm_install_info.h"
#include "setup/wizard/fm_install_ready_msg.h"
#include "setup/wizard/fm_progress.h"
#include "tests/setup/wizard/wizard_fixture.h"

namespace {

using Wizard = WizardFixture;

const char* const kInstalled = "インストールが正常に終了しました.";
const char* const kUninstalled = "アンインストールが正常に終了しました.";

TEST_F(Wizard, InstallsThroughEveryPageAndUninstallsBackToNothing) {
    WriteText(root_ + "/inst/setup.MSG", "一行目\r\n二行目\r\n");
    StartProgram();

    fmMenu->ChooseButton(1);
    EXPECT_FALSE(fmMenu->isVisible());
    EXPECT_FALSE(fmInstallReadyMsg->isVisible());
    ASSERT_TRUE(fmInstallInfo->isVisible());
    EXPECT_TRUE(fmInstallBack->isVisible());
    EXPECT_EQ(fmInstallBack->lbTitle->text().toStdString(), std::string(kWizardSoftName) + " ");
    EXPECT_EQ(fmInstallInfo->mmInfo->toPlainText(), "一行目\n二行目");
    EXPECT_EQ(InstallerOption.total_size, 70000u + 17u);

    fmInstallInfo->btNextClick();
    EXPECT_FALSE(fmInstallInfo->isVisible());
    ASSERT_TRUE(fmBrouse->isVisible());
    EXPECT_EQ(fmBrouse->edDstFolderName->text().toStdString(), target_);
    EXPECT_EQ(fmBrouse->SpaceCode(), 0);
    EXPECT_EQ(fmBrouse->lbNeedSize->text().toStdString(), "必要容量：  " + std::string(23, ' ') + "68 KB");

    fmBrouse->btNextClick();
    EXPECT_FALSE(fmBrouse->isVisible());
    ASSERT_TRUE(fmInstallProgress->isVisible());
    ASSERT_TRUE(RunUntil([] { return fmMenu->isVisible(); }));
    EXPECT_TRUE(host_.Shown(kInstalled));
    // The install folder did not exist: the one question asked was whether to make it.
    EXPECT_EQ(host_.Captions(), (std::vector<std::string>{"確認", "成功"}));
    EXPECT_FALSE(fmInstallProgress->isVisible());
    EXPECT_FALSE(fmInstallBack->isVisible());
    EXPECT_TRUE(fmMenu->Installed());
    EXPECT_EQ(TempHome::ReadText(target_ + "/grp/base.dat"), std::string(70000, 'g'));
    EXPECT_TRUE(fs::exists(target_ + "/_setup.log"));
    std::string launcher = ShortcutPath(0, "", kWizardSoftName);
    EXPECT_TRUE(fs::exists(launcher));
    EXPECT_EQ(InstalledPath(InstallerOption), target_ + "/korokoro");

    host_.messages.clear();
    fmMenu->ChooseButton(2);
    ASSERT_EQ(host_.messages.size(), 1u);
    EXPECT_EQ(host_.messages[0].text, "ソフトを削除してよろしいですか？");
    EXPECT_EQ(host_.messages[0].buttons, KButtons::YesNo);
    EXPECT_FALSE(fmMenu->isVisible());
    ASSERT_TRUE(fmUninstallProgress->isVisible());
    ASSERT_TRUE(RunUntil([] { return fmMenu->isVisible(); }));
    EXPECT_TRUE(host_.Shown(kUninstalled));
    EXPECT_FALSE(fmMenu->Installed());
    EXPECT_FALSE(fs::exists(target_));
    EXPECT_FALSE(fs::exists(launcher));
    EXPECT_TRUE(fs::is_empty(desktop_));
    EXPECT_EQ(ReadUserString(SoftRegistryKey(kWizardSoftName), "LogFile", "absent"), "absent");
}

TEST_F(Wizard, BackAndCancelLeadWhereTheyShould) {
    StartProgram();
    // Without an information text "< 戻る" leads back to the menu.
    fmMenu->ChooseButton(1);
    ASSERT_TRUE(fmBrouse->isVisible());
    fmBrouse->btBeforeClick();
    EXPECT_TRUE(fmMenu->isVisible());
    EXPECT_FALSE(fmInstallBack->isVisible());

    WriteText(root_ + "/inst/setup.MSG", "説明\n");
    fmMenu->ChooseButton(1);
    ASSERT_TRUE(fmInstallInfo->isVisible());
    fmInstallInfo->btNextClick();
    ASSERT_TRUE(fmBrouse->isVisible());
    fmBrouse->btBeforeClick();
    ASSERT_TRUE(fmInstallInfo->isVisible());
    fmInstallInfo->btBeforeClick();
    EXPECT_TRUE(fmMenu->isVisible());
    EXPECT_FALSE(fmInstallBack->isVisible());

    fmMenu->ChooseButton(1);
    fmInstallInfo->btNextClick();
    fmBrouse->btCancelClick();
    EXPECT_TRUE(fmMenu->isVisible());
    EXPECT_FALSE(fmInstallInfo->isVisible());
    EXPECT_TRUE(host_.messages.empty());
}

TEST_F(Wizard, FolderPageChecksTheFolderBeforeStarting) {
    StartProgram();
    fmMenu->ChooseButton(1);
    ASSERT_TRUE(fmBrouse->isVisible());

    // The picker's folder gets the software's own folder inside it; nothing chosen changes nothing.
    g_picked_folder = root_ + "/games";
    fmBrouse->btBrouseClick();
    EXPECT_EQ(InstallerOption.install_folder, root_ + "/games/" + kWizardSoftName);
    EXPECT_EQ(fmBrouse->edDstFolderName->text().toStdString(), InstallerOption.install_folder);
    g_picked_folder.clear();
    fmBrouse->btBrouseClick();
    EXPECT_EQ(InstallerOption.install_folder, root_ + "/games/" + kWizardSoftName);

    struct Case {
        std::string folder;
        const char* message;
    };
    const Case cases[] = {
        {"games/koro", "書込み不可能なドライブか有効なドライブではありません."},
        {root_ + "/games/Game.1", "有効なパスではありません.."},
        {home_, "有効なパスではありません.."},
    };
    for (const Case& c : cases) {
        host_.messages.clear();
        fmBrouse->edDstFolderName->setText(QString::fromStdString(c.folder));
        fmBrouse->edDstFolderNameExit();
        EXPECT_EQ(InstallerOption.install_folder, c.folder);
        fmBrouse->btNextClick();
        ASSERT_EQ(host_.messages.size(), 1u) << c.folder;
        EXPECT_EQ(host_.messages[0].text, c.message);
        EXPECT_EQ(host_.messages[0].caption, "エラー");
        EXPECT_TRUE(fmBrouse->isVisible());
        EXPECT_FALSE(fmInstallProgress->isVisible());
    }
    // Text typed but not yet left still counts when the page goes on.
    fmBrouse->edDstFolderName->setText(QString::fromStdString(root_ + "/games/koro"));
    fmBrouse->btNextClick();
    EXPECT_EQ(InstallerOption.install_folder, root_ + "/games/koro");
    EXPECT_TRUE(fmInstallProgress->isVisible());
    fmInstallProgress->btCancelClick();
}

TEST_F(Wizard, NotEnoughSpaceTurnsTheSizesRed) {
    StartProgram();
    fmMenu->ChooseButton(1);
    InstallerOption.total_size = 0x7000000000000000ULL;
    fmBrouse->hide();
    fmBrouse->show();
    EXPECT_EQ(fmBrouse->SpaceCode(), 1);
    EXPECT_EQ(fmBrouse->lbNeedSize->palette().color(QPalette::WindowText), QColor(Qt::red));
    fmBrouse->btNextClick();
    ASSERT_EQ(host_.messages.size(), 1u);
    EXPECT_EQ(host_.messages[0].text, "ディスクの空き容量が足りません.");
}

TEST_F(Wizard, CancelBringsTheMenuBackAtOnceAndTheInstallStopsAtItsNextCheckpoint) {
    StartProgram();
    fmMenu->ChooseButton(1);
    fmBrouse->btNextClick();
    ASSERT_TRUE(fmInstallProgress->isVisible());

    bool menu_back_before_interruption = false;
    host_.on_message = [&](const ScriptedMessage& m) {
        // Cancel while the install asks whether to make the folder.
        if (m.caption == "確認") {
            fmInstallProgress->btCancelClick();
            menu_back_before_interruption = fmMenu->isVisible() && !fmInstallProgress->isVisible();
        }
    };
    ASSERT_TRUE(RunUntil([&] { return host_.messages.size() >= 2; }));
    EXPECT_TRUE(menu_back_before_interruption);
    ASSERT_EQ(host_.messages.size(), 2u);
    EXPECT_EQ(host_.messages[1].text,
              "ユーザーの要求によりインストールが中断しました."
              "\n再びインストールを行う場合は、最初からやり直してください.");
    QApplication::processEvents();
    EXPECT_TRUE(fmMenu->isVisible());
    EXPECT_FALSE(fmInstallBack->isVisible());
    EXPECT_FALSE(fmMenu->Installed());
    EXPECT_FALSE(fs::exists(target_ + "/korokoro"));
}

TEST_F(Wizard, OpensTheAfterOpenFileAfterASuccessfulInstall) {
    WriteText(root_ + "/inst/Setup.INI",
              "[Identification]\nID=K-LNtw_Installer1\n[BasicOption]\nExecFile=korokoro\n"
              "SoftName=" +
                  std::string(kWizardSoftName) + "\n[AdvanceOption]\nAfterOpen=after.sh\n");
    // The after-open file leaves a mark where it was started.
    WriteText(root_ + "/inst/after.sh", "#!/bin/sh\ntouch opened\n");
    fs::permissions(root_ + "/inst/after.sh", fs::perms::owner_all);
    StartProgram();
    fmMenu->ChooseButton(1);
    fmBrouse->btNextClick();
    ASSERT_TRUE(RunUntil([] { return fmMenu->isVisible(); }));
    EXPECT_TRUE(host_.Shown(kInstalled));
    EXPECT_TRUE(RunUntil([&] { return fs::exists(root_ + "/inst/opened"); }, 5000));
}

}  // namespace
