// The saved game on arbitrary bytes: loading any file, then saving, gives a whole save again, and the
// state it left behind can be read through the rules' accessors.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "game/save/save_data.h"
#include "game/rules/board.h"
#include "game/rules/game_state.h"
#include "game/rules/lots.h"

namespace {

// A folder of its own, made once, where the save folder lives.
const bool kInPrivateFolder = [] {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("korokoro-fuzz-save-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder / kSaveFolder);
    std::filesystem::current_path(folder);
    return true;
}();

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::filesystem::path save = std::filesystem::path(kSaveFolder) / kSaveFile;
    std::ofstream(save, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    g_game = GameState{};
    LoadGame();
    for (int lot = -1; lot <= kLotRecords; ++lot) {
        (void)LotOwner(lot);
        (void)LotBuilding(lot);
    }
    for (int y = 0; y <= kTileRows; ++y) {
        for (int x = 0; x <= kTileColumns; ++x) (void)TileAt(x, y);
    }
    SaveGame();
    if (std::filesystem::file_size(save) != static_cast<uintmax_t>(kSaveFileSize)) std::abort();
    return 0;
}
