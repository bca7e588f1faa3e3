/*
 * Moves the current player's figure on the board or in the street and draws it leading the held
 * pinky. Each frame, WalkerStep turns held keys into a keypad-style direction code and clamps it
 * to the walking limits. It then picks a speed from the board tile or the street, and may hand
 * over to the other view through RequestMode, leaving g_walker_entry as the next walker's start. A
 * move that puts the feet on a set cell of g_collision_map is undone. SetWalkerDoors supplies
 * optional callbacks for bumps and free steps.
 */
#include "game/widgets/walker.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "game/graphics/sprite_catalogue.h"
#include "game/graphics/sprites.h"
#include "game/input/input.h"
#include "game/modes/game_modes.h"
#include "game/rules/board.h"
#include "game/tasks/draw_order.h"
#include "game/tasks/task_list.h"
#include "game/widgets/board_view.h"
#include "game/widgets/event_spot.h"

int32_t g_street_view = 0;
MapPoint g_walker_entry = kTurnStartEntry;
// Nonzero cells are walls for TouchesWall. The map is indexed row first, and each cell is 16
// pixels square.
int32_t g_collision_map[kStreetCellRows][kStreetCellColumns];

namespace {

WalkerDoors g_doors{};

constexpr int32_t kOutsideTile = 5;
// For example, x 27200 gives (27200 - 1600) × 0.000625 = column 16, the building's left column.
constexpr double kTileFromPosition = 0.000625;  // (position - 1600) × this = tile column or row

// Unit steps of the direction codes 0..9.
constexpr int kStepX[10] = {0, -1, 0, 1, -1, 0, 1, -1, 0, 1};
// The codes follow a numeric keypad: 7 8 9 go up, 4 and 6 go sideways, 1 2 3 go down, and 0 and 5
// stay. Y grows downward.
constexpr int kStepY[10] = {0, 1, 1, 1, 0, 0, 0, -1, -1, -1};

// Walking limits, hundredths of a pixel.
constexpr double kLeftLimit = 2400, kRightLimit = 57600, kTopLimit = 4000, kBottomLimit = 32800;
// Leaving the street at either end.
constexpr double kStreetLeftExit = 6400, kStreetRightExit = 52800;
// Entering the street through the central building (tiles 16..19 × 8..11).
constexpr int kBuildingLeft = 16, kBuildingRight = 19, kBuildingTop = 8, kBuildingBottom = 11;

bool Leftward(int d) {
    return kStepX[d] < 0;
}
bool Rightward(int d) {
    return kStepX[d] > 0;
}
bool Upward(int d) {
    return kStepY[d] < 0;
}
bool Downward(int d) {
    return kStepY[d] > 0;
}

// A move is dropped whole, diagonals included, when any of its components would pass a limit, so
// the walker does not slide along an edge.
int WithinLimits(int direction, double x, double y) {
    if (Leftward(direction) && !(x > kLeftLimit)) return 0;
    if (Rightward(direction) && x > kRightLimit) return 0;
    if (Upward(direction) && !(y > kTopLimit)) return 0;
    if (Downward(direction) && y > kBottomLimit) return 0;
    return direction;
}

int TileNumber(int column, int row) {
    // Cells off the map count as tile 5, which walks at 60.
    if (column < 0 || column >= kTileColumns || row < 0 || row >= kTileRows) return kOutsideTile;
    return TileAt(column, row);
}

// Hundredths of a pixel a frame on the board: roads and plain ground 1.2 pixels, the rest slower.
double BoardSpeed(int tile) {
    if (tile >= 6 && tile <= 11) return 120;
    // The other tiles slow toward both ends, with a floor of 30: tile 5 gives 60, tile 14 gives
    // 72, and tiles 0 and 20 give 30.
    return static_cast<double>(std::max<int64_t>(30, 12 * (10 - std::abs(10 - int64_t{tile}))));
}

int32_t SpriteWidth(int32_t sprite) {
    return g_sprites[sprite].width;
}
int32_t SpriteHeight(int32_t sprite) {
    return g_sprites[sprite].height;
}

bool CellSet(int column, int row) {
    if (column < 0 || column >= kStreetCellColumns || row < 0 || row >= kStreetCellRows) return false;
    return g_collision_map[row][column] != 0;
}

// Whether the walker's feet, at its current place, touch a wall.
bool TouchesWall(const Task* task) {
    const int32_t px = static_cast<int32_t>(task->x * 0.01), py = static_cast<int32_t>(task->y * 0.01);
    const int32_t left = px + 16, top = py + 48;
    // The feet box leaves 16 pixels on each side and runs from 48 below the top to 2 above the
    // scaled bottom. A 64×64 sprite at pixel (100, 50) at scale 1 checks columns 7 to 9 and rows 6
    // to 7. Cells outside the map never count.
    const auto right = static_cast<int32_t>(px + SpriteWidth(task->sprite) * task->scale_x - 16);
    const auto bottom = static_cast<int32_t>(py + SpriteHeight(task->sprite) * task->scale_y - 2);
    for (int32_t row = top / 16; top <= bottom && row <= bottom / 16; ++row) {
        for (int32_t column = left / 16; left <= right && column <= right / 16; ++column) {
            if (CellSet(column, row)) return true;
        }
    }
    return false;
}

// Into the street: the side the walker came from decides the end of the street it starts at.
void EnterStreetFrom(int direction) {
    // Walking left into the building enters at the street's right end, walking right enters at its
    // left end, and walking vertically enters in the middle. All are in pixels.
    if (Leftward(direction)) {
        g_walker_entry = {512, 160};
    } else if (Rightward(direction)) {
        g_walker_entry = {80, 160};
    } else {
        g_walker_entry = {288, 160};
    }
    RequestMode(kModeStreet);
}

// Out of the street, beside the central building on the side of the end it left by.
bool LeaveStreetAtEnds(const Task* task) {
    // The sizes come from the base figure sprite, which WalkerStep has just reset. With w 64, the
    // left exit gives x 240 and the right exit gives x 336.
    const int32_t w = SpriteWidth(task->sprite), h = SpriteHeight(task->sprite);
    if (task->x < kStreetLeftExit) {
        g_walker_entry = {288 + w / 4 - w, 160 + h / 2};
    } else if (task->x > kStreetRightExit) {
        g_walker_entry = {352 - w / 4, 160 + h / 2};
    } else {
        return false;
    }
    RequestMode(kModeBoardWalk);
    return true;
}

// Work fields of a walker: the direction code it moves in this frame, the one it faces, and the distance
// walked within its two-step cycle.
double& Direction(Task* task) {
    return task->w0;
}
double& Facing(Task* task) {
    return task->w3;
}
double& WalkedDistance(Task* task) {
    return task->w6;
}

void ShowWalkFrame(Task* task, int direction, int player) {
    if (direction != 0) {
        task->sprite = kFirstFigureSprite + 1;
        // Moving shows frame 1, and frame 2 for the second half of every 2000 hundredths walked,
        // counting both axes. At the street's 250 a frame, that is four frames of each.
        const auto walked = static_cast<int64_t>(std::fabs(task->saved_x - task->x) +
                                                 std::fabs(task->saved_y - task->y) + WalkedDistance(task));
        WalkedDistance(task) = static_cast<double>(walked % 2000);
        if (WalkedDistance(task) > 1000) task->sprite = kFirstFigureSprite + 2;
    }
    task->sprite += kFigureFrames * PlayerRecord(player).character;
    if (g_street_view != 0) return;
    // On the board the small figure set is used and the avatar follows the task position plus half
    // the sprite size. In the street the avatar is left as it is.
    task->sprite += kFirstSmallFigureSprite - kFirstFigureSprite;
    SetAvatarPosition(player, static_cast<int>(task->x) + SpriteWidth(task->sprite) / 2,
                      static_cast<int>(task->y) + SpriteHeight(task->sprite) / 2);
}

}  // namespace

void ClearCollisionMap() {
    std::memset(g_collision_map, 0, sizeof g_collision_map);
}

void SetWalkerDoors(const WalkerDoors& doors) {
    g_doors = doors;
}

int WalkDirection(const int32_t* held, double& facing) {
    const bool left = held[kLeft] != 0, right = held[kRight] != 0;
    const bool up = held[kUp] != 0, down = held[kDown] != 0;
    const bool only_down = down && !up, only_up = up && !down;
    // Opposite keys cancel, and facing changes only when a direction results. Left with up gives
    // 7, and left with up and down gives 4.
    if (left && !right) {
        facing = 4;
        return only_down ? 1 : only_up ? 7 : 4;
    }
    if (right && !left) {
        facing = 6;
        return only_down ? 3 : only_up ? 9 : 6;
    }
    if (only_down) {
        facing = 2;
        return 2;
    }
    if (only_up) {
        facing = 8;
        return 8;
    }
    return 0;
}

Task* CreateWalker(int player) {
    const bool street = g_street_view != 0;
    const double scale = street ? 1.0 : 0.5;
    // No draw callback is set here; WalkerStep sets DrawWalker on its first run.
    Task* walker = MakeTask({.group = street ? kGroupPanel : kGroupScene,
                             .x = g_walker_entry.x * 100.0,
                             .y = g_walker_entry.y * 100.0,
                             .counter = 2,
                             .sprite = kFirstFigureSprite + kFigureFrames * PlayerRecord(player).character,
                             .life = 10,
                             .priority = kOrderActor,
                             .on_update = WalkerStep});
    if (walker == nullptr) return nullptr;
    walker->scale_x = walker->scale_y = scale;
    walker->param = player;
    SetAvatarPosition(player, static_cast<int>(walker->x), static_cast<int>(walker->y));
    return walker;
}

void WalkerStep(Task* task) {
    task->life = 1000;
    // The sprite is reset each frame because ShowWalkFrame adds the frame and character offsets on
    // top of it.
    task->sprite = kFirstFigureSprite;
    task->on_draw = DrawWalker;
    const int player = task->param;
    // Only the player whose turn it is walks, and nobody once the mode is being left.
    if (player != CurrentPlayer() || g_switch_pending != 0) return;
    task->saved_x = task->x;
    task->saved_y = task->y;

    const int direction = WithinLimits(WalkDirection(g_held[player], Facing(task)), task->x, task->y);
    Direction(task) = direction;
    if (direction != 0) {
        // The tile comes from the position before the move and is passed to the bump callback.
        // Entering the building's tiles hands over to the street without moving.
        const int column = static_cast<int>((task->x - 1600) * kTileFromPosition);
        const int row = static_cast<int>((task->y - 1600) * kTileFromPosition);
        double speed = 120;
        if (g_street_view == 0) {
            speed = BoardSpeed(TileNumber(column, row));
            if (column >= kBuildingLeft && column <= kBuildingRight && row >= kBuildingTop &&
                row <= kBuildingBottom) {
                EnterStreetFrom(direction);
                return;
            }
            if (OnEventSpot(column, row)) StepOnEventSpot();
        } else {
            speed = 250;
            if (LeaveStreetAtEnds(task)) return;
        }
        task->x += kStepX[direction] * speed;
        task->y += kStepY[direction] * speed;
        // A blocked move restores the saved position, so the walked distance does not grow. The
        // callback gets the vertical step that was tried.
        if (TouchesWall(task)) {
            task->x = task->saved_x;
            task->y = task->saved_y;
            if (g_doors.bumped != nullptr) g_doors.bumped(direction, column, row, kStepY[direction] * speed);
        } else if (g_doors.stepped_free != nullptr) {
            g_doors.stepped_free();
        }
    }
    ShowWalkFrame(task, direction, player);
}

void DrawWalker(Task* task) {
    // Facing 2 (down) gives 8, facing 4 and 6 swap, and a facing of 0 gives 0, which puts the
    // pinky on the walker's own spot.
    const int away = (10 - static_cast<int>(Facing(task))) % 10;  // opposite to the facing
    const double bx = static_cast<int32_t>(task->x * 0.01), by = static_cast<int32_t>(task->y * 0.01);
    // Facing down, the walker stands in front of the pinky it leads; otherwise the pinky is in front.
    const bool walker_in_front = away > 6;
    if (!walker_in_front) DrawSprite(task->sprite, bx, by);
    const double sx = task->scale_x, sy = task->scale_y;
    // The pinky stands 32 pixels across or 40 vertically behind the facing, scaled, with extra
    // offsets below scale 1. On the board facing right it lands at (bx - 21, by - 23).
    const auto pinky_x = static_cast<int32_t>(bx + kStepX[away] * 32 * sx - (1 - sx) * 10);
    const auto pinky_y = static_cast<int32_t>(by + kStepY[away] * 40 * sy - (1 - sy) * 62 + 8);
    DrawPinky(HeldPinky(), pinky_x, pinky_y, sx);
    if (walker_in_front) DrawSprite(task->sprite, bx, by);
}
