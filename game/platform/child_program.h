#pragma once
// Running another program of ours and waiting for it: the settings dialog is one, so that its toolkit is
// never loaded into the game.

#include <string>

// The path of a program in the same folder as the running one (empty when that folder is unknown).
std::string ProgramBesideUs(const char* name);

// A program started and not yet waited for; -1: none.
struct ChildProgram {
    int pid = -1;
};

// Starts the program at `path` with no arguments (never through a shell), the same environment and standard
// streams. The pid stays -1 when it could not be started.
ChildProgram StartProgram(const std::string& path);

// Waits for the program to end: its exit status (0–255), or -1 when it was never started or did not end by
// itself (a signal). The program is waited for once; after that it is none.
int WaitForProgram(ChildProgram& program);

// Makes this program end (as by SIGTERM) when the program that started it ends first, so that a dialog run
// for the game does not stay behind when the game is stopped.
void EndWithTheProgramThatStartedUs();
