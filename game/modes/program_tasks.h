#pragma once
// The tasks made once per program run, in the system group: the restart makes them the first time it
// runs and never again (a restart that kills the system group loses them for good). A panel that must
// live through every mode adds its maker to the list the restart passes (start_up.cpp).

#include <cstdint>
#include <span>

// Whether this program run has made them (tests of a fresh run clear it).
extern int32_t g_program_tasks_made;

using ProgramTaskMaker = int (*)();
void CreateProgramTasksOnce(std::span<const ProgramTaskMaker> makers);
