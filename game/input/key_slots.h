#pragma once
// The key table's slots: the keys that fill each one, and its names: the one the settings file writes and
// the ones the settings dialog shows in Japanese and in English.

#include <span>
#include <string_view>

#include "game/platform/input_devices.h"  // Key

struct KeySlot {
    int slot;
    Key keys[2];  // either key down sets the slot
    int key_count;
    const char* name;
    const char* label;          // as the Japanese dialog shows it
    const char* english_label;  // as the English dialog shows it
};

// Every slot the keyboard fills, in the order the dialog lists them.
std::span<const KeySlot> KeySlots();

// Null when no slot has that number or name.
const KeySlot* FindKeySlot(int slot);
const KeySlot* FindKeySlotNamed(std::string_view name);
