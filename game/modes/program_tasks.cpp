/*
 * Runs the makers only on the first call; the flag is set first, which stops every later call.
 */
#include "game/modes/program_tasks.h"

int32_t g_program_tasks_made = 0;

void CreateProgramTasksOnce(std::span<const ProgramTaskMaker> makers) {
    if (g_program_tasks_made != 0) return;
    g_program_tasks_made = 1;
    for (ProgramTaskMaker make : makers) make();
}
