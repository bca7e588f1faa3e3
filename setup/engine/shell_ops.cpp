/*
 * Writes desktop launcher files for the installed program and opens files through the desktop,
 * telling the user through the message host when either fails.
 */
#include "setup/engine/shell_ops.h"

#include <algorithm>

#include "setup/engine/paths.h"
#include "setup/engine/setup_language.h"
#include "setup/platform/atomic_file.h"
#include "setup/platform/desktop_launcher.h"
#include "setup/platform/process_launch.h"
#include "setup/platform/special_folders.h"

std::string ShortcutPath(int folder_number, const std::string& subfolder, const std::string& name) {
    std::string folder = SpecialFolderPath(folder_number);
    if (folder.empty()) return {};
    // The name comes from the configuration: it names one file and must not reach into other folders.
    std::string file_name = name;
    std::replace(file_name.begin(), file_name.end(), '/', '_');
    // Folder "/home/u/Desktop", subfolder "Tools" and name "Foo/Bar" give
    // "/home/u/Desktop/Tools/Foo_Bar.desktop"; an empty subfolder adds nothing.
    return AddTrailingSeparator(AddTrailingSeparator(folder) + subfolder) + file_name + ".desktop";
}

std::string LauncherIcon(const std::string& target) {
    // For target "/opt/app/run", this looks for "/opt/app/icons/hicolor/256x256/apps/run.png".
    std::string icon = DirectoryPart(target) + "icons/hicolor/256x256/apps/" + FileNamePart(target) + ".png";
    return IsFile(icon) ? icon : std::string();
}

bool CreateShortcut(KMessageHost& host, int folder_number, const std::string& subfolder,
                    const std::string& name, const std::string& target) {
    std::string link = ShortcutPath(folder_number, subfolder, name);
    std::string working_folder = RemoveTrailingSeparator(DirectoryPart(target));
    // Each step runs only when the one before it succeeded, and a failure at any step gives the
    // same single message.
    bool made = !link.empty() && MakeFolders(RemoveTrailingSeparator(DirectoryPart(link)), 0755) &&
                WriteDesktopLauncher(link, name, target, working_folder, LauncherIcon(target));
    if (!made)
        ShowError(host,
                  InSetupLanguage("ショートカットの作成に失敗しました.", "The shortcut could not be made."));
    return made;
}

void OpenWithShell(KMessageHost& host, const std::string& file, const std::string& parameters, int wait_mode,
                   bool /*hidden*/) {
    int process = ShellOpen(file, parameters);
    if (process < 0) {
        // The file name comes before the Japanese text and after the English one; the caption is
        // the error caption, but the icon is a warning.
        host.ShowMessage(
            InSetupLanguage("", "Could not open ") + file + InSetupLanguage("を開くのに失敗しました.", "."),
            InSetupLanguage("エラー", "Error"), KButtons::Ok, KIcon::Warning);
        return;
    }
    // Any wait_mode other than 1 or 2 returns without waiting; mode 1 restores the window only
    // after the program has ended.
    if (wait_mode == 1) host.SetMinimized(true);
    if (wait_mode == 1 || wait_mode == 2) WaitForProgram(process);
    if (wait_mode == 1) host.SetMinimized(false);
}
