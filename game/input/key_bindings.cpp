/*
 * Builds the default bindings at compile time and guards every change to a binding. BindKey scans
 * each other button of all four players for the new key and accepts a share only when
 * SharedByDefault finds the same share among the defaults, so the arrows and player 0's raise and
 * lower on up and down stay legal while anything else is refused.
 */
#include "game/input/key_bindings.h"

namespace {

// Slot numbers of the key table, not device key codes: 90 is the Space slot, 91 Return.
constexpr int32_t kSpace = 90, kReturn = 91, kLeftArrow = 65, kRightArrow = 66, kUpArrow = 67,
                  kDownArrow = 68;
constexpr int32_t kA = 10, kQ = 36, kZ = 45, kV = 41, kC = 22, kB = 21, kK = 30, kO = 34, kM = 32;

// Each player confirms, raises and lowers with keys of their own and moves with the arrows.
constexpr void SetPlayerKeys(KeyBindings& bindings, int player, int32_t confirm, int32_t raise,
                             int32_t lower) {
    // In PlayerButton order; every player moves with the same four arrow slots.
    const int32_t keys[kButtons] = {confirm, raise, lower, kDownArrow, kLeftArrow, kRightArrow, kUpArrow};
    for (int button = 0; button < kButtons; ++button) {
        bindings.key_slots[player][button][0] = keys[button];
        bindings.key_slots[player][button][1] = kNoKey;
    }
}

constexpr KeyBindings MakeDefaults() {
    KeyBindings bindings{};
    // Raise and lower on the arrows that also move player 0 up and down, a share the defaults
    // themselves make.
    SetPlayerKeys(bindings, 0, kSpace, kUpArrow, kDownArrow);
    SetPlayerKeys(bindings, 1, kA, kQ, kZ);
    SetPlayerKeys(bindings, 2, kV, kC, kB);
    SetPlayerKeys(bindings, 3, kK, kO, kM);
    // Return becomes the second key of player 0's confirm; every other second key is kNoKey.
    bindings.key_slots[0][kConfirm][1] = kReturn;  // what newcomers press first
    return bindings;
}

constexpr KeyBindings kDefaults = MakeDefaults();

// Looks at both key slots of the button.
bool Binds(const KeyBindings& bindings, PlayerButtonRef button, int32_t slot) {
    for (const int32_t bound : bindings.key_slots[button.player][button.button]) {
        if (bound == slot) return true;
    }
    return false;
}

}  // namespace

KeyBindings DefaultKeyBindings() {
    return kDefaults;
}

// True when any real key of a's defaults is among b's: player 1's down and player 2's down both
// hold 68, and player 0's raise and up both hold 67.
bool SharedByDefault(PlayerButtonRef a, PlayerButtonRef b) {
    for (const int32_t slot : kDefaults.key_slots[a.player][a.button]) {
        if (slot != kNoKey && Binds(kDefaults, b, slot)) return true;
    }
    return false;
}

bool BindKey(KeyBindings& bindings, PlayerButtonRef button, int which, int32_t slot, PlayerButtonRef& clash) {
    // kNoKey is always taken, clearing that key of the button.
    if (slot != kNoKey) {
        for (int player = 0; player < kPlayers; ++player) {
            for (int other = 0; other < kButtons; ++other) {
                const PlayerButtonRef holder{player, other};
                // The button itself is skipped, so both of its key slots may hold the same key.
                const bool same = player == button.player && other == button.button;
                if (!same && Binds(bindings, holder, slot) && !SharedByDefault(button, holder)) {
                    clash = holder;
                    return false;
                }
            }
        }
    }
    bindings.key_slots[button.player][button.button][which] = slot;
    return true;
}
