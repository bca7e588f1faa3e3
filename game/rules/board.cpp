#include "game/rules/board.h"

#include <cstdint>

int TileAt(int x, int y) {
    // Wide arithmetic: the index is tested as the sum, so (0, 20) reaches the spare word.
    const int64_t index = int64_t{x} + int64_t{kTileColumns} * y;
    return index >= 0 && index < kTileWords ? g_game.tile_map[static_cast<size_t>(index)] : 5;
}
