#include "game/shell/start_folder.h"

#include <string>
#include <system_error>

#include "game/platform/message_box.h"

namespace {

namespace fs = std::filesystem;

bool HoldsData(const fs::path& folder) {
    std::error_code error;
    return fs::is_regular_file(folder / "grp.dat", error) || fs::is_directory(folder / "grp", error);
}

fs::path RunningProgram() {
    std::error_code error;
    fs::path program = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : program;
}

}  // namespace

DataFolder EnterDataFolder(const fs::path& program) {
    std::error_code error;
    const fs::path current = fs::current_path(error);
    if (!error && HoldsData(current)) return DataFolder::Current;
    const fs::path beside = (program.empty() ? RunningProgram() : program).parent_path();
    if (!beside.empty() && HoldsData(beside)) {
        fs::current_path(beside, error);
        if (!error) return DataFolder::ProgramFolder;
    }
    std::string text = "ゲームのデータ (grp.dat) が見つかりません.\n探したフォルダ:";
    for (const fs::path& folder : {current, beside}) {
        if (folder.empty() || (folder == beside && beside == current)) continue;
        text.append("\n").append(folder.string());
    }
    ShowMessageBox(text.c_str(), "ERROR");
    return DataFolder::Missing;
}
