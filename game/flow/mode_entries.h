#pragma once
// The entry actions of every game mode, in one place: which groups run and are drawn, which tasks are
// killed and made, which pictures are loaded, and which mode follows at once.

#include <cstdint>

void RunModeEntry(int32_t mode);

// Whether the status bar and pointer tasks of the restart have been made (once per program run).
extern int32_t g_persistent_tasks_made;
