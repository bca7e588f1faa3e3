#pragma once
// An installer folder beside a throw-away home: Setup.INI, a SETUP tree, and helpers to install,
// uninstall and compare folders.

#include <sys/stat.h>

#include <filesystem>
#include <set>

#include "setup/engine/file_copy.h"
#include "setup/engine/install.h"
#include "setup/engine/uninstall.h"
#include "tests/setup/engine/scripted_ui.h"
#include "tests/setup/platform/temp_home.h"

namespace fs = std::filesystem;

inline const char* const kSoftName = "ころころタウン";

class InstallerFixture : public TempHome {
  protected:
    void SetUp() override {
        TempHome::SetUp();
        installer_ = root_ + "/inst/setup";
        source_ = root_ + "/inst/SETUP";
        target_ = home_ + "/.local/share/" + kSoftName;
        WriteConfiguration("bin\\korokoro");
        fs::create_directories(home_ + "/Desktop");
    }
    void TearDown() override {
        SetCopyWriteFunction(nullptr);
        TempHome::TearDown();
    }

    void WriteConfiguration(const std::string& exec_file) {
        WriteText(root_ + "/inst/Setup.INI",
                  "[Identification]\nID=K-LNtw_Installer1\n[BasicOption]\nExecFile=" + exec_file +
                      "\nSoftName=" + kSoftName + "\n");
    }

    // The small tree: nested folders, an empty file and folder, awkward names, an executable.
    void MakeSmallTree() {
        WriteText(source_ + "/bin/korokoro", "#!/bin/sh\necho game\n");
        chmod((source_ + "/bin/korokoro").c_str(), 0755);
        WriteText(source_ + "/data/grp/deep/map.dat", std::string(70000, 'm'));
        WriteText(source_ + "/empty.dat", "");
        WriteText(source_ + "/データ/説明書.txt", "ころころ");
        WriteText(source_ + "/with space $HOME \"quoted\".txt", "odd name");
        fs::create_directories(source_ + "/save");
    }

    KInstallerOption Load() {
        KInstallerOption option;
        LoadSetupOptions(option, installer_);
        return option;
    }

    // Prepares and installs with the given screen; returns the option as the install left it.
    KInstallerOption Install(ScriptedUi& ui) {
        KInstallerOption option = Load();
        EXPECT_TRUE(PrepareInstall(option, ui));
        bool cancel = false;
        RunInstall(cancel, option, ui, ui);
        return option;
    }

    void Uninstall(ScriptedUi& ui) {
        KInstallerOption option = Load();
        bool cancel = false;
        RunUninstall(cancel, option, ui, ui);
    }

    std::string Key() const { return SoftRegistryKey(kSoftName); }

    // Every path under folder, relative to it.
    static std::set<std::string> Snapshot(const std::string& folder) {
        std::set<std::string> out;
        for (auto it = fs::recursive_directory_iterator(folder); it != fs::recursive_directory_iterator();
             ++it) {
            out.insert(fs::relative(it->path(), folder).string());
        }
        return out;
    }

    std::string installer_, source_, target_;
};
