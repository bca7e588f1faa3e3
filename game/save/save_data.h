#pragma once
// The one saved game: savedata/save0.dat, a fixed 18423-byte image of the rule state, written at every
// round summary while a person plays and read back when the title menu's "continue" is chosen.

inline constexpr const char* kSaveFolder = "savedata";
inline constexpr const char* kSaveFile = "save0.dat";
inline constexpr long kSaveFileSize = 18423;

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
