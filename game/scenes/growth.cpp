/*
 * A hidden scene-group task makes the buildings grow. Every tenth frame of its age, from 0, it
 * tests all lots and plays the produce sound when a test grew something. Past age 505 it ends
 * itself and requests the aftermath.
 */
#include "game/scenes/growth.h"

#include <cstdint>

#include "game/modes/game_modes.h"
#include "game/rules/lots.h"
#include "game/rules/production.h"
#include "game/sound/cues.h"
#include "game/sound/sound_effects.h"
#include "game/tasks/draw_order.h"
#include "game/tasks/task_list.h"

namespace {

constexpr int32_t kTestEvery = 10;  // frames between two growth tests
constexpr int32_t kLastAge = 505;   // 51 tests: ages 0, 10, ..., 500

void GrowthStep(Task* task) {
    task->life = 100;
    // The test runs before the age check, so the test at age 500 still counts.
    const bool grew = task->age % kTestEvery == 0 && TestLotsForGrowth();
    if (task->age > kLastAge) {
        task->life = -1;
        RequestMode(kModeAftermath);
    }
    if (grew) PlaySoundEffect(kEffectProduce);
}

}  // namespace

void CreateGrowth() {
    ClearGrowthSteps();
    Task* task = MakeTask(
        {.group = kGroupScene, .counter = 2, .life = 10, .priority = kOrderGuide, .on_update = GrowthStep});
    if (task != nullptr) task->visible = 0;
}
