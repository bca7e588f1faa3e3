#include "game/save/save_data.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "game/platform/replaced_file.h"
#include "game/rules/game_state.h"
#include "game/save/save_check.h"

namespace {

namespace fs = std::filesystem;

constexpr size_t kQueueOffset = 52;
constexpr size_t kQueueBytesKept = 9 * sizeof(LotSale);  // entries 0..8; the players' entries follow
constexpr size_t kPlayersOffset = 128;
constexpr size_t kPlayerEntrySize = 88;
constexpr size_t kLotsOffset = 512;
constexpr size_t kTilesOffset = kLotsOffset + sizeof(Lot) * kLotRecords;
constexpr size_t kTileRecords = kTileWords - 1;
constexpr size_t kPinkiesOffset = kTilesOffset + kTileRecords * 8;
constexpr size_t kGameLevelOffset = kPinkiesOffset + sizeof(Pinky) * kPinkyRecords;
constexpr size_t kShortageOffset = kGameLevelOffset + 4;
constexpr size_t kParametersOffset = kShortageOffset + 3;
static_assert(kTilesOffset == 6768 && kPinkiesOffset == 12528 && kGameLevelOffset == 18368);
static_assert(kParametersOffset + sizeof(Market::parameters) == kSaveFileSize);

SaveFolders g_save_folders;

// A save is there: anything but no file or an empty one (a folder or a damaged file is read, and reported).
bool HoldsSave(const fs::path& path) {
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (!fs::exists(status)) return false;
    return !fs::is_regular_file(status) || fs::file_size(path, error) != 0;
}

// The save that continuing reads: the one where the game saves, unless only the other place holds one.
fs::path SaveToRead() {
    const fs::path written = g_save_folders.written.empty() ? fs::path() : g_save_folders.written / kSaveFile;
    if (g_save_folders.also_read.empty() || (!written.empty() && HoldsSave(written))) return written;
    const fs::path other = g_save_folders.also_read / kSaveFile;
    return HoldsSave(other) ? other : written;
}

// A field of the file and the state it holds.
struct Field {
    size_t offset;
    void* data;
    size_t size;
};

// Every field of the state that is saved and loaded alike, in the file's order. (The queue and the
// "ID=" marks are treated apart: they are written and read differently.)
std::vector<Field> StateFields(GameState& state) {
    Market& m = state.market;
    std::vector<Field> fields;
    size_t offset = 0;
    for (int32_t* word : {&state.rounds_played, &m.supply[0], &m.supply[1], &m.supply[2], &m.supply[3],
                          &state.pinky_pool, &m.price[0], &m.price[1], &m.price[2], &m.price[3],
                          &state.turn_position, &state.reserved_word, &state.human_player_count}) {
        fields.push_back({offset, word, 4});
        offset += 4;
    }
    for (size_t p = 0; p < kPlayers; ++p) {
        const size_t entry = kPlayersOffset + p * kPlayerEntrySize;
        fields.push_back({entry + 4, &state.players[p], sizeof(Player)});
        fields.push_back({entry + 76, &state.player_to_rank[p], 4});
        fields.push_back({entry + 80, &state.rank_to_player[p], 4});
        fields.push_back({entry + 84, &state.avatars[p].x, 4});  // the vertical position is not kept
    }
    fields.push_back({kLotsOffset, state.lots.data(), sizeof(Lot) * kLotRecords});
    // Record k holds words k and k + 1: the spare word after the map rides on the last record.
    for (size_t k = 0; k < kTileRecords; ++k) fields.push_back({kTilesOffset + k * 8, &state.tile_map[k], 8});
    fields.push_back({kPinkiesOffset, state.pinkies.data(), sizeof(Pinky) * kPinkyRecords});
    fields.push_back({kGameLevelOffset, &state.game_level, 4});
    fields.push_back({kShortageOffset, m.shortage.data(), 3});
    fields.push_back({kParametersOffset, m.parameters.data(), sizeof(Market::parameters)});
    return fields;
}

class Image {
  public:
    explicit Image(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}
    const std::vector<uint8_t>& bytes() const { return bytes_; }

    void Put(size_t offset, const void* data, size_t size) {
        if (bytes_.size() < offset + size) bytes_.resize(offset + size, 0);
        std::memcpy(bytes_.data() + offset, data, size);
    }
    void Get(size_t offset, void* data, size_t size) const {
        std::memcpy(data, bytes_.data() + offset, size);
    }

  private:
    std::vector<uint8_t> bytes_;
};

bool g_save_in_memory = false;
SaveToContinue g_memory_save;

void ReportUnusable(const fs::path& path, const char* why) {
    std::fprintf(stderr, "korokoro: %s %s; it is left as it is\n", path.c_str(), why);
}

}  // namespace

void SetSaveFolders(SaveFolders folders) {
    g_save_folders = std::move(folders);
    g_save_in_memory = false;
    g_memory_save = {};
}

const SaveFolders& CurrentSaveFolders() { return g_save_folders; }

void SaveGame() {
    if (g_save_folders.written.empty() && !g_save_in_memory) return;
    GameState state = GameView();  // a copy: the field list, shared with loading, points into it
    Image image(std::vector<uint8_t>(kSaveFileSize, 0));
    // The whole queue goes in first; the players' entries then overwrite all of it past entry 9's lot.
    image.Put(kQueueOffset, state.lot_sales.data(), kPlayersOffset - kQueueOffset);
    for (int p = 0; p < kPlayers; ++p) {
        char id[8];
        std::snprintf(id, sizeof id, "ID=%d", p);
        image.Put(kPlayersOffset + p * kPlayerEntrySize, id, 4);
    }
    for (const Field& field : StateFields(state)) image.Put(field.offset, field.data, field.size);

    if (g_save_in_memory) {
        g_memory_save = SaveToContinue{SaveToContinue::Kind::kBytes, image.bytes()};
        return;
    }
    // Written beside the old save and then put in its place, so a crash, a power cut or a full disk never
    // leaves a half-written save where the last good one was.
    std::error_code error;
    fs::create_directories(g_save_folders.written, error);
    ReplaceFileDurably((g_save_folders.written / kSaveFile).string(), image.bytes());
}

namespace {

// Puts the bytes of a save into the state when they are a save the game could have written.
SaveLoad LoadSaveBytes(const fs::path& path, std::vector<uint8_t> bytes) {
    if (bytes.empty()) return SaveLoad::kNoSave;  // what continuing without a save left behind
    if (bytes.size() != static_cast<size_t>(kSaveFileSize)) {
        const std::string why =
            "is damaged (" + std::to_string(bytes.size()) + " bytes long) and not continued";
        ReportUnusable(path, why.c_str());
        return SaveLoad::kDamaged;
    }
    const Image image(std::move(bytes));

    // What the file does not hold (a short file) stays as it is in the game.
    GameState loaded = GameView();
    image.Get(kQueueOffset, loaded.lot_sales.data(), kQueueBytesKept);
    for (size_t i = kQueueBytesKept / sizeof(LotSale); i < loaded.lot_sales.size(); ++i) {
        loaded.lot_sales[i] = LotSale{-1, -1};
    }
    // The "ID=" marks are read past.
    for (const Field& field : StateFields(loaded)) image.Get(field.offset, field.data, field.size);
    const std::string problem = SavedStateProblem(loaded);
    if (!problem.empty()) {
        ReportUnusable(path, ("is damaged (" + problem + ") and not continued").c_str());
        return SaveLoad::kDamaged;
    }
    RestoreGameState(loaded);
    return SaveLoad::kLoaded;
}

}  // namespace

SaveToContinue ReadSaveToContinue() {
    if (g_save_in_memory) return g_memory_save;
    const fs::path path = SaveToRead();
    if (path.empty()) return {};
    std::vector<uint8_t> bytes;
    switch (ReadRegularFile(path.string(), kSaveFileSize + 1, bytes)) {
        case RegularFileRead::kMissing:
            return {};
        case RegularFileRead::kNotAFile:
        case RegularFileRead::kFailed:
            return {SaveToContinue::Kind::kUnreadable, {}};
        case RegularFileRead::kRead:
            break;
    }
    if (bytes.empty()) return {};
    return {SaveToContinue::Kind::kBytes, std::move(bytes)};
}

void KeepSaveInMemory(SaveToContinue save) {
    g_save_in_memory = true;
    g_memory_save = std::move(save);
}

SaveLoad LoadGame() {
    if (g_save_in_memory) {
        const fs::path from{"(the host's save)"};
        switch (g_memory_save.kind) {
            case SaveToContinue::Kind::kNone:
                return SaveLoad::kNoSave;
            case SaveToContinue::Kind::kUnreadable:
                ReportUnusable(from, "cannot be read");
                return SaveLoad::kUnreadable;
            case SaveToContinue::Kind::kBytes:
                return LoadSaveBytes(from, g_memory_save.bytes);
        }
    }
    const fs::path path = SaveToRead();
    if (path.empty()) return SaveLoad::kNoSave;
    std::vector<uint8_t> bytes;
    switch (ReadRegularFile(path.string(), kSaveFileSize + 1, bytes)) {
        case RegularFileRead::kMissing: {
            // Continuing without a save leaves an empty one behind, as it always did.
            std::ofstream create(path, std::ios::binary);
            return SaveLoad::kNoSave;
        }
        case RegularFileRead::kNotAFile:
            ReportUnusable(path, "is not a file");
            return SaveLoad::kUnreadable;
        case RegularFileRead::kFailed:
            ReportUnusable(path, "cannot be read");
            return SaveLoad::kUnreadable;
        case RegularFileRead::kRead:
            break;
    }
    return LoadSaveBytes(path, std::move(bytes));
}
