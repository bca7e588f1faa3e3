#pragma once
// The game state as one JSON object, for tests, benchmarks and recorded games that read what happened
// without looking at the screen.

#include <string>

// The state after logic frame `frame` (the mode, counters, players, lots, market and tile map).
std::string GameStateJson(long frame);

// Writes it to `path`; false when the file cannot be written.
bool WriteGameStateJson(long frame, const std::string& path);
