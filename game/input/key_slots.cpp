/*
 * Maps device keys to the numbered slots of the key table and names each slot. PollKeyboard walks
 * KeySlots to fill g_key_table, bindings store the slot numbers, and the settings code looks slots
 * up by number or by the name it writes. The table is fixed at compile time and searched in order.
 */
#include "game/input/key_slots.h"

namespace {

// A label without an English one reads the same in both languages.
constexpr KeySlot Single(int slot, Key key, const char* name, const char* label, const char* english_label) {
    // The key is written twice but key_count is 1, so readers use only keys[0].
    return KeySlot{slot, {key, key}, 1, name, label, english_label};
}
constexpr KeySlot Single(int slot, Key key, const char* name, const char* label) {
    return Single(slot, key, name, label, label);
}
constexpr KeySlot Single(int slot, Key key, const char* name) {
    // The settings name serves as both labels.
    return Single(slot, key, name, name);
}
// Two keys for one slot, either of which sets it: the arrows with the keypad digits, Return with
// the keypad Enter.
constexpr KeySlot Either(int slot, Key a, Key b, const char* name, const char* label,
                         const char* english_label) {
    return KeySlot{slot, {a, b}, 2, name, label, english_label};
}
constexpr KeySlot Either(int slot, Key a, Key b, const char* name, const char* label) {
    return Either(slot, a, b, name, label, label);
}

// clang-format off
constexpr KeySlot kKeySlotTable[] = {
    Single(0, Key::D0, "0"), Single(1, Key::D1, "1"), Single(2, Key::D2, "2"), Single(3, Key::D3, "3"),
    Single(4, Key::D4, "4"), Single(5, Key::D5, "5"), Single(6, Key::D6, "6"), Single(7, Key::D7, "7"),
    Single(8, Key::D8, "8"), Single(9, Key::D9, "9"),
    Single(10, Key::A, "A"), Single(21, Key::B, "B"), Single(22, Key::C, "C"), Single(23, Key::D, "D"),
    Single(24, Key::E, "E"), Single(25, Key::F, "F"),
    Single(26, Key::G, "G"),  // G had no slot; 26 was free, and no default binding reads it
    Single(27, Key::H, "H"), Single(28, Key::I, "I"), Single(29, Key::J, "J"), Single(30, Key::K, "K"),
    Single(31, Key::L, "L"), Single(32, Key::M, "M"), Single(33, Key::N, "N"), Single(34, Key::O, "O"),
    Single(35, Key::P, "P"), Single(36, Key::Q, "Q"), Single(37, Key::R, "R"), Single(38, Key::S, "S"),
    Single(39, Key::T, "T"), Single(40, Key::U, "U"), Single(41, Key::V, "V"), Single(42, Key::W, "W"),
    Single(43, Key::X, "X"), Single(44, Key::Y, "Y"), Single(45, Key::Z, "Z"),
    Single(50, Key::F1, "F1"), Single(51, Key::F2, "F2"), Single(52, Key::F3, "F3"), Single(53, Key::F4, "F4"),
    Single(54, Key::F5, "F5"), Single(55, Key::F6, "F6"), Single(56, Key::F7, "F7"), Single(57, Key::F8, "F8"),
    Single(58, Key::F9, "F9"), Single(59, Key::F10, "F10"), Single(60, Key::F11, "F11"),
    Single(61, Key::F12, "F12"), Single(62, Key::F13, "F13"), Single(63, Key::F14, "F14"),
    Single(64, Key::F15, "F15"),
    Either(65, Key::Left, Key::Keypad4, "LEFT", "←"), Either(66, Key::Right, Key::Keypad6, "RIGHT", "→"),
    Either(67, Key::Up, Key::Keypad8, "UP", "↑"), Either(68, Key::Down, Key::Keypad2, "DOWN", "↓"),
    Single(70, Key::PageUp, "PGUP", "PageUp"), Single(71, Key::PageDown, "PGDN", "PageDown"),
    Single(80, Key::LeftAlt, "LALT", "左Alt", "Left Alt"),
    Single(81, Key::LeftCtrl, "LCTRL", "左Ctrl", "Left Ctrl"),
    Single(82, Key::LeftShift, "LSHIFT", "左Shift", "Left Shift"),
    Single(83, Key::LeftBracket, "LBRACKET", "["),
    Single(85, Key::RightAlt, "RALT", "右Alt", "Right Alt"),
    Single(86, Key::RightCtrl, "RCTRL", "右Ctrl", "Right Ctrl"),
    Single(87, Key::RightShift, "RSHIFT", "右Shift", "Right Shift"),
    Single(88, Key::RightBracket, "RBRACKET", "]"),
    Single(90, Key::Space, "SPACE", "スペース", "Space"),
    Either(91, Key::Return, Key::KeypadEnter, "RETURN", "リターン", "Return"),
};
// clang-format on

}  // namespace

// A view of the static table, valid for the whole run.
std::span<const KeySlot> KeySlots() {
    return kKeySlotTable;
}

// Numbers are unique in the table, so the first match is the only one.
const KeySlot* FindKeySlot(int slot) {
    for (const KeySlot& entry : kKeySlotTable) {
        if (entry.slot == slot) return &entry;
    }
    return nullptr;
}

// Exact, case-sensitive match on the settings name such as "LSHIFT", never on the dialog labels.
const KeySlot* FindKeySlotNamed(std::string_view name) {
    for (const KeySlot& entry : kKeySlotTable) {
        if (name == entry.name) return &entry;
    }
    return nullptr;
}
