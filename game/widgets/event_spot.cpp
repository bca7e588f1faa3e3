/*
 * Runs the event spot as one scene task. Each update checks the turn switch, the pending action
 * and the current player's money. Every 125 frames it re-places the spot on a random flower tile,
 * and each frame it draws a pulsing sprite there. The shared index g_event_spot is what
 * OnEventSpot tests the walker's tile against. StepOnEventSpot clears both globals and requests
 * the board event mode.
 */
#include "game/widgets/event_spot.h"

#include <vector>

#include "game/graphics/messages.h"
#include "game/graphics/sprite_catalogue.h"
#include "game/graphics/sprites.h"
#include "game/modes/game_modes.h"
#include "game/rules/board.h"
#include "game/rules/game_state.h"
#include "game/rules/random.h"
#include "game/sound/cues.h"
#include "game/sound/sound_effects.h"
#include "game/tasks/draw_order.h"
#include "game/tasks/task_list.h"

int32_t g_event_spot_switch = 0;
int32_t g_event_spot = -1;

namespace {

constexpr int32_t kPlaceEveryFrames = 125;
constexpr int32_t kPulseFrames = 50;
constexpr int32_t kLeastMoney = 20;
constexpr int32_t kMostIncomeBonus = 149;
constexpr int32_t kSpotMessage = 167;
constexpr int32_t kSpotMessageTop = 360;

bool SpotTile(int tile) {
    return tile == 14 || tile == 16;
}

void HideSpot(Task* task) {
    g_event_spot = -1;
    task->visible = 0;
}

// Every flower tile, column by column; a random one carries the spot.
void PlaceSpot(Task* task) {
    std::vector<int32_t> tiles;
    for (int x = 0; x < kTileColumns; ++x) {
        for (int y = 0; y < kTileRows; ++y) {
            if (SpotTile(TileAt(x, y))) tiles.push_back(x + kTileColumns * y);
        }
    }
    // With no flower tile, or with the income bonus above 149, the spot is hidden until a later
    // placement.
    if (tiles.empty() || GameView().income_bonus > kMostIncomeBonus) {
        HideSpot(task);
        return;
    }
    PlaySoundEffect(kEffectSelect);
    // A tile is stored as column + 36 × row.
    g_event_spot = tiles[static_cast<size_t>(Random()) % tiles.size()];
    task->visible = 1;
}

void SpawnerStep(Task* task) {
    task->life = 10;
    if (g_event_spot_switch == 0) {
        // A life of −1 ends the task once the switch is off.
        task->life = -1;
        HideSpot(task);
        return;
    }
    const bool free_hands = PendingAction() == kActionNone;
    // The hidden spot stays hidden until the next multiple of 125 frames, even once the player
    // qualifies again.
    if (!free_hands || PlayerRecord(CurrentPlayer()).money < kLeastMoney) {
        HideSpot(task);
        return;
    }
    if (task->age % kPlaceEveryFrames == 0) PlaceSpot(task);
}

void DrawSpot(Task* task) {
    if (g_event_spot < 0) return;
    const int32_t column = g_event_spot % kTileColumns, row = g_event_spot / kTileColumns;
    // The scale grows from 1.00 to 1.98 over 50 frames, then snaps back.
    const double pulse = 1.0 + 0.02 * (task->age % kPulseFrames);
    // For example, spot 75 (column 3, row 2) is drawn at (89, 66).
    DrawSpriteScaled(kEventSpotSprite, 16 * column + 41, 16 * row + 34, pulse, pulse);
}

}  // namespace

Task* CreateEventSpotSpawner() {
    g_event_spot = -1;
    Task* task = MakeTask({.group = kGroupScene,
                           .x = 32000.0,
                           .y = 20000.0,
                           .life = 10,
                           .priority = kOrderEventSpot,
                           .on_update = SpawnerStep,
                           .on_draw = DrawSpot});
    if (task != nullptr) task->visible = 0;
    return task;
}

bool OnEventSpot(int column, int row) {
    if (g_event_spot < 0) return false;
    const int spot_column = g_event_spot % kTileColumns, spot_row = g_event_spot / kTileColumns;
    // The spot covers a 2 × 2 block: its own tile and the tiles to the right, below and diagonal.
    return (column == spot_column || column == spot_column + 1) && (row == spot_row || row == spot_row + 1);
}

void StepOnEventSpot() {
    ShowMessageBoxed(kSpotMessage, kSpotMessageTop);
    g_event_spot_switch = 0;
    g_event_spot = -1;
    RequestMode(kModeBoardEvent);
}
