/*
 * Builds the start-of-game pinky records at compile time from a readable table and copies them
 * into the game state on reset. A static_assert checks the table before any record is made.
 * MakePinky converts each line, and MakeCatalogue puts the empty record at kEmptyPinkyId after the
 * hireable ones. ResetPinkyCatalogue overwrites every record, so anything a game changed in them,
 * such as the taken flags, is undone.
 */
#include "game/rules/pinky_catalogue.h"

#include <string_view>

#include "game/rules/game_state.h"
#include "game/rules/kana.h"

namespace {

// One line of the table as written in source; the name is still kana text until MakePinky converts
// it.
struct PinkyEntry {
    int id;
    int body;
    int face;
    std::string_view name;
    std::array<int, kKinds> skills;  // kinds 11..14
};

// One pinky per line: id, body, face, name, skills for kinds 11..14. Every hireable pinky looks
// different (body, face) and most are equally skilled; a few have a specialty or a weak kind.
// clang-format off
constexpr std::array<PinkyEntry, kPinkyRecords - 1> kEntries = {{
    {0, 0, 0, "ピコ", {2, 1, 1, 1}},
    {1, 1, 1, "ポポ", {1, 1, 1, 1}},
    {2, 2, 2, "モモ", {1, 1, 1, 1}},
    {3, 3, 3, "チロ", {1, 1, 1, 2}},
    {4, 0, 4, "ペコ", {1, 1, 0, 1}},
    {5, 1, 5, "プク", {1, 3, 1, 1}},
    {6, 2, 6, "ミミ", {1, 1, 2, 1}},
    {7, 3, 7, "ココ", {1, 1, 1, 1}},
    {8, 0, 8, "ルル", {1, 1, 1, 1}},
    {9, 1, 9, "ナナ", {1, 2, 1, 1}},
    {10, 2, 10, "パフ", {1, 1, 1, 1}},
    {11, 3, 11, "ムム", {1, 1, 1, 1}},
    {12, 0, 12, "ピピ", {2, 1, 1, 1}},
    {13, 1, 13, "ポコ", {1, 3, 1, 0}},
    {14, 2, 14, "チョコ", {1, 1, 1, 1}},
    {15, 3, 15, "マロン", {1, 1, 1, 2}},
    {16, 0, 16, "ププ", {1, 1, 1, 1}},
    {17, 1, 17, "ニコ", {1, 1, 1, 1}},
    {18, 2, 18, "ミント", {1, 1, 2, 1}},
    {19, 3, 19, "ララ", {1, 1, 1, 1}},
    {20, 0, 20, "トト", {1, 1, 1, 1}},
    {21, 1, 21, "キキ", {1, 3, 1, 1}},
    {22, 3, 0, "ノノ", {0, 1, 1, 1}},
    {23, 0, 1, "ハル", {1, 1, 1, 1}},
    {24, 1, 2, "ソラ", {2, 1, 1, 1}},
    {25, 2, 3, "クク", {1, 1, 1, 1}},
    {26, 3, 4, "ピノ", {1, 1, 1, 1}},
    {27, 0, 5, "ポン", {1, 1, 1, 2}},
    {28, 1, 6, "テテ", {1, 1, 1, 1}},
    {29, 2, 7, "リリ", {1, 3, 1, 1}},
    {30, 3, 8, "メメ", {1, 1, 2, 1}},
    {31, 0, 9, "ロロ", {1, 0, 1, 1}},
    {32, 1, 10, "フワ", {1, 1, 1, 1}},
    {33, 2, 11, "モコ", {1, 2, 1, 1}},
    {34, 3, 12, "タマ", {1, 1, 1, 1}},
    {35, 0, 13, "ポチ", {1, 1, 1, 1}},
    {36, 1, 14, "コロ", {2, 1, 1, 1}},
    {37, 2, 15, "ミル", {1, 3, 1, 1}},
    {38, 3, 16, "ピーチ", {1, 1, 1, 1}},
    {39, 0, 17, "ナッツ", {1, 1, 1, 2}},
    {40, 1, 18, "クリ", {1, 1, 0, 1}},
    {41, 2, 19, "ベル", {1, 1, 1, 1}},
    {42, 3, 20, "ホップ", {1, 1, 2, 1}},
    {43, 0, 21, "ペペ", {1, 1, 1, 1}},
    {44, 2, 0, "ムー", {1, 1, 1, 1}},
    {45, 3, 1, "チャチャ", {1, 3, 1, 1}},
    {46, 0, 2, "ピリ", {1, 1, 1, 1}},
    {47, 1, 3, "ポワ", {1, 1, 1, 1}},
    {48, 2, 4, "ルン", {2, 1, 1, 1}},
    {49, 3, 5, "キャロ", {1, 1, 1, 0}},
    {50, 0, 6, "ジジ", {1, 1, 1, 1}},
    {51, 1, 7, "パル", {1, 1, 1, 2}},
    {52, 2, 8, "ニニ", {1, 1, 1, 1}},
    {53, 3, 9, "ヤヤ", {1, 3, 1, 1}},
    {54, 0, 10, "ユユ", {1, 1, 2, 1}},
    {55, 1, 11, "ワワ", {1, 1, 1, 1}},
    {56, 2, 12, "ロン", {1, 1, 1, 1}},
    {57, 3, 13, "ミュウ", {1, 2, 1, 1}},
    {58, 0, 14, "プリン", {0, 1, 1, 1}},
    {59, 1, 15, "ピッコ", {1, 1, 1, 1}},
    {60, 2, 16, "ポッケ", {2, 1, 1, 1}},
    {61, 3, 17, "トン", {1, 3, 1, 1}},
    {62, 0, 18, "チビ", {1, 1, 1, 1}},
    {63, 1, 19, "モッチ", {1, 1, 1, 2}},
    {64, 2, 20, "コパン", {1, 1, 1, 1}},
    {65, 3, 21, "シュシュ", {1, 1, 1, 1}},
    {66, 1, 0, "ポロン", {1, 1, 2, 1}},
    {67, 2, 1, "マメ", {1, 0, 1, 1}},
    {68, 3, 2, "ココア", {1, 1, 1, 1}},
    {69, 0, 3, "ムギ", {1, 3, 1, 1}},
    {70, 1, 4, "ピヨ", {1, 1, 1, 1}},
    {71, 2, 5, "ポプリ", {1, 1, 1, 1}},
}};
// clang-format on

constexpr Pinky MakePinky(const PinkyEntry& e) {
    // Value-initialised, so every field the entry does not set starts from the Pinky type's
    // defaults.
    Pinky p{};
    p.id = e.id;
    p.body = e.body;
    p.face = e.face;
    // The conversion's ok flag is not looked at here, because EntriesAreValid has already proven
    // it for every entry at compile time.
    p.name = KanaToGlyphCodes(e.name, kPinkyNameLength).words;
    for (int k = 0; k < kKinds; ++k)
        p.skills[static_cast<size_t>(k)].skill = e.skills[static_cast<size_t>(k)];
    return p;
}

// Evaluated only inside the static_assert, so a bad table line stops the build instead of
// producing a broken record. Ids must equal their position, which lets a pinky's id index the
// catalogue directly.
constexpr bool EntriesAreValid() {
    for (int i = 0; i < static_cast<int>(kEntries.size()); ++i) {
        const PinkyEntry& e = kEntries[static_cast<size_t>(i)];
        const KanaName name = KanaToGlyphCodes(e.name, kPinkyNameLength);
        if (e.id != i || !name.ok || name.length < 2) return false;
        if (e.body < 0 || e.body > 3 || e.face < 0 || e.face > 21) return false;
        for (int skill : e.skills) {
            if (skill < 0 || skill > 3) return false;
        }
    }
    return true;
}
static_assert(EntriesAreValid(),
              "every pinky needs its own id, a name of 2 to 4 sheet kana, a look and skills 0..3");

constexpr std::array<Pinky, kPinkyRecords> MakeCatalogue() {
    std::array<Pinky, kPinkyRecords> out{};
    // kEntries fills the records before the empty one in order; the empty record is then set up on
    // its own.
    for (size_t i = 0; i < kEntries.size(); ++i) out[i] = MakePinky(kEntries[i]);
    Pinky& empty = out[kEmptyPinkyId];
    empty.id = kEmptyPinkyId;
    // Body -1 is what ReturnHeldPinky takes as no real pinky in hand.
    empty.body = -1;
    empty.face = -1;
    empty.name[0] = -1;
    // Skill 1 in every kind, the most common value among the hireable pinkies.
    for (PinkySkill& s : empty.skills) s.skill = 1;
    return out;
}

}  // namespace

constexpr std::array<Pinky, kPinkyRecords> kBuiltInPinkies = MakeCatalogue();

void ResetPinkyCatalogue() {
    g_game.pinkies = kBuiltInPinkies;
}
