/*
 * Builds a JSON snapshot of the game state with nlohmann::json. GameStateJson gathers the mode,
 * counters, random state, players, lots, lot sales, market and tile map, each part from a helper
 * that reads GameView() or the accessors in state_reads.h. WriteGameStateJson writes the result as
 * one line to a file.
 */
#include "game/shell/state_dump.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "game/modes/game_modes.h"
#include "game/rules/economy.h"
#include "game/rules/game_state.h"
#include "game/rules/random.h"
#include "game/shell/state_reads.h"

namespace {

using nlohmann::json;

json PlayerJson(int p) {
    const Player& player = PlayerAt(p);
    // The rank is looked up in player_to_rank by the player's index, and the human flag becomes a
    // JSON boolean.
    return {{"human", player.human != 0},
            {"character", player.character},
            {"colour", player.colour},
            {"money", player.money},
            {"stock", player.stock},
            {"demand", player.demand},
            {"luck", player.luck},
            {"worth", Worth(p)},
            {"rank", GameView().player_to_rank[static_cast<size_t>(p)]}};
}

json LotJson(const Lot& lot) {
    return {{"terrain", lot.terrain},     {"yield", lot.yield},
            {"value", lot.value},         {"owner", lot.owner},
            {"building", lot.building},   {"growth", lot.growth_steps},
            {"established", lot.established != 0}, {"pinky", PinkyNumber(lot.pinky)}};
}

// The catalogue numbers of the records that are hired or carried.
json TakenPinkiesJson() {
    json taken = json::array();
    for (const Pinky& record : GameView().pinkies) {
        // Only the ids are kept, in the order of the pinkies array; any nonzero taken value
        // counts, whether or not the record passes PinkyPresent.
        if (record.taken != 0) taken.push_back(record.id);
    }
    return taken;
}

json AvatarsJson() {
    json avatars = json::array();
    // Each avatar becomes a two-element [x, y] array.
    for (const MapPoint& at : GameView().avatars) avatars.push_back({at.x, at.y});
    return avatars;
}

json MarketJson() {
    const Market& market = GameView().market;
    json base_supply = json::array(), base_price = json::array(), sensitivity = json::array();
    // The per-kind parameters are split into three parallel arrays, so index i of base_supply,
    // base_price and sensitivity all describe the same kind.
    for (const MarketParameters& kind : market.parameters) {
        base_supply.push_back(kind.base_supply);
        base_price.push_back(kind.base_price);
        sensitivity.push_back(kind.sensitivity);
    }
    return {{"supply", market.supply},     {"price", market.price},
            {"base_supply", base_supply},  {"base_price", base_price},
            {"sensitivity", sensitivity},  {"shortage", market.shortage},
            {"pinky_pool", GameView().pinky_pool}};
}

json TilesJson() {
    json rows = json::array();
    // The flat map is row-major, with tile (x, y) at x + kTileColumns * y. For example, with 20
    // columns, tile (3, 2) sits at index 43. The JSON nests it as tiles[y][x].
    for (int y = 0; y < kTileRows; ++y) {
        json row = json::array();
        for (int x = 0; x < kTileColumns; ++x)
            row.push_back(GameView().tile_map[static_cast<size_t>(x + kTileColumns * y)]);
        rows.push_back(row);
    }
    return rows;
}

}  // namespace

std::string GameStateJson(long frame) {
    json players = json::array();
    for (int p = 0; p < kPlayers; ++p) players.push_back(PlayerJson(p));
    json lots = json::array();
    for (int n = 0; n < kLots; ++n) lots.push_back(LotJson(LotAt(n)));
    json lot_sales = json::array();
    for (const LotSale& sale : GameView().lot_sales) {
        // Slots whose lot is -1 are skipped, so the array holds only the sales in use, and its
        // indices need not match the slots.
        if (sale.lot != -1) lot_sales.push_back({{"lot", sale.lot}, {"seller", sale.seller}});
    }
    const json state = {{"frame", frame},
                        {"mode", g_current_mode},
                        {"level", GameView().game_level},
                        {"rounds_played", GameView().rounds_played},
                        {"round_limit", RoundLimit()},
                        {"human_count", GameView().human_player_count},
                        {"current_player", GameView().current_player},
                        {"turn_position", GameView().turn_position},
                        {"rng", RandomState()},
                        {"pending_action", GameView().pending_action},
                        {"held_pinky", PinkyNumber(GameView().held_pinky)},
                        {"income_bonus", GameView().income_bonus},
                        {"avatars", AvatarsJson()},
                        {"players", players},
                        {"rank_to_player", GameView().rank_to_player},
                        {"lots", lots},
                        {"taken_pinkies", TakenPinkiesJson()},
                        {"lot_sales", lot_sales},
                        {"market", MarketJson()},
                        {"tiles", TilesJson()}};
    // Dumped without an indent, the object is a single line, and WriteGameStateJson ends it with
    // one newline.
    return state.dump();
}

bool WriteGameStateJson(long frame, const std::string& path) {
    // Truncation replaces any earlier dump, and binary mode writes the newline as is.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << GameStateJson(frame) << '\n';
    // A file that could not be opened leaves the stream failed, so the write and the flush do
    // nothing and the result is false.
    return static_cast<bool>(file.flush());
}
