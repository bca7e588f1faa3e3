#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/textgen/message_source.h"
#include "tools/textgen/message_table.h"

namespace {

std::string ReadSource() {
    std::ifstream in(KORO_MESSAGE_SOURCE, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

MessageSource Message(int number, const std::u32string& text) {
    MessageSource message;
    message.number = number;
    message.text = text;
    return message;
}

TEST(TextgenLimits, EveryStoredMessageFitsItsWindowAndItsPage) {
    std::vector<MessageSource> messages;
    std::string error;
    ASSERT_TRUE(ParseMessageSource(ReadSource(), messages, error)) << error;
    ASSERT_EQ(messages.size(), 189u);
    for (const MessageSource& message : messages) {
        EXPECT_TRUE(CheckMessageLimits(message, error)) << error;
        EXPECT_TRUE(IsMessagePage(message.page)) << message.number;
    }
    GlyphPages pages;
    ASSERT_TRUE(AssignGlyphCodes(messages, pages, error)) << error;
    EXPECT_EQ(pages.size(), 13u);
    for (const auto& [page, glyphs] : pages) EXPECT_LE(glyphs.size(), 201u) << "page " << page;
}

// Every number a message speaks says what it counts: money always in Ｇ, goods, people, rounds and ranks
// in their own words, never a bare figure.
TEST(TextgenVocabulary, EveryNumberNamesItsUnit) {
    std::vector<MessageSource> messages;
    std::string error;
    ASSERT_TRUE(ParseMessageSource(ReadSource(), messages, error)) << error;
    const std::vector<std::u32string> kUnits = {U"Ｇ", U"こ",     U"人",     U"ラウンド", U"位",
                                                U"つ", U"アップ", U"ダウン", U"ぴき"};
    const auto is_digit = [](char32_t c) { return c >= U'０' && c <= U'９'; };
    for (const MessageSource& message : messages) {
        const std::u32string& text = message.text;
        for (size_t i = 0; i < text.size(); ++i) {
            if (!is_digit(text[i]) || (i + 1 < text.size() && is_digit(text[i + 1]))) continue;
            const std::u32string after = text.substr(i + 1);
            const bool named = std::any_of(kUnits.begin(), kUnits.end(), [&](const std::u32string& unit) {
                return after.starts_with(unit);
            });
            EXPECT_TRUE(named) << "message " << message.number << ": a number without its unit";
        }
    }
}

TEST(TextgenLimits, LinesWrapsAndCodeCount) {
    const std::u32string a20(20, U'あ');
    const std::u32string a24(24, U'あ');
    struct Case {
        int number;
        std::u32string text;
        bool fits;
    };
    const Case cases[] = {
        {28, a20, true},                 // a face window holds 20 a line
        {28, a20 + U"あ", false},        // the 21st would wrap by itself
        {28, a20 + U"|あ", false},       // a break after a full line leaves an empty line
        {28, U"あ^|あ|あ|あ", true},     // four lines
        {28, U"あ|あ|あ|あ|あ", false},  // a fifth line is off the window
        {1, U"あ|あ|あ|あ|あ", true},    // story pages have room for five
        {1, U"あ|あ|あ|あ|あ|あ", false},
        {83, a24, true},  // boxed notices hold 24 a line
        {83, a24 + U"あ", false},
        {0, U"", false},
        {1, std::u32string(127, U'^') + U"あ", false},  // 128 codes before the end
        {1, std::u32string(126, U'^') + U"あ", true},   // 127 codes and the end code
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(CheckMessageLimits(Message(c.number, c.text), error), c.fits)
            << "message " << c.number << " of " << c.text.size() << " codes: " << error;
        if (!c.fits) {
            EXPECT_NE(error.find("message " + std::to_string(c.number)), std::string::npos) << error;
        }
    }
}

TEST(TextgenSource, RefusesMalformedRecords) {
    const std::string good = "0 0 -1 0 あ\n";
    const std::string bad_lines[] = {
        "0 0 -1 0\n",           // no text
        "0 2 -1 0 あ\n",        // page 2 is not a message page
        "0 0 -2 0 あ\n",        // face column below -1
        "0 0 -1 0 a\n",         // half-width letter
        "0 0 -1 0 \xE3\x81\n",  // cut UTF-8
        "1 0 -1 0 あ\n",        // out of order
    };
    for (const std::string& line : bad_lines) {
        std::vector<MessageSource> messages;
        std::string error;
        EXPECT_FALSE(ParseMessageSource(line, messages, error)) << line;
        EXPECT_NE(error.find("line 1"), std::string::npos) << error;
    }
    std::vector<MessageSource> messages;
    std::string error;
    EXPECT_FALSE(ParseMessageSource(good, messages, error));  // one message is not the whole table
    EXPECT_NE(error.find("189"), std::string::npos) << error;
}

}  // namespace
