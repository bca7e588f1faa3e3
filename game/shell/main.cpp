#include <QApplication>

#include "game/shell/settings_dialog.h"
#include "game/shell/shell.h"
#include "game/shell/start_folder.h"

int main(int argc, char** argv) {
    // The settings dialog is a Qt dialog; the game itself runs on SDL once it is left.
    QApplication application(argc, argv);
    EnterDataFolder();
    StartOptions options;
    options.choose_settings = RunSettingsDialog;
    return RunGame(options);
}
