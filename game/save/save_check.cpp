/*
 * Checks a loaded GameState field by field against the values play can give. It returns a short
 * description of the first value that falls outside them, or an empty string when every check
 * holds. SavedStateProblem runs six checks in a fixed order, all writing into one Findings object
 * that keeps only the first failure, so that order decides which problem is reported. Some checks
 * go on to use a checked value as an array index, and they stop as soon as any problem is
 * recorded, since later findings would be discarded anyway.
 */
#include "game/save/save_check.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "game/rules/game_state.h"
#include "game/rules/kana.h"

namespace {

// Wide enough for any game ever played, narrow enough that no sum or product of them overflows.
constexpr int32_t kLargestAmount = 99'999'999;  // money, stocks, supplies, prices, lot values
// The board event's fee is taken without looking at the purse: the only way below zero.
constexpr int32_t kLowestMoney = -12;
constexpr int32_t kLargestPool = 99;
constexpr int32_t kLastLevel = 2;
constexpr int32_t kLastTurnPosition = 5;  // the harvest leaves it one past its four goods phases
constexpr int32_t kLowestLuck = -10;
constexpr int32_t kHighestLuck = 20;
constexpr double kLargestDemand = 1000.0;
constexpr int32_t kBoardWidth = 64000;  // hundredths of a pixel
constexpr int32_t kTownLot = 22;
constexpr int32_t kTownOwner = 5;
constexpr int32_t kLastTerrain = 13;
constexpr int32_t kLargestYield = 9;
constexpr int32_t kMaxGrowthSteps = 8;
constexpr int32_t kLargestYieldModifier = 20;  // town events add +2 or -4 between two event phases
constexpr int32_t kLastTile = 19;
constexpr int32_t kLastBody = 3;
constexpr int32_t kLastFace = 21;
constexpr int32_t kLastGlyph = kHiraganaFirstCode + kHiraganaLast - kHiraganaFirst;
constexpr int32_t kLargestSkill = 999;
constexpr int32_t kExperiencePerSkill = 20;
constexpr int32_t kLargestMarketParameter = 999;
constexpr size_t kSavedLotSales = 9;

// Holds the first value found outside what play can give, described in a few words.
class Findings {
  public:
    const std::string& problem() const { return problem_; }

    template <typename... Args>
    void Require(bool holds, const char* format, Args... args) {
        // The first failure wins: once problem_ is set, later calls return at once, though their
        // arguments have already been evaluated.
        if (holds || !problem_.empty()) return;
        // Without arguments the format is stored as it stands and never passes through snprintf.
        // With arguments the message is cut to 119 characters.
        if constexpr (sizeof...(Args) == 0) {
            problem_ = format;
        } else {
            char line[120];
            std::snprintf(line, sizeof line, format, args...);
            problem_ = line;
        }
    }

    template <typename... Args>
    void InRange(int64_t value, int64_t lowest, int64_t highest, const char* format, Args... args) {
        Require(value >= lowest && value <= highest, format, args...);
    }

  private:
    std::string problem_;
};

template <size_t N>
bool AllZero(const std::array<uint8_t, N>& bytes) {
    return std::all_of(bytes.begin(), bytes.end(), [](uint8_t b) { return b == 0; });
}

bool IsFlag(uint8_t byte) {
    return byte == 0 || byte == 1;
}

// Up to four glyph codes, then -1 and zeros; a cleared record's name is all zeros.
bool NameIsWhole(const std::array<int32_t, kPinkyNameWords>& name) {
    const auto zero = [](int32_t word) { return word == 0; };
    if (std::all_of(name.begin(), name.end(), zero)) return true;
    const auto end = std::find(name.begin(), name.end(), -1);
    // Otherwise the first -1 ends the name and must sit at index 0..4. E.g. {g, g, g, -1, 0, 0, 0,
    // 0} passes, with each g a code 0..kLastGlyph, while five glyphs before the -1, or any nonzero
    // word after it, fail.
    if (end == name.end() || end - name.begin() > kPinkyNameLength) return false;
    return std::all_of(name.begin(), end, [](int32_t code) { return code >= 0 && code <= kLastGlyph; }) &&
           std::all_of(end + 1, name.end(), zero);
}

bool PinkyPresent(const Pinky& pinky) {
    // A pinky counts as present only when both body and face are set; kEmptyLotPinky has both at
    // -1.
    return pinky.body != -1 && pinky.face != -1;
}

void CheckPinky(const Pinky& pinky, const char* where, int number, Findings& findings) {
    findings.InRange(pinky.id, 0, kEmptyPinkyId, "%s %d pinky id %d", where, number, pinky.id);
    findings.InRange(pinky.body, -1, kLastBody, "%s %d pinky body %d", where, number, pinky.body);
    findings.InRange(pinky.face, -1, kLastFace, "%s %d pinky face %d", where, number, pinky.face);
    findings.Require(NameIsWhole(pinky.name), "%s %d pinky name", where, number);
    findings.Require(IsFlag(pinky.taken) && AllZero(pinky.taken_reserved), "%s %d pinky taken flag", where,
                     number);
    for (const PinkySkill& s : pinky.skills) {
        findings.InRange(s.skill, 0, kLargestSkill, "%s %d pinky skill %d", where, number, s.skill);
        // Experience may not exceed 20 per skill point, so skill 0 allows only 0 and skill 3
        // allows 0..60.
        findings.InRange(s.experience, 0, int64_t{kExperiencePerSkill} * s.skill, "%s %d pinky experience %d",
                         where, number, s.experience);
    }
}

void CheckHeader(const GameState& game, Findings& findings) {
    const Market& m = game.market;
    findings.InRange(game.game_level, 0, kLastLevel, "game level %d", game.game_level);
    findings.InRange(game.rounds_played, 0, RoundLimitOf(game.game_level), "rounds played %d", game.rounds_played);
    for (int k = 0; k < kKinds; ++k) {
        const size_t i = static_cast<size_t>(k);
        findings.InRange(m.supply[i], 0, kLargestAmount, "market supply of goods %d: %d", kFirstKind + k,
                         m.supply[i]);
        findings.InRange(m.price[i], 0, kLargestAmount, "market price of goods %d: %d", kFirstKind + k,
                         m.price[i]);
        const MarketParameters& p = m.parameters[i];
        // base_price must be at least 1, while base_supply and sensitivity may be 0; all three
        // stay at or below 999.
        findings.Require(p.base_supply >= 0 && p.base_supply <= kLargestMarketParameter && p.base_price > 0 &&
                             p.base_price <= kLargestMarketParameter && p.sensitivity >= 0 &&
                             p.sensitivity <= kLargestMarketParameter,
                         "market parameters of goods %d", kFirstKind + k);
    }
    findings.Require(std::all_of(m.shortage.begin(), m.shortage.end(), IsFlag), "shortage flags");
    findings.InRange(game.pinky_pool, 0, kLargestPool, "pinky pool %d", game.pinky_pool);
    findings.InRange(game.turn_position, 0, kLastTurnPosition, "turn position %d", game.turn_position);
    findings.Require(game.reserved_word == 0, "reserved word %d", game.reserved_word);
    // At least one player is a person; CheckPlayers later matches this count against the players'
    // human flags.
    findings.InRange(game.human_player_count, 1, kPlayers, "human player count %d",
                     game.human_player_count);
}

// Entries in the order they were offered, each a lot of the map and the town or a player; empty after.
void CheckLotSales(const GameState& game, Findings& findings) {
    bool ended = false;
    for (size_t i = 0; i < kSavedLotSales; ++i) {
        const LotSale& sale = game.lot_sales[i];
        // The pair -1, -1 marks an empty entry, and after the first one any entry that is not
        // empty fails. E.g. sale, sale, empty, sale fails at entry 3. Seller -1 stands for the
        // town.
        if (sale.lot == -1 && sale.seller == -1) {
            ended = true;
            continue;
        }
        findings.Require(
            !ended && sale.lot >= 0 && sale.lot < kLots && sale.seller >= -1 && sale.seller < kPlayers,
            "lot sale %d: lot %d seller %d", static_cast<int>(i), sale.lot, sale.seller);
    }
}

void CheckPlayers(const GameState& game, Findings& findings) {
    std::array<bool, kCharacters> character_taken{};
    std::array<bool, kPlayers> colour_taken{};
    int humans = 0;
    for (int n = 0; n < kPlayers; ++n) {
        const size_t i = static_cast<size_t>(n);
        const Player& p = game.players[i];
        findings.Require(
            IsFlag(p.human) && p.reserved_flag == 0 && AllZero(p.reserved_pad) && AllZero(p.reserved),
            "player %d flags", n);
        humans += p.human;
        findings.InRange(p.character, 0, kCharacters - 1, "player %d character %d", n, p.character);
        findings.InRange(p.colour, 0, kPlayers - 1, "player %d colour %d", n, p.colour);
        // Stops at any recorded problem, because character and colour are used as indexes below
        // and are only known to be in range once their checks pass.
        if (!findings.problem().empty()) return;
        findings.Require(!character_taken[static_cast<size_t>(p.character)], "player %d character %d twice",
                         n, p.character);
        findings.Require(!colour_taken[static_cast<size_t>(p.colour)], "player %d colour %d twice", n,
                         p.colour);
        // Both are marked after the checks, so a second player with the same character or colour
        // fails, and the four players end up holding the four colours 0..3 once each.
        character_taken[static_cast<size_t>(p.character)] = colour_taken[static_cast<size_t>(p.colour)] =
            true;
        findings.InRange(p.money, kLowestMoney, kLargestAmount, "player %d money %d", n, p.money);
        for (int32_t stock : p.stock)
            findings.InRange(stock, 0, kLargestAmount, "player %d stock %d", n, stock);
        findings.InRange(p.luck, kLowestLuck, kHighestLuck, "player %d luck %d", n, p.luck);
        for (double demand : p.demand) {
            // isfinite rejects NaN and infinities before the range test.
            findings.Require(std::isfinite(demand) && demand >= 0 && demand <= kLargestDemand,
                             "player %d demand %g", n, demand);
        }
        const int32_t rank = game.player_to_rank[i];
        // The two tables must be inverse. If two players had the same rank, rank_to_player could
        // name only one of them, so this check makes the ranks a permutation of 0..3.
        findings.Require(
            rank >= 0 && rank < kPlayers && game.rank_to_player[static_cast<size_t>(rank)] == n,
            "player %d rank %d", n, rank);
        findings.InRange(game.avatars[i].x, 0, kBoardWidth, "player %d avatar at %d", n,
                         game.avatars[i].x);
    }
    findings.Require(humans == game.human_player_count, "%d players played by people, %d counted", humans,
                     game.human_player_count);
}

void CheckLots(const GameState& game, Findings& findings) {
    // All 46 records are checked, the spare one included.
    for (int n = 0; n < kLotRecords; ++n) {
        const Lot& l = game.lots[static_cast<size_t>(n)];
        // Owner -1 is vacant, 0..3 a player and 5 the town; owner 4 is refused.
        findings.Require((l.owner >= -1 && l.owner < kPlayers) || l.owner == kTownOwner, "lot %d owner %d", n,
                         l.owner);
        findings.InRange(l.terrain, 0, kLastTerrain, "lot %d terrain %d", n, l.terrain);
        for (int32_t yield : l.yield) findings.InRange(yield, 0, kLargestYield, "lot %d yield %d", n, yield);
        findings.Require(l.building == 0 || l.building == kCrater || IsKind(l.building), "lot %d building %d",
                         n, l.building);
        findings.InRange(l.plan_kind, 0, kLastKind, "lot %d plan %d", n, l.plan_kind);
        findings.InRange(l.trial_kind, 0, kLastKind, "lot %d trial %d", n, l.trial_kind);
        findings.InRange(l.value, 0, kLargestAmount, "lot %d value %d", n, l.value);
        findings.InRange(l.growth_steps, 0, kMaxGrowthSteps, "lot %d growth steps %d", n, l.growth_steps);
        findings.Require(IsFlag(l.established) && AllZero(l.reserved), "lot %d established flag", n);
        findings.Require(std::all_of(l.kind_experience.begin(), l.kind_experience.end(), IsFlag),
                         "lot %d experience flags", n);
        findings.InRange(l.yield_modifier, -kLargestYieldModifier, kLargestYieldModifier,
                         "lot %d yield modifier %d", n, l.yield_modifier);
        CheckPinky(l.pinky, "lot", n, findings);
    }
    findings.Require(game.lots[kTownLot].owner == kTownOwner, "lot 22 owner %d",
                     game.lots[kTownLot].owner);
}

void CheckTiles(const GameState& game, Findings& findings) {
    for (size_t i = 0; i < game.tile_map.size(); ++i) {
        // 19 is the highest tile code used by the terrain patterns in town_map.cpp.
        findings.InRange(game.tile_map[i], 0, kLastTile, "tile %d: %d", static_cast<int>(i),
                         game.tile_map[i]);
    }
}

// Every pinky at work is a hireable record of the catalogue, marked taken there, and works on one lot.
void CheckCatalogue(const GameState& game, Findings& findings) {
    for (int n = 0; n < kPinkyRecords; ++n) {
        const Pinky& record = game.pinkies[static_cast<size_t>(n)];
        // Record n must hold pinky n, so a pinky's id also indexes its catalogue record.
        findings.Require(record.id == n, "catalogue record %d holds pinky %d", n, record.id);
        CheckPinky(record, "catalogue record", n, findings);
    }
    // One slot for each hireable id 0..71; -1 means the id has not yet been seen on a lot.
    std::array<int, kEmptyPinkyId> working_on{};
    working_on.fill(-1);
    for (int n = 0; n < kLots; ++n) {
        const Pinky& pinky = game.lots[static_cast<size_t>(n)].pinky;
        // Lots without a worker are skipped. Only lots 0..44 are looked at here, not the spare
        // record.
        if (!PinkyPresent(pinky)) continue;
        findings.Require(pinky.id >= 0 && pinky.id < kEmptyPinkyId, "lot %d pinky id %d", n, pinky.id);
        // Returns before pinky.id is used as an index below, since it is known to be in range only
        // once the check above passes.
        if (!findings.problem().empty()) return;
        const size_t id = static_cast<size_t>(pinky.id);
        findings.Require(game.pinkies[id].taken == 1, "lot %d pinky %d not taken in the catalogue", n,
                         pinky.id);
        // A second lot with the same id fails, and the message names both lots.
        findings.Require(working_on[id] == -1, "pinky %d on lots %d and %d", pinky.id, working_on[id], n);
        working_on[id] = n;
    }
}

}  // namespace

std::string SavedStateProblem(const GameState& game) {
    Findings findings;
    CheckHeader(game, findings);
    CheckLotSales(game, findings);
    CheckPlayers(game, findings);
    CheckLots(game, findings);
    CheckTiles(game, findings);
    CheckCatalogue(game, findings);
    return findings.problem();
}
