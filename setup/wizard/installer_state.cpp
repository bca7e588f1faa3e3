#include "setup/wizard/installer_state.h"

#include <sys/stat.h>

#include "setup/engine/paths.h"

KInstallerOption InstallerOption;
std::string InstallerPath;
KMessageHost* MessageHost = nullptr;
FolderPickerFunction PickFolder = nullptr;
QString DefaultBackPicture = QStringLiteral(":/installer/SETUP_BACK.bmp");
QString ButtonMaskPicture = QStringLiteral(":/installer/SETUP_BTN.bmp");

std::string InstallerFolder() {
    return AddTrailingSeparator(DirectoryPart(InstallerPath));
}

std::string InformationTextFile() {
    std::string path = InformationTextPath(InstallerPath);
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) ? path : std::string();
}
