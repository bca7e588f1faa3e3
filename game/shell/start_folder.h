#pragma once
// The game reads its data (grp.dat or the loose grp/ folder, and everything beside them) relative to the
// current folder. Started from elsewhere, it moves to the folder that holds the data: the folder the
// program lies in, as a launcher's start-in folder would, or the system's data folder for the game when it
// is installed as the system's games are (the program in games/, the data in share/games/korokoro/ under
// the same prefix). Otherwise it says once where it looked, and goes on.

#include <filesystem>
#include <vector>

enum class DataFolder {
    Current,        // the data is in the current folder
    ProgramFolder,  // it was beside the program: that folder is now the current one
    Installed,      // the system's data folder for the game, now the current one (or already it)
    Missing,        // in none: the message has been shown
};

struct FoundDataFolder {
    DataFolder kind = DataFolder::Missing;
    std::filesystem::path folder;                // where the data is, when it was found
    std::vector<std::filesystem::path> searched;  // where it was looked for, when it was not
};

// Where the data is, without moving there. `program` is the program's own file (the running executable
// when empty).
FoundDataFolder FindDataFolder(const std::filesystem::path& program = {});

// Moves to the data folder found by FindDataFolder, or says where it looked.
DataFolder EnterDataFolder(const std::filesystem::path& program = {});
