/*
 * Checks the kana glyph codes and the built-in pinky catalogue. KanaGlyphCode maps one character
 * to its index on the glyph sheet. KanaToGlyphCodes turns a UTF-8 name into a fixed eight-word
 * record, with a -1 terminator and zero padding after it. The catalogue tests check that every
 * built-in record holds such a name, a look no other record shares, and a fresh start. They also
 * check that ResetPinkyCatalogue brings g_game.pinkies back to that start.
 */
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "game/rules/game_state.h"
#include "game/rules/kana.h"
#include "game/rules/pinky_catalogue.h"

namespace {

// Katakana start at code 0 and hiragana follow at 94. Characters outside both blocks, or past the
// last hiragana shown, give -1.
TEST(Kana, SheetCodes) {
    EXPECT_EQ(KanaGlyphCode(U'ァ'), 0);
    EXPECT_EQ(KanaGlyphCode(U'ピ'), 51);
    EXPECT_EQ(KanaGlyphCode(U'ー'), 91);
    EXPECT_EQ(KanaGlyphCode(U'ヾ'), 93);
    EXPECT_EQ(KanaGlyphCode(U'ぁ'), 94);
    EXPECT_EQ(KanaGlyphCode(U'あ'), 95);
    EXPECT_EQ(KanaGlyphCode(U'ゖ'), 179);
    EXPECT_EQ(KanaGlyphCode(U'ゟ'), -1);
    EXPECT_EQ(KanaGlyphCode(U'A'), -1);
    EXPECT_EQ(KanaGlyphCode(U'亜'), -1);
}

TEST(Kana, NamesConvertWithTerminatorAndZeroTail) {
    // Being constexpr, the conversion must also work at compile time. The 4 is the most glyphs
    // allowed, as the rejected five-glyph name below shows.
    constexpr KanaName name = KanaToGlyphCodes("ピーチ", 4);
    static_assert(name.ok && name.length == 3);
    EXPECT_EQ(name.words, (std::array<int32_t, 8>{51, 91, 32, -1, 0, 0, 0, 0}));
    // A hiragana code is 94 plus the offset from ぁ (U+3041), so も (U+3082) lands at 94 + 65 = 159.
    EXPECT_EQ(KanaToGlyphCodes("ももこ", 4).words[0], 94 + 0x3082 - 0x3041);
}

TEST(Kana, RejectsWhatTheSheetCannotShow) {
    // These are rejected: a Latin letter, five glyphs against a limit of 4, kanji, a truncated
    // UTF-8 sequence, a bad continuation byte, and a four-byte character off the sheet.
    const char* bad[] = {"ピコA", "ピコピコピ", "漢字", "\xE3\x83", "\xE3\x28\xA1", "\xF0\x9F\x98\x80"};
    for (const char* s : bad) EXPECT_FALSE(KanaToGlyphCodes(s, 4).ok) << s;
    EXPECT_TRUE(KanaToGlyphCodes("ピコピコ", 4).ok);
    EXPECT_TRUE(KanaToGlyphCodes("", 4).ok);
}

TEST(PinkyCatalogue, RecordsAsAtTheStartOfAGame) {
    std::set<std::pair<int, int>> looks;
    for (int id = 0; id < kEmptyPinkyId; ++id) {
        SCOPED_TRACE(id);
        const Pinky& p = kBuiltInPinkies[static_cast<size_t>(id)];
        EXPECT_EQ(p.id, id);
        // emplace returns false for a body and face pair that was already seen.
        EXPECT_TRUE(looks.emplace(p.body, p.face).second) << "two pinkies look alike";
        int length = 0;
        while (length < 8 && p.name[static_cast<size_t>(length)] >= 0) ++length;
        EXPECT_GE(length, 2);
        EXPECT_LE(length, 4);
        // Every word after the terminator at index length must be zero.
        for (int w = length + 1; w < 8; ++w) EXPECT_EQ(p.name[static_cast<size_t>(w)], 0);
        EXPECT_EQ(p.taken, 0);
        for (const PinkySkill& s : p.skills) EXPECT_EQ(s.experience, 0);
    }
    // The record at kEmptyPinkyId sits after the real ones and has no body, face or name.
    const Pinky& empty = kBuiltInPinkies[kEmptyPinkyId];
    EXPECT_EQ(empty.id, 72);
    EXPECT_EQ(empty.body, -1);
    EXPECT_EQ(empty.face, -1);
    EXPECT_EQ(empty.name[0], -1);
    for (const PinkySkill& s : empty.skills) EXPECT_EQ(s.skill, 1);
}

TEST(PinkyCatalogue, NamesAndSkillsOfKnownPinkies) {
    const Pinky& first = kBuiltInPinkies[0];
    EXPECT_EQ(first.name[0], 51);  // ピコ
    EXPECT_EQ(first.name[1], 18);
    EXPECT_EQ(first.name[2], -1);
    EXPECT_EQ(first.skills[0].skill, 2);
    const Pinky& p45 = kBuiltInPinkies[45];  // チャチャ, four glyphs
    EXPECT_EQ(p45.name, (std::array<int32_t, 8>{32, 66, 32, 66, -1, 0, 0, 0}));
    EXPECT_EQ(p45.skills[1].skill, 3);
    EXPECT_EQ(kBuiltInPinkies[58].skills[0].skill, 0);  // プリン is weak at kind 11
}

TEST(PinkyCatalogue, ResetFreesEveryPinky) {
    // Changes the live catalogue copy so the reset has something to undo.
    g_game.pinkies[5].taken = 1;
    g_game.pinkies[5].skills[1] = {4, 3};
    ResetPinkyCatalogue();
    EXPECT_EQ(g_game.pinkies[5].taken, 0);
    EXPECT_EQ(g_game.pinkies[5].skills[1].skill, 3);
    EXPECT_EQ(g_game.pinkies[5].skills[1].experience, 0);
}

}  // namespace
