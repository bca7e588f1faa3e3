/*
 * Holds the one shared game record and the small accessors the rules use to read and change it.
 * Every call that takes a player number checks it first. Setters quietly ignore a bad number,
 * queries return a neutral value (0, -1 or the middle of the screen), and PlayerRecord and
 * AuctionStartStock report the fault and fall back to player 0. Supply by goods kind folds every
 * kind but 12, 13 and 14 onto goods 11. RestartGameState seeds the random source before it draws
 * the colours, so the same seconds always give the same colours.
 */
#include "game/rules/game_state.h"

#include <cstdio>

#include "game/rules/lot_sales.h"
#include "game/rules/random.h"
#include "game/rules/saturated.h"

GameState g_game{};

namespace {

// Null until SetRuleErrorReporter installs one; until then ReportRuleError writes "title: text" to
// the standard error stream.
RuleErrorReporter g_rule_error_reporter = nullptr;

void ReportRuleError(const char* text, const char* title) {
    if (g_rule_error_reporter != nullptr) {
        g_rule_error_reporter(text, title);
    } else {
        std::fprintf(stderr, "%s: %s\n", title, text);
    }
}

// Players and rank places are both numbered 0..3.
bool IsPlayer(int player) {
    return player >= 0 && player < kPlayers;
}

// A bad player number here is a program fault, not a player's doing: say so, and go on with
// player 0 rather than touching memory outside the table.
int CheckedPlayer(int player) {
    if (IsPlayer(player)) return player;
    ReportRuleError("引数が異常です", "ERROR");
    return 0;
}

int32_t& SupplyOf(int kind) {
    // Any kind other than 12, 13 or 14, including nonsense values, selects goods 11's entry, so
    // the returned reference stays inside the supply array.
    const int index = kind == 12 || kind == 13 || kind == 14 ? KindIndex(kind) : KindIndex(11);
    return g_game.market.supply[static_cast<size_t>(index)];
}

// Where the avatar of an unknown player is said to stand: the middle of the screen.
constexpr MapPoint kNoAvatar = {32000, 24000};

}  // namespace

void SetRuleErrorReporter(RuleErrorReporter reporter) { g_rule_error_reporter = reporter; }

const GameState& GameView() {
    return g_game;
}

void RestoreGameState(const GameState& loaded) {
    g_game = loaded;
}

void RestartGameState(uint32_t seconds) {
    // Seeding comes first so that the colour draws in the loop below follow from the given
    // seconds.
    SeedRandom(seconds);
    g_game.event_animation = 0;
    for (int i = 0; i < kPlayers; ++i) {
        Player& p = g_game.players[static_cast<size_t>(i)];
        p.human = 0;
        // Players 0..3 get characters 1..4 in order.
        p.character = i + 1;
        p.colour = Random() % 4;
        p.luck = 0;
    }
    ClearConfirmed();
}

Player& PlayerRecord(int player) {
    // The index has already been checked, so a bad number reads and writes player 0's record
    // instead of memory outside the table.
    return g_game.players[static_cast<size_t>(CheckedPlayer(player))];
}

int32_t& AuctionStartStock(int player) {
    return g_game.auction_start_stock[static_cast<size_t>(CheckedPlayer(player))];
}

bool ColourNumberTint(int colour, ColourTint& tint) {
    static constexpr ColourTint kTints[] = {{0, 0, 1}, {1, 0, 0}, {1, 0, 1}, {0, 1, 0}};
    // The range test guards the table read; on false the caller's tint keeps whatever it held.
    if (colour < 0 || colour >= 4) return false;
    tint = kTints[colour];
    return true;
}

bool PlayerColourTint(int player, ColourTint& tint) {
    // An unknown player gives false without touching the tint, the same as a colour outside 0..3.
    if (!IsPlayer(player)) return false;
    return ColourNumberTint(g_game.players[static_cast<size_t>(player)].colour, tint);
}

void MakePlayerHuman(int player) {
    PlayerRecord(player).human = 1;
}
void SetPlayerCharacter(int player, int character) {
    PlayerRecord(player).character = character;
}
void SetPlayerColour(int player, int colour) {
    PlayerRecord(player).colour = colour;
}

void SetGameLevel(int level) {
    g_game.game_level = level;
}
void SetHumanPlayerCount(int count) {
    g_game.human_player_count = count;
}

int CurrentPlayer() {
    return g_game.current_player;
}
void SetCurrentPlayer(int player) {
    g_game.current_player = player;
}

int Confirmed(int player) {
    return IsPlayer(player) ? g_game.confirmed[static_cast<size_t>(player)] : 0;
}

void SetConfirmed(int player, int value) {
    if (IsPlayer(player)) g_game.confirmed[static_cast<size_t>(player)] = value;
}

void ClearConfirmed() {
    g_game.confirmed = {};
}

int RankOf(int player) {
    return IsPlayer(player) ? g_game.player_to_rank[static_cast<size_t>(player)] : -1;
}
int PlayerAtRank(int rank) {
    // Rank places share the 0..3 range, so the same check serves here; a bad rank gives -1.
    return IsPlayer(rank) ? g_game.rank_to_player[static_cast<size_t>(rank)] : -1;
}

int TurnPosition() {
    return g_game.turn_position;
}
void SetTurnPosition(int value) {
    g_game.turn_position = value;
}

int RoundLimitOf(int level) {
    // Every level other than 0 and 1, including out-of-range ones, gets 11.
    return level == 0 || level == 1 ? 5 : 11;
}

int RoundLimit() {
    return RoundLimitOf(g_game.game_level);
}

void CountPlayedRound() {
    ++g_game.rounds_played;
}

int PendingAction() {
    return g_game.pending_action;
}
void SetPendingAction(int code) {
    g_game.pending_action = code;
}

Pinky HeldPinky() {
    return g_game.held_pinky;
}
void SetHeldPinky(const Pinky& pinky) {
    g_game.held_pinky = pinky;
}

int ClearHeldPinky() {
    // Setting taken and marking body and face -1 is how a held pinky is recorded as cleared; the
    // other fields stay.
    g_game.held_pinky.taken = 1;
    g_game.held_pinky.body = -1;
    g_game.held_pinky.face = -1;
    return -1;
}

int PinkyPrice() {
    // Twice the goods-13 price, saturated so that a huge price cannot overflow: a price of 40
    // gives 80.
    return Saturated(int64_t{2} * g_game.market.price[static_cast<size_t>(KindIndex(13))]);
}

int AdjustPinkyPool(int delta) {
    g_game.pinky_pool += delta;
    return g_game.pinky_pool;
}

void SetIncomeBonus(int bonus) {
    g_game.income_bonus = bonus;
}
void SetPickedLot(LotCell lot) {
    g_game.picked_lot = lot;
}

void SetPendingMessagePage(int page) {
    g_game.pending_message_page = page;
}
void SetEventAnimation(bool playing) {
    g_game.event_animation = playing ? 1 : 0;
}

int MarketSupplyOf(int kind) {
    return SupplyOf(kind);
}
void SetMarketSupply(int kind, int value) {
    SupplyOf(kind) = value;
}

MapPoint AvatarPosition(int player) {
    // An unknown player gets kNoAvatar instead of an index past the table.
    return IsPlayer(player) ? g_game.avatars[static_cast<size_t>(player)] : kNoAvatar;
}

void SetAvatarPosition(int player, int x, int y) {
    if (IsPlayer(player)) g_game.avatars[static_cast<size_t>(player)] = {x, y};
}
