/*
 * Enters the street: kills task groups, applies a layout built from two group sets, sets the
 * pointer flag and clears confirmation.
 */
#include "game/flow/street.h"

#include "game/flow/scene_layouts.h"
#include "game/input/input.h"
#include "game/rules/game_state.h"

void EnterStreet() {
    KillGroups();
    ApplyGroupLayout(RunAndDraw(Groups({kGroupSystem, kGroupOverlay, kGroupPanel}), Groups({kGroupScene, kGroupSummary})));
    g_pointer_flag = 1;
    ClearConfirmed();
}
