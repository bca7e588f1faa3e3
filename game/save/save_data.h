#pragma once
// The one saved game: savedata/save0.dat, a fixed 18423-byte image of the rule state, written at every
// round summary while a person plays and read back when the title menu's "continue" is chosen.

#include <filesystem>

inline constexpr const char* kSaveFolder = "savedata";
inline constexpr const char* kSaveFile = "save0.dat";
inline constexpr long kSaveFileSize = 18423;

// The folders of the save. It is written into `written` (nowhere when that is empty); continuing reads it
// from there, or from `also_read` while `written` holds no save (none, or the empty one continuing without
// a save leaves): the place the game saved in before, so that a save is not lost when the place changes.
// Until they are set: savedata/ in the current folder, and no other.
struct SaveFolders {
    std::filesystem::path written{kSaveFolder};
    std::filesystem::path also_read;
};
void SetSaveFolders(SaveFolders folders);

// Writes the whole file. Nothing is shown when it cannot be written; the game goes on.
void SaveGame();

enum class SaveLoad {
    kLoaded,
    kNoSave,      // none there (an empty one is left behind) or the empty one left before: nothing read
    kUnreadable,  // not a file, or it could not be read: nothing read
    kDamaged,     // not a save the game could have written: nothing read, the file left as it is
};

// Reads the file into the state when the whole of it is a save the game could have written; otherwise the
// state is left as it was, and an unreadable or damaged file is reported on the standard error stream.
SaveLoad LoadGame();
