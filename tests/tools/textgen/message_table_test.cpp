/*
 * Tests the message table round trip. It checks that the tool decodes the built table back to the
 * source records and that each record has the expected header, codes, end code and zero padding.
 * Encoding, byte serialization, map formatting and decoding in memory must reproduce the source
 * text exactly, and the decoder refuses out-of-range codes or a missing end code.
 * SourceWithPage3Glyphs builds complete synthetic sources that probe the 201-glyph page limit in
 * both the library and the tool.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tests/tools/textgen/tool_runs.h"
#include "tools/textgen/message_source.h"
#include "tools/textgen/message_table.h"

namespace {

// The source's records without its comments and empty lines.
std::string SourceRecords() {
    // Keeps each non-empty line not starting with '#', with its newline restored, so the result
    // compares byte for byte with the decoder's output.
    std::istringstream lines(ReadFile(KORO_MESSAGE_SOURCE));
    std::string line;
    std::string records;
    while (std::getline(lines, line)) {
        if (!line.empty() && line[0] != '#') records += line + '\n';
    }
    return records;
}

// A complete source whose messages 1 … 11 carry `distinct` different ideographs on page 3.
std::string SourceWithPage3Glyphs(int distinct) {
    std::string source;
    char32_t next = U'\u4E00';
    for (int n = 0; n < kMessageCount; ++n) {
        MessageSource message;
        message.number = n;
        message.text = U"あ";
        // Hands out ideographs from U+4E00 upward, 20 per message over messages 1..11, which is
        // 220 at most. With distinct = 201, messages 1..10 take 200 and message 11 takes one; with
        // distinct = 3, message 1 takes all three.
        if (n >= 1 && n <= 11) {
            message.page = 3;
            message.text.clear();
            while (message.text.size() < 20 && next < U'\u4E00' + static_cast<char32_t>(distinct)) {
                message.text.push_back(next++);
            }
            // A message left empty repeats U+4E00, so it adds no new glyph and every message still
            // has text.
            if (message.text.empty()) message.text = U"\u4E00";  // the first ideograph again
        }
        source += FormatMessageSource(message) + '\n';
    }
    return source;
}

TEST(TextgenTable, GeneratedTableDecodesBackToTheSource) {
    std::string output;
    ASSERT_EQ(
        RunCommand(std::string(KORO_TEXTGEN_EXE) + " decode " + KORO_MESSAGE_TABLE + " " + KORO_MESSAGE_MAP,
                   output),
        0)
        << output;
    EXPECT_EQ(output, SourceRecords());
}

TEST(TextgenTable, GeneratedRecordsHaveTheGameLayout) {
    const std::string file = ReadFile(KORO_MESSAGE_TABLE);
    // 189 records of 259 words, 4 bytes each.
    ASSERT_EQ(file.size(), 189u * 259u * 4u);
    std::vector<int32_t> table;
    std::string error;
    ASSERT_TRUE(ParseMessageTable(std::vector<uint8_t>(file.begin(), file.end()), table, error)) << error;
    std::vector<MessageSource> messages;
    ASSERT_TRUE(ParseMessageSource(ReadFile(KORO_MESSAGE_SOURCE), messages, error)) << error;
    for (int n = 0; n < kMessageCount; ++n) {
        const int32_t* record = table.data() + n * kRecordWords;
        const MessageSource& message = messages[static_cast<size_t>(n)];
        EXPECT_EQ(record[0], 0) << n;
        EXPECT_EQ(record[1], message.page) << n;
        EXPECT_EQ(record[2], message.face_column) << n;
        EXPECT_EQ(record[3], message.face_row) << n;
        // Glyph codes, then 255 right after the last one, and zeros to the end of the record.
        const size_t length = message.text.size();
        for (size_t i = 0; i < length; ++i) {
            const int32_t code = record[kTextFirstWord + i];
            // Glyph codes run 0..200; 251 and 252 are the marks that '|' and '^' become, as the
            // round-trip test shows.
            EXPECT_TRUE((code >= 0 && code <= 200) || code == 251 || code == 252) << n << ": " << code;
        }
        EXPECT_EQ(record[kTextFirstWord + length], 255) << n;
        for (size_t i = kTextFirstWord + length + 1; i < kRecordWords; ++i) EXPECT_EQ(record[i], 0) << n;
    }
}

TEST(TextgenTable, InMemoryRoundTripKeepsBreaksPausesAndBlanks) {
    std::vector<MessageSource> messages;
    std::string error;
    std::string source = SourceWithPage3Glyphs(3);
    const std::string first = "0 0 -1 0 あ";
    // Message 0 gets a '|' break, a blank and a '^' pause, so its codes read: glyph, 251, 0,
    // glyph, 252.
    source.replace(source.find(first), first.size(), "0 0 -1 0 い|\xE3\x80\x80う^え");
    ASSERT_TRUE(ParseMessageSource(source, messages, error)) << error;
    GlyphPages pages;
    std::vector<int32_t> table;
    ASSERT_TRUE(AssignGlyphCodes(messages, pages, error)) << error;
    ASSERT_TRUE(EncodeMessageTable(messages, pages, table, error)) << error;
    // The blank is code 0 of its page; the marks become their codes.
    const int32_t* text = table.data() + kTextFirstWord;
    EXPECT_EQ(text[1], 251);
    EXPECT_EQ(text[2], 0);
    EXPECT_EQ(text[4], 252);

    std::vector<int32_t> reread;
    // Goes through bytes and the map's text form too, so the serializers and parsers are covered
    // along with the codecs.
    ASSERT_TRUE(ParseMessageTable(SerializeMessageTable(table), reread, error)) << error;
    GlyphPages reread_pages;
    ASSERT_TRUE(ParseGlyphPages(FormatGlyphPages(pages), reread_pages, error)) << error;
    std::vector<MessageSource> decoded;
    ASSERT_TRUE(DecodeMessageTable(reread, reread_pages, decoded, error)) << error;
    std::string redone;
    for (const MessageSource& message : decoded) redone += FormatMessageSource(message) + '\n';
    // The decoded messages, formatted again, must equal the synthetic source exactly.
    EXPECT_EQ(redone, source);
}

TEST(TextgenTable, DecoderRefusesCodesOutsideThePage) {
    // Page 0 holds the blank and one kana, so only codes 0 and 1 are valid.
    GlyphPages pages{{0, U"\u3000あ"}};
    std::vector<int32_t> table(kRecordWords, 0);
    table[kTextFirstWord] = 2;  // page 0 has codes 0 and 1 only
    table[kTextFirstWord + 1] = kCodeEnd;
    std::vector<MessageSource> decoded;
    std::string error;
    EXPECT_FALSE(DecodeMessageTable(table, pages, decoded, error));
    table[kTextFirstWord] = 1;
    EXPECT_TRUE(DecodeMessageTable(table, pages, decoded, error)) << error;
    // Fills every text word with a valid code but leaves no end code, which must be refused.
    std::fill(table.begin() + kTextFirstWord, table.begin() + kTextFirstWord + kTextWords, 1);
    EXPECT_FALSE(DecodeMessageTable(table, pages, decoded, error));  // no end code
}

TEST(TextgenCodes, APageHoldsAtMost201GlyphsWithTheBlank) {
    std::vector<MessageSource> messages;
    GlyphPages pages;
    std::string error;
    ASSERT_TRUE(ParseMessageSource(SourceWithPage3Glyphs(200), messages, error)) << error;
    ASSERT_TRUE(AssignGlyphCodes(messages, pages, error)) << error;
    // The 200 distinct ideographs plus the blank at code 0 make 201; one more ideograph needs 202
    // and is refused with that count.
    EXPECT_EQ(pages[3].size(), 201u);
    EXPECT_EQ(pages[3][0], kBlankGlyph);

    ASSERT_TRUE(ParseMessageSource(SourceWithPage3Glyphs(201), messages, error)) << error;
    EXPECT_FALSE(AssignGlyphCodes(messages, pages, error));
    EXPECT_NE(error.find("page 3 needs 202 glyphs"), std::string::npos) << error;
}

TEST(TextgenCodes, ToolRefusesAPageOf202GlyphsAndWritesNothing) {
    const std::string dir = testing::TempDir() + "textgen_refuse";
    std::string output;
    ASSERT_EQ(RunCommand("rm -rf '" + dir + "' && mkdir -p '" + dir + "'", output), 0) << output;
    { std::ofstream(dir + "/messages.txt") << SourceWithPage3Glyphs(201); }
    const int status = RunCommand(std::string(KORO_TEXTGEN_EXE) + " build '" + dir + "/messages.txt' '" +
                                      dir + "' '" + dir + "/messages.tbl' '" + dir + "/messages.map'",
                                  output);
    EXPECT_NE(status, 0);
    EXPECT_NE(output.find("page 3 needs 202 glyphs"), std::string::npos) << output;
    // A refused build leaves neither the table nor page 3's sheet behind.
    EXPECT_FALSE(std::ifstream(dir + "/messages.tbl").good());
    EXPECT_FALSE(std::ifstream(dir + "/mes_3.dds").good());
}

}  // namespace
