#pragma once
// The scene-busy flag: a scene that presents something (the round summary's ranking, an event's
// animation) sets it and clears it when done; the mode's step waits while it is set. Every mode entry
// clears it.

#include <cstdint>

extern int32_t g_scene_busy;
