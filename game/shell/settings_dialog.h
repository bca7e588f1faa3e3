#pragma once
// The small dialog shown before the game window. Its first page: window or full screen, the graphics
// version and the desktop's mode, buttons to the maker's homepage and to the manual beside the game,
// whether music is played from memory, the window's scale and the language. Its second page: each
// player's keys. Its third: playing at this computer, hosting a network game or joining one. The window
// choice and the music box show their defaults at every start; the scale, the language, the keys and the
// network game are kept in the settings file when the game is started. The dialog speaks the language
// chosen in it, from the moment it is chosen.

#include <QDialog>

#include <cstdint>
#include <string>

#include "game/data/language.h"
#include "game/input/key_bindings.h"
#include "game/net/network_choice.h"
#include "game/platform/display_modes.h"
#include "game/shell/settings_choice.h"
#include "setup/wizard/relabelling.h"

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTabWidget;

// "%dx%d(%dHz)%s": the desktop mode as the dialog shows it.
std::string DisplayModeText(const DisplayMode& mode);

class TSettingsDialog : public QDialog {
  public:
    explicit TSettingsDialog(QWidget* parent = nullptr);

    // Opens the homepage and the manual; replaceable so that tests can make it fail.
    bool (*open_address)(const char* address);
    // The manual's contents page in the dialog's language: manual/index.html beside the program, or
    // manual/en/index.html.
    std::string manual_path;

    QAbstractButton* btStart;
    QAbstractButton* btQuit;
    QAbstractButton* btHomepage;
    QAbstractButton* btManual;
    QAbstractButton* rbWindow;
    QAbstractButton* rbFullScreen;
    QLabel* lbVersion;
    QLabel* lbMode;
    QCheckBox* cbBgmInMemory;
    QComboBox* cbScale;     // ×1 … as far as the screen holds; the item data is the scale
    QComboBox* cbLanguage;  // 日本語, English; the item data is the Language

    // The key page: a button for each player, whose seven buttons the combo boxes then show (first and
    // second key; the item data is the key slot, or kNoKey for "なし").
    QTabWidget* tabPages;
    QAbstractButton* rbPlayers[kPlayers];
    QComboBox* cbKeys[kButtons][kKeysPerButton];
    QAbstractButton* btDefaultKeys;

    // The network page: a radio button for each NetworkRole (in its order), the port hosted on or joined,
    // and the address of the host to join (which only joining takes).
    QWidget* network_page;
    QAbstractButton* rbNetworkRoles[3];
    QSpinBox* sbNetworkPort;
    QLineEdit* edHostAddress;

    void btHomepageClick();
    void btManualClick();

    // The bindings as the key page has them now.
    const KeyBindings& Keys() const { return keys; }
    // The language the dialog speaks and saves.
    Language DialogLanguage() const { return language; }
    // The network game as the network page has it now; an address that cannot be joined is left out.
    NetworkChoice Network() const;

  protected:
    void done(int result) override;

  private:
    QString Say(const BilingualText& text) const;
    void LabelButton(QAbstractButton* button, const BilingualText& text);
    QLabel* FittedLabel(QWidget* page, const QRect& rect, const BilingualText& text);
    void FillKeyPage(QWidget* page);
    void FillNetworkPage(const NetworkChoice& saved);
    void ShowNetworkRole();
    bool RefusesHostAddress();
    void ShowWindowedChoice();
    void ShowKeys();
    void ShowLanguage();
    void cbKeyChange(int button, int which);

    KeyBindings keys;
    Language language = Language::Japanese;
    Relabelling texts;
    int shown_player = 0;
};

// Runs the dialog modally (a QApplication must exist). 1: "ゲーム開始"; 2: "終了" or the dialog closed.
int RunSettingsDialog();

// The settings program's work: the dialog, showing this platform's graphics version, and the exit status
// that tells the game the choice (a QApplication must exist). The keys and the scale are saved when the
// game is started.
int RunSettingsProgram();
