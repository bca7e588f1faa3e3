#pragma once
// Where the save is kept, by how the game found its data:
//   a folder of the game's own (the build's ready folder, the installer's copy) that it may write:
//     savedata/ in it, as always;
//   a folder of its own it may not write, or the system's data folder of an installed game (never written,
//   even by a user who could): savedata/ in the user's data folder for the game,
//     $XDG_DATA_HOME/korokoro/savedata (~/.local/share/korokoro/savedata);
// and continuing reads the other of the two while the one saved into holds no save. So the save the game
// writes always wins once there is one, and a save left in the other place is continued until then.

#include <filesystem>

#include "game/save/save_data.h"
#include "game/shell/start_folder.h"

// `user_data` is the user's data folder (empty when there is none: then only the game's folder is used).
SaveFolders ChooseSaveFolders(DataFolder found, bool data_folder_writable,
                              const std::filesystem::path& user_data);

// Sets the save folders for the game started in the current folder, found as `found` says.
void PlaceSave(DataFolder found);
