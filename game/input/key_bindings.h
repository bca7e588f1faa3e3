#pragma once
// The players' key bindings: each player's seven buttons, each with up to two key slots. The defaults, and
// the rule every binding keeps: a key drives only buttons that the defaults also drive with one key (the
// arrows move all four players, and the first player's up and down arrows also raise and lower); any
// other sharing, between two players or two buttons of one player, is refused.

#include <cstdint>

#include "game/rules/records.h"  // kPlayers

inline constexpr int kButtons = 7;
enum PlayerButton { kConfirm = 0, kRaise = 1, kLower = 2, kDown = 3, kLeft = 4, kRight = 5, kUp = 6 };

inline constexpr int kKeysPerButton = 2;
inline constexpr int32_t kNoKey = -1;

struct KeyBindings {
    // Key slots; kNoKey where a button has no (second) key.
    int32_t key_slots[kPlayers][kButtons][kKeysPerButton];

    bool operator==(const KeyBindings&) const = default;
};

struct PlayerButtonRef {
    int player = 0;
    int button = 0;
};

// Space and Return (with the keypad's Enter) confirm for the first player, the arrows move everyone; then
// A Q Z, V C B and K O M confirm, raise and lower for the other three.
KeyBindings DefaultKeyBindings();

// The defaults drive both buttons with one key.
bool SharedByDefault(PlayerButtonRef a, PlayerButtonRef b);

// Makes `slot` (or kNoKey) key `which` of a player's button. Refused when the key also drives a button it may
// not share with this one: the bindings stay as they were and `clash` names that button.
bool BindKey(KeyBindings& bindings, PlayerButtonRef button, int which, int32_t slot, PlayerButtonRef& clash);
