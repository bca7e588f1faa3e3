// Qt's own texts in the installer are Japanese: the standard buttons of the message boxes and the
// folder picker.

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

#include "setup/wizard/qt_language.h"
#include "tests/setup/wizard/wizard_fixture.h"

namespace {

using QtLanguage = WizardFixture;

TEST_F(QtLanguage, StandardButtonsAndTheFolderPickerSpeakJapanese) {
    // The test stops if Qt's Japanese texts cannot be loaded, since every check below depends on
    // them.
    ASSERT_TRUE(LoadQtTexts(QLocale::Japanese));
    QMessageBox box(QMessageBox::Question, "確認", "?",
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    EXPECT_EQ(box.button(QMessageBox::Yes)->text(), "はい(&Y)");
    EXPECT_EQ(box.button(QMessageBox::No)->text(), "いいえ(&N)");
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), "キャンセル");

    QFileDialog picker(nullptr, "インストール先を選択してください.");
    // Qt's own dialog is forced, so its buttons are Qt widgets that findChildren can reach.
    picker.setOption(QFileDialog::DontUseNativeDialog);
    picker.setFileMode(QFileDialog::Directory);
    picker.setOption(QFileDialog::ShowDirsOnly);
    QStringList texts;
    for (const QPushButton* button : picker.findChildren<QPushButton*>()) texts << button->text();
    // Joining with | puts every button text found into the failure message.
    EXPECT_TRUE(texts.contains("キャンセル")) << texts.join('|').toStdString();
}

}  // namespace
