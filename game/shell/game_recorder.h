#pragma once
// Records the game as it is played: its inputs as an autoplay script (--record) and the state it ends in
// as the JSON autoplay writes (--state-at-exit), both written when the main window is destroyed.

#include <string>

#include "game/platform/window.h"

struct RecordedFiles {
    std::string script_path;  // empty: no script
    std::string state_path;   // empty: no state
};

// Checks that each file asked for can be written, then starts listening. False, with the path that cannot
// be written in `problem`, when one cannot; nothing is written or started then.
bool StartRecording(const RecordedFiles& files, std::string& problem);

// The main window's procedure tells it every message first: Escape and the timers are inputs, and the
// window's destruction ends the recording.
void RecordWindowMessage(const WindowMessage& message);
