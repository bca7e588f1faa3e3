/*
 * Resolves the configuration and information files beside the installer, fills the options record
 * from the configuration, and derives the store key under which the installed program's path is
 * kept. LoadSetupOptions takes values only from a file whose identification matches, and
 * IsSoftInstalled reads back the Path value under SoftRegistryKey.
 */
#include "setup/engine/installer_option.h"

#include <algorithm>

#include "setup/engine/paths.h"
#include "setup/engine/profile.h"
#include "setup/engine/text_file.h"
#include "setup/platform/registry.h"
#include "setup/platform/special_folders.h"

namespace {

// Beside the installer; on a case-sensitive file system "setup" must still find "Setup.INI".
std::string Beside(const std::string& installer_path, const std::string& extension) {
    // The extension replaces the installer's own, if any: an installer at "/media/cd/setup" gives
    // "/media/cd/setup.INI", and the case-blind search then matches that to a "Setup.INI" lying
    // there.
    std::string wanted = ChangeExtension(installer_path, extension);
    std::string found = FindFileIgnoringCase(DirectoryPart(wanted), FileNamePart(wanted));
    // When nothing matches, the exact-case path is returned, so the caller's later read fails
    // instead of being handed an empty path.
    return found.empty() ? wanted : found;
}

}  // namespace

std::string SetupIniPath(const std::string& installer_path) {
    return Beside(installer_path, ".INI");
}

std::string InformationTextPath(const std::string& installer_path) {
    return Beside(installer_path, ".MSG");
}

void LoadSetupOptions(KInstallerOption& option, const std::string& installer_path) {
    std::string program_files = AddTrailingSeparator(ProgramFilesFolder());
    std::string text;
    if (!ReadTextFile(SetupIniPath(installer_path), text)) return;
    if (ReadProfileString(text, "Identification", "ID", "") != kSetupIdentification) return;

    option.executable = ReadProfileString(text, "BasicOption", "ExecFile", "");
    // Written for Windows, the program's path may use backslashes.
    std::replace(option.executable.begin(), option.executable.end(), '\\', '/');
    option.software_name = ReadProfileString(text, "BasicOption", "SoftName", "ソフト");
    option.english_name = ReadProfileString(text, "BasicOption", "SoftNameEnglish", option.software_name);
    option.after_open = ReadProfileString(text, "AdvanceOption", "AfterOpen", "");

    // From here on the values are fixed, not read from the file, and they are set only when the
    // identification matched: programs_shortcut becomes 0 and the log is named "_setup.log",
    // unlike the record's own initial values.
    option.folder_name = option.software_name;
    option.source_folder_name = "SETUP";
    option.desktop_shortcut = 1;
    option.programs_shortcut = 0;
    option.programs_subfolder.clear();
    option.write_log = 1;
    option.log_file_name = "_setup.log";
    option.source_root = AddTrailingSeparator(DirectoryPart(installer_path)) + option.source_folder_name;
    option.install_folder = program_files + option.folder_name;
    // Four buttons stacked in one column, each 120 wide and 30 high: button 1 spans top 30 to
    // bottom 60.
    for (int i = 0; i < 4; ++i) option.button_areas[i] = {0, 30 * i, 120, 30 * i + 30};
    option.title_colour = 0xFFFFFF;
    option.button_colour = 0x00FFFF;
}

std::string SoftRegistryKey(const std::string& software_name) {
    std::string key = "Software\\LanternWorks\\KasumiSetupBuilder\\";
    for (char c : software_name) {
        auto byte = static_cast<unsigned char>(c);
        // Each byte becomes two letters, high half first, with each half (0..15) added to 'A':
        // byte 0x41 gives "EB".
        key += static_cast<char>('A' + (byte >> 4));
        key += static_cast<char>('A' + (byte & 0x0F));
    }
    return key;
}

std::string InstalledPath(const KInstallerOption& option) {
    return ReadUserString(SoftRegistryKey(option.software_name), "Path", "");
}

bool IsSoftInstalled(const KInstallerOption& option) {
    return !InstalledPath(option).empty();
}
