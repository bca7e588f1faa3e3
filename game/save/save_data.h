#pragma once
// The one saved game: savedata/save0.dat, a fixed 18423-byte image of the rule state, written at every
// round summary while a person plays and read back when the title menu's "continue" is chosen.

inline constexpr const char* kSaveFolder = "savedata";
inline constexpr const char* kSaveFile = "save0.dat";
inline constexpr long kSaveFileSize = 18423;

// Writes the whole file. Nothing is shown when it cannot be written; the game goes on.
void SaveGame();

// Reads the file into the state. Fields whose bytes the file does not hold keep their values.
void LoadGame();
