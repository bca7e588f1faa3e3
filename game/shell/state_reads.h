#pragma once
// How the state dump and autoplay's invariant checks read the game state, so that both see the same thing.

#include <cstdint>

#include "game/rules/game_state.h"

// A pinky is at work on a lot or carried only while its record has a body and a face; a cleared record
// keeps its id, and one lost to a falling object keeps its face.
inline bool PinkyPresent(const Pinky& pinky) {
    return pinky.body != -1 && pinky.face != -1;
}

// The catalogue number of a present pinky, or 0 when there is none.
inline int32_t PinkyNumber(const Pinky& pinky) {
    return PinkyPresent(pinky) ? pinky.id : 0;
}

inline const Lot& LotAt(int lot) {
    return GameView().lots[static_cast<size_t>(lot)];
}

inline const Player& PlayerAt(int player) {
    return GameView().players[static_cast<size_t>(player)];
}
