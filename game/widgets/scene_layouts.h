#pragma once
// Which task groups run and which are drawn in a scene, as one small table applied by one call, and the
// layouts that several scenes share.

#include <cstdint>
#include <initializer_list>

#include "game/tasks/task_list.h"

using GroupSet = uint16_t;  // bit g: task group g

constexpr GroupSet Groups(std::initializer_list<int32_t> groups) {
    GroupSet set = 0;
    for (int32_t group : groups) set = static_cast<GroupSet>(set | 1u << group);
    return set;
}

// Groups named in an `on` set are switched on, those in an `off` set off; the others stay as they are.
struct GroupLayout {
    GroupSet run_on = 0, run_off = 0, draw_on = 0, draw_off = 0;
};

// Groups that both run and are drawn, and groups that do neither.
constexpr GroupLayout RunAndDraw(GroupSet on, GroupSet off) { return {on, off, on, off}; }

void ApplyGroupLayout(const GroupLayout& layout);

// The board: the map, the lots and what lies over them run and are drawn; summary and panels do not.
inline constexpr GroupLayout kBoardLayout =
    RunAndDraw(Groups({kGroupSystem, kGroupScene, kGroupOverlay}), Groups({kGroupSummary, kGroupPanel}));
// A panel scene over the board: the panel group runs too, the board only shows through.
inline constexpr GroupLayout kPanelOverBoardLayout =
    RunAndDraw(Groups({kGroupSystem, kGroupScene, kGroupOverlay, kGroupPanel}), Groups({kGroupSummary}));

// A panel scene over the board: every scene group killed, the panel layout.
void ShowPanelOverBoard();
