#include "game/input/key_bindings.h"

#include <gtest/gtest.h>

#include <string>

#include "game/input/key_slots.h"

namespace {

int32_t Slot(const char* name) {
    const KeySlot* slot = FindKeySlotNamed(name);
    return slot == nullptr ? kNoKey : slot->slot;
}

std::string Names(const KeyBindings& bindings, int player, int button) {
    std::string names;
    for (const int32_t slot : bindings.key_slots[player][button]) {
        if (slot == kNoKey) continue;
        if (!names.empty()) names += "+";
        names += FindKeySlot(slot)->name;
    }
    return names;
}

TEST(KeyBindings, DefaultsAreTheGamesWithReturnBesideSpace) {
    const char* expected[kPlayers][kButtons] = {
        {"SPACE+RETURN", "UP", "DOWN", "DOWN", "LEFT", "RIGHT", "UP"},
        {"A", "Q", "Z", "DOWN", "LEFT", "RIGHT", "UP"},
        {"V", "C", "B", "DOWN", "LEFT", "RIGHT", "UP"},
        {"K", "O", "M", "DOWN", "LEFT", "RIGHT", "UP"},
    };
    const KeyBindings defaults = DefaultKeyBindings();
    for (int player = 0; player < kPlayers; ++player) {
        for (int button = 0; button < kButtons; ++button) {
            EXPECT_EQ(Names(defaults, player, button), expected[player][button]) << player << " " << button;
        }
    }
    // The slots are the key table's own: Space 90, Return 91, the up arrow 67.
    EXPECT_EQ(defaults.key_slots[0][kConfirm][0], 90);
    EXPECT_EQ(defaults.key_slots[0][kConfirm][1], 91);
    EXPECT_EQ(defaults.key_slots[2][kUp][0], 67);
}

TEST(KeyBindings, AKeyIsSharedOnlyWhereTheDefaultsShareIt) {
    struct Case {
        PlayerButtonRef target;
        const char* key;
        bool taken;
        PlayerButtonRef clash;
    };
    const Case cases[] = {
        {{1, kConfirm}, "W", true, {}},
        {{1, kConfirm}, "G", true, {}},                  // G has a slot of its own
        {{1, kConfirm}, "SPACE", false, {0, kConfirm}},  // another player's confirm
        {{0, kLeft}, "SPACE", false, {0, kConfirm}},     // one player's two buttons
        {{1, kUp}, "Q", false, {1, kRaise}},
        {{3, kConfirm}, "UP", false, {0, kRaise}},
        {{0, kRaise}, "DOWN", false, {0, kLower}},
        {{2, kLeft}, "RIGHT", false, {0, kRight}},
        // The defaults move everyone with the arrows, and raise with the first player's up.
        {{1, kUp}, "UP", true, {}},
        {{0, kUp}, "UP", true, {}},
        {{2, kLower}, "DOWN", false, {0, kLower}},
    };
    for (const Case& c : cases) {
        KeyBindings bindings = DefaultKeyBindings();
        PlayerButtonRef clash{-1, -1};
        EXPECT_EQ(BindKey(bindings, c.target, 0, Slot(c.key), clash), c.taken) << c.key;
        if (c.taken) {
            EXPECT_EQ(bindings.key_slots[c.target.player][c.target.button][0], Slot(c.key)) << c.key;
        } else {
            EXPECT_EQ(bindings, DefaultKeyBindings()) << c.key << ": a refusal changes nothing";
            EXPECT_EQ(clash.player, c.clash.player) << c.key;
            EXPECT_EQ(clash.button, c.clash.button) << c.key;
        }
    }
}

TEST(KeyBindings, ARebindingFreesTheOldKeyAndSharesTheArrowsOnlyAsTheDefaultsDo) {
    KeyBindings bindings = DefaultKeyBindings();
    PlayerButtonRef clash;
    // Player 1 gives up A for G; A is then free for player 2.
    ASSERT_TRUE(BindKey(bindings, {1, kConfirm}, 0, Slot("G"), clash));
    EXPECT_TRUE(BindKey(bindings, {2, kConfirm}, 1, Slot("A"), clash));
    EXPECT_EQ(Names(bindings, 2, kConfirm), "V+A");
    EXPECT_FALSE(BindKey(bindings, {3, kConfirm}, 1, Slot("G"), clash));
    EXPECT_EQ(clash.player, 1);
    // Player 1 moves up with W instead of the arrow; player 2 may then share W for up too (the defaults
    // share up), but not for left.
    ASSERT_TRUE(BindKey(bindings, {1, kUp}, 0, Slot("W"), clash));
    EXPECT_TRUE(BindKey(bindings, {2, kUp}, 0, Slot("W"), clash));
    EXPECT_FALSE(BindKey(bindings, {2, kLeft}, 0, Slot("W"), clash));
    // A second key can be cleared, and "no key" is never a clash.
    EXPECT_TRUE(BindKey(bindings, {0, kConfirm}, 1, kNoKey, clash));
    EXPECT_TRUE(BindKey(bindings, {1, kConfirm}, 1, kNoKey, clash));
    EXPECT_EQ(Names(bindings, 0, kConfirm), "SPACE");
}

}  // namespace
