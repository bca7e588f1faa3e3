/*
 * Picks the folder the save is written to and the one read when it holds no save, from how the
 * data folder was found.
 */
#include "game/shell/save_place.h"

#include "game/platform/user_folders.h"

namespace fs = std::filesystem;

SaveFolders ChooseSaveFolders(DataFolder found, bool data_folder_writable, const fs::path& user_data) {
    const fs::path beside(kSaveFolder);
    const fs::path users = user_data.empty() ? fs::path() : user_data / "korokoro" / kSaveFolder;
    // An installed game never uses the folder beside its data; with no user folder the path is
    // empty.
    if (found == DataFolder::Installed) return {users, {}};
    if (data_folder_writable) return {beside, users};
    return {users, beside};
}

void PlaceSave(DataFolder found) {
    SetSaveFolders(ChooseSaveFolders(found, FolderWritable("."), UserDataFolder()));
}
