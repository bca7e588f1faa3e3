// setup: installs and uninstalls the software in the folder SETUP beside it, as Setup.INI describes.

#include <QApplication>
#include <QFileDialog>

#include "setup/platform/executable_path.h"
#include "setup/wizard/fm_menu.h"
#include "setup/wizard/forms.h"
#include "setup/wizard/installer_state.h"
#include "setup/wizard/qt_message_host.h"

namespace {

std::string PickFolderWithDialog(const std::string& caption) {
    return QFileDialog::getExistingDirectory(nullptr, QString::fromStdString(caption)).toStdString();
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Setup");
    // The menu decides when the program ends; hiding it for the wizard pages must not end it.
    QApplication::setQuitOnLastWindowClosed(false);

    KQtMessageHost host;
    MessageHost = &host;
    PickFolder = PickFolderWithDialog;
    InstallerPath = ExecutablePath();

    CreateForms();
    ShowForm(fmMenu);
    int code = QApplication::exec();
    DestroyForms();
    return code;
}
