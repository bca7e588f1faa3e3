#pragma once
// The installer's one options record, filled from Setup.INI, and where the installed state is kept.

#include <cstdint>
#include <string>
#include <vector>

struct KButtonArea {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
};

struct KInstallerOption {
    std::string source_root;
    std::string install_folder;
    std::string folder_name;
    std::string source_folder_name = "SETUP";
    std::string executable;
    std::string software_name;
    // The name the English installer shows; the software's own name, which marks it as installed and
    // names its folder and launcher, stays the same in either language.
    std::string english_name;
    std::uint8_t desktop_shortcut = 1;
    std::uint8_t programs_shortcut = 1;
    std::string programs_subfolder;
    std::uint8_t write_log = 1;
    std::string log_file_name = "setup.log";
    std::string after_open;
    KButtonArea button_areas[4];
    std::uint32_t title_colour = 0xFFFFFF;  // 0x00BBGGRR
    std::uint32_t button_colour = 0;        // 0x00BBGGRR
    std::vector<std::string> source_folders;
    std::vector<std::string> source_files;
    std::vector<std::string> destination_folders;
    std::vector<std::string> destination_files;
    std::uint64_t total_size = 0;
};

// The identification a Setup.INI must carry for any of its values to be taken.
inline constexpr const char* kSetupIdentification = "K-LNtw_Installer1";

// The fixed name whose presence tells the menu that it can work.
inline constexpr const char* kSetupIniName = "Setup.INI";

// The configuration and the information text sit beside the installer, named after it.
std::string SetupIniPath(const std::string& installer_path);
std::string InformationTextPath(const std::string& installer_path);

// Fills option from the configuration named after installer_path. A missing file or a wrong
// identification leaves every field at its built-in default.
void LoadSetupOptions(KInstallerOption& option, const std::string& installer_path);

// The store key of a software: the builder's key followed by two letters A..P per byte of the name.
std::string SoftRegistryKey(const std::string& software_name);

// The Path value of the software's key (the installed program), empty when absent.
std::string InstalledPath(const KInstallerOption& option);
bool IsSoftInstalled(const KInstallerOption& option);
