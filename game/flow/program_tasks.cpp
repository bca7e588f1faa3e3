/*
 * Creates the pointer task and the status bar task at most once per run; the flag is set before
 * either maker runs, and the makers' results are ignored.
 */
#include "game/flow/program_tasks.h"

#include "game/flow/status_bar.h"
#include "game/input/input.h"

int32_t g_program_tasks_made = 0;

namespace {

using TaskMaker = int (*)();
constexpr TaskMaker kProgramTaskMakers[] = {CreatePointerTask, CreateStatusBar};

}  // namespace

void CreateProgramTasksOnce() {
    if (g_program_tasks_made != 0) return;
    g_program_tasks_made = 1;
    for (TaskMaker make : kProgramTaskMakers) make();
}
