/*
 * Finds the folder that holds the game's data and makes it the current folder. FindDataFolder
 * tries the current folder first, then the program's own folder, then the installed data folder
 * derived from it, and returns the first that holds grp.dat or a grp folder. When none does, it
 * returns each distinct folder it checked. EnterDataFolder moves into a found folder that is not
 * already current, and otherwise shows one message listing the searched folders.
 */
#include "game/shell/start_folder.h"

#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "game/data/language.h"
#include "game/platform/message_box.h"

namespace {

namespace fs = std::filesystem;

bool HoldsData(const fs::path& folder) {
    std::error_code error;
    // Both checks report false on an error, so a folder that cannot be read counts as holding no
    // data.
    return fs::is_regular_file(folder / "grp.dat", error) || fs::is_directory(folder / "grp", error);
}

fs::path RunningProgram() {
    std::error_code error;
    // When the link cannot be read the path is empty, which leaves `beside` and `installed` empty
    // so both are skipped.
    fs::path program = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : program;
}

bool SameFolder(const fs::path& a, const fs::path& b) {
    std::error_code error;
    return fs::equivalent(a, b, error);
}

}  // namespace

FoundDataFolder FindDataFolder(const fs::path& program) {
    std::error_code error;
    const fs::path current = fs::current_path(error);
    const fs::path beside = (program.empty() ? RunningProgram() : program).parent_path();
    // Set at build time, relative to the programs' folder, so that the whole install may be moved.
    const fs::path installed =
        beside.empty() ? fs::path() : (beside / KORO_DATA_FROM_PROGRAMS).lexically_normal();
    if (!error && HoldsData(current)) {
        // The current folder reports Installed when it is the installed data folder itself, so the
        // kind is the same whether or not a move was needed.
        const bool is_installed = !installed.empty() && SameFolder(current, installed);
        return {is_installed ? DataFolder::Installed : DataFolder::Current, current, {}};
    }
    for (const auto& [folder, found] :
         {std::pair{beside, DataFolder::ProgramFolder}, std::pair{installed, DataFolder::Installed}}) {
        if (!folder.empty() && HoldsData(folder)) return {found, folder, {}};
    }
    FoundDataFolder missing{DataFolder::Missing, {}, {}};
    for (const fs::path& folder : {current, beside, installed}) {
        // A folder that names the current one under another path is listed once, as the current
        // folder.
        if (folder.empty() || (folder != current && SameFolder(folder, current))) continue;
        missing.searched.push_back(folder);
    }
    return missing;
}

DataFolder EnterDataFolder(const fs::path& program) {
    FoundDataFolder found = FindDataFolder(program);
    if (found.kind != DataFolder::Missing) {
        std::error_code error;
        if (found.kind != DataFolder::Current) fs::current_path(found.folder, error);
        if (!error) return found.kind;
        // A found folder that cannot be entered becomes the only one listed in the message.
        found.searched = {found.folder};
    }
    std::string text = InLanguage("ゲームのデータ (grp.dat) が見つかりません.\n探したフォルダ:",
                                  "The game's data (grp.dat) was not found.\nFolders searched:");
    for (const fs::path& folder : found.searched) text.append("\n").append(folder.string());
    ShowMessageBox(text.c_str(), "ERROR");
    return DataFolder::Missing;
}
