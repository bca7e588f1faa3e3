#include "setup/engine/uninstall.h"

#include <sys/stat.h>
#include <unistd.h>

#include "setup/engine/paths.h"
#include "setup/engine/progress_run.h"
#include "setup/engine/safe_delete.h"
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
    run.Status("ショートカットを削除しています...");
    run.BarMaximum(100);
    run.BarPosition(0);
    run.Events();
    if (option.desktop_shortcut != 0) remove(ShortcutPath(0, "", option.software_name));
    run.BarPosition(50);
    run.Events();
    if (option.programs_shortcut != 0) {
        std::string link = ShortcutPath(1, option.programs_subfolder, option.software_name);
        remove(link);
        if (!link.empty() && !option.programs_subfolder.empty()) rmdir(DirectoryPart(link).c_str());
    }
    run.BarPosition(100);
    run.Events();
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
    std::string text = "アンインストールは終わりましたが、次のファイルを削除できませんでした.";
    for (std::size_t i = 0; i < left.size() && i < kNamedLeftovers; ++i) text += "\n" + left[i];
    if (left.size() > kNamedLeftovers)
        text += "\nほか " + std::to_string(left.size() - kNamedLeftovers) + " 個";
    return text;
}

}  // namespace

void RunUninstall(bool& cancel, KInstallerOption& option, KProgressView& view, KMessageHost& host) {
    KStoreLock lock;
    if (!lock.Held()) {
        ShowWarning(host, kAnotherSetupRunning);
        return;
    }
    std::string program_path = InstalledPath(option);
    if (program_path.empty()) {
        ShowWarning(host, "ソフトがインストールされていません.");
        return;
    }
    std::string registry_key = SoftRegistryKey(option.software_name);
    // Derived from the configuration as it is now; if the program's name changed length since the
    // install this is not the real folder, which is why files are deleted by the log's own folder.
    std::string install_folder = option.executable.size() <= program_path.size()
                                     ? program_path.substr(0, program_path.size() - option.executable.size())
                                     : std::string();
    KProgressRun run(cancel, view, host,
                     "ユーザーの要求によりアンインストールが中断しました."
                     "\nアンインストールを完了するには、最初からやり直してください.");

    run.Status("アンインストールの準備をしています...");
    run.BarMaximum(100);
    run.BarPosition(0);
    if (!run.Checkpoint()) return;

    // Never under the home folder itself, the root or a desktop folder, whatever the store says.
    bool folder_usable = !IsProtectedFolder(RemoveTrailingSeparator(install_folder));
    option.destination_folders.clear();
    option.destination_files.clear();
    // The folders found go below once they are empty; the files found are not taken for ours by being
    // there: they come from the log, or from the installer's own files.
    std::vector<std::string> found_files;
    if (folder_usable) ListTree(install_folder, option.destination_folders, found_files, nullptr);
    std::string owner = RemoveTrailingSeparator(install_folder);

    bool logged = false;
    if (option.write_log != 0) {
        run.BarPosition(50);
        run.Events();
        std::string log_path = ReadUserString(registry_key, "LogFile", "");
        std::vector<std::string> lines;
        if (!log_path.empty() && IsFile(log_path) && ReadTextLines(log_path, lines)) {
            option.destination_files = std::move(lines);
            // The install wrote its log into the folder it installed to.
            owner = RemoveTrailingSeparator(DirectoryPart(log_path));
            logged = true;
        }
    }
    // Without the log, deleting everything found in the folder would take the user's own files too.
    bool known = logged || (folder_usable && ListPayloadIn(install_folder, option));
    if (!known) option.destination_folders.clear();

    if (!run.Checkpoint()) return;
    run.BarPosition(100);
    if (!run.Checkpoint()) return;

    // Whatever the log says, a protected folder owns none of the files in it.
    bool owner_usable = known && !IsProtectedFolder(owner);
    std::vector<std::string> left;
    std::size_t n = option.destination_files.size();
    run.Status("ファイルを削除しています...");
    run.BarMaximum(n);
    run.BarPosition(0);
    if (!run.Checkpoint()) return;
    for (std::size_t i = 0; i < n; ++i) {
        const std::string& file = option.destination_files[i];
        if (owner_usable && DeleteInstalledFile(owner, file) == KDeleteResult::Left) left.push_back(file);
        run.Status("ファイルを削除しています... (" + std::to_string((i + 1) * 100 / n) + "％)");
        run.BarPosition(i + 1);
        if (!run.Checkpoint()) return;
    }

    std::size_t m = option.destination_folders.size();
    run.Status("フォルダを削除しています...");
    run.BarMaximum(m);
    run.BarPosition(0);
    if (!run.Checkpoint()) return;
    for (std::size_t j = 0; j < m; ++j) {
        // rmdir removes only empty folders, and never follows a link.
        rmdir(option.destination_folders[j].c_str());
        run.BarPosition(j + 1);
        if (!run.Checkpoint()) return;
    }
    if (folder_usable) rmdir(install_folder.c_str());

    if ((option.desktop_shortcut != 0 || option.programs_shortcut != 0) && !option.executable.empty()) {
        for (std::string& link : DeleteShortcuts(run, option)) left.push_back(std::move(link));
    }
    if (!run.Checkpoint()) return;

    run.Status("レジストリを削除しています...");
    run.BarMaximum(100);
    run.BarPosition(0);
    run.Events();
    if (!DeleteUserKey(registry_key)) {
        ShowError(host, "レジストリの削除に失敗しました.\n最初からやり直してください.");
        run.Finish();
        return;
    }
    run.BarPosition(100);
    run.Events();
    run.Status("");
    run.BarMaximum(100);
    run.BarPosition(0);
    if (!owner_usable && IsFolder(install_folder)) {
        ShowWarning(host,
                    "アンインストールは終わりましたが、インストールしたファイルが分からないため、"
                    "次のフォルダの中は削除していません.\n" +
                        RemoveTrailingSeparator(install_folder));
    } else if (!left.empty()) {
        ShowWarning(host, LeftoverText(left));
    } else {
        ShowSuccess(host, "アンインストールが正常に終了しました.");
    }
    run.Finish();
}
