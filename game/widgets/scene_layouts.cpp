/*
 * Applies group layout tables to the task list and switches to the panel-over-board scene.
 */
#include "game/widgets/scene_layouts.h"


void ApplyGroupLayout(const GroupLayout& layout) {
    for (int32_t group = 0; group < kTaskGroupCount; ++group) {
        const auto bit = static_cast<GroupSet>(1u << group);
        // On is applied before off, so a group named in both sets ends switched off.
        if ((layout.run_on & bit) != 0) SetGroupRun(group, 1);
        if ((layout.run_off & bit) != 0) SetGroupRun(group, 0);
        if ((layout.draw_on & bit) != 0) SetGroupDraw(group, 1);
        if ((layout.draw_off & bit) != 0) SetGroupDraw(group, 0);
    }
}

void ShowPanelOverBoard() {
    KillGroups();
    ApplyGroupLayout(kPanelOverBoardLayout);
}
