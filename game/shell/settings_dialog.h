#pragma once
// The small dialog shown before the game window: window or full screen, the graphics version and the
// desktop's mode, buttons to the maker's homepage and to the manual beside the game, and whether music is
// played from memory.
// Nothing is stored: every start shows the defaults again.

#include <QDialog>

#include <cstdint>
#include <string>

#include "game/platform/display_modes.h"
#include "game/shell/settings_choice.h"

class QAbstractButton;
class QCheckBox;
class QLabel;

// "%dx%d(%dHz)%s": the desktop mode as the dialog shows it.
std::string DisplayModeText(const DisplayMode& mode);

class TSettingsDialog : public QDialog {
  public:
    explicit TSettingsDialog(QWidget* parent = nullptr);

    // Opens the homepage and the manual; replaceable so that tests can make it fail.
    bool (*open_address)(const char* address);
    // The manual's contents page: manual/index.html beside the program.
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

    void btHomepageClick();
    void btManualClick();

  protected:
    void done(int result) override;

  private:
    void ShowWindowedChoice();
};

// Runs the dialog modally (a QApplication must exist). 1: "ゲーム開始"; 2: "終了" or the dialog closed.
int RunSettingsDialog();

// The settings program's work: the dialog, showing this platform's graphics version, and the exit status
// that tells the game the choice (a QApplication must exist).
int RunSettingsProgram();
