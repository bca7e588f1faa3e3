#pragma once
// The state every rule and scene shares: players, lots, pinkies, market, round and turn counters.
// Plain global data, zero at program start; the accessors below guard their indices.

#include <array>
#include <cstdint>

#include "game/rules/records.h"

constexpr int kTileColumns = 36;
constexpr int kTileRows = 20;
constexpr int kTileWords = kTileColumns * kTileRows + 1;  // one spare word after the map
constexpr int kLotSaleEntries = 16;

struct MarketParameters {
    int32_t base_supply;
    int32_t base_price;
    int32_t sensitivity;
};
static_assert(sizeof(std::array<MarketParameters, kKinds>) == 48, "saved as twelve words");

struct Market {
    std::array<int32_t, kKinds> supply;
    std::array<int32_t, kKinds> price;
    std::array<MarketParameters, kKinds> parameters;
    std::array<uint8_t, 3> shortage;  // goods 11, 12, 13: a surcharge was added this round
};

struct LotSale {
    int32_t lot;     // -1: empty entry
    int32_t seller;  // -1: the town
};
static_assert(sizeof(LotSale) == 8);

// Positions on the town map, in hundredths of a pixel.
struct MapPoint {
    int32_t x;
    int32_t y;
};

struct LotCell {
    int32_t column;
    int32_t row;
};

struct TileCell {
    int32_t x;
    int32_t y;
};

struct ColourTint {
    double red;
    double green;
    double blue;
};

struct GameState {
    std::array<Player, kPlayers> players;
    std::array<Lot, kLotRecords> lots;
    std::array<Pinky, kPinkyRecords> pinkies;  // the game's catalogue (taken flags change in play)
    std::array<int32_t, kTileWords> tile_map;  // tile (x, y) at x + 36y
    Market market;
    int32_t game_level;
    int32_t rounds_played;
    int32_t turn_position;  // rank position in the turns, goods phase 1..4 in the harvest
    int32_t current_player;
    std::array<int32_t, kPlayers> confirmed;
    std::array<int32_t, kPlayers> rank_to_player;
    std::array<int32_t, kPlayers> player_to_rank;
    int32_t human_player_count;
    int32_t pinky_pool;
    int32_t income_bonus;
    int32_t pending_action;  // 0, 1 pinky, 11..14 building, 20/21 remodel, 23/24 offer a lot
    Pinky held_pinky;
    LotCell picked_lot;
    std::array<LotSale, kLotSaleEntries> lot_sales;
    int32_t event_roll;
    int32_t pending_message_page;  // -1 none
    int32_t event_animation;       // 1 while a blocking effect plays
    std::array<MapPoint, kPlayers> avatars;
    std::array<int32_t, kPlayers> auction_start_stock;
    int32_t reserved_word;
};

extern GameState g_game;

// The state as the save file, the harness and the scenes read it; they change it only through the rules.
const GameState& GameView();
// A loaded save becomes the game as the file holds it (the save has checked it).
void RestoreGameState(const GameState& loaded);

// Where the rules report a caller's bad argument (text, title); the game shows it in a message box.
// Without a reporter it is written to the standard error stream.
using RuleErrorReporter = void (*)(const char* text, const char* title);
void SetRuleErrorReporter(RuleErrorReporter reporter);

// Restart (mode 99): seeds the random source with the time in seconds, clears the event animation
// flag and the confirmed flags, and gives player i: computer, character i + 1, a random colour, luck 0.
void RestartGameState(uint32_t seconds);

// Players. A player outside 0..3 is a caller bug: it is reported and player 0 is used.
Player& PlayerRecord(int player);
int32_t& AuctionStartStock(int player);
// Colours 0..3 give blue, red, magenta, green; false (tint untouched) for anything else.
bool ColourNumberTint(int colour, ColourTint& tint);
bool PlayerColourTint(int player, ColourTint& tint);

// Setting up the players before a game.
void MakePlayerHuman(int player);
void SetPlayerCharacter(int player, int character);
void SetPlayerColour(int player, int colour);

void SetGameLevel(int level);
void SetHumanPlayerCount(int count);

// Turn and round counters.
int CurrentPlayer();
void SetCurrentPlayer(int player);
int Confirmed(int player);
void SetConfirmed(int player, int value);
void ClearConfirmed();
int RankOf(int player);
int PlayerAtRank(int rank);
int TurnPosition();
void SetTurnPosition(int value);
// The rounds before the last one: 5 at levels 0 and 1, 11 at level 2.
int RoundLimitOf(int level);
int RoundLimit();  // of the game's level
void CountPlayedRound();

// What the current player carries or is doing (the pending action): one of these, or 11..14 a building
// of that kind with the pinky that works it.
enum TurnAction : int32_t {
    kActionNone = 0,
    kActionPinky = 1,
    kActionRemodelChosen = 20,
    kActionRemodelPicked = 21,
    kActionOfferChosen = 23,
    kActionOfferPicked = 24,
};

// What the current player carries.
int PendingAction();
void SetPendingAction(int code);
Pinky HeldPinky();
void SetHeldPinky(const Pinky& pinky);
int ClearHeldPinky();  // keeps the id, skills and name so the record can be returned; returns -1
int PinkyPrice();
int AdjustPinkyPool(int delta);
// The lot picked for remodelling in the turn.
void SetPickedLot(LotCell lot);
// The bonus the turn's income adds: the time left, or what the computer left of its effort.
void SetIncomeBonus(int bonus);

// A message page waiting to be shown at the next turn start (-1 none), and whether a blocking effect plays.
void SetPendingMessagePage(int page);
void SetEventAnimation(bool playing);

// Market supply by goods kind; any kind but 12, 13, 14 means 11.
int MarketSupplyOf(int kind);
void SetMarketSupply(int kind, int value);

MapPoint AvatarPosition(int player);
void SetAvatarPosition(int player, int x, int y);
