#pragma once
// The game played over the network: opens the session, holds the frames back until every machine's input
// for them has arrived, gives every frame the same inputs on every machine (the players' buttons, the
// mouse's click, the timers' ticks and the restarts' seed), hands a machine that dropped out to the
// computer, compares the game states and ends the game with a message when something goes wrong.

#include <cstdint>
#include <string>

#include "game/net/network_choice.h"

enum class NetGameEnd { Playing, Left, HostLeft, Unreachable, Refused, Desync, BrokenPeer };

struct NetGameSetup {
    NetworkChoice choice;
    // The host starts as soon as this many machines are in its lobby; 0: when its player presses confirm.
    int start_with_machines = 0;
    // The game state as text, whose hash the machines compare (the frame is the network frame).
    std::string (*state_text)(long frame) = nullptr;
    // Where a desync report is written.
    std::string report_folder = ".";
};

// Opens the network game; the frames wait for its start. False, after telling the player why, when it
// cannot be opened.
bool OpenNetworkGame(const NetGameSetup& setup);
bool NetworkGameOpen();

// Leaves the game on purpose (Escape, the window closed, the end of a harness run). The host first waits,
// up to `wait_ms`, for the joiners to leave on their own, so that they can finish the frames they have.
void LeaveNetworkGame(uint32_t wait_ms = 0);

// Why the network game ended; Playing while it goes on.
NetGameEnd NetworkGameEnd();
// The frames between a person's input and the frame it is played in; 0 before the game started.
int NetworkInputDelay();
