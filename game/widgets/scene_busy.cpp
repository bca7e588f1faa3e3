/*
 * Defines the scene-busy flag declared in the header; it starts cleared.
 */
#include "game/widgets/scene_busy.h"

int32_t g_scene_busy = 0;
