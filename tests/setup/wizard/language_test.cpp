// The installer in English: the menu's language choice re-labels every page at once, Qt's own buttons
// with them; the English edition's text and pictures in en/ are used where they are, the Japanese ones
// where not; the manual and the game are opened in English.

#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <fstream>
#include <iterator>

#include "setup/wizard/fm_brouse.h"
#include "setup/wizard/fm_install_info.h"
#include "setup/wizard/fm_install_ready_msg.h"
#include "setup/wizard/fm_progress.h"
#include "tests/setup/wizard/wizard_fixture.h"
#include "tests/support/japanese_text.h"

namespace {

class InstallerLanguage : public WizardFixture {
  protected:
    void TearDown() override {
        if (forms_) forms_->UseLanguage(KSetupLanguage::Japanese);
        g_setup_language = KSetupLanguage::Japanese;
        WizardFixture::TearDown();
    }

    void ChooseLanguage(const char* name) {
        QComboBox* choice = forms_->fmMenu->cbLanguage;
        const int index = choice->findText(QString::fromUtf8(name));
        ASSERT_GE(index, 0) << name;
        choice->setCurrentIndex(index);
        emit choice->activated(index);
    }

    // Every caption, label and button text of the pages (the choice's own "日本語" aside), with where it
    // was seen; and whether each button's text fits it.
    std::vector<std::pair<std::string, QString>> PageTexts() const {
        std::vector<std::pair<std::string, QString>> texts;
        for (QWidget* page : std::initializer_list<QWidget*>{
                 forms_->fmMenu, forms_->fmBrouse, forms_->fmInstallInfo, forms_->fmInstallProgress,
                 forms_->fmUninstallProgress, forms_->fmInstallReadyMsg}) {
            texts.emplace_back("caption", page->windowTitle());
            for (const QLabel* label : page->findChildren<QLabel*>())
                texts.emplace_back("label", label->text());
            for (const QPushButton* button : page->findChildren<QPushButton*>()) {
                texts.emplace_back("button", button->text());
                if (button->fontMetrics().horizontalAdvance(button->text()) >= button->width())
                    texts.emplace_back("cut off", button->text());
            }
        }
        return texts;
    }
};

TEST_F(InstallerLanguage, TheChoiceOnTheMenuRelabelsEveryPageAtOnce) {
    StartProgram();
    QComboBox* choice = forms_->fmMenu->cbLanguage;
    EXPECT_EQ(choice->currentText(), "日本語");
    EXPECT_TRUE(choice->isVisible());
    EXPECT_TRUE(forms_->fmMenu->imMain->rect().contains(choice->geometry()));
    EXPECT_FALSE(choice->geometry().intersects(forms_->fmMenu->btManual->geometry()));
    EXPECT_EQ(forms_->fmBrouse->windowTitle(), "インストール先");

    ChooseLanguage("English");
    EXPECT_EQ(g_setup_language, KSetupLanguage::English);
    EXPECT_EQ(forms_->fmMenu->btManual->text(), "Manual");
    EXPECT_EQ(forms_->fmBrouse->windowTitle(), "Install Folder");
    EXPECT_EQ(forms_->fmBrouse->btNext->text(), "&Start");
    EXPECT_EQ(forms_->fmInstallInfo->btBefore->text(), "< &Back");
    EXPECT_EQ(forms_->fmInstallProgress->btCancel->text(), "Cancel");
    for (const auto& [where, text] : PageTexts()) {
        EXPECT_FALSE(HasJapanese(text)) << where << ": " << text.toStdString();
        EXPECT_NE(where, "cut off") << text.toStdString();
    }
    {
        QMessageBox box(QMessageBox::Question, "?", "?", QMessageBox::Yes | QMessageBox::No);
        EXPECT_EQ(box.button(QMessageBox::Yes)->text(), "&Yes");
    }
    // The folder page as it is shown: its space lines and its refusals too.
    forms_->fmBrouse->FormShow();
    EXPECT_TRUE(forms_->fmBrouse->lbNeedSize->text().startsWith("Space needed:"))
        << forms_->fmBrouse->lbNeedSize->text().toStdString();
    EXPECT_TRUE(forms_->fmBrouse->lbFreeSize->text().startsWith("Free space:"));
    forms_->fmBrouse->edDstFolderName->setText(QString::fromStdString(home_ + "/a*b"));
    forms_->fmBrouse->btNextClick();
    ASSERT_EQ(host_.messages.size(), 1u);
    EXPECT_EQ(host_.messages[0].caption, "Error");
    EXPECT_EQ(host_.messages[0].text, "This is not a valid path.");

    ChooseLanguage("日本語");
    EXPECT_EQ(forms_->fmMenu->btManual->text(), "説明書");
    EXPECT_EQ(forms_->fmBrouse->btNext->text(), "開始(&S)");
    EXPECT_EQ(forms_->fmInstallInfo->windowTitle(), "インフォメーション");
    QMessageBox box(QMessageBox::Question, "?", "?", QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(box.button(QMessageBox::Yes)->text(), "はい(&Y)");
}

// en/ beside the installer holds the English information text, menu picture and button lettering; one
// that is missing leaves the Japanese one in its place.
TEST_F(InstallerLanguage, TheEnglishEditionsFilesAreTakenWhereTheyAre) {
    WriteText(root_ + "/inst/setup.MSG", "日本語の説明\n");
    g_setup_language = KSetupLanguage::English;
    StartProgram();
    EXPECT_EQ(forms_->fmMenu->cbLanguage->currentText(), "English");
    const QImage japanese_look = forms_->fmMenu->Pictures().normal;
    EXPECT_EQ(context_.InformationTextFile(), root_ + "/inst/setup.MSG")
        << "no English text: the Japanese one";

    // A lettering of the first button's row only, and a plain green menu picture.
    QImage mask(120, 120, QImage::Format_RGB888);
    mask.fill(Qt::black);
    for (int y = 10; y < 20; ++y) {
        for (int x = 10; x < 110; ++x) mask.setPixel(x, y, qRgb(0, 255, 0));
    }
    fs::create_directories(root_ + "/inst/en");
    mask.save(QString::fromStdString(root_ + "/inst/en/SETUP_BTN.bmp"), "BMP");
    WriteText(root_ + "/inst/en/setup.MSG", "An English text\n");
    ChooseLanguage("English");
    EXPECT_EQ(context_.InformationTextFile(), root_ + "/inst/en/setup.MSG");
    const QImage english_look = forms_->fmMenu->Pictures().normal;
    EXPECT_NE(ButtonArea(english_look, 0), ButtonArea(japanese_look, 0));
    EXPECT_EQ(ButtonArea(english_look, 1), ButtonArea(TestBackground(320, 240), 1)) << "no lettering there";
    EXPECT_EQ(forms_->fmMenu->Pictures().normal.size(), QSize(320, 240));

    QImage picture(400, 300, QImage::Format_RGB888);
    picture.fill(qRgb(0, 128, 0));
    picture.save(QString::fromStdString(root_ + "/inst/en/setup.ins"), "JPEG");
    ChooseLanguage("English");
    EXPECT_EQ(forms_->fmMenu->size(), QSize(404, 304));
    EXPECT_NEAR(forms_->fmMenu->Pictures().normal.pixelColor(300, 200).green(), 128, 3);

    ChooseLanguage("日本語");
    EXPECT_EQ(context_.InformationTextFile(), root_ + "/inst/setup.MSG");
    EXPECT_EQ(forms_->fmMenu->Pictures().normal, japanese_look);
    EXPECT_TRUE(host_.messages.empty());
}

// The manual entry opens the English manual, and Start starts the game in the installer's language.
TEST_F(InstallerLanguage, TheManualAndTheGameAreOpenedInTheLanguageChosen) {
    const std::string noted = root_ + "/noted";
    WriteText(root_ + "/bin/korokoro", "#!/bin/sh\nprintf '%s ' \"$@\" >" + noted + "\n");
    fs::permissions(root_ + "/bin/korokoro", fs::perms::owner_all);
    MarkInstalled(root_ + "/bin/korokoro");
    StartProgram();
    ChooseLanguage("English");
    forms_->fmMenu->btManual->click();
    ASSERT_EQ(host_.messages.size(), 1u);
    EXPECT_EQ(host_.messages[0].text, "Could not open " + source_ + "/manual/en/index.html.");
    EXPECT_EQ(host_.messages[0].caption, "Error");

    forms_->fmMenu->ChooseButton(0);
    EXPECT_TRUE(RunUntil([&] { return fs::exists(noted) && fs::file_size(noted) > 0; }, 5000));
    std::ifstream in(noted);
    const std::string arguments((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(arguments, "--lang en ");
}

}  // namespace
