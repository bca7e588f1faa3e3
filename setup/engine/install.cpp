#include "setup/engine/install.h"

#include <optional>

#include "setup/engine/file_copy.h"
#include "setup/engine/folder_walk.h"
#include "setup/engine/paths.h"
#include "setup/engine/progress_run.h"
#include "setup/engine/shared_texts.h"
#include "setup/engine/shell_ops.h"
#include "setup/engine/tree.h"
#include "setup/platform/atomic_file.h"
#include "setup/platform/registry.h"
#include "setup/platform/special_folders.h"

namespace {

const char* FolderFailed() {
    return InSetupLanguage(
        "フォルダの作成に失敗しました."
        "\nディスクやファイルが書込み可能かどうか確認した上で最初からやり直してください.",
        "The folder could not be made."
        "\nPlease check that the disk and its files can be written, then start again.");
}
const char* RegistryFailed() {
    return InSetupLanguage("レジストリの書込みに失敗しました.\n最初からやり直してください.",
                           "The installed state could not be recorded.\nPlease start again.");
}

// What the install's stages share: the option, the screen, the run and the paths worked out once.
struct KInstallRun {
    KInstallRun(bool& cancel, KInstallerOption& installer_option, KProgressView& view,
                KMessageHost& message_host)
        : option(installer_option),
          host(message_host),
          run(cancel, view, message_host,
              InSetupLanguage("ユーザーの要求によりインストールが中断しました."
                              "\n再びインストールを行う場合は、最初からやり直してください.",
                              "The installation was stopped as you asked."
                              "\nTo install again, please start from the beginning.")),
          registry_key(SoftRegistryKey(installer_option.software_name)),
          log_path(AddTrailingSeparator(installer_option.install_folder) + installer_option.log_file_name),
          program_path(AddTrailingSeparator(installer_option.install_folder) + installer_option.executable) {}

    KInstallerOption& option;
    KMessageHost& host;
    KProgressRun run;
    std::string registry_key;
    std::string log_path;
    std::string program_path;
    // Taken once the install folder is found usable, and held to the end of the install.
    std::optional<KStoreLock> lock;
};

// The stages, in order. Each returns true to go on, false when the install has stopped.

// The install folder: a usable one, the software not installed meanwhile, the folder there (made if
// the user agrees) and empty or accepted as it is.
bool CheckTarget(KInstallRun& install) {
    KInstallerOption& option = install.option;
    KProgressRun& run = install.run;
    // The uninstall may fall back to deleting the installed files under the install folder, so the
    // install must never claim the home folder, the root or a desktop folder as its own.
    if (IsProtectedFolder(RemoveTrailingSeparator(option.install_folder))) {
        return run.Fail(InvalidPathText());
    }
    if (!install.lock.emplace().Held()) return run.Fail(AnotherSetupRunning(), ShowWarning);
    // Another installer may have finished since the menu looked.
    if (IsSoftInstalled(option)) return run.Fail(AlreadyInstalledText(), ShowWarning);
    if (!IsFolder(option.install_folder)) {
        KAnswer answer =
            install.host.ShowMessage(InSetupLanguage("フォルダ ", "The folder ") + option.install_folder +
                                         InSetupLanguage(" がありません.\nこのフォルダを新規に作成しますか？",
                                                         " does not exist.\nMake it now?"),
                                     ConfirmCaption(), KButtons::OkCancel, KIcon::Question);
        if (answer != KAnswer::Ok) return run.Interrupt();
        if (!MakeFolders(RemoveTrailingSeparator(option.install_folder), 0755)) {
            return run.Fail(FolderFailed());
        }
    } else if (!IsEmptyFolder(option.install_folder)) {
        // Files of the user's own there would be mixed with the installed ones.
        KAnswer answer = install.host.ShowMessage(
            InSetupLanguage("フォルダ ", "The folder ") + option.install_folder +
                InSetupLanguage(" は既にあり、ファイルが入っています.\nこのフォルダにインストールしますか？",
                                " already exists and has files in it.\nInstall into this folder?"),
            ConfirmCaption(), KButtons::YesNoDefaultNo, KIcon::Question);
        if (answer != KAnswer::Yes) return run.Interrupt();
    }
    return true;
}

// The payload's folders inside the install folder.
bool MakeFolderTree(KInstallRun& install) {
    KInstallerOption& option = install.option;
    KProgressRun& run = install.run;
    MapTree(option.source_root, option.install_folder, option.source_folders, option.source_files,
            option.destination_folders, option.destination_files);
    run.Begin(InSetupLanguage("フォルダを作成しています...", "Making the folders..."),
              option.destination_folders.size());
    if (!run.Checkpoint()) return false;
    for (std::size_t i = 0; i < option.destination_folders.size(); ++i) {
        // A link standing where a folder must go is a folder that cannot be made: nothing is written
        // through it.
        if (!MakeFolderBelow(option.install_folder, option.destination_folders[i])) {
            return run.Fail(FolderFailed());
        }
        run.BarPosition(i + 1);
        if (!run.Checkpoint()) return false;
    }
    return true;
}

void ShowCopyProgress(KProgressRun& run, const std::string& destination, std::uint64_t copied,
                      std::uint64_t total) {
    std::uint64_t percent = total == 0 ? 0 : copied * 100 / total;
    run.Status(InSetupLanguage("", "Copying ") + FileNamePart(destination) +
               InSetupLanguage(" をコピー中\n(", "\n(") + std::to_string(percent) +
               InSetupLanguage("％)", "%)"));
    run.BarPosition(copied);
}

// Every payload file, block by block.
bool CopyFiles(KInstallRun& install) {
    const KInstallerOption& option = install.option;
    KProgressRun& run = install.run;
    run.Begin(InSetupLanguage("ファイルをコピーしています...", "Copying the files..."), option.total_size);
    std::uint64_t copied = 0;
    KFileCtrlEx pair(run.Host(), option.install_folder);
    for (std::size_t i = 0; i < option.destination_files.size(); ++i) {
        const std::string& destination = option.destination_files[i];
        ShowCopyProgress(run, destination, copied, option.total_size);
        if (!run.Checkpoint()) return false;

        std::uint64_t size = 0;
        int opened = pair.OpenPair(option.source_files[i], destination, size);
        if (opened < 0) return run.Interrupt();
        if (opened > 0) {
            copied += size;
        } else {
            std::uint64_t done = 0;
            std::uint64_t count = 0;
            while (pair.CopyBlock(count)) {
                done += count;
                ShowCopyProgress(run, destination, copied + done, option.total_size);
                run.Events();
                if (run.Cancelled()) {
                    pair.AbortCopy();
                    return run.Interrupt();
                }
            }
            done += count;
            if (pair.Failure() < 0) return run.Interrupt();
            // A file given up half-way still moves the bar by its whole size.
            copied += pair.Failure() > 0 && done < size ? size : done;
        }
        ShowCopyProgress(run, destination, copied, option.total_size);
        if (!run.Checkpoint()) return false;
    }
    return true;
}

// The install log, when the configuration asks for one: every installed file, the log last.
bool WriteLog(KInstallRun& install) {
    KInstallerOption& option = install.option;
    KProgressRun& run = install.run;
    if (option.write_log != 0) {
        run.Begin(InSetupLanguage("ログファイルに書込みをしています...", "Writing the install log..."), 100);
        run.Events();
        option.destination_files.push_back(install.log_path);
        // Without its log the software could not be removed cleanly: stop before it counts as installed.
        if (!WriteFileAtomically(install.log_path, InstallLogText(option.destination_files))) {
            return run.Fail(
                InSetupLanguage("ログファイルの書込みに失敗しました.\n最初からやり直してください.",
                                "The install log could not be written.\nPlease start again."));
        }
        run.Step(100);
    }
    return run.Checkpoint();
}

// The desktop and menu launchers the configuration asks for. A launcher that cannot be made is
// reported and the install goes on.
bool MakeLaunchers(KInstallRun& install) {
    const KInstallerOption& option = install.option;
    KProgressRun& run = install.run;
    bool wanted =
        (option.desktop_shortcut != 0 || option.programs_shortcut != 0) && !option.executable.empty();
    if (!wanted) return true;
    run.Begin(InSetupLanguage("ショートカットの作成しています...", "Making the shortcuts..."), 100);
    run.Events();
    const std::string& name = option.software_name;
    if (option.desktop_shortcut != 0) CreateShortcut(install.host, 0, "", name, install.program_path);
    run.Step(50);
    if (option.programs_shortcut != 0) {
        CreateShortcut(install.host, 1, option.programs_subfolder, name, install.program_path);
    }
    run.Step(100);
    return true;
}

// The store values that mark the software as installed: its log, then its program.
bool StoreSettings(KInstallRun& install) {
    KProgressRun& run = install.run;
    run.Begin(InSetupLanguage("レジストリに書込みをしています...", "Recording the installation..."), 100);
    run.Events();
    const std::string& key = install.registry_key;
    if (!WriteUserString(key, "LogFile", install.log_path)) return run.Fail(RegistryFailed());
    run.Step(50);
    if (!WriteUserString(key, "Path", install.program_path)) return run.Fail(RegistryFailed());
    run.BarPosition(100);
    return run.Checkpoint();
}

}  // namespace

std::string InstallLogText(const std::vector<std::string>& files) {
    std::string text;
    for (const std::string& file : files) text += file + "\r\n";
    return text;
}

bool PrepareInstall(KInstallerOption& option, KMessageHost& host) {
    if (IsSoftInstalled(option)) {
        ShowWarning(host, AlreadyInstalledText());
        return false;
    }
    option.source_folders.clear();
    option.source_files.clear();
    option.total_size = 0;
    ListTree(option.source_root, option.source_folders, option.source_files, &option.total_size);
    return true;
}

void RunInstall(bool& cancel, KInstallerOption& option, KProgressView& view, KMessageHost& host) {
    KInstallRun install(cancel, option, view, host);
    for (bool (*stage)(KInstallRun&) :
         {CheckTarget, MakeFolderTree, CopyFiles, WriteLog, MakeLaunchers, StoreSettings}) {
        if (!stage(install)) return;
    }
    install.run.Finish();
    ShowSuccess(host, InSetupLanguage("インストールが正常に終了しました.", "The installation is complete."));
}
