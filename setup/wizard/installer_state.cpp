/*
 * Resolves files beside the installer, preferring the copies in en/ when the installer speaks
 * English.
 */
#include "setup/wizard/installer_state.h"

#include "setup/engine/paths.h"

std::string KSetupContext::InstallerFolder() const {
    // Either form of the folder part ends up with exactly one trailing separator.
    return AddTrailingSeparator(DirectoryPart(installer_path));
}

std::string KSetupContext::InformationTextFile() const {
    std::string path = InformationTextPath(installer_path);
    std::string english = EnglishEditionFile(FileNamePart(path));
    // In English an en/ copy wins; otherwise the plain file is used, or empty when it is absent.
    if (!english.empty()) return english;
    return IsFile(path) ? path : std::string();
}

std::string KSetupContext::EnglishEditionFile(const std::string& name) const {
    if (g_setup_language != KSetupLanguage::English) return {};
    std::string path = InstallerFolder() + "en/" + name;
    return IsFile(path) ? path : std::string();
}
