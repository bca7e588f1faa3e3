#include <QApplication>
#include <QStringList>
#include <cstdio>

#include "game/shell/settings_dialog.h"
#include "game/shell/shell.h"
#include "game/shell/start_folder.h"

int main(int argc, char** argv) {
    // The settings dialog is a Qt dialog; the game itself runs on SDL once it is left.
    QApplication application(argc, argv);
    StartOptions options;
    options.choose_settings = RunSettingsDialog;
    // --benchmark MS: start at once in a window, report the start-up times, end MS ms after the lit title.
    const QStringList arguments = QApplication::arguments();
    if (const qsizetype at = arguments.indexOf("--benchmark"); at >= 0) {
        bool number = false;
        const int play_ms = at + 1 < arguments.size() ? arguments[at + 1].toInt(&number) : 0;
        if (!number || play_ms < 0) {
            std::fprintf(stderr, "usage: korokoro [--benchmark MILLISECONDS]\n");
            return 2;
        }
        options.choose_settings = nullptr;
        options.benchmark_play_ms = play_ms;
    }
    EnterDataFolder();
    return RunGame(options);
}
