/*
 * Keeps script-held buttons in a table of their own and ORs them into g_latched_input each frame.
 * They stay held until set false or cleared.
 */
#include "game/input/scripted_buttons.h"

#include <cstring>

namespace {

int32_t g_scripted_buttons[kPlayers][kButtons] = {};

}  // namespace

void SetScriptedButton(int player, int button, bool held) {
    if (player < 0 || player >= kPlayers || button < 0 || button >= kButtons) return;
    g_scripted_buttons[player][button] = held ? 1 : 0;
}

void ClearScriptedButtons() {
    std::memset(g_scripted_buttons, 0, sizeof g_scripted_buttons);
}

void LatchScriptedButtons() {
    for (int player = 0; player < kPlayers; ++player) {
        for (int button = 0; button < kButtons; ++button) {
            // OR only adds: a scripted release cannot cancel a device press.
            g_latched_input[player][button] |= g_scripted_buttons[player][button];
        }
    }
}
