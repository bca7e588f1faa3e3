#pragma once
// The one saved game: savedata/save0.dat, a fixed 18423-byte image of the rule state, written at every
// round summary while a person plays and read back when the title menu's "continue" is chosen.

#include <cstdint>
#include <filesystem>
#include <vector>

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
const SaveFolders& CurrentSaveFolders();

// Writes the whole file. Nothing is shown when it cannot be written; the game goes on.
void SaveGame();

enum class SaveLoad {
    kLoaded,
    kNoSave,      // none there (an empty one is left behind) or the empty one left before: nothing read
    kUnreadable,  // not a file, or it could not be read: nothing read
    kDamaged,     // not a save the game could have written: nothing read, the file left as it is
};

// The save continuing would read, as a network game's host hands it to its joiners: none (no file, or the
// empty one), one that cannot be read, or its bytes (at most one byte more than a save, as continuing reads).
struct SaveToContinue {
    enum class Kind : uint8_t { kNone, kUnreadable, kBytes };
    Kind kind = Kind::kNone;
    std::vector<uint8_t> bytes;
};
SaveToContinue ReadSaveToContinue();

// From now on the save is the one given, kept in memory: saving replaces it and continuing reads it, and no
// file is read or written (a network game's joiner, so that it continues what its host continues), until
// SetSaveFolders sets folders again.
void KeepSaveInMemory(SaveToContinue save);

// Reads the file into the state when the whole of it is a save the game could have written; otherwise the
// state is left as it was, and an unreadable or damaged file is reported on the standard error stream.
SaveLoad LoadGame();
