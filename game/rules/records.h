#pragma once
// The records that the save file writes byte for byte: their offsets and widths are a file format,
// so every field is pinned below. Integers are little-endian, as on every machine we build for.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

static_assert(std::endian::native == std::endian::little, "the saved records are little-endian images");
static_assert(sizeof(double) == 8, "the demand fields are IEEE doubles");

constexpr int kPlayers = 4;
constexpr int kCharacters = 5;
constexpr int kLotColumns = 9;
constexpr int kLotRows = 5;
constexpr int kLots = kLotColumns * kLotRows;  // 45 lots on the map
constexpr int kLotRecords = kLots + 1;         // plus one spare record that is never set up
constexpr int kPinkyRecords = 73;              // 0..71 can be hired, 72 is the empty record
constexpr int kEmptyPinkyId = 72;
constexpr int kPinkyNameWords = 8;
constexpr int kPinkyNameLength = 4;  // glyph codes before the -1 that ends a name

// Building and goods kinds share the codes 11..14; stocks and skills are indexed by kind - 11.
constexpr int kFirstKind = 11;
constexpr int kLastKind = 14;
constexpr int kKinds = 4;
constexpr int kCrater = -1;

constexpr int KindIndex(int kind) {
    return kind - kFirstKind;
}
constexpr bool IsKind(int kind) {
    return kind >= kFirstKind && kind <= kLastKind;
}

struct PinkySkill {
    int32_t skill;
    int32_t experience;  // towards the next skill point
};

struct Pinky {
    int32_t id;                                 // number in the pinky catalogue
    int32_t body;                               // -1: no pinky
    int32_t face;                               // -1: no pinky
    std::array<int32_t, kPinkyNameWords> name;  // kana glyph codes, ended by -1, then 0
    uint8_t taken;                              // 1 while this catalogue record is hired or carried
    std::array<uint8_t, 3> taken_reserved;
    std::array<PinkySkill, kKinds> skills;  // per building kind 11..14
};

struct Player {
    uint8_t human;  // 1 = played by a person
    uint8_t reserved_flag;
    std::array<uint8_t, 2> reserved_pad;
    int32_t character;  // 0..4
    int32_t colour;     // 0..3
    int32_t money;
    std::array<int32_t, kKinds> stock;  // goods 11..14
    std::array<uint8_t, 20> reserved;
    int32_t luck;
    std::array<double, 2> demand;  // goods 11 and 12
};

struct Lot {
    int32_t owner;    // -1 vacant, 0..3 a player, 5 the town
    int32_t terrain;  // 0..13, picks the lot's tile pattern
    std::array<int32_t, kKinds> yield;
    int32_t building;    // 0, 11..14 or -1 (crater)
    int32_t plan_kind;   // computer player's work field
    int32_t trial_kind;  // computer player's work field
    int32_t value;
    int32_t growth_steps;  // 0..8 in the current round
    uint8_t established;   // the building has stood through an event phase
    std::array<uint8_t, 3> reserved;
    Pinky pinky;
    std::array<uint8_t, kKinds> kind_experience;
    int32_t yield_modifier;  // set by town events, cleared every event phase
};

static_assert(sizeof(PinkySkill) == 8);
static_assert(sizeof(Pinky) == 80);
static_assert(offsetof(Pinky, id) == 0);
static_assert(offsetof(Pinky, body) == 4);
static_assert(offsetof(Pinky, face) == 8);
static_assert(offsetof(Pinky, name) == 12 && sizeof(Pinky::name) == 32);
static_assert(offsetof(Pinky, taken) == 44 && sizeof(Pinky::taken) == 1);
static_assert(offsetof(Pinky, taken_reserved) == 45 && sizeof(Pinky::taken_reserved) == 3);
static_assert(offsetof(Pinky, skills) == 48 && sizeof(Pinky::skills) == 32);
static_assert(offsetof(PinkySkill, skill) == 0 && offsetof(PinkySkill, experience) == 4);

static_assert(sizeof(Player) == 72);
static_assert(offsetof(Player, human) == 0 && sizeof(Player::human) == 1);
static_assert(offsetof(Player, reserved_flag) == 1 && sizeof(Player::reserved_flag) == 1);
static_assert(offsetof(Player, reserved_pad) == 2 && sizeof(Player::reserved_pad) == 2);
static_assert(offsetof(Player, character) == 4 && sizeof(Player::character) == 4);
static_assert(offsetof(Player, colour) == 8 && sizeof(Player::colour) == 4);
static_assert(offsetof(Player, money) == 12 && sizeof(Player::money) == 4);
static_assert(offsetof(Player, stock) == 16 && sizeof(Player::stock) == 16);
static_assert(offsetof(Player, reserved) == 32 && sizeof(Player::reserved) == 20);
static_assert(offsetof(Player, luck) == 52 && sizeof(Player::luck) == 4);
static_assert(offsetof(Player, demand) == 56 && sizeof(Player::demand) == 16);

static_assert(sizeof(Lot) == 136);
static_assert(offsetof(Lot, owner) == 0 && sizeof(Lot::owner) == 4);
static_assert(offsetof(Lot, terrain) == 4 && sizeof(Lot::terrain) == 4);
static_assert(offsetof(Lot, yield) == 8 && sizeof(Lot::yield) == 16);
static_assert(offsetof(Lot, building) == 24 && sizeof(Lot::building) == 4);
static_assert(offsetof(Lot, plan_kind) == 28 && sizeof(Lot::plan_kind) == 4);
static_assert(offsetof(Lot, trial_kind) == 32 && sizeof(Lot::trial_kind) == 4);
static_assert(offsetof(Lot, value) == 36 && sizeof(Lot::value) == 4);
static_assert(offsetof(Lot, growth_steps) == 40 && sizeof(Lot::growth_steps) == 4);
static_assert(offsetof(Lot, established) == 44 && sizeof(Lot::established) == 1);
static_assert(offsetof(Lot, reserved) == 45 && sizeof(Lot::reserved) == 3);
static_assert(offsetof(Lot, pinky) == 48 && sizeof(Lot::pinky) == 80);
static_assert(offsetof(Lot, kind_experience) == 128 && sizeof(Lot::kind_experience) == 4);
static_assert(offsetof(Lot, yield_modifier) == 132 && sizeof(Lot::yield_modifier) == 4);

// A lot's worker slot when nobody works there.
constexpr Pinky kEmptyLotPinky = {
    .id = 0, .body = -1, .face = -1, .name = {}, .taken = 0, .taken_reserved = {}, .skills = {}};
