#include "setup/engine/uninstall.h"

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

void DeleteShortcuts(KProgressRun& run, const KInstallerOption& option) {
    run.Status("ショートカットを削除しています...");
    run.BarMaximum(100);
    run.BarPosition(0);
    run.Events();
    if (option.desktop_shortcut != 0) {
        std::string link = ShortcutPath(0, "", option.software_name);
        if (!link.empty()) unlink(link.c_str());
    }
    run.BarPosition(50);
    run.Events();
    if (option.programs_shortcut != 0) {
        std::string link = ShortcutPath(1, option.programs_subfolder, option.software_name);
        if (!link.empty()) unlink(link.c_str());
        if (!link.empty() && !option.programs_subfolder.empty()) rmdir(DirectoryPart(link).c_str());
    }
    run.BarPosition(100);
    run.Events();
}

}  // namespace

void RunUninstall(bool& cancel, KInstallerOption& option, KProgressView& view, KMessageHost& host) {
    std::string program_path = InstalledPath(option);
    if (program_path.empty()) {
        ShowOk(host, "ソフトがインストールされていません.", "警告");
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

    // Without a log every file under the install folder goes: never under the home folder itself, the
    // root or a desktop folder, whatever the store says.
    bool folder_usable = !IsProtectedFolder(RemoveTrailingSeparator(install_folder));
    option.destination_folders.clear();
    option.destination_files.clear();
    if (folder_usable)
        ListTree(install_folder, option.destination_folders, option.destination_files, nullptr);
    std::string owner = RemoveTrailingSeparator(install_folder);

    if (option.write_log != 0) {
        run.BarPosition(50);
        run.Events();
        std::string log_path = ReadUserString(registry_key, "LogFile", "");
        std::vector<std::string> logged;
        if (!log_path.empty() && IsFile(log_path) && ReadTextLines(log_path, logged)) {
            option.destination_files = std::move(logged);
            // The install wrote its log into the folder it installed to.
            owner = RemoveTrailingSeparator(DirectoryPart(log_path));
        }
    }

    if (!run.Checkpoint()) return;
    run.BarPosition(100);
    if (!run.Checkpoint()) return;

    // Whatever the log says, a protected folder owns none of the files in it.
    bool owner_usable = !IsProtectedFolder(owner);
    std::size_t n = option.destination_files.size();
    run.Status("ファイルを削除しています...");
    run.BarMaximum(n);
    run.BarPosition(0);
    if (!run.Checkpoint()) return;
    for (std::size_t i = 0; i < n; ++i) {
        if (owner_usable) DeleteInstalledFile(owner, option.destination_files[i]);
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
        DeleteShortcuts(run, option);
    }
    if (!run.Checkpoint()) return;

    run.Status("レジストリを削除しています...");
    run.BarMaximum(100);
    run.BarPosition(0);
    run.Events();
    if (DeleteUserKey(registry_key)) {
        run.BarPosition(100);
        run.Events();
        run.Status("");
        run.BarMaximum(100);
        run.BarPosition(0);
        ShowOk(host, "アンインストールが正常に終了しました.", "成功");
    } else {
        ShowOk(host, "レジストリの削除に失敗しました.\n最初からやり直してください.", "エラー");
    }
    run.Finish();
}
