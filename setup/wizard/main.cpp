// setup: installs and uninstalls the software in the folder SETUP beside it, as Setup.INI describes.

#include <QApplication>
#include <QFileDialog>
#include <QSettings>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "setup/engine/setup_language.h"
#include "setup/platform/executable_path.h"
#include "setup/wizard/command_line.h"
#include "setup/wizard/fm_menu.h"
#include "setup/wizard/forms.h"
#include "setup/wizard/qt_message_host.h"

namespace {

// No preset folder: the picker starts wherever Qt starts it.
std::string PickFolderWithDialog(const std::string& caption) {
    return QFileDialog::getExistingDirectory(nullptr, QString::fromStdString(caption)).toStdString();
}

// A variable of the environment; empty when it is not set.
std::string_view Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

SetupCommandLine ReadArguments(int argc, char** argv) {
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    return ReadSetupCommandLine(arguments);
}

}  // namespace

int main(int argc, char** argv) {
    // Help and version are answered before Qt starts, so they work without a display.
    const SetupCommandLine asked = ReadArguments(argc, argv);
    if (asked.help || asked.version) {
        std::fputs((asked.help ? SetupHelp() : SetupVersion()).c_str(), stdout);
        return 0;
    }
    QApplication app(argc, argv);
    const SetupCommandLine left = ReadArguments(argc, argv);
    if (!left.unknown.empty()) {
        std::fprintf(stderr, "setup: unknown option \"%s\"\n%s", left.unknown.c_str(), SetupHelp().c_str());
        return 2;
    }
    QApplication::setApplicationName("Setup");
    // The menu decides when the program ends; hiding it for the wizard pages must not end it.
    QApplication::setQuitOnLastWindowClosed(false);
    // The desktop's locale chooses the language; the menu can switch it.
    g_setup_language =
        LanguageOfLocale(Environment("LC_ALL"), Environment("LC_MESSAGES"), Environment("LANG"));
    // Qt's dialogs remember their last folder in the user's settings: kept in a folder of this run
    // instead, so the picker opens with nothing preset and nothing is left in the user's home.
    QTemporaryDir settings;
    for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, settings.path());

    KQtMessageHost host;
    KSetupContext context;
    context.host = &host;
    context.pick_folder = PickFolderWithDialog;
    context.installer_path = ExecutablePath();

    KSetupForms forms(context);
    ShowForm(forms.fmMenu);
    return QApplication::exec();
}
