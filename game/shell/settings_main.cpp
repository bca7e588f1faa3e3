// korokoro-settings: the settings dialog on its own, run by the game before its window is shown. Its exit
// status tells the game what was chosen.
#include <QApplication>

#include "game/platform/child_program.h"
#include "game/shell/settings_dialog.h"

int main(int argc, char** argv) {
    EndWithTheProgramThatStartedUs();
    QApplication application(argc, argv);
    return RunSettingsProgram();
}
