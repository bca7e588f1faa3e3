/*
 * Builds the board scene out of tasks: one ground tile task per map tile, the gate, a black frame,
 * and one lot tile task per lot, plus lot windows when a caller asks for one. Each lot tile's
 * update recolours it by its owner, and its draw finds the lot record from its own position to
 * show the building icon, yield, growth marks and pinky. A lot window previews a cell's 4×4 tiles,
 * its coordinates, value, per-kind yields and pinky, either for a fixed cell or for the cell under
 * a player's walker. ShowBoardScene kills the groups and applies the layout before making these
 * tasks.
 */
#include "game/widgets/board_view.h"

#include "game/graphics/display.h"
#include "game/graphics/sprite_catalogue.h"
#include "game/graphics/sprites.h"
#include "game/graphics/texture_slots.h"
#include "game/input/input.h"
#include "game/modes/game_modes.h"
#include "game/rules/board.h"
#include "game/rules/game_state.h"
#include "game/rules/lots.h"
#include "game/tasks/draw_order.h"
#include "game/tasks/task_list.h"
#include "game/widgets/scene_layouts.h"

namespace {

// Tiles outside the map are drawn as tile number 5.
constexpr int32_t kOutsideTile = 5;  // what a tile outside the map reads as
constexpr int32_t kPinkyCell = 48;
constexpr int32_t kPinkyHeight = 64;

constexpr double kBoardOrigin = 3200;  // the board area starts at (32, 32) px
constexpr double kTilePitch = 1600;    // hundredths
constexpr double kLotPitch = 6400;
// Example: a lot tile in column c sits at x = 3200 + 6400c, and (3200 + 6400c - 1600) × this = c +
// 0.25, which truncates to c; positions down to just below 1600 also truncate to 0.
constexpr double kLotFromPosition = 0.00015625;  // (position - 1600) × this = lot column or row

// Growth marks 1..8, from (px - 4, py - 4).
constexpr int32_t kGrowthMarks[8][2] = {{8, 24}, {0, 24}, {8, 16}, {0, 16}, {8, 8}, {0, 8}, {8, 0}, {0, 0}};

int32_t TileNumber(int x, int y) {
    if (x < 0 || x >= kTileColumns || y < 0 || y >= kTileRows) return kOutsideTile;
    return TileAt(x, y);
}

LotCell LotOfPosition(double x, double y) {
    return {static_cast<int32_t>((x - 1600) * kLotFromPosition), static_cast<int32_t>((y - 1600) * kLotFromPosition)};
}

bool OnTheBoard(LotCell cell) {
    return cell.column >= 0 && cell.column < kLotColumns && cell.row >= 0 && cell.row < kLotRows;
}

// During a player's turn only that player's lots show.
bool OnlyTheCurrentPlayersLots() {
    switch (g_current_mode) {
        case kModeBoardWalk:
        case kModeTurnStart:
        case kModeNextTurn:
        case kModeComputerTurn:
        case kModeBoardEvent:
        case kModePause: return true;
        default: return false;
    }
}

// A body or face of -1 means the lot has no pinky.
bool HasPinky(const Pinky& pinky) { return pinky.body != -1 && pinky.face != -1; }

// Black bands on all four edges leave the board visible from about x 31 to 609 and y 31 to 353.
void DrawBoardFrame(Task*) {
    FillRect(0, 0, 640, 31, 0, 0, 0, 1.0);
    FillRect(0, 0, 31, 480, 0, 0, 0, 1.0);
    FillRect(0, 353, 640, 160, 0, 0, 0, 1.0);
    FillRect(609, 0, 64, 480, 0, 0, 0, 1.0);
}

// Work fields of a lot tile (its lot) and of the lot window (the cell it shows, or -1, -1 for none).
double& TileLot(Task* task) {
    return task->w0;
}
double& CellColumn(Task* task) {
    return task->w4;
}
double& CellRow(Task* task) {
    return task->w5;
}

void UpdateLotTile(Task* task) {
    // When the owner is not a valid player the sprite stays as it was, so an unowned lot keeps
    // kNoSprite.
    task->life = 1000;
    task->visible = 1;
    const int owner = LotOwner(static_cast<int>(TileLot(task)));
    if (owner >= 0 && owner < kPlayers) task->sprite = kFirstLotColourSprite + PlayerRecord(owner).colour;
}

void DrawLotTile(Task* task) {
    const int32_t px = HundredthsToPixels(task->x), py = HundredthsToPixels(task->y);
    // The lot is found from the tile's position, not from w0.
    const LotCell cell = LotOfPosition(task->x, task->y);
    const Lot& lot = LotRecord(LotNumber(cell.column, cell.row));
    if (OnlyTheCurrentPlayersLots() && lot.owner != CurrentPlayer()) return;
    DrawSpriteAlpha(task->sprite, px, py, 255);
    if (!IsKind(lot.building)) return;
    const int32_t icon = kFirstKindIconSprite + KindIndex(lot.building);
    DrawSpriteEx(icon, px + 4, py + 38, 0.5, 0.5, 255);
    // The yield shows once the building is established. Asked in that order: the output of a lot not yet
    // established is drawn at random, and drawing the board must never move the game's random source.
    if (lot.established != 0) {
        const int output = LotOutput(cell.column, cell.row);
        if (output > 0) {
            DrawSprite(kTimesSprite, px + 32, py + 48);
            // Yield 1 uses the first digit sprite.
            DrawSprite(kFirstYieldDigitSprite - 1 + output, px + 48, py + 48);
        }
    }
    const int steps = LotGrowthSteps(cell.column, cell.row);
    // A step count over 8 draws no marks, since the table holds only 8 offsets.
    for (int k = 0; k < steps && steps <= 8; ++k) {
        DrawSpriteEx(icon, px - 4 + kGrowthMarks[k][0], py - 4 + kGrowthMarks[k][1], 0.5, 0.5, 255);
    }
    if (HasPinky(lot.pinky)) DrawPinky(lot.pinky, px + 24, py - 8, 0.5);
}

void DrawLotWindow(Task* task) {
    // The window's x and y are whole pixels, not hundredths.
    const int32_t wx = static_cast<int32_t>(task->x), wy = static_cast<int32_t>(task->y);
    LotCell cell{static_cast<int32_t>(CellColumn(task)), static_cast<int32_t>(CellRow(task))};
    // Both -1 means following the walker of the player in param, so the window changes as the
    // walker moves.
    if (CellColumn(task) == -1.0 && CellRow(task) == -1.0) {
        const MapPoint walker = AvatarPosition(task->param);
        cell = LotOfPosition(walker.x, walker.y);
    }
    // A cell off the board reads the record numbered kLots.
    const Lot& lot = LotRecord(OnTheBoard(cell) ? LotNumber(cell.column, cell.row) : kLots);

    ColourTint box{0.5, 0.5, 0.5};
    // Unowned lots get a grey box.
    if (lot.owner >= 0 && lot.owner < kPlayers) PlayerColourTint(lot.owner, box);
    FillRect(wx, wy, 240, 112, box.red, box.green, box.blue, 0.5);

    int32_t gx = wx + 8;
    const int32_t gy = wy + 8;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            // A lot spans 4×4 map tiles; off-map tiles read as tile 5, so a preview at the edge
            // still draws.
            const int32_t sprite = kFirstTileSprite + TileNumber(4 * cell.column + i, 4 * cell.row + j);
            DrawSprite(sprite, gx + i * g_sprites[sprite].width, gy + j * g_sprites[sprite].height);
        }
    }
    // Column and row are shown counting from 1.
    DrawNumber(gx + 8, gy + 80, cell.column + 1, 2);
    DrawNumber(gx + 32, gy + 80, cell.row + 1, 2);

    gx += 64;
    const DrawnRect value = DrawNumber(gx + 56, gy, lot.value, 1);
    DrawSprite(kMoneySprite, value.left, wy + 8);
    for (int k = kFirstKind; k <= kLastKind; ++k) {
        // Each kind gets a 16-pixel row under the value line, the first at gy + 16.
        const int32_t dy = 16 * (KindIndex(k) + 1);
        const size_t index = static_cast<size_t>(KindIndex(k));
        DrawSpriteEx(kFirstKindIconSprite + KindIndex(k), gx + 8, gy + dy, 0.5, 0.5, 255);
        const int32_t yield = lot.yield[index];
        // A yield shows only once the lot has experience of that kind.
        if (yield > 0 && lot.kind_experience[index] != 0) {
            DrawSprite(kTimesSprite, gx + 32, gy + dy + 10);
            DrawSprite(kFirstYieldDigitSprite - 1 + yield, gx + 48, gy + dy + 10);
        }
    }
    if (!HasPinky(lot.pinky)) return;
    gx += 64;
    DrawPinky(lot.pinky, gx + 8, gy + 24, 1.0);
    if (IsKind(lot.building)) DrawSprite(kFirstKindIconSprite + KindIndex(lot.building), gx + 48, gy + 56);
    DrawGlyphText(lot.pinky.name.data(), gx + 16, wy + 8);
}

Task* MakeLotWindow(int32_t group, int32_t x, int32_t y, int32_t player, double column, double row) {
    Task* window = MakeTask({.group = group,
                             .x = static_cast<double>(x),
                             .y = static_cast<double>(y),
                             .w4 = column,
                             .w5 = row,
                             .life = 10,
                             .priority = kOrderWindow,
                             .on_update = KeepAlive,
                             .on_draw = DrawLotWindow});
    // Set afterwards because TaskSpec has no param field.
    if (window != nullptr) window->param = player;
    return window;
}

}  // namespace

void ShowBoardScene() {
    // Group 0 survives the kill; everything else is rebuilt.
    KillGroups();
    ApplyGroupLayout(kBoardLayout);
    g_pointer_flag = 1;
    CreateBoardMap();
    CreateLotTiles();
}

void CreateBoardMap() {
    // Ground tiles are laid 16 px apart from (32, 32).
    for (int i = 0; i < kTileColumns; ++i) {
        for (int j = 0; j < kTileRows; ++j) {
            MakeTask({.group = kGroupOverlay,
                      .x = kBoardOrigin + kTilePitch * i,
                      .y = kBoardOrigin + kTilePitch * j,
                      .counter = 2,
                      .sprite = kFirstTileSprite + TileNumber(i, j),
                      .life = 10,
                      .priority = kOrderGround,
                      .on_update = KeepAlive});
        }
    }
    // The gate is placed at (288, 160) px.
    MakeTask({.group = kGroupOverlay,
              .x = 28800,
              .y = 16000,
              .counter = 2,
              .sprite = kCentralBuildingSprite,
              .life = 10,
              .priority = kOrderCentralBuilding,
              .on_update = KeepAlive});
    // The frame has no sprite; its own on_draw paints it over the lot tiles and the gate.
    MakeTask({.group = kGroupScene,
              .x = 19200,
              .y = 12800,
              .counter = 2,
              .sprite = kNoSprite,
              .life = 10,
              .priority = kOrderScenePanel,
              .on_update = KeepAlive,
              .on_draw = DrawBoardFrame});
}

void CreateLotTiles() {
    for (int c = 0; c < kLotColumns; ++c) {
        for (int r = 0; r < kLotRows; ++r) {
            // w0 holds the lot number that UpdateLotTile reads for the owner.
            MakeTask({.group = kGroupOverlay,
                      .x = kBoardOrigin + kLotPitch * c,
                      .y = kBoardOrigin + kLotPitch * r,
                      .w0 = static_cast<double>(LotNumber(c, r)),
                      .counter = 2,
                      .sprite = kNoSprite,
                      .life = 10,
                      .priority = kOrderBackdrop,
                      .on_update = UpdateLotTile,
                      .on_draw = DrawLotTile});
        }
    }
}

Task* CreateLotWindow(int32_t group, int32_t x, int32_t y, int32_t player, int32_t column, int32_t row) {
    // The integer column and row go into the window's w4 and w5 as doubles.
    return MakeLotWindow(group, x, y, player, column, row);
}

Task* CreateLotWindowAtWalker(int32_t group, int32_t x, int32_t y, int32_t player) {
    return MakeLotWindow(group, x, y, player, -1.0, -1.0);
}

void DrawPinky(const Pinky& pinky, double x, double y, double scale) {
    if (!HasPinky(pinky)) return;
    // The two sprite slots are shared by every pinky, so each call redefines them before drawing.
    // Example: face 23 takes x 3 × 48 = 144 and y 2 × 80 + 80 = 240.
    DefineSprite(kPinkyBodySprite, kSlotPinkies, pinky.body * kPinkyCell, 0, kPinkyCell, kPinkyHeight);
    DefineSprite(kPinkyFaceSprite, kSlotPinkies, (pinky.face % 10) * kPinkyCell, (pinky.face / 10) * 80 + 80,
                 kPinkyCell, kPinkyHeight);
    // Drawn back to front as underlay, body, face, all at one scale.
    for (int32_t sprite : {kPinkyUnderlaySprite, kPinkyBodySprite, kPinkyFaceSprite}) {
        DrawSpriteEx(sprite, x, y, scale, scale, 255);
    }
}
