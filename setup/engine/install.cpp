#include "setup/engine/install.h"

#include "setup/engine/file_copy.h"
#include "setup/engine/folder_walk.h"
#include "setup/engine/paths.h"
#include "setup/engine/progress_run.h"
#include "setup/engine/shell_ops.h"
#include "setup/engine/tree.h"
#include "setup/platform/atomic_file.h"
#include "setup/platform/registry.h"
#include "setup/platform/special_folders.h"

namespace {

constexpr const char* kFolderFailed =
    "フォルダの作成に失敗しました."
    "\nディスクやファイルが書込み可能かどうか確認した上で最初からやり直してください.";
constexpr const char* kRegistryFailed = "レジストリの書込みに失敗しました.\n最初からやり直してください.";
constexpr const char* kAlreadyInstalled =
    "ソフトは既にインストールされています.\n再インストールはアンインストールしてから行ってください.";

void ShowCopyProgress(KProgressRun& run, const std::string& destination, std::uint64_t copied,
                      std::uint64_t total) {
    std::uint64_t percent = total == 0 ? 0 : copied * 100 / total;
    run.Status(FileNamePart(destination) + " をコピー中\n(" + std::to_string(percent) + "％)");
    run.BarPosition(copied);
}

// Copies every file; false when the install ended early (the user was told).
bool CopyFiles(KProgressRun& run, const KInstallerOption& option) {
    run.Status("ファイルをコピーしています...");
    run.BarMaximum(option.total_size);
    run.BarPosition(0);
    std::uint64_t copied = 0;
    KFileCtrlEx pair(run.Host(), option.install_folder);
    for (std::size_t i = 0; i < option.destination_files.size(); ++i) {
        const std::string& destination = option.destination_files[i];
        ShowCopyProgress(run, destination, copied, option.total_size);
        if (!run.Checkpoint()) return false;

        std::uint64_t size = 0;
        int opened = pair.OpenPair(option.source_files[i], destination, size);
        if (opened < 0) {
            run.Interrupt();
            return false;
        }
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
                    run.Interrupt();
                    return false;
                }
            }
            done += count;
            if (pair.Failure() < 0) {
                run.Interrupt();
                return false;
            }
            // A file given up half-way still moves the bar by its whole size.
            copied += pair.Failure() > 0 && done < size ? size : done;
        }
        ShowCopyProgress(run, destination, copied, option.total_size);
        if (!run.Checkpoint()) return false;
    }
    return true;
}

}  // namespace

std::string InstallLogText(const std::vector<std::string>& files) {
    std::string text;
    for (const std::string& file : files) text += file + "\r\n";
    return text;
}

bool PrepareInstall(KInstallerOption& option, KMessageHost& host) {
    if (IsSoftInstalled(option)) {
        ShowWarning(host, kAlreadyInstalled);
        return false;
    }
    option.source_folders.clear();
    option.source_files.clear();
    option.total_size = 0;
    ListTree(option.source_root, option.source_folders, option.source_files, &option.total_size);
    return true;
}

void RunInstall(bool& cancel, KInstallerOption& option, KProgressView& view, KMessageHost& host) {
    KProgressRun run(cancel, view, host,
                     "ユーザーの要求によりインストールが中断しました."
                     "\n再びインストールを行う場合は、最初からやり直してください.");
    std::string registry_key = SoftRegistryKey(option.software_name);
    std::string base = AddTrailingSeparator(option.install_folder);
    std::string log_path = base + option.log_file_name;
    std::string program_path = base + option.executable;

    // The uninstall may fall back to deleting the installed files under the install folder, so the
    // install must never claim the home folder, the root or a desktop folder as its own.
    if (IsProtectedFolder(RemoveTrailingSeparator(option.install_folder))) {
        ShowError(host, "有効なパスではありません..");
        run.Finish();
        return;
    }
    KStoreLock lock;
    if (!lock.Held()) {
        ShowWarning(host, kAnotherSetupRunning);
        run.Finish();
        return;
    }
    // Another installer may have finished since the menu looked.
    if (IsSoftInstalled(option)) {
        ShowWarning(host, kAlreadyInstalled);
        run.Finish();
        return;
    }
    if (!IsFolder(option.install_folder)) {
        KAnswer answer = host.ShowMessage(
            "フォルダ " + option.install_folder + " がありません.\nこのフォルダを新規に作成しますか？",
            "確認", KButtons::OkCancel, KIcon::Question);
        if (answer != KAnswer::Ok) {
            run.Interrupt();
            return;
        }
        if (!MakeFolders(RemoveTrailingSeparator(option.install_folder), 0755)) {
            ShowError(host, kFolderFailed);
            run.Finish();
            return;
        }
    } else if (!IsEmptyFolder(option.install_folder)) {
        // Files of the user's own there would be mixed with the installed ones.
        KAnswer answer =
            host.ShowMessage("フォルダ " + option.install_folder +
                                 " は既にあり、ファイルが入っています.\nこのフォルダにインストールしますか？",
                             "確認", KButtons::YesNoDefaultNo, KIcon::Question);
        if (answer != KAnswer::Yes) {
            run.Interrupt();
            return;
        }
    }

    run.Status("フォルダを作成しています...");
    MapTree(option.source_root, option.install_folder, option.source_folders, option.source_files,
            option.destination_folders, option.destination_files);
    run.BarMaximum(option.destination_folders.size());
    run.BarPosition(0);
    if (!run.Checkpoint()) return;
    for (std::size_t i = 0; i < option.destination_folders.size(); ++i) {
        // A link standing where a folder must go is a folder that cannot be made: nothing is written
        // through it.
        if (!MakeFolderBelow(option.install_folder, option.destination_folders[i])) {
            ShowError(host, kFolderFailed);
            run.Finish();
            return;
        }
        run.BarPosition(i + 1);
        if (!run.Checkpoint()) return;
    }

    if (!CopyFiles(run, option)) return;

    if (option.write_log != 0) {
        run.Status("ログファイルに書込みをしています...");
        run.BarMaximum(100);
        run.BarPosition(0);
        run.Events();
        option.destination_files.push_back(log_path);
        // Without its log the software could not be removed cleanly: stop before it counts as installed.
        if (!WriteFileAtomically(log_path, InstallLogText(option.destination_files))) {
            ShowError(host, "ログファイルの書込みに失敗しました.\n最初からやり直してください.");
            run.Finish();
            return;
        }
        run.BarPosition(100);
        run.Events();
    }
    if (!run.Checkpoint()) return;

    if ((option.desktop_shortcut != 0 || option.programs_shortcut != 0) && !option.executable.empty()) {
        run.Status("ショートカットの作成しています...");
        run.BarMaximum(100);
        run.BarPosition(0);
        run.Events();
        if (option.desktop_shortcut != 0) CreateShortcut(host, 0, "", option.software_name, program_path);
        run.BarPosition(50);
        run.Events();
        if (option.programs_shortcut != 0) {
            CreateShortcut(host, 1, option.programs_subfolder, option.software_name, program_path);
        }
        run.BarPosition(100);
        run.Events();
    }

    run.Status("レジストリに書込みをしています...");
    run.BarMaximum(100);
    run.BarPosition(0);
    run.Events();
    if (!WriteUserString(registry_key, "LogFile", log_path)) {
        ShowError(host, kRegistryFailed);
        run.Finish();
        return;
    }
    run.BarPosition(50);
    run.Events();
    if (!WriteUserString(registry_key, "Path", program_path)) {
        ShowError(host, kRegistryFailed);
        run.Finish();
        return;
    }
    run.BarPosition(100);
    if (!run.Checkpoint()) return;

    run.Status("");
    run.BarMaximum(100);
    run.BarPosition(0);
    ShowSuccess(host, "インストールが正常に終了しました.");
}
