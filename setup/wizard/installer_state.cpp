#include "setup/wizard/installer_state.h"

#include "setup/engine/paths.h"

std::string KSetupContext::InstallerFolder() const {
    return AddTrailingSeparator(DirectoryPart(installer_path));
}

std::string KSetupContext::InformationTextFile() const {
    std::string path = InformationTextPath(installer_path);
    return IsFile(path) ? path : std::string();
}
