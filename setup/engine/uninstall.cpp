#include "setup/engine/uninstall.h"

#include <sys/stat.h>
#include <unistd.h>

#include "setup/engine/paths.h"
#include "setup/engine/progress_run.h"
#include "setup/engine/safe_delete.h"
#include "setup/engine/shared_texts.h"
#include "setup/engine/shell_ops.h"
#include "setup/engine/text_file.h"
#include "setup/engine/tree.h"
#include "setup/platform/registry.h"
#include "setup/platform/special_folders.h"

namespace {

// How many leftovers the closing message names one by one.
constexpr std::size_t kNamedLeftovers = 10;

// Removes the launchers the install made; returns the ones still there.
std::vector<std::string> DeleteShortcuts(KProgressRun& run, const KInstallerOption& option) {
    std::vector<std::string> left;
    auto remove = [&left](const std::string& link) {
        if (link.empty()) return;
        unlink(link.c_str());
        struct stat st {};
        if (lstat(link.c_str(), &st) == 0) left.push_back(link);
    };
    run.Begin(InSetupLanguage("ショートカットを削除しています...", "Removing the shortcuts..."), 100);
    run.Events();
    if (option.desktop_shortcut != 0) remove(ShortcutPath(0, "", option.software_name));
    run.Step(50);
    if (option.programs_shortcut != 0) {
        std::string link = ShortcutPath(1, option.programs_subfolder, option.software_name);
        remove(link);
        if (!link.empty() && !option.programs_subfolder.empty()) rmdir(DirectoryPart(link).c_str());
    }
    run.Step(100);
    return left;
}

// Without a log only what the installer beside us would install is taken for ours: the payload's
// files and folders, mapped into the install folder. False when there is no payload to go by.
bool ListPayloadIn(const std::string& install_folder, KInstallerOption& option) {
    if (!IsFolder(option.source_root)) return false;
    option.source_folders.clear();
    option.source_files.clear();
    ListTree(option.source_root, option.source_folders, option.source_files, nullptr);
    MapTree(option.source_root, install_folder, option.source_folders, option.source_files,
            option.destination_folders, option.destination_files);
    return true;
}

std::string LeftoverText(const std::vector<std::string>& left) {
    std::string text =
        InSetupLanguage("アンインストールは終わりましたが、次のファイルを削除できませんでした.",
                        "The software was uninstalled, but these files could not be removed:");
    for (std::size_t i = 0; i < left.size() && i < kNamedLeftovers; ++i) text += "\n" + left[i];
    if (left.size() > kNamedLeftovers)
        text += InSetupLanguage("\nほか ", "\nand ") + std::to_string(left.size() - kNamedLeftovers) +
                InSetupLanguage(" 個", " more");
    return text;
}

// What the uninstall's stages share: the option, the screen, the run, and what the stages find out.
struct KUninstallRun {
    KUninstallRun(bool& cancel, KInstallerOption& installer_option, KProgressView& view,
                  KMessageHost& message_host, const std::string& program_path)
        : option(installer_option),
          host(message_host),
          run(cancel, view, message_host,
              InSetupLanguage("ユーザーの要求によりアンインストールが中断しました."
                              "\nアンインストールを完了するには、最初からやり直してください.",
                              "The uninstallation was stopped as you asked."
                              "\nTo finish it, please start from the beginning.")),
          registry_key(SoftRegistryKey(installer_option.software_name)),
          // Derived from the configuration as it is now; if the program's name changed length since
          // the install this is not the real folder, which is why files are deleted by the log's own
          // folder.
          install_folder(
              installer_option.executable.size() <= program_path.size()
                  ? program_path.substr(0, program_path.size() - installer_option.executable.size())
                  : std::string()) {}

    KInstallerOption& option;
    KMessageHost& host;
    KProgressRun run;
    std::string registry_key;
    std::string install_folder;
    // The install folder may be listed and removed: it is no protected folder.
    bool folder_usable = false;
    // The folder the files to delete must lie in, and whether any may be deleted there.
    std::string owner;
    bool owner_usable = false;
    // What could not be deleted.
    std::vector<std::string> left;
};

// The stages, in order. Each returns true to go on, false when the uninstall has stopped.

// Which files and folders are ours: the log's files in the log's folder, else the payload's; the
// folders found in the install folder.
bool FindInstalledFiles(KUninstallRun& uninstall) {
    KInstallerOption& option = uninstall.option;
    KProgressRun& run = uninstall.run;
    run.Begin(InSetupLanguage("アンインストールの準備をしています...", "Getting ready to uninstall..."), 100);
    if (!run.Checkpoint()) return false;

    // Never under the home folder itself, the root or a desktop folder, whatever the store says.
    uninstall.folder_usable = !IsProtectedFolder(RemoveTrailingSeparator(uninstall.install_folder));
    option.destination_folders.clear();
    option.destination_files.clear();
    // The folders found go below once they are empty; the files found are not taken for ours by being
    // there: they come from the log, or from the installer's own files.
    std::vector<std::string> found_files;
    if (uninstall.folder_usable) {
        ListTree(uninstall.install_folder, option.destination_folders, found_files, nullptr);
    }
    uninstall.owner = RemoveTrailingSeparator(uninstall.install_folder);

    bool logged = false;
    if (option.write_log != 0) {
        run.Step(50);
        std::string log_path = ReadUserString(uninstall.registry_key, "LogFile", "");
        std::vector<std::string> lines;
        if (!log_path.empty() && IsFile(log_path) && ReadTextLines(log_path, lines)) {
            option.destination_files = std::move(lines);
            // The install wrote its log into the folder it installed to.
            uninstall.owner = RemoveTrailingSeparator(DirectoryPart(log_path));
            logged = true;
        }
    }
    // Without the log, deleting everything found in the folder would take the user's own files too.
    bool known = logged || (uninstall.folder_usable && ListPayloadIn(uninstall.install_folder, option));
    if (!known) option.destination_folders.clear();

    if (!run.Checkpoint()) return false;
    run.BarPosition(100);
    if (!run.Checkpoint()) return false;
    // Whatever the log says, a protected folder owns none of the files in it.
    uninstall.owner_usable = known && !IsProtectedFolder(uninstall.owner);
    return true;
}

// The files found to be ours, each only inside the folder that owns them.
bool DeleteFiles(KUninstallRun& uninstall) {
    const std::vector<std::string>& files = uninstall.option.destination_files;
    KProgressRun& run = uninstall.run;
    std::size_t n = files.size();
    run.Begin(InSetupLanguage("ファイルを削除しています...", "Removing the files..."), n);
    if (!run.Checkpoint()) return false;
    for (std::size_t i = 0; i < n; ++i) {
        if (uninstall.owner_usable && DeleteInstalledFile(uninstall.owner, files[i]) == KDeleteResult::Left) {
            uninstall.left.push_back(files[i]);
        }
        run.Status(InSetupLanguage("ファイルを削除しています... (", "Removing the files... (") +
                   std::to_string((i + 1) * 100 / n) + InSetupLanguage("％)", "%)"));
        run.BarPosition(i + 1);
        if (!run.Checkpoint()) return false;
    }
    return true;
}

// The folders found, deepest first, and the install folder: those that are now empty.
bool DeleteFolders(KUninstallRun& uninstall) {
    const std::vector<std::string>& folders = uninstall.option.destination_folders;
    KProgressRun& run = uninstall.run;
    std::size_t m = folders.size();
    run.Begin(InSetupLanguage("フォルダを削除しています...", "Removing the folders..."), m);
    if (!run.Checkpoint()) return false;
    for (std::size_t j = 0; j < m; ++j) {
        // rmdir removes only empty folders, and never follows a link.
        rmdir(folders[j].c_str());
        run.BarPosition(j + 1);
        if (!run.Checkpoint()) return false;
    }
    if (uninstall.folder_usable) rmdir(uninstall.install_folder.c_str());
    return true;
}

// The launchers the install made, when the configuration has any.
bool DeleteLaunchers(KUninstallRun& uninstall) {
    const KInstallerOption& option = uninstall.option;
    if ((option.desktop_shortcut != 0 || option.programs_shortcut != 0) && !option.executable.empty()) {
        for (std::string& link : DeleteShortcuts(uninstall.run, option)) {
            uninstall.left.push_back(std::move(link));
        }
    }
    return uninstall.run.Checkpoint();
}

// The store key: the software no longer counts as installed.
bool DeleteSettings(KUninstallRun& uninstall) {
    KProgressRun& run = uninstall.run;
    run.Begin(InSetupLanguage("レジストリを削除しています...", "Removing the installation record..."), 100);
    run.Events();
    if (!DeleteUserKey(uninstall.registry_key)) {
        return run.Fail(
            InSetupLanguage("レジストリの削除に失敗しました.\n最初からやり直してください.",
                            "The installation record could not be removed.\nPlease start again."));
    }
    run.Step(100);
    return true;
}

// The closing message: success, or what was left behind.
void ReportOutcome(KUninstallRun& uninstall) {
    KProgressRun& run = uninstall.run;
    run.Finish();
    if (!uninstall.owner_usable && IsFolder(uninstall.install_folder)) {
        ShowWarning(
            uninstall.host,
            InSetupLanguage("アンインストールは終わりましたが、インストールしたファイルが分からないため、"
                            "次のフォルダの中は削除していません.\n",
                            "The software was uninstalled, but as the installed files are not known, "
                            "nothing inside this folder was removed:\n") +
                RemoveTrailingSeparator(uninstall.install_folder));
    } else if (!uninstall.left.empty()) {
        ShowWarning(uninstall.host, LeftoverText(uninstall.left));
    } else {
        ShowSuccess(uninstall.host, InSetupLanguage("アンインストールが正常に終了しました.",
                                                    "The uninstallation is complete."));
    }
    run.Finish();
}

}  // namespace

void RunUninstall(bool& cancel, KInstallerOption& option, KProgressView& view, KMessageHost& host) {
    // These two refusals come before the run begins: the page and the cancel flag stay as they are.
    KStoreLock lock;
    if (!lock.Held()) {
        ShowWarning(host, AnotherSetupRunning());
        return;
    }
    std::string program_path = InstalledPath(option);
    if (program_path.empty()) {
        ShowWarning(host, NotInstalledText());
        return;
    }
    KUninstallRun uninstall(cancel, option, view, host, program_path);
    for (bool (*stage)(KUninstallRun&) :
         {FindInstalledFiles, DeleteFiles, DeleteFolders, DeleteLaunchers, DeleteSettings}) {
        if (!stage(uninstall)) return;
    }
    ReportOutcome(uninstall);
}
