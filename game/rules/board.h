#pragma once
// Where things are on the town map: lot and tile numbering, and the points the rules use on it.
// Positions are in hundredths of a pixel; a lot is 64 pixels square, a tile 16.

#include "game/rules/game_state.h"

constexpr int LotNumber(int column, int row) {
    return column + kLotColumns * row;
}
constexpr LotCell LotCoordinates(int lot) {
    return {lot % kLotColumns, lot / kLotColumns};
}
constexpr int TileIndex(int x, int y) {
    return x + kTileColumns * y;
}
constexpr TileCell TileCoordinates(int index) {
    return {index % kTileColumns, index / kTileColumns};
}

// The lot and the tile a walking figure at (x, y) stands on.
constexpr LotCell LotUnder(MapPoint p) {
    return {(p.x - 1600) / 6400, (p.y - 1600) / 6400};
}
constexpr TileCell TileUnder(MapPoint p) {
    return {(p.x - 1600) / 1600, (p.y - 1600) / 1600};
}
// Where effects on a lot are placed, and where its marker stands.
constexpr MapPoint LotEffectPoint(LotCell c) {
    return {c.column * 6400 + 4800, c.row * 6400 + 4800};
}
constexpr MapPoint LotMarkerPoint(LotCell c) {
    return {c.column * 6400 + 3200, c.row * 6400 + 3200};
}

// Tile number at (x, y); 5 when x + 36y falls outside the map and its spare word.
int TileAt(int x, int y);
