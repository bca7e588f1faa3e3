// The menu screen: its size and pictures, which buttons are available and hit, the keyboard, and what
// it does with a missing or wrong configuration and a bad setup.ins.

#include <QKeyEvent>
#include <QPushButton>
#include <fstream>
#include <iterator>

#include "setup/wizard/fm_brouse.h"
#include "setup/wizard/fm_install_back.h"
#include "tests/setup/wizard/wizard_fixture.h"

namespace {

using Menu = WizardFixture;

TEST_F(Menu, ShowsTheDefaultPictureWithUnavailableButtonsWhenNothingIsInstalled) {
    StartProgram();
    ASSERT_TRUE(forms_->fmMenu->isVisible());
    EXPECT_TRUE(host_.messages.empty());
    // 324 x 244 is the 320 x 240 picture plus a 2-pixel frame on every side, matching imMain's
    // offset of (2, 2).
    EXPECT_EQ(forms_->fmMenu->size(), QSize(324, 244));
    EXPECT_EQ(forms_->fmMenu->imMain->geometry(), QRect(2, 2, 320, 240));
    EXPECT_EQ(forms_->fmMenu->windowTitle(), "Setup");

    const KMenuPictures& looks = forms_->fmMenu->Pictures();
    // Away from the buttons all three looks are the background itself.
    QImage background = TestBackground(320, 240);
    // Columns 120 and beyond lie outside the 120-pixel-wide mask, so every look keeps the plain
    // background there.
    EXPECT_EQ(looks.normal.copy(120, 0, 200, 240), background.copy(120, 0, 200, 240));
    // Row 1 must differ because TestMask paints lettering, shadow and glow in every row.
    EXPECT_NE(ButtonArea(looks.normal, 1), ButtonArea(background, 1));

    // canvas is what is on screen; by availability, rows 0 and 2 show the unavailable look and
    // rows 1 and 3 the normal one.
    const QImage& screen = forms_->fmMenu->imMain->canvas;
    EXPECT_EQ(ButtonArea(screen, 0), ButtonArea(looks.unavailable, 0));
    EXPECT_EQ(ButtonArea(screen, 1), ButtonArea(looks.normal, 1));
    EXPECT_EQ(ButtonArea(screen, 2), ButtonArea(looks.unavailable, 2));
    EXPECT_EQ(ButtonArea(screen, 3), ButtonArea(looks.normal, 3));
}

TEST_F(Menu, HighlightsOnlyAvailableButtonsUnderThePointer) {
    StartProgram();
    const KMenuPictures& looks = forms_->fmMenu->Pictures();
    const QImage& screen = forms_->fmMenu->imMain->canvas;
    EXPECT_FALSE(forms_->fmMenu->ButtonAvailable(0));
    EXPECT_TRUE(forms_->fmMenu->ButtonAvailable(1));
    EXPECT_FALSE(forms_->fmMenu->ButtonAvailable(2));
    EXPECT_TRUE(forms_->fmMenu->ButtonAvailable(3));

    // Rows are 30 pixels high, so y 10 falls in row 0 and y 40 in row 1; an unavailable row is
    // never highlighted.
    forms_->fmMenu->imMainMouseMove(50, 10);  // Start, unavailable
    EXPECT_EQ(forms_->fmMenu->HighlightedButton(), -1);
    EXPECT_EQ(ButtonArea(screen, 0), ButtonArea(looks.unavailable, 0));
    forms_->fmMenu->imMainMouseMove(50, 40);  // Install
    EXPECT_EQ(forms_->fmMenu->HighlightedButton(), 1);
    EXPECT_EQ(ButtonArea(screen, 1), ButtonArea(looks.highlighted, 1));
    EXPECT_EQ(ButtonArea(screen, 0), ButtonArea(looks.unavailable, 0));
    // (119, 119) is the bottom-right pixel of row 3, which spans y 90 to 119; moving there also
    // returns row 1 to its normal look.
    forms_->fmMenu->imMainMouseMove(119, 119);  // Quit, its last pixel
    EXPECT_EQ(forms_->fmMenu->HighlightedButton(), 3);
    EXPECT_EQ(ButtonArea(screen, 1), ButtonArea(looks.normal, 1));
    EXPECT_EQ(ButtonArea(screen, 3), ButtonArea(looks.highlighted, 3));
    // x 120 is the first column outside the buttons, so the highlight is dropped.
    forms_->fmMenu->imMainMouseMove(120, 100);  // beside the buttons
    EXPECT_EQ(forms_->fmMenu->HighlightedButton(), -1);
    EXPECT_EQ(ButtonArea(screen, 3), ButtonArea(looks.normal, 3));
}

TEST_F(Menu, FollowsTheInstalledStateEachTimeItIsShown) {
    MarkInstalled(target_ + "/korokoro");
    StartProgram();
    const KMenuPictures& looks = forms_->fmMenu->Pictures();
    EXPECT_TRUE(forms_->fmMenu->Installed());
    EXPECT_TRUE(forms_->fmMenu->ButtonAvailable(0));
    EXPECT_FALSE(forms_->fmMenu->ButtonAvailable(1));
    EXPECT_TRUE(forms_->fmMenu->ButtonAvailable(2));
    EXPECT_EQ(ButtonArea(forms_->fmMenu->imMain->canvas, 0), ButtonArea(looks.normal, 0));
    EXPECT_EQ(ButtonArea(forms_->fmMenu->imMain->canvas, 1), ButtonArea(looks.unavailable, 1));
    // y 35 lies in the Install row, now unavailable, and y 65 in row 2, now available.
    forms_->fmMenu->imMainMouseMove(5, 35);
    EXPECT_EQ(forms_->fmMenu->HighlightedButton(), -1);
    forms_->fmMenu->imMainMouseMove(5, 65);
    EXPECT_EQ(forms_->fmMenu->HighlightedButton(), 2);

    // Hiding and showing the menu again must re-read the installed state and clear the highlight,
    // without a new StartProgram.
    ASSERT_TRUE(DeleteUserKey(SoftRegistryKey(kWizardSoftName)));
    forms_->fmMenu->hide();
    forms_->fmMenu->show();
    EXPECT_FALSE(forms_->fmMenu->Installed());
    EXPECT_EQ(forms_->fmMenu->HighlightedButton(), -1);
    EXPECT_EQ(ButtonArea(forms_->fmMenu->imMain->canvas, 0), ButtonArea(looks.unavailable, 0));
    EXPECT_EQ(ButtonArea(forms_->fmMenu->imMain->canvas, 1), ButtonArea(looks.normal, 1));
}

TEST_F(Menu, ChoosingAnUnavailableButtonOnlyWarns) {
    StartProgram();
    forms_->fmMenu->ChooseButton(0);
    forms_->fmMenu->ChooseButton(2);
    // Each unavailable choice gives exactly one warning, both with the same caption, and the menu
    // stays up.
    ASSERT_EQ(host_.messages.size(), 2u);
    EXPECT_EQ(host_.messages[0].text, "ソフトがインストールされていません.\nインストールを行ってください.");
    EXPECT_EQ(host_.messages[1].text, "ソフトがインストールされていません.");
    EXPECT_EQ(host_.Captions(), (std::vector<std::string>{"警告", "警告"}));
    EXPECT_TRUE(forms_->fmMenu->isVisible());
    // After the blink the button shows its highlighted look.
    EXPECT_EQ(ButtonArea(forms_->fmMenu->imMain->canvas, 2),
              ButtonArea(forms_->fmMenu->Pictures().highlighted, 2));
}

TEST_F(Menu, EscapeQuitsAndEnterInstallsWhenNothingIsInstalled) {
    StartProgram();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(forms_->fmMenu, &enter);
    // Return with nothing installed acts as Install: the menu hides and fmBrouse and fmInstallBack
    // appear.
    EXPECT_FALSE(forms_->fmMenu->isVisible());
    EXPECT_TRUE(forms_->fmBrouse->isVisible());
    EXPECT_TRUE(forms_->fmInstallBack->isVisible());

    // Cancelling the folder page brings the menu back and hides fmInstallBack; Escape then hides
    // the menu without any message.
    forms_->fmBrouse->btCancelClick();
    EXPECT_TRUE(forms_->fmMenu->isVisible());
    EXPECT_FALSE(forms_->fmInstallBack->isVisible());
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(forms_->fmMenu, &escape);
    EXPECT_FALSE(forms_->fmMenu->isVisible());
    EXPECT_TRUE(host_.messages.empty());
}

TEST_F(Menu, EnterStartsTheInstalledProgramAndEnds) {
    // The program is gone, so starting it fails visibly; the menu still closes.
    MarkInstalled(target_ + "/korokoro");
    StartProgram();
    // The keypad Enter (Key_Enter with KeypadModifier) is handled like Return, and with the
    // program marked installed it starts the program.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Enter, Qt::KeypadModifier);
    QApplication::sendEvent(forms_->fmMenu, &enter);
    ASSERT_EQ(host_.messages.size(), 1u);
    // Nothing was written at target_, so the launch fails; the message is the path followed by the
    // failure text, and the menu closes anyway.
    EXPECT_EQ(host_.messages[0].text, target_ + "/korokoroを開くのに失敗しました.");
    EXPECT_FALSE(forms_->fmMenu->isVisible());
}

TEST_F(Menu, TheManualEntryUnderTheButtonsOpensTheManualOfTheGameBesideTheInstaller) {
    StartProgram();
    QPushButton* entry = forms_->fmMenu->btManual;
    EXPECT_TRUE(entry->isVisible());
    EXPECT_EQ(entry->text(), "説明書");
    // The entry sits directly under Quit's row (y 90 to 119) and spans the same 120-pixel column.
    EXPECT_EQ(entry->geometry(), QRect(0, 120, 120, 30));  // the row under Quit
    EXPECT_LE(entry->fontMetrics().horizontalAdvance(entry->text()), entry->width());

    // No manual there: the failure is told, naming the file, and the menu stays.
    entry->click();
    ASSERT_EQ(host_.messages.size(), 1u);
    EXPECT_EQ(host_.messages[0].text, source_ + "/manual/index.htmlを開くのに失敗しました.");
    EXPECT_TRUE(forms_->fmMenu->isVisible());

    // With the manual there, it is handed to the desktop's opener (here a script that notes its argument).
    WriteText(source_ + "/manual/index.html", "<!DOCTYPE html>");
    const std::string opened = root_ + "/opened";
    // printf '%s' writes the first argument with no trailing newline, so the file can be compared
    // exactly.
    WriteText(root_ + "/bin/xdg-open", "#!/bin/sh\nprintf '%s' \"$1\" >" + opened + "\n");
    fs::permissions(root_ + "/bin/xdg-open", fs::perms::owner_all);
    const std::string path = getenv("PATH");
    // root_/bin goes first in PATH so this xdg-open is found ahead of any other. PATH is restored
    // right after the click, so the test relies on the opener being found during the click.
    setenv("PATH", (root_ + "/bin:" + path).c_str(), 1);
    entry->click();
    setenv("PATH", path.c_str(), 1);
    // The opener is a shell script run as its own process, so events are processed for up to 5
    // seconds until its file has content.
    EXPECT_TRUE(RunUntil([&] { return fs::exists(opened) && fs::file_size(opened) > 0; }, 5000));
    std::ifstream in(opened);
    std::string argument((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(argument, source_ + "/manual/index.html");
    // Still one message: a successful open adds none, and the menu stays.
    EXPECT_EQ(host_.messages.size(), 1u);
    EXPECT_TRUE(forms_->fmMenu->isVisible());
}

TEST_F(Menu, TooSmallSetupInsFallsBackToTheDefaultPicture) {
    // 119 pixels is one short of the 120-pixel button column, so the picture is refused with one
    // error and the 320 x 240 default is used instead.
    TestBackground(119, 400).save(QString::fromStdString(root_ + "/inst/setup.ins"), "JPEG");
    StartProgram();
    ASSERT_EQ(host_.messages.size(), 1u);
    EXPECT_EQ(host_.messages[0].text, "setup.insの大きさが小さすぎる.");
    EXPECT_EQ(host_.messages[0].caption, "エラー");
    EXPECT_EQ(forms_->fmMenu->size(), QSize(324, 244));
    EXPECT_EQ(forms_->fmMenu->Pictures().normal.copy(120, 0, 200, 240),
              TestBackground(320, 240).copy(120, 0, 200, 240));
}

TEST_F(Menu, SetupInsReplacesTheBackground) {
    QImage picture(400, 300, QImage::Format_RGB888);
    picture.fill(qRgb(0, 128, 0));
    picture.save(QString::fromStdString(root_ + "/inst/setup.ins"), "JPEG");
    StartProgram();
    EXPECT_TRUE(host_.messages.empty());
    // 400 x 300 plus the 2-pixel frame on each side gives 404 x 304.
    EXPECT_EQ(forms_->fmMenu->size(), QSize(404, 304));
    QColor far = forms_->fmMenu->Pictures().normal.pixelColor(300, 200);
    // JPEG is lossy, so the green is checked within 3 and red plus blue within 6.
    EXPECT_NEAR(far.green(), 128, 3);
    EXPECT_LE(far.red() + far.blue(), 6);
}

TEST_F(Menu, WrongIdentificationLeavesNoButtonToHitButTheKeysWork) {
    // Any identification other than the fixture's K-LNtw_Installer1 leads to the error that a
    // button lies wholly off screen.
    WriteConfiguration("K-LNtw_Installer2");
    StartProgram();
    ASSERT_EQ(host_.messages.size(), 1u);
    EXPECT_EQ(host_.messages[0].text, "完全に画面の外にあるボタンがあります.");
    EXPECT_EQ(host_.messages[0].caption, "エラー");
    // At x 0, y values in every row and at both ends of the column find no button.
    for (int y : {0, 10, 40, 70, 100, 119}) {
        forms_->fmMenu->imMainMouseMove(0, y);
        EXPECT_EQ(forms_->fmMenu->HighlightedButton(), -1);
    }
    // A press with nothing highlighted does nothing, so the menu stays.
    forms_->fmMenu->imMainMouseDown();
    EXPECT_TRUE(forms_->fmMenu->isVisible());

    // The keys do not depend on the button areas: Return still opens the folder page and Escape
    // still closes the menu.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(forms_->fmMenu, &enter);
    EXPECT_TRUE(forms_->fmBrouse->isVisible());
    forms_->fmBrouse->btCancelClick();
    ASSERT_TRUE(forms_->fmMenu->isVisible());
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(forms_->fmMenu, &escape);
    EXPECT_FALSE(forms_->fmMenu->isVisible());
}

TEST_F(Menu, MissingConfigurationEndsTheProgram) {
    fs::remove(root_ + "/inst/Setup.INI");
    StartProgram();
    ASSERT_EQ(host_.messages.size(), 1u);
    EXPECT_EQ(host_.messages[0].text, "Setup.iniが見つかりません.");
    // The menu closes only once events have been processed after the message, so the test waits up
    // to RunUntil's default 15 seconds.
    EXPECT_TRUE(RunUntil([this] { return !forms_->fmMenu->isVisible(); }));
}

}  // namespace
