#include "tools/textgen/latin_table.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/tools/textgen/tool_runs.h"
#include "tools/textgen/message_table.h"

namespace {

// A page of three letters: 'a' 100 pixels wide, 'b' 60, '.' 20, and a 10-pixel space.
LatinPage ThreeLetterPage() {
    LatinPage page;
    page.glyphs = U".ab";
    page.advances[0] = 20 * kAdvanceUnits;
    page.advances[1] = 100 * kAdvanceUnits;
    page.advances[2] = 60 * kAdvanceUnits;
    page.advances[kCodeSpace] = 10 * kAdvanceUnits;
    return page;
}

MessageSource Message(int number, const std::u32string& text) {
    MessageSource message;
    message.number = number;
    message.text = text;
    return message;
}

constexpr int32_t kA = 1, kB = 2, kDot = 0, kSpace = kCodeSpace, kBreak = kCodeLineBreak, kPause = kCodePause,
                  kEnd = kCodeEnd;

TEST(LatinWrap, WordsWrapAtSpacesToTheWindowAndMarksKeepTheirPlace) {
    struct Case {
        int number;  // 40: a 480-pixel face window of 4 lines; 83: a 576-pixel notice
        std::u32string text;
        std::vector<int32_t> codes;
    };
    const Case cases[] = {
        {40, U"ab b.", {kA, kB, kSpace, kB, kDot, kEnd}},
        // 100 × 4 + 10 × 3 = 430; the fifth "a" would end at 540: it starts the next line, without a space.
        {40, U"a a a a a", {kA, kSpace, kA, kSpace, kA, kSpace, kA, kBreak, kA, kEnd}},
        // The notice is wider: all five fit on its line (540 ≤ 576).
        {83, U"a a a a a", {kA, kSpace, kA, kSpace, kA, kSpace, kA, kSpace, kA, kEnd}},
        // A word that ends exactly at the window's edge stays on the line: 100 × 4 + 10 + 60 + 10 = 480.
        {40, U"aaaa b b", {kA, kA, kA, kA, kSpace, kB, kBreak, kB, kEnd}},
        {40, U"aaaa bb", {kA, kA, kA, kA, kBreak, kB, kB, kEnd}},
        // '|' breaks where the writer asked; '^' pauses without taking room.
        {40, U"a.^|b ^b", {kA, kDot, kPause, kBreak, kB, kSpace, kPause, kB, kEnd}},
    };
    const LatinPage page = ThreeLetterPage();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        std::vector<int32_t> codes;
        std::string error;
        ASSERT_TRUE(EncodeLatinMessage(Message(c.number, c.text), page, codes, error)) << error;
        EXPECT_EQ(codes, c.codes);
    }
}

TEST(LatinWrap, RefusesWhatDoesNotFitItsWindow) {
    struct Case {
        int number;
        std::u32string text;
        std::string fault;
    };
    const Case cases[] = {
        {40, U"aaaabb", "a word is wider than the window"},  // 400 + 120
        {40, U"aaaa aaaa aaaa aaaa aaaa", "5 lines"},        // four lines in a four-line window, and one more
        {40, U"a|a|a|a|a", "5 lines"},
        {40, U"a c", "a character is missing"},
        {40, U"", "empty text"},
    };
    const LatinPage page = ThreeLetterPage();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.number) + ": " + c.fault);
        std::vector<int32_t> codes;
        std::string error;
        EXPECT_FALSE(EncodeLatinMessage(Message(c.number, c.text), page, codes, error));
        EXPECT_NE(error.find(c.fault), std::string::npos) << error;
        EXPECT_NE(error.find("message " + std::to_string(c.number)), std::string::npos) << error;
    }
    // The story pages have a fifth line.
    std::vector<int32_t> codes;
    std::string error;
    EXPECT_TRUE(EncodeLatinMessage(Message(3, U"a|a|a|a|a"), page, codes, error)) << error;
}

TEST(LatinNames, ParsesKanaAndTheirWordsAndRefusesBadLines) {
    std::vector<NameSource> names;
    std::string error;
    ASSERT_TRUE(ParseNameSource("# pinkies\nピコ Piko\nピーチ Peach\n", names, error)) << error;
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0].english, "Piko");
    EXPECT_EQ(names[0].kana, (std::vector<int32_t>{0x30D4 - 0x30A1, 0x30B3 - 0x30A1}));
    EXPECT_EQ(names[1].kana.size(), 3u);
    for (const char* bad :
         {"ピコ\n", "ピコピコピ Long\n", "ピコ Piko\nピコ Again\n", "ab Latin\n", "漢字 Kanji\n"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(ParseNameSource(bad, names, error));
    }
}

// The English edition as the build makes it: every message fits its window, the words read back as written,
// and a message made too long is refused by name.
TEST(LatinTable, TheGameSourcesBuildAndAnOverlongMessageIsRefused) {
    const std::filesystem::path out = std::filesystem::temp_directory_path() / "textgen-english-test";
    std::filesystem::remove_all(out);
    std::filesystem::create_directories(out);
    const std::string table = (out / "messages_en.tbl").string();
    std::string output;
    ASSERT_EQ(RunCommand(std::string(KORO_TEXTGEN_EXE) + " english " + KORO_ENGLISH_SOURCE + " " +
                             KORO_NAME_SOURCE + " " + out.string() + " " + table,
                         output),
              0)
        << output;
    const std::string file = ReadFile(table);
    ASSERT_EQ(file.size(),
              (189u * kLatinRecordWords + kLatinAdvanceWords + kNameStripCount * kNameStripWords) * 4);

    std::vector<MessageSource> messages;
    std::string error;
    ASSERT_TRUE(ParseMessageSource(ReadFile(KORO_ENGLISH_SOURCE), messages, error, MessageScript::Latin))
        << error;
    std::u32string glyphs;
    ASSERT_TRUE(CollectLatinGlyphs(messages, glyphs, error)) << error;
    std::vector<int32_t> words(file.size() / 4);
    std::memcpy(words.data(), file.data(), file.size());  // little-endian, as this machine
    for (const MessageSource& message : messages) {
        // The record's letters and spaces, breaks read as spaces, against the source's with '|' read as a
        // space.
        std::u32string typed;
        const int32_t* codes = words.data() + message.number * kLatinRecordWords + 4;
        for (int i = 0; codes[i] != kCodeEnd; ++i) {
            if (codes[i] == kCodeSpace || codes[i] == kCodeLineBreak) {
                typed += U' ';
            } else if (codes[i] == kCodePause) {
                typed += U'^';
            } else {
                typed += glyphs.at(static_cast<size_t>(codes[i]));
            }
        }
        std::u32string written;
        for (char32_t c : message.text) {
            if (c == U'|' && !written.empty() && written.back() == U' ') continue;
            written += c == U'|' ? U' ' : c;
        }
        EXPECT_EQ(EncodeUtf8(typed), EncodeUtf8(written)) << "message " << message.number;
    }

    std::string source = ReadFile(KORO_ENGLISH_SOURCE);
    const std::string first = "\n40 ";
    const size_t at = source.find(first);
    ASSERT_NE(at, std::string::npos);
    source.insert(source.find('\n', at + 1), std::string(60, ' ') +
                                                 "and on and on and on and on and on and on "
                                                 "and on and on and on and on and on and on and on");
    const std::string long_source = (out / "long.txt").string();
    std::ofstream(long_source, std::ios::binary) << source;
    EXPECT_EQ(RunCommand(std::string(KORO_TEXTGEN_EXE) + " english " + long_source + " " + KORO_NAME_SOURCE +
                             " " + out.string() + " " + table,
                         output),
              1);
    EXPECT_NE(output.find("message 40: "), std::string::npos) << output;
    EXPECT_NE(output.find("lines, more than the 4 of its window"), std::string::npos) << output;
    std::filesystem::remove_all(out);
}

}  // namespace
