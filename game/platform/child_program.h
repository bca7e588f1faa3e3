#pragma once
// Running another program of ours and waiting for it: the settings dialog is one, so that its toolkit is
// never loaded into the game.

#include <string>

// The path of a program in the same folder as the running one (empty when that folder is unknown).
std::string ProgramBesideUs(const char* name);

// Starts the program at `path` with no arguments (never through a shell), the same environment and
// standard streams, and waits for it to end. Its exit status (0–255), or -1 when it could not be started or
// did not end by itself (a signal).
int RunProgramAndWait(const std::string& path);

// Makes this program end (as by SIGTERM) when the program that started it ends first, so that a dialog run
// for the game does not stay behind when the game is stopped.
void EndWithTheProgramThatStartedUs();
