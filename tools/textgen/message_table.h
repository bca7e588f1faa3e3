#pragma once
// Turns the message source into the game's message table and back.
//
// Every glyph page is its own code table: code 0 is the blank, the other characters of the page's messages
// follow in code-point order. A record is 259 int32: 0, page, face column, face row, 128 text codes ended by
// 255, then zeros.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tools/textgen/message_source.h"

inline constexpr int kRecordWords = 259;
inline constexpr int kTextWords = 128;
inline constexpr int kTextFirstWord = 4;
inline constexpr int kPageGlyphs = 201;  // codes 0 … 200
inline constexpr int32_t kCodeLineBreak = 251;
inline constexpr int32_t kCodePause = 252;
inline constexpr int32_t kCodeEnd = 255;

// Page number → the page's characters, index = glyph code.
using GlyphPages = std::map<int, std::u32string>;

// How the game shows a message: glyphs per line before it wraps by itself, and the lines that fit.
struct WindowLimits {
    int columns = 20;
    int lines = 4;
};
WindowLimits WindowLimitsFor(int message_number);

// Checks that the message fits its window and the record's 128 codes. A line that fills the window and then
// breaks is refused too: the wrap already moved to the next line, so the break would leave it empty.
bool CheckMessageLimits(const MessageSource& message, std::string& error);

// Collects each page's characters and gives them codes; refuses a page with more than kPageGlyphs.
bool AssignGlyphCodes(const std::vector<MessageSource>& messages, GlyphPages& pages, std::string& error);

// All records, kRecordWords each. Every message must pass CheckMessageLimits and use only mapped glyphs.
bool EncodeMessageTable(const std::vector<MessageSource>& messages, const GlyphPages& pages,
                        std::vector<int32_t>& table, std::string& error);

// The table as the file the game loads: little-endian int32.
std::vector<uint8_t> SerializeMessageTable(const std::vector<int32_t>& table);
bool ParseMessageTable(const std::vector<uint8_t>& bytes, std::vector<int32_t>& table, std::string& error);

// The records back as source messages, through the pages' characters.
bool DecodeMessageTable(const std::vector<int32_t>& table, const GlyphPages& pages,
                        std::vector<MessageSource>& messages, std::string& error);

// The character map file: one line a page, "page characters" with the characters in code order.
std::string FormatGlyphPages(const GlyphPages& pages);
bool ParseGlyphPages(const std::string& content, GlyphPages& pages, std::string& error);
