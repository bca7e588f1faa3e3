/*
 * Drives the settings dialog inside a real QApplication, clicking its buttons and picking from its
 * boxes as a person does, and checks its texts and layout, the globals it sets (windowed, music in
 * memory, window scale) and what LoadSettings reads back afterwards. The fixture makes one
 * application for the whole process and points the settings folder at a scratch one, and each test
 * starts without a settings file. MessageAfter reads and closes the message box an action brings
 * up. The tests that switch to English end by making a Japanese dialog again, so that Qt's own
 * texts are Japanese for the tests that follow.
 */
#include "game/shell/settings_dialog.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/input/key_slots.h"
#include "game/platform/frame_fit.h"
#include "game/shell/settings_file.h"
#include "game/shell/shell.h"
#include "tests/support/japanese_text.h"

namespace {

class SettingsDialogTest : public ::testing::Test {
  protected:
    // argc, argv and the application are static because QApplication keeps references to argc and
    // argv for its whole life, and only one application may exist in a process; the first test
    // suite's application serves every later test.
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "settings_dialog_test";
        static char* argv[] = {name, nullptr};
        static QApplication application(argc, argv);
        // The dialog keeps its choices in the settings folder: a scratch one of this process.
        static const std::filesystem::path config =
            std::filesystem::temp_directory_path() / ("settings_dialog_test_" + std::to_string(getpid()));
        // The 1 overwrites any XDG_CONFIG_HOME already set, so the tests never read or write the
        // user's own settings file.
        setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    }
    // Reads back the variable set above, so this removes only the scratch folder of this process.
    static void TearDownTestSuite() {
        std::filesystem::remove_all(std::filesystem::path(getenv("XDG_CONFIG_HOME")));
    }
    // Every test starts windowed, with the music box clear and no saved file, so a dialog made
    // here opens with the defaults rather than with choices a previous test kept.
    void SetUp() override {
        g_windowed = 1;
        g_bgm_in_memory = 0;
        std::filesystem::remove(SettingsFilePath());
    }

    struct ShownMessage {
        std::string title;
        std::string text;
    };

    // The message box that `action` brings up, read and closed; empty when none comes.
    static ShownMessage MessageAfter(const std::function<void()>& action) {
        // shown stays empty when no message box comes, so an empty text means "no message".
        ShownMessage shown;
        // The check is queued before the action runs: when the action opens a modal box, the box's
        // own event loop runs this timer, which reads the box and accepts it so that the action
        // can return.
        QTimer::singleShot(0, [&shown] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                shown = {box->windowTitle().toStdString(), box->text().toStdString()};
                box->accept();
            }
        });
        // For an action with no box, the queued check finds no modal widget when processEvents
        // runs it below, and leaves shown empty.
        action();
        QApplication::processEvents();
        return shown;
    }

    // Picks the key labelled `label` in a combo box as a person does.
    static void ChooseKey(QComboBox* box, const char* label) {
        // Fails the test when the box offers no such key, rather than picking index -1.
        const int index = box->findText(QString::fromUtf8(label));
        ASSERT_GE(index, 0) << label;
        box->setCurrentIndex(index);
        // setCurrentIndex alone does not emit activated, the signal a person's pick sends, so it
        // is emitted here to make the dialog react as it would to a real choice.
        emit box->activated(index);
    }
};

TEST_F(SettingsDialogTest, OpensWithAWindowAndTheBoxClear) {
    // The version label is expected to show this global as it is, "8" here.
    g_directx_version = 8;
    TSettingsDialog dialog;
    EXPECT_EQ(dialog.windowTitle().toStdString(), "ころころタウン　環境設定");
    // Window is checked because SetUp set g_windowed to 1; the box is clear because it set
    // g_bgm_in_memory to 0.
    EXPECT_TRUE(dialog.rbWindow->isChecked());
    EXPECT_FALSE(dialog.rbFullScreen->isChecked());
    EXPECT_FALSE(dialog.cbBgmInMemory->isChecked());
    EXPECT_EQ(dialog.lbVersion->text().toStdString(), "8");
    EXPECT_EQ(dialog.btStart->text().toStdString(), "ゲーム開始");
    EXPECT_EQ(dialog.rbFullScreen->text().toStdString(), "ﾌﾙｽｸﾘｰﾝ");
}

// The settings program runs in a process of its own, where the game has set nothing: the dialog shows the
// platform's graphics version, and the choice made in it comes back as the exit status the game reads.
TEST_F(SettingsDialogTest, TheSettingsProgramShowsThePlatformsVersionAndTellsTheChoice) {
    // Set to 1, not 8, so that an "8" in the label can only come from PlatformGraphicsVersion and
    // not from the global.
    g_directx_version = 1;
    std::string shown;
    // RunSettingsProgram shows the dialog modally, so this queued step runs inside its loop, where
    // the dialog is the active modal widget.
    QTimer::singleShot(0, [&shown] {
        auto* dialog = dynamic_cast<TSettingsDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        shown = dialog->lbVersion->text().toStdString();
        dialog->rbFullScreen->click();
        dialog->btStart->click();
    });
    const int status = RunSettingsProgram();
    EXPECT_EQ(shown, std::to_string(PlatformGraphicsVersion()));
    EXPECT_EQ(shown, "8") << "SDL always offers its software renderer";
    // Reset to windowed before the status is read, so that the 0 checked next can only come from
    // the status.
    g_windowed = 1;
    EXPECT_EQ(TakeSettingsExitStatus(status), 1);
    EXPECT_EQ(g_windowed, 0) << "full screen chosen";
}

TEST_F(SettingsDialogTest, FullScreenThenQuitEndsWithTwo) {
    TSettingsDialog dialog;
    // The choice reaches g_windowed at the click, before the dialog ends.
    dialog.rbFullScreen->click();
    EXPECT_EQ(g_windowed, 0);
    EXPECT_TRUE(dialog.rbFullScreen->isChecked());
    EXPECT_FALSE(dialog.rbWindow->isChecked());
    // 終了 ends the dialog with the result 2, which TakeSettingsExitStatus reports as 2 as well.
    dialog.btQuit->click();
    EXPECT_EQ(dialog.result(), 2);
}

TEST_F(SettingsDialogTest, TickedBoxAndStartGiveOneAndMusicFromMemory) {
    TSettingsDialog dialog;
    dialog.cbBgmInMemory->click();
    dialog.btStart->click();
    EXPECT_EQ(dialog.result(), 1);
    EXPECT_EQ(g_bgm_in_memory, 1);
}

// Closing the dialog gives the same result as 終了, yet the box's value was written to
// g_bgm_in_memory at its click and stays.
TEST_F(SettingsDialogTest, ClosingCountsAsQuitAndStillTakesTheBox) {
    TSettingsDialog dialog;
    dialog.cbBgmInMemory->click();
    dialog.reject();  // the close box
    EXPECT_EQ(dialog.result(), 2);
    EXPECT_EQ(g_bgm_in_memory, 1);
}

TEST_F(SettingsDialogTest, HomepageThatCannotBeOpenedIsReported) {
    TSettingsDialog dialog;
    // The opener is replaced so that no browser is started; returning false makes the dialog
    // report the failure.
    dialog.open_address = [](const char*) { return false; };
    const ShownMessage shown = MessageAfter([&] { dialog.btHomepage->click(); });
    EXPECT_EQ(shown.title, "お知らせ");
    // rfind from position 0 returns 0 only when the text starts with this prefix; the address that
    // follows is not checked.
    EXPECT_EQ(shown.text.rfind("青葉工房のホームページへの\nアクセスに失敗しました。\nURL=", 0), 0u)
        << shown.text;
    // A result of 0 means the dialog has not been ended by start or quit.
    EXPECT_EQ(dialog.result(), 0);  // the dialog stays open

    dialog.open_address = [](const char*) { return true; };
    // Called without MessageAfter because a successful open shows no box that would have to be
    // closed.
    dialog.btHomepage->click();  // no message this time: nothing waits to be closed
}

TEST_F(SettingsDialogTest, TheResolutionRowFitsInsideTheDialogAtTheFontsRealSize) {
    TSettingsDialog dialog;
    // A wide desktop's mode, as long as the text gets with a format name from the table.
    dialog.lbMode->setText(QString::fromStdString(DisplayModeText({3840, 2160, 144, "X8R8G8B8"})));
    const QLabel* caption = nullptr;
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        // The caption is found by its Japanese text, so this test relies on the dialog opening in
        // Japanese.
        if (label->text() == "解像度") caption = label;
    }
    ASSERT_NE(caption, nullptr);
    for (const QLabel* label : {caption, static_cast<const QLabel*>(dialog.lbMode)}) {
        const std::string text = label->text().toStdString();
        // Each label must lie wholly inside the dialog, be at the dialog's font size and have room
        // for its whole text.
        EXPECT_TRUE(dialog.rect().contains(label->geometry())) << text;
        // Shown at the dialog's own size, not squeezed, and whole.
        EXPECT_EQ(label->font().pixelSize(), dialog.font().pixelSize()) << text;
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->contentsRect().width())
            << text;
    }
}

// The stubbed openers are lambdas without captures, so the address they were given is kept here.
std::string g_opened;

TEST_F(SettingsDialogTest, TheManualButtonOpensTheManualBesideTheGameOrSaysWhyNot) {
    TSettingsDialog dialog;
    // By default the manual is manual/index.html; only its last two parts are checked, not the
    // folder they lie in.
    EXPECT_EQ(std::filesystem::path(dialog.manual_path).filename(), "index.html");
    EXPECT_EQ(std::filesystem::path(dialog.manual_path).parent_path().filename(), "manual");
    // Beside the homepage button, on its row, and its text whole.
    EXPECT_EQ(dialog.btManual->geometry().top(), dialog.btHomepage->geometry().top());
    EXPECT_GT(dialog.btManual->geometry().left(), dialog.btHomepage->geometry().right());
    EXPECT_TRUE(dialog.rect().contains(dialog.btManual->geometry()));
    for (const QAbstractButton* button : {dialog.btHomepage, dialog.btManual}) {
        EXPECT_LT(button->fontMetrics().horizontalAdvance(button->text()), button->width())
            << button->text().toStdString();
    }

    // An empty file is enough, because the dialog only needs the manual to exist before it calls
    // the opener.
    const std::string manual = (std::filesystem::temp_directory_path() / "settings_dialog_manual.html").string();
    std::FILE* file = std::fopen(manual.c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    dialog.manual_path = manual;
    g_opened.clear();
    dialog.open_address = [](const char* address) {
        g_opened = address;
        return true;
    };
    // When the opener succeeds, no message comes and the opener gets the path as it is.
    EXPECT_EQ(MessageAfter([&] { dialog.btManual->click(); }).text, "");
    EXPECT_EQ(g_opened, manual);

    dialog.open_address = [](const char*) { return false; };
    // When the opener fails, the message names the path it could not open.
    EXPECT_EQ(MessageAfter([&] { dialog.btManual->click(); }).text, "説明書を開けませんでした。\n" + manual);

    std::remove(manual.c_str());
    g_opened.clear();
    dialog.open_address = [](const char* address) {
        g_opened = address;
        return true;
    };
    // Once the file is gone, the dialog reports it missing and, as checked next, never calls the
    // opener.
    EXPECT_EQ(MessageAfter([&] { dialog.btManual->click(); }).text, "説明書が見つかりません。\n" + manual);
    EXPECT_EQ(g_opened, "");  // nothing is opened for a manual that is not there
    EXPECT_EQ(dialog.result(), 0);  // and the dialog stays open
}

// The key page: each player's seven buttons with two keys each; a key another button has (beyond the arrows
// every player moves with) is refused with a message and the box shows the key it had.
TEST_F(SettingsDialogTest, TheKeyPageRebindsRefusesSharedKeysAndRestoresTheDefaults) {
    TSettingsDialog dialog;
    EXPECT_EQ(dialog.tabPages->tabText(1).toStdString(), "キー設定");
    // Player 1's defaults: confirm on Space and Return.
    EXPECT_EQ(dialog.cbKeys[kConfirm][0]->currentText().toStdString(), "スペース");
    EXPECT_EQ(dialog.cbKeys[kConfirm][1]->currentText().toStdString(), "リターン");

    // Selecting the second player's button switches every key box to that player's keys, whose
    // confirm defaults to A.
    dialog.rbPlayers[1]->click();
    EXPECT_EQ(dialog.cbKeys[kConfirm][0]->currentText().toStdString(), "A");
    ChooseKey(dialog.cbKeys[kConfirm][0], "G");
    // The pick reaches the bindings at once, in the slot of player index 1, button confirm, key 0.
    EXPECT_EQ(dialog.Keys().key_slots[1][kConfirm][0], FindKeySlotNamed("G")->slot);

    // Space is player 1's confirm key, so giving it to player 2's second left key is refused with
    // a message naming the holder.
    const ShownMessage shown = MessageAfter([&] { ChooseKey(dialog.cbKeys[kLeft][1], "スペース"); });
    EXPECT_EQ(shown.title, "キー設定");
    EXPECT_EQ(shown.text,
              "「スペース」はプレイヤー1の「決定」に使われています。\n別のキーを選んでください。");
    // The refused box shows "なし" again, the key that slot had before the refused pick.
    EXPECT_EQ(dialog.cbKeys[kLeft][1]->currentText().toStdString(), "なし") << "the box shows its key again";
    EXPECT_EQ(dialog.Keys().key_slots[1][kLeft][1], kNoKey);

    // The default keys come back for every player, while the dialog keeps showing the player it
    // showed.
    dialog.btDefaultKeys->click();
    EXPECT_EQ(dialog.Keys(), DefaultKeyBindings());
    EXPECT_EQ(dialog.cbKeys[kConfirm][0]->currentText().toStdString(), "A") << "player 2 still shown";
}

TEST_F(SettingsDialogTest, StartingKeepsTheKeysAndTheScaleForTheNextStart) {
    SavedSettings saved;
    saved.scale = 1;
    PlayerButtonRef clash;
    ASSERT_TRUE(BindKey(saved.keys, {3, kUp}, 0, FindKeySlotNamed("I")->slot, clash));
    ASSERT_TRUE(SaveSettings(saved));
    {
        TSettingsDialog dialog;
        dialog.rbPlayers[3]->click();
        EXPECT_EQ(dialog.cbKeys[kUp][0]->currentText().toStdString(), "I") << "the saved keys show";
        ChooseKey(dialog.cbKeys[kDown][0], "J");
        // The scales offered are those the screen holds.
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        // The scale box offers one entry for each scale from 1 up to the largest the primary
        // screen's free area holds, capped at kLargestChosenScale.
        EXPECT_EQ(dialog.cbScale->count(),
                  std::min(kLargestChosenScale, LargestFrameScale(area.width(), area.height())));
        // Shows ×1 because the saved scale is 1.
        EXPECT_EQ(dialog.cbScale->currentText().toStdString(), "×1");
        dialog.btQuit->click();
    }
    // The J picked before 終了 is not written, so the file still equals what was saved above.
    EXPECT_EQ(LoadSettings(), saved) << "終了 keeps nothing";
    {
        TSettingsDialog dialog;
        dialog.rbPlayers[3]->click();
        ChooseKey(dialog.cbKeys[kDown][0], "J");
        dialog.btStart->click();
    }
    EXPECT_EQ(LoadSettings().keys.key_slots[3][kDown][0], FindKeySlotNamed("J")->slot);
    EXPECT_EQ(LoadSettings().keys.key_slots[3][kUp][0], FindKeySlotNamed("I")->slot);
    EXPECT_EQ(g_window_scale, 1);
}

// A text the dialog shows, and whether it fits its place: whole, and a label at the dialog's own size
// rather than squeezed into it.
struct ShownText {
    const QObject* shown_by;
    QString text;
    bool fits;
};

// Every text the dialog shows (the language box's "日本語" aside).
std::vector<ShownText> ShownTexts(const TSettingsDialog& dialog) {
    std::vector<ShownText> texts;
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        texts.push_back(
            {label, label->text(),
             label->fontMetrics().horizontalAdvance(label->text()) <= label->contentsRect().width() &&
                 label->font().pixelSize() == dialog.font().pixelSize()});
    }
    for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
        texts.push_back({button, button->text(),
                         button->fontMetrics().horizontalAdvance(button->text()) < button->width()});
    }
    for (const QGroupBox* box : dialog.findChildren<QGroupBox*>()) texts.push_back({box, box->title(), true});
    for (const QComboBox* box : dialog.findChildren<QComboBox*>()) {
        for (int item = 0; item < box->count(); ++item) {
            // The language box is left out because it lists "日本語" in every language.
            if (box != dialog.cbLanguage) texts.push_back({box, box->itemText(item), true});
        }
    }
    for (int tab = 0; tab < dialog.tabPages->count(); ++tab)
        texts.push_back({dialog.tabPages, dialog.tabPages->tabText(tab), true});
    texts.push_back({&dialog, dialog.windowTitle(), true});
    return texts;
}

// Picks a language as a person does, emitting activated by hand because setCurrentIndex does not.
void ChooseLanguage(TSettingsDialog& dialog, const char* name) {
    const int index = dialog.cbLanguage->findText(QString::fromUtf8(name));
    ASSERT_GE(index, 0) << name;
    dialog.cbLanguage->setCurrentIndex(index);
    emit dialog.cbLanguage->activated(index);
}

// The language box on the first page re-labels the whole dialog at once, Qt's own buttons with it, and the
// language chosen is kept, as the keys are, when the game is started.
TEST_F(SettingsDialogTest, TheLanguageChosenSpeaksAtOnceAndIsKeptWhenTheGameStarts) {
    TSettingsDialog dialog;
    EXPECT_EQ(dialog.DialogLanguage(), Language::Japanese);
    EXPECT_EQ(dialog.cbLanguage->currentText().toStdString(), "日本語");
    // The box must sit on the first page and wholly inside it.
    EXPECT_EQ(dialog.cbLanguage->parentWidget(), dialog.tabPages->widget(0)) << "on the first page";
    EXPECT_TRUE(dialog.cbLanguage->parentWidget()->rect().contains(dialog.cbLanguage->geometry()));

    // The labels the Japanese dialog already squeezes (the Latin "DirectX Version") may stay so.
    std::vector<const QObject*> squeezed;
    for (const ShownText& shown : ShownTexts(dialog)) {
        if (!shown.fits) squeezed.push_back(shown.shown_by);
    }

    ChooseLanguage(dialog, "English");
    EXPECT_EQ(dialog.DialogLanguage(), Language::English);
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Korokoro Town Settings");
    EXPECT_EQ(dialog.tabPages->tabText(0).toStdString(), "General");
    EXPECT_EQ(dialog.tabPages->tabText(1).toStdString(), "Keys");
    EXPECT_EQ(dialog.btStart->text().toStdString(), "Start Game");
    EXPECT_EQ(dialog.rbPlayers[0]->text().toStdString(), "Player 1");
    EXPECT_EQ(dialog.cbKeys[kConfirm][0]->currentText().toStdString(), "Space");
    EXPECT_EQ(dialog.cbKeys[kConfirm][1]->currentText().toStdString(), "Return");
    EXPECT_EQ(std::filesystem::path(dialog.manual_path).parent_path().filename(), "en");
    // After the switch, no text the dialog shows may keep Japanese characters, including the key
    // names in every box.
    for (const ShownText& shown : ShownTexts(dialog)) {
        EXPECT_FALSE(HasJapanese(shown.text)) << shown.text.toStdString();
        EXPECT_TRUE(shown.fits ||
                    std::find(squeezed.begin(), squeezed.end(), shown.shown_by) != squeezed.end())
            << shown.text.toStdString() << " is cut off or squeezed";
    }
    dialog.rbPlayers[1]->click();
    // The same refusal as on the key page, now titled and worded in English.
    const ShownMessage refused = MessageAfter([&] { ChooseKey(dialog.cbKeys[kLeft][1], "Space"); });
    EXPECT_EQ(refused.title, "Keys");
    EXPECT_EQ(refused.text, "Space is already Player 1's OK key.\nPlease choose another key.");
    {
        // A fresh message box shows Qt's own standard buttons in the dialog's language, "&Yes" in
        // English and "はい(&Y)" in Japanese.
        QMessageBox box(QMessageBox::Question, "?", "?", QMessageBox::Yes | QMessageBox::Cancel);
        EXPECT_EQ(box.button(QMessageBox::Yes)->text().toStdString(), "&Yes");
        EXPECT_EQ(box.button(QMessageBox::Cancel)->text().toStdString(), "Cancel");
    }

    ChooseLanguage(dialog, "日本語");
    EXPECT_EQ(dialog.btStart->text().toStdString(), "ゲーム開始");
    EXPECT_EQ(dialog.tabPages->tabText(1).toStdString(), "キー設定");
    // Back in Japanese, the Space entry must be found under its Japanese name at the same index as
    // its key slot's data, so the entries are relabelled without moving.
    EXPECT_EQ(dialog.cbKeys[kConfirm][0]->findText("スペース"),
              dialog.cbKeys[kConfirm][0]->findData(FindKeySlotNamed("SPACE")->slot));
    EXPECT_EQ(std::filesystem::path(dialog.manual_path).parent_path().filename(), "manual");
    {
        QMessageBox box(QMessageBox::Question, "?", "?", QMessageBox::Yes | QMessageBox::Cancel);
        EXPECT_EQ(box.button(QMessageBox::Yes)->text().toStdString(), "はい(&Y)");
    }

    // English and 終了: nothing is kept. English and ゲーム開始: the next dialog opens in English.
    ChooseLanguage(dialog, "English");
    dialog.btQuit->click();
    EXPECT_EQ(LoadSettings().language, Language::Japanese);
    {
        TSettingsDialog chosen;
        ChooseLanguage(chosen, "English");
        chosen.btStart->click();
    }
    EXPECT_EQ(LoadSettings().language, Language::English);
    TSettingsDialog next;
    EXPECT_EQ(next.cbLanguage->currentText().toStdString(), "English");
    EXPECT_EQ(next.btQuit->text().toStdString(), "Quit");
    // Without the file, the dialog made next opens in Japanese again.
    std::filesystem::remove(SettingsFilePath());
    TSettingsDialog japanese;  // Qt's own texts back in Japanese for the tests after this one
}

// The network page: playing at this computer, hosting or joining; the port for both, the address only for
// joining. What it shows is kept only when the game is started.
TEST_F(SettingsDialogTest, TheNetworkPageHostsOrJoinsAndIsKeptOnlyWhenTheGameStarts) {
    // The index of the checked role button, or -1 when none is checked.
    const auto role_shown = [](const TSettingsDialog& dialog) {
        int checked = -1;
        for (int role = 0; role < 3; ++role) {
            if (dialog.rbNetworkRoles[role]->isChecked()) checked = role;
        }
        return checked;
    };
    {
        TSettingsDialog dialog;
        EXPECT_EQ(dialog.tabPages->count(), 3);
        EXPECT_EQ(dialog.tabPages->tabText(2).toStdString(), "ネット対戦");
        EXPECT_EQ(dialog.rbNetworkRoles[0]->parentWidget(), dialog.tabPages->widget(2));
        EXPECT_EQ(dialog.rbNetworkRoles[0]->text().toStdString(), "ひとりのパソコンで遊ぶ");
        EXPECT_EQ(dialog.rbNetworkRoles[1]->text().toStdString(), "ホストになる");
        EXPECT_EQ(dialog.rbNetworkRoles[2]->text().toStdString(), "参加する");
        EXPECT_EQ(role_shown(dialog), 0);
        // The port box starts at the default port and takes only 1 to 65535, the range the command
        // line accepts too.
        EXPECT_EQ(dialog.sbNetworkPort->value(), kDefaultNetworkPort);
        EXPECT_EQ(dialog.sbNetworkPort->minimum(), 1);
        EXPECT_EQ(dialog.sbNetworkPort->maximum(), 65535);
        // Its labels whole at the dialog's own size (the English ones: the language test).
        for (const QLabel* label : dialog.tabPages->widget(2)->findChildren<QLabel*>()) {
            EXPECT_EQ(label->font().pixelSize(), dialog.font().pixelSize()) << label->text().toStdString();
            EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->contentsRect().width())
                << label->text().toStdString();
        }

        struct Step {
            int role;
            bool port_enabled, address_enabled;
        };
        // The port box is enabled for hosting and joining, and the address field only for joining;
        // each role is clicked after another so that every change of state is seen.
        for (const Step step : {Step{1, true, false}, Step{2, true, true}, Step{0, false, false},
                                Step{2, true, true}, Step{1, true, false}}) {
            dialog.rbNetworkRoles[step.role]->click();
            // The buttons' order matches NetworkRole's: 0 plays at this computer, 1 hosts, 2
            // joins.
            EXPECT_EQ(dialog.Network().role, static_cast<NetworkRole>(step.role));
            EXPECT_EQ(dialog.sbNetworkPort->isEnabled(), step.port_enabled) << step.role;
            EXPECT_EQ(dialog.edHostAddress->isEnabled(), step.address_enabled) << step.role;
        }
        // The role and port changed before 終了 are not saved, so the next dialog shows the first
        // role again.
        dialog.sbNetworkPort->setValue(5000);
        dialog.btQuit->click();
    }
    EXPECT_EQ(LoadSettings().network.role, NetworkRole::None) << "終了 keeps nothing";
    {
        TSettingsDialog dialog;
        EXPECT_EQ(role_shown(dialog), 0);
        dialog.rbNetworkRoles[1]->click();
        // Hosting on 5000 and starting saves both, and the next dialog opens on hosting with the
        // port enabled and the address disabled.
        dialog.sbNetworkPort->setValue(5000);
        dialog.btStart->click();
        EXPECT_EQ(dialog.result(), 1);
    }
    EXPECT_EQ(LoadSettings().network.role, NetworkRole::Host);
    EXPECT_EQ(LoadSettings().network.port, 5000);
    TSettingsDialog next;
    EXPECT_EQ(role_shown(next), 1);
    EXPECT_EQ(next.sbNetworkPort->value(), 5000);
    EXPECT_TRUE(next.sbNetworkPort->isEnabled());
    EXPECT_FALSE(next.edHostAddress->isEnabled());
}

// Joining needs the host's address: starting without a good one says so in the dialog's language, shows
// the page with the field, and keeps the dialog open with nothing saved.
TEST_F(SettingsDialogTest, JoiningWithoutAGoodAddressIsRefusedInTheDialogsLanguage) {
    TSettingsDialog dialog;
    dialog.rbNetworkRoles[2]->click();
    struct Refusal {
        const char* address;
        const char* text;
    };
    // An empty or blank address gets one message; a name with a space, or an address with ":PORT"
    // (the port has its own box), is refused with the text quoted.
    for (const Refusal refusal :
         {Refusal{"", "参加するホストのアドレスを入れてください。"},
          Refusal{"  ", "参加するホストのアドレスを入れてください。"},
          Refusal{"town host",
                  "「town host」はホストのアドレスになりません。\n名前か、192.168.0.2 のような数字の"
                  "アドレスを入れてください。"},
          Refusal{"10.0.0.1:5000",
                  "「10.0.0.1:5000」はホストのアドレスになりません。\n名前か、192.168.0.2 "
                  "のような数字のアドレスを入れてください。"}}) {
        // The first page is shown before each try, so that the switch to the network page can be
        // seen.
        dialog.tabPages->setCurrentIndex(0);
        dialog.edHostAddress->setText(QString::fromUtf8(refusal.address));
        const ShownMessage shown = MessageAfter([&] { dialog.btStart->click(); });
        EXPECT_EQ(shown.title, "ネット対戦");
        EXPECT_EQ(shown.text, refusal.text);
        EXPECT_EQ(dialog.result(), 0) << "the dialog stays open";
        EXPECT_EQ(dialog.tabPages->currentIndex(), 2) << "the address is shown";
        // No settings file exists because SetUp removed it and a refused start writes none.
        EXPECT_FALSE(std::filesystem::exists(SettingsFilePath())) << "nothing is saved";
    }

    ChooseLanguage(dialog, "English");
    EXPECT_EQ(dialog.tabPages->tabText(2).toStdString(), "Online");
    EXPECT_EQ(dialog.rbNetworkRoles[0]->text().toStdString(), "Play on this computer");
    EXPECT_EQ(dialog.rbNetworkRoles[1]->text().toStdString(), "Host a game");
    EXPECT_EQ(dialog.rbNetworkRoles[2]->text().toStdString(), "Join a game");
    bool hint_shown = false;
    for (const QLabel* label : dialog.tabPages->widget(2)->findChildren<QLabel*>())
        hint_shown |= label->text() == "Tell the people who join your address and port.";
    EXPECT_TRUE(hint_shown);
    // The same refusals in English, with the message box titled as the English page.
    dialog.edHostAddress->setText("");
    EXPECT_EQ(MessageAfter([&] { dialog.btStart->click(); }).text,
              "Please enter the address of the host to join.");
    dialog.edHostAddress->setText("a/b");
    const ShownMessage refused = MessageAfter([&] { dialog.btStart->click(); });
    EXPECT_EQ(refused.title, "Online");
    EXPECT_EQ(refused.text,
              "\"a/b\" is not the address of a host.\nPlease enter a name or a numeric address such as "
              "192.168.0.2.");
    EXPECT_EQ(dialog.result(), 0);

    // Leaving with 終了 is never refused; a good address starts the game and is kept.
    {
        // A separate dialog shows that 終了 with joining chosen and no address shows no message and
        // ends with 2.
        TSettingsDialog quitting;
        quitting.rbNetworkRoles[2]->click();
        EXPECT_EQ(MessageAfter([&] { quitting.btQuit->click(); }).text, "");
        EXPECT_EQ(quitting.result(), 2);
    }
    dialog.edHostAddress->setText(" 192.168.0.2 ");
    dialog.sbNetworkPort->setValue(41904);
    EXPECT_EQ(MessageAfter([&] { dialog.btStart->click(); }).text, "");
    EXPECT_EQ(dialog.result(), 1);
    const NetworkChoice saved = LoadSettings().network;
    EXPECT_EQ(saved.role, NetworkRole::Join);
    EXPECT_EQ(saved.address, "192.168.0.2");
    EXPECT_EQ(saved.port, 41904);
    // Without the file, the dialog made next opens in Japanese again.
    std::filesystem::remove(SettingsFilePath());
    TSettingsDialog japanese;  // Qt's own texts back in Japanese for the tests after this one
}

TEST(DisplayModeText, WidthHeightRefreshAndFormat) {
    // The text is width "x" height, the refresh in parentheses with "Hz", then the format name; a
    // refresh of 0 is printed as it is.
    EXPECT_EQ(DisplayModeText({1024, 768, 60, "X8R8G8B8"}), "1024x768(60Hz)X8R8G8B8");
    EXPECT_EQ(DisplayModeText({640, 480, 0, "Other"}), "640x480(0Hz)Other");
}

}  // namespace
