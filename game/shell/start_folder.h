#pragma once
// The game reads its data (grp.dat or the loose grp/ folder, and everything beside them) relative to the
// current folder. Started from elsewhere, it moves to the folder the program lies in when the data is
// there, as a launcher's start-in folder would; otherwise it says once where it looked, and goes on.

#include <filesystem>

enum class DataFolder {
    Current,        // the data is in the current folder
    ProgramFolder,  // it was beside the program: that folder is now the current one
    Missing,        // in neither: the message has been shown
};

// `program` is the program's own file (the running executable when empty).
DataFolder EnterDataFolder(const std::filesystem::path& program = {});
